// Wordings of puzzle sites, forums and textbooks that the shipped tables
// read: the number written as letters ("the number abcd where a + b = c",
// "PQRS"), equations in signs joined by commas and "and", a minus sign
// written as a hyphen, the digits reversed or swapped and the number so
// much larger, digits given as properties ("a hundreds digit of 7"), the
// number divisible by each of its digits (none of them 0), a digit the
// average or the difference of the other two, openings with "which is",
// "that are" and "whose" after a perfect square or a palindrome, digits
// named by their value ("the smallest odd digit"). Each short problem is read whole by explain and
// solved with exactly its number.
#include <gtest/gtest.h>

#include "UShippedForm.h"

namespace {
// Each entry holds a name for the wording, the problem text and the one number that solves it; a
// name starting with "..." varies the entry before it. Long texts are split into adjacent
// literals, which join with nothing between them, so the blank at a break must stay. The numbers
// can be checked by hand: with z = 8 and y = 3x, x + y = z gives 4x = 8, so 268. For "a number 27
// larger", the units digit exceeds the tens digit by 27 / 9 = 3, and with a sum of 9 that gives
// 36.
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
    {"the digits reversed, a number so much larger with no than",
     "A two-digit number has digits that sum to 9. Reversing its digits gives a number 27 larger.",
     "36"},
    {"you reverse the digits and get a number so much bigger",
     "The digits of a three-digit number add up to 8 and its middle digit is 0. If you reverse "
     "the digits you get a number that is 198 bigger.",
     "305"},
    {"the reversed number so much smaller",
     "A two-digit number is odd and its digits sum to 11. The reversed number is 45 smaller.",
     "83"},
    {"two digits swapped and the number grows",
     "Find a three-digit number whose digits add up to 13 and whose tens digit is 6. Swap the "
     "hundreds and units digits and the number grows by 99.",
     "364"},
    {"digits given as properties of the number, two in one phrase",
     "Find the three-digit number that has a hundreds digit of 7, a tens digit of 2 and a units "
     "digit of 9.",
     "729"},
    {"a digit of 0 among them",
     "Which four-digit number has a thousands digit of 3, a hundreds digit of 0, a tens digit of 5 "
     "and a ones digit of 1?",
     "3051"},
    {"a digit equal to another as a property",
     "A three-digit number is even, has a hundreds digit of 8, and a tens digit equal to its units "
     "digit. Its digits add up to 20.",
     "866"},
    {"the number divisible by each of its digits",
     "A three-digit number is divisible by each of its digits. Its digits are all different and "
     "add up to 6, and it is even. Its hundreds digit is 3.",
     "312"},
    {"divisible by every one of its digits",
     "Find the two-digit number that is divisible by every one of its digits, whose tens digit is "
     "1 and whose units digit is greater than 4.",
     "15"},
    {"the number that speaks, divisible by all of its digits",
     "I am a two-digit number. I am divisible by all of my digits. My tens digit is 3. My units "
     "digit is even.",
     "36"},
    {"a multiple of each of its digits",
     "A two-digit number is a multiple of each of its digits. Its units digit is 2 more than its "
     "tens digit and it is more than 20.",
     "24"},
    {"a question with its condition after if",
     "Find a two-digit number whose digits add up to 9. What is the number if its tens digit is 7 "
     "more than its units digit?",
     "81"},
    {"... after a product of the digits",
     "The digits of a two-digit number multiply to 12. What is the number if its units digit is "
     "odd?",
     "43"},
    {"... after a property of the whole number",
     "A two-digit number is a perfect square. What is the number if its digits add up to 13?",
     "49"},
    {"a digit the average of the other two",
     "In a three-digit number the tens digit is the average of the other two digits. The hundreds "
     "digit is 2 and the units digit is 8.",
     "258"},
    {"... the mean of the other two",
     "Find the three-digit number whose hundreds digit is the mean of the other two digits, whose "
     "tens digit is 1 and whose units digit is 5.",
     "315"},
    {"a digit the difference of the other two",
     "A three-digit number has a units digit that is the difference of the other two. Its "
     "hundreds digit is 9 and its tens digit is 4.",
     "945"},
    {"... the difference between the other two, the larger one last",
     "The middle digit of a three-digit number is the difference between the other two. The first "
     "digit is 2 and the last digit is 9.",
     "279"},
    {"a plural opening, the sum of their digits",
     "Find all two-digit numbers that are equal to 8 times the sum of their digits.", "72"},
    {"which is after the opening, then whose clauses",
     "Find the three-digit number which is a perfect square, whose digits add up to 9 and whose "
     "hundreds digit is 3.",
     "324"},
    {"that is and whose, the digits multiply to a number",
     "Find the two-digit number that is a perfect square and whose digits multiply to 6.", "16"},
    {"a palindrome with whose clauses",
     "Find the five-digit palindrome whose digits sum to 7 and whose middle digit is 3 and whose "
     "first digit is 1.",
     "11311"},
    {"digits named by their value: the largest even, the smallest odd, the largest odd",
     "Find a three-digit number. Its hundreds digit is the largest even digit, its tens digit is "
     "the smallest odd digit and its units digit is the largest odd digit.",
     "819"},
    {"... the largest prime digit and the smallest even digit",
     "In a two-digit number, the tens digit is the largest prime digit and the units digit is the "
     "smallest even digit.",
     "70"},
    {"... the smallest even digit other than zero",
     "The ones digit of a three-digit number is the smallest even digit other than zero. Its tens "
     "digit is 5 and its hundreds digit is 4.",
     "452"},
    {"the number given a name, clauses listed after we know that",
     "Let the number be abc. We know that a + b = 9, that c = a - b and that a = 5.", "541"},
    {"... after we are told that",
     "Let the two-digit number be xy. We are told that x = 2y and that x + y = 12.", "84"},
    {"... suppose the number is",
     "Suppose the number is pqr, a three-digit number. We know that p = r, that q = 0 and that p "
     "+ q + r = 8.",
     "404"},
    {"so much more than a multiple",
     "A two-digit number is 3 more than a multiple of 8. Its tens digit is 4.", "43"},
    {"one less than a multiple, the number that speaks",
     "I am a three-digit number that is one less than a multiple of 50. My digits add up to 22. I "
     "am less than 600.",
     "499"},
    {"... after which is",
     "Find the two-digit number which is 2 less than a multiple of 9, whose units digit is 5.",
     "25"},
    {"the sum of the digits above a bound",
     "The sum of the digits of a two-digit number is greater than 17.", "99"},
    {"... even and above a bound, one subject",
     "Find a two-digit number whose digit sum is even and greater than 16.", "99"},
    {"... at least a bound",
     "A three-digit number has all its digits the same. The sum of its digits is at least 26.",
     "999"},
    {"... at most a bound",
     "A two-digit number has a tens digit of 1. The sum of its digits is at most 1.", "10"},
};
} // namespace

// Reading whole and solving are both needed, since either can hide a fault in the tables. In the
// entry solved by 24, "it is more than 20" rules out nothing that the other clauses allow: of 13,
// 24, 35, 46, 57, 68 and 79, just 24 is a multiple of both its digits. If that clause were
// dropped, the number would still come out right and only the check of the reading would notice.
// The other way round, a clause can be read but turned about: "27 larger" taken as 27 smaller
// would give 63 in place of 36.
TEST(Forums, ShippedTablesReadThemWholeAndSolveThem) {
    // The whole array goes through one test, so a further wording needs just another entry in
    // Problems. Before adding one, make sure that a single number fits its text. Bounds are chosen
    // with that in mind: a two-digit sum greater than 17 can only be 18, hence 99, and three equal
    // digits with a sum of at least 26 leave 999, because 888 reaches just 24. For "one less than
    // a multiple of 50", the digit sum of 22 picks 499 out of 149, 199 and so on up to 599, whose
    // sum is 23.
    ExpectReadWholeAndSolved(Problems);
}
