// A subject that carries a property ("the number with distinct digits is
// divisible by 7"): the property is a phrase of its own and the clause
// after it reads with the number as subject. The split is tested with small
// tables in test_split.cpp; here the shipped tables read short problems
// whole and solve them with exactly their number.
#include <gtest/gtest.h>

#include "UShippedForm.h"

namespace {
const TWordedProblem Problems[] = {
    {"distinct digits, then divisible by the product of the digits",
     "Find a three-digit number. The number with distinct digits is divisible by the product of "
     "its digits. Its digits add up to 15 and its first digit is 3.",
     "384"},
    {"a property with \"containing\" in the opening, then a multiple",
     "A three-digit number containing no zeros is a multiple of 7. Its digits add up to 20 and "
     "its last digit is 7.",
     "497"},
    {"two properties joined by \"and\", then a multiple",
     "Find a three-digit number. The number with no zeros and no repeated digits is a multiple "
     "of 11. Its digits add up to 14 and its first digit is 2.",
     "275"},
};
} // namespace

TEST(SubjectProperties, ShippedTablesReadThemWholeAndSolveThem) {
    ExpectReadWholeAndSolved(Problems);
}
