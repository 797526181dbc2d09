// Wordings of the shipped tables that people use for one digit against
// another and for the number changed: a fraction of a digit, a digit so much
// above another without a verb, the digits reversed and what becomes of the
// number, how many of a given digit the number holds, a relative clause
// about the digit just named. Each short problem is read whole by explain
// and solved with exactly its number.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UShippedForm.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {

// Each row gives a title, the wording and the expected number, and its clues must leave that
// number alone. In the first row the middle digit 9 has a third of 3, one more makes the last
// digit 4, and two less makes the first digit 2: 294. In the row whose digits count digits, 2020
// fits the four counts as well as 1210 does, so only the closing "The first digit is 1" settles
// it. A new row needs such a clue wherever its wording alone allows several numbers.
const TWordedProblem Problems[] = {
    {"a fraction of a digit as a term, after a which",
     "What three-digit number has its first digit two less than its last digit, which is one "
     "more than one third of the middle digit? The middle digit is 9.",
     "294"},
    {"two thirds of a digit, a digit above another without a verb",
     "A three-digit number has Digit 1 three greater than Digit 2. Digit 2 is two thirds of "
     "Digit 3. Digit 3 is 6.",
     "746"},
    {"a fraction of a digit without a verb",
     "A two digit number has a first digit one third of its second digit. The sum of its digits "
     "is 8.",
     "26"},
    {"the digits reversed, the original number less by so much",
     "A two digit number has digits that add up to 11. If you reverse its digits the original "
     "number will be less by 27.",
     "47"},
    {"the digits reversed after a comma, the number greater by so much",
     "A two digit number has digits that add up to 11. If we reverse the digits, the number "
     "would be greater by 45.",
     "38"},
    {"a single digit reversed, the number smaller by so much",
     "The sum of the digits of a two digit number is 9. When you reverse its digit the number is "
     "smaller by 63.",
     "81"},
    {"each digit how many of a digit the number holds",
     "The first digit of a four-digit number tells how many zeros there are in the number. The "
     "second digit shows how many ones the number has. The third digit is how many twos are in "
     "the number. The fourth digit counts how many threes appear in it. The first digit is 1.",
     "1210"},
    {"the number formed by reversing the digits",
     "A two-digit number has digits that add up to 13. The number formed by reversing the digits "
     "is 9 more than the original number.",
     "67"},
    {"the number obtained by reversing the digits, a value",
     "A two-digit number has digits that add up to 10. The number obtained by reversing its "
     "digits is 73.",
     "37"},
    {"reversing the digits increases the number",
     "A two-digit number has digits that add up to 11. Reversing the digits increases the number "
     "by 63.",
     "29"},
    {"the reversed number",
     "A two-digit number has digits that add up to 5. The reversed number is 9 more than the "
     "number.",
     "23"},
    {"the digits reversed, the result",
     "A two-digit number has digits that add up to 12. If the digits are reversed the result is "
     "84.",
     "48"},
    {"a relative clause about the digit just named",
     "In a three-digit number the first digit is 2 less than the last digit which is twice the "
     "middle digit. The middle digit is 3.",
     "436"},
    {"relative clauses in a row, after a digit and after a numbered digit",
     "A three digit number has its hundreds digit 2 less than its units digit which is twice "
     "Digit 2 which is 4.",
     "648"},
    {"a relative clause after the whole number stays with it",
     "I am a three-digit number which is a multiple of 7. My hundreds digit is 1 and my tens "
     "digit is 0.",
     "105"},
};
// The whole number as a term of arithmetic, spoken of, speaking ("me") or
// spoken to ("you"); the number a change gives (a swap, a reversal, a digit
// put at an end or moved round) named later as "the new number"; a multiple
// with the same digits; a count phrase before the clause it opens.
const TWordedProblem TermProblems[] = {
    {"add to me, you get", "I am a three-digit number. If you add 100 to me, you get 523.", "423"},
    {"double me", "I am a three-digit number. When you double me, you get 846.", "423"},
    {"subtract from me, the result is",
     "I am a three-digit number. If you subtract 25 from me, the result is 600.", "625"},
    {"a fraction of me", "A third of me is 123. I am a three-digit number.", "369"},
    {"multiply the number by",
     "Find a two-digit number. If you multiply the number by 3, you get 87.", "29"},
    {"the number itself",
     "Find a three-digit number. The number itself is 24 times the sum of its digits. The tens "
     "digit is 1.",
     "216"},
    {"a result that is the number reversed",
     "I am a two digit number. Add 18 to me and you get my digits in reverse order. My tens "
     "digit is 2.",
     "24"},
    {"the sum of the new number and the original one, after a swap",
     "Find a three-digit number whose digits add up to 12. If the hundreds and units digits are "
     "swapped, the sum of the new number and the original number is 888. The hundreds digit is "
     "6.",
     "642"},
    {"the new number after a reversal",
     "Find a three-digit number. The hundreds digit is 3 and the tens digit is 5. When the digits "
     "are reversed, the new number is 198 more than the original number.",
     "355"},
    {"a digit put at the end and at the front",
     "I am a five-digit number. If you put a \"1\" at the end of me, you get a six-digit number "
     "that is three times the six-digit number you get by putting a 1 in front of me.",
     "42857"},
    {"writing a digit at the end of the number and at its start",
     "Find a five-digit number. Writing a 1 at the end of the number gives a number 3 times as "
     "large as writing a 1 at the start of it.",
     "42857"},
    {"the first digit moved to the end",
     "Find a six-digit number. If the first digit is moved to the end, the new number is three "
     "times the original number. Its first digit is 1.",
     "142857"},
    {"multiples with the same digits",
     "Find a six-digit number. When it is multiplied by 2, 3, 4, 5 or 6, the result has the same "
     "digits as the number.",
     "142857"},
    {"the digits added with their count, then multiplied, against the number itself",
     "Take a three-digit number. If you add up its three digits and multiply by 6, you get 53 "
     "less than the number itself.",
     "119"},
    {"the number speaking of its digits, a clue to a line",
     "I am a three-digit number.\nMy digits add up to 3\nI have no zeros",
     "111"},
    {"divisible by the product of its digits",
     "Find a two-digit number that is divisible by the product of its digits. Its digits add up "
     "to 3.",
     "12"},
    {"a multiple of the product of my digits, a digit product of 0 divides nothing",
     "I am a three-digit number. I am a multiple of the product of my digits. My hundreds digit "
     "is 1 and my tens digit is 3. My units digit is odd.",
     "135"},
    {"divisible by the sum of its digits",
     "Find a three-digit number that is divisible by the sum of its digits. The first digit is 2,"
     " the last digit is 4, and the middle digit is 0.",
     "204"},
    {"clue lists after \"Given:\" and \"Also given:\", written with \"=\"",
     "Find a three-digit number.\nGiven: the sum of the digits = 6, the product of the digits = "
     "6.\nAlso given: the first digit is 3 and the last digit is 2.",
     "312"},
    {"a clue list after \"E.g.:\" and \"Given :\"",
     "Find a four-digit number. E.g.: sum of the digits=10. Given : product of the digits=24, "
     "the first digit is 4 and the digits are in decreasing order.",
     "4321"},
    {"an aside in brackets that rules out zero",
     "Find a two-digit number. (Other than zero.) Its digits add up to 3. Its first digit is 2.",
     "21"},
    {"an aside in brackets inside the opening that rules out zero",
     "Find a three-digit number (other than zero) whose digits are all the same and add up to 6.",
     "222"},
    {"... or all zeros",
     "Find a two-digit number (not 00) whose digits add up to 3. Its first digit is 2.", "21"},
    {"an aside in brackets that rules out all zeros, after the clues",
     "Find a three-digit number whose digits are all the same and add up to 6. (It's not 000.)",
     "222"},
    {"a count phrase before the clause it opens",
     "A number consists of 3 digits whose sum is 14. Its middle digit is 7 and its last digit is "
     "4.",
     "374"},
};

