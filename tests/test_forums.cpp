// Wordings of puzzle sites, forums and textbooks that the shipped tables
// read: the number written as letters ("the number abcd where a + b = c",
// "PQRS"), equations in signs joined by commas and "and", a minus sign
// written as a hyphen. Each short problem is read whole by explain and
// solved with exactly its number.
#include <gtest/gtest.h>

#include "UShippedForm.h"

namespace {
const TWordedProblem Problems[] = {
    {"a form in small letters after such that, a multiple written 3x",
     "Find the three-digit number xyz such that x + y = z, y = 3x and z = 8.", "268"},
    {"a form in capitals from P, a minus between letters",
     "The number PQRS has four digits. P = 2, Q = P + 5, R = Q - P and S = R - 1.", "2754"},
    {"two letters after number state the count",
     "In the two-digit number AB, A - B = 5 and A + B = 9.", "72"},
    {"the form before where, equations joined by and",
     "Find the number ABC where A + B = C, B = 2A and A + B + C = 12.", "246"},
    {"small letters after given that, a minus before a number",
     "Determine the four-digit number abcd given that a = 3, b = a - 1, c = a + b and d = c - a.",
     "3252"},
    {"a form in small letters that states the count",
     "Find the number wxyz such that w = 1, x = w + 6, y = x - 4 and z = 2y.", "1736"},
};
} // namespace

TEST(Forums, ShippedTablesReadThemWholeAndSolveThem) {
    ExpectReadWholeAndSolved(Problems);
}
