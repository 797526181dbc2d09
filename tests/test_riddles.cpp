// Wordings of classroom "mystery number" riddles that the shipped tables
// read: each short problem is read whole by explain and solved with exactly
// its number. Each table holds a kind of wording that was read wrong, or
// not at all, before the change that reads it.
#include <gtest/gtest.h>

#include "UShippedForm.h"

namespace {

// A range that implies the count still bounds the number: the opening it
// stands in is no mere opening.
const TWordedProblem RangeOpenings[] = {
    {"between", "I am a number between 40 and 50.\nThe sum of my digits is 11.", "47"},
    {"greater and less", "I am a number greater than 20 and less than 30.\nMy digits add up to 10.",
     "28"},
    {"more but less",
     "I am a number more than 700 but less than 800.\nMy tens digit is 0.\nMy ones digit is 4.",
     "704"},
};
} // namespace

TEST(Riddles, ARangeThatImpliesTheCountStillBoundsTheNumber) {
    ExpectReadWholeAndSolved(RangeOpenings);
}