// The opening that describes the number in several parts before its first
// verb: properties joined by "and", a word said of the number before it
// ("an odd three-digit number"), and the relative clause that follows.
const TWordedProblem OpeningProblems[] = {
    {"two properties after containing, then in which",
     "Find a four-digit number containing no zeros and no repeated digits in which the first "
     "digit is 8, the second digit is 1 less than the first, the third digit is 2 and the last "
     "digit is the sum of the second and third.",
     "8729"},
    {"two properties after with, then whose",
     "Find a three-digit number with no zeros and with no repeated digits whose hundreds digit "
     "is 9 and whose tens digit is 3 less than the hundreds digit. Its ones digit is odd and "
     "less than 3.",
     "961"},
    {"a property with its own verb, then and in which",
     "Find a five digit number that has no repeated digits and in which the first digit is 1, "
     "the second digit is 2, the third digit is 3, the fourth digit is 4 and the last digit is "
     "more than 8.",
     "12349"},
    {"distinct digits and no zeros, then whose",
     "Find a three-digit number with distinct digits and no zeros whose hundreds digit is 2 and "
     "whose tens digit is 1. The units digit is less than 4.",
     "213"},
    {"odd before the count, then in which",
     "Find an odd three-digit number in which the hundreds digit is 4 and the tens digit is 2 "
     "more than the hundreds digit. The ones digit is less than 3.",
     "461"},
    {"even after think of",
     "Think of an even two-digit number. Its tens digit is 7 and its ones digit is greater than "
     "6.",
     "78"},
    {"even after the count, then such that",
     "Find a four-digit even number such that the first digit is 5, the second digit is 5, the "
     "third digit is 5 and the last digit is less than 2.",
     "5550"},
    {"odd and a property, then in which",
     "Find a five-digit odd number with no repeated digits in which the first digit is 9, the "
     "second is 8, the third is 7, the fourth is 6 and the last digit is less than 3.",
     "98761"},
};

// The places next to the last one in the wordings people use for them, and
// a note whose fragments between dots are clues, some of them saying only
// what the number is ("divisible by 11").
const TWordedProblem PlaceAndNoteProblems[] = {
    {"last but one",
     "Find a four-digit number. The first digit is 2. The second digit is 3. The last but one "
     "digit is 7 and the last digit is 1.",
     "2371"},
    {"the digit before the last",
     "Find a three-digit number. The digit before the last is 5. The first digit is 4 and the "
     "last digit is 9.",
     "459"},
    {"the one just before the last digit",
     "Find a four-digit number. The first digit is 1, the second digit is 1, the one just before "
     "the last digit is 6 and the last digit is 0.",
     "1160"},
    {"final but one",
     "Find a three-digit number. Its first digit is 8, its final but one digit is 2 and its last "
     "digit is 5.",
     "825"},
    {"a note of fragments, one of them a divisor alone",
     "\" ... the number has four digits ... the first digit is 3 ... divisible by 11 ... the "
     "second digit is 5 ... the third digit is 5 ... \"",
     "3553"},
    {"a note that opens with the count, a multiple alone",
     "\" a three-digit number ... a multiple of 25 ... the first digit is 7 ... the second digit "
     "is 5 \"",
     "750"},
    {"a note with its quotes against the dots",
     "\"... exactly divisible by 9 ... the first digit is 8 ... the second digit is 1 ... a "
     "three-digit number ... the last digit is odd ...\"",
     "819"},
};

// A request for one digit of the number, which the number answers.
const TWordedProblem DigitRequestProblems[] = {
    {"find the tens digit",
     "Find a two-digit number. The tens digit is 4 and the units digit is 5. Find the tens "
     "digit.",
     "45"},
    {"determine the last digit of the number",
     "A three-digit number has digits that add up to 6. Its first digit is 1 and its second "
     "digit is 2. Determine the last digit of the number.",
     "123"},
    {"what is the first digit, without a question mark",
     "Find a two-digit number. The first digit is 4 and the second digit is 5. What is the first "
     "digit.",
     "45"},
};

// The nouns of the operations for the sum and the product, and digits said
// to be "same" or "alike" with no "the".
const TWordedProblem OperationNounProblems[] = {
    {"their summation",
     "Find a three-digit number. The first and third digits are odd. Their summation is 8. The "
     "first digit is 3. The middle digit is 4.",
     "345"},
    {"the multiplication of its digits",
     "Find a two-digit number. The multiplication of its digits is 12 and the tens digit is 2.",
     "26"},
    {"are same, the summation of all the digits",
     "Find a three-digit number. The first and last digits are same. The summation of all the "
     "digits is 10 and the middle digit is 4.",
     "343"},
    {"are alike, the multiplication of two digits",
     "Find a three-digit number. The second and third digits are alike, the multiplication of "
     "the first and second digits is 6 and the first digit is 2.",
     "233"},
};

// Digits read as one number, in the words people use for it, set off by
// commas or not.
const TWordedProblem ReadAsANumberProblems[] = {
    {"read as a two-digit number, with are",
     "Find a three-digit number. The first two digits read as a two-digit number are 45. The "
     "last digit is 1.",
     "451"},
    {"read as a number between commas, with equal",
     "Find a three-digit number. The second and third digits, read as a number, equal 36. The "
     "first digit is 1.",
     "136"},
    {"when read as a single number between commas",
     "Find a four-digit number. The first and second digits, when read as a single number, are "
     "12. The third digit is 3 and the last digit is 4.",
     "1234"},
    {"the middle two, read as a 2-digit number",
     "Find a four-digit number. The middle two digits, read as a 2-digit number, make 56. The "
     "first digit is 1 and the last digit is 2.",
     "1562"},
};
} // namespace

// The digits named are joined by place value, not added or multiplied: "the first two digits read
// as a two-digit number are 45" means ten times the first digit plus the second is 45. With the
// last digit 1 that gives 451; taken as a sum, 45 could not be reached by two digits at all.
TEST(Wordings, DigitsReadAsOneNumber) {
    // The pair need not start the number. In 136 the second and third digits form 36, and in 1562
    // the middle two form 56, so the value has to be built from the places named and not from the
    // front. The verb varies too: "are", "equal" and "make" all state the same equality.
    ExpectReadWholeAndSolved(ReadAsANumberProblems);
}

// "Summation" and "multiplication" have to give the same equations as "sum" and "product". With
// "their", the digits meant are those of the sentence before: the first and third are odd and sum
// to 8, so a first digit of 3 makes the third 5, and the middle digit 4 completes 345.
TEST(Wordings, TheNounsOfSumAndProductAndDigitsThatAreSame) {
    // The equality without "the" is needed to reach one number. In 343 the outer digits are the
    // same, so twice that digit plus 4 is 10 and the digit is 3. In 233 the product 6 with a first
    // digit of 2 gives a second digit of 3, and only "are alike" fixes the third.
    ExpectReadWholeAndSolved(OperationNounProblems);
}

// The expected value is the whole number, not the digit asked for: the row that asks for the tens
// digit expects 45 and not 4. The request must add no equation of its own, yet still count as
// read, because these problems have to be read whole.
TEST(Wordings, ARequestForOneDigitAsksForTheNumber) {
    // In the second row the digit asked for is not stated but follows from the others: the digits
    // add up to 6, the first two are 1 and 2, so the last is 3 and the number is 123. The last row
    // ends in a full stop, so the request has to be known by its words and not by a question mark.
    ExpectReadWholeAndSolved(DigitRequestProblems);
}

// Which digit "last but one" means depends on the digit count: it is the third of four in 2371,
// while "the digit before the last" is the second of three in 459. In a note the count may come
// late, as in the row for 819, where "a three-digit number" follows clues about the first and
// second digits.
TEST(Wordings, PlacesBeforeTheLastAndTheFragmentsOfANote) {
    // The fragments without a subject speak of the whole number and are needed for a single
    // solution. With 3, 5 and 5 in front, divisibility by 11 leaves only 3553, which is 11 times
    // 323. With 8 and 1 in front, divisibility by 9 leaves 810 and 819, and the odd last digit
    // then picks 819.
    ExpectReadWholeAndSolved(PlaceAndNoteProblems);
}

// Several rows can only be solved if the properties in the opening are read as clues. For 213 the
// units digit is said to be less than 4, which allows 0 to 3; "distinct digits" removes 2 and 1,
// "no zeros" removes 0, and 3 is left.
TEST(Wordings, AnOpeningInSeveralParts) {
    // A parity word counts in the same way, whether it stands before or after the digit count.
    // Without "odd", 460 and 462 would fit beside 461; without "even", 77 and 79 would fit beside
    // 78, and 5551 beside 5550.
    ExpectReadWholeAndSolved(OpeningProblems);
}

// Divisibility by a digit product has to treat 0 as dividing nothing. Digits adding up to 3 allow
// 12, 21 and 30: the product 2 divides 12 but not 21, and the product of 30 is 0, so only 12
// remains. In the row for 135, which is 9 times its product 15, the clue that the units digit is
// odd is needed because 132 is also a multiple of its own product, 6.
TEST(Wordings, TheWholeNumberAsATerm) {
    // Some relations hold for more than one number, and a plain digit clue then decides. Moving
    // the first digit to the end triples 285714 as well as 142857, so the row states a first digit
    // of 1. In the swap row, 246, 444 and 642 all have digits adding up to 12 and give 888 with
    // their swapped form; the hundreds digit 6 picks 642.
    ExpectReadWholeAndSolved(TermProblems);
}

// In the reversal rows the wording decides which of the two numbers is the larger. "The original
// number will be less by 27" makes the number the smaller one: 74 minus 47 is 27, so 47. "When you
// reverse its digit the number is smaller by 63" speaks of the number after the change: 81 becomes
// 18, so the answer is 81 and not 18.
TEST(Wordings, ReadWholeAndSolvedWithTheirNumber) {
    // A "which" belongs to the digit named just before it, and such clauses can chain: in the row
    // for 648, Digit 2 is 4, the units digit is twice that, 8, and the hundreds digit is 2 less,
    // 6. After "a three-digit number" the same word speaks of the whole number: 105 is the only
    // multiple of 7 that begins with 1 and 0.
    ExpectReadWholeAndSolved(Problems);
}
