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

// Odd or even and a bound on the number in one clause; openings in the
// contracted forms people type.
const TWordedProblem BoundedOpenings[] = {
    {"odd between", "I am an odd number between 10 and 99. My tens digit is 9. My ones digit is "
     "7.", "97"},
    {"even less than", "I am an even number less than 20. I have 2 digits. My ones digit is 8.",
     "18"},
    {"odd greater and less", "I am an odd number greater than 60 and less than 70. My digits add "
     "up to 13.", "67"},
    {"think of a number between", "Think of a number between 70 and 80. Its ones digit is 2.", "72"},
    {"I'm", "I'm a two-digit number. My tens digit is 4. My ones digit is 2 more than my tens "
     "digit.", "46"},
    {"im", "im a 2 digit number. my tens digit is 1. my ones digit is 5.", "15"},
};

// A heading over the clues, a request for every number that fits or for
// the number from the clues, and what a count wording that took the word
// "number" leaves of an opening: each says nothing of the digits.
const TWordedProblem Headings[] = {
    {"a heading", "Mystery Number\n1. I have 2 digits.\n2. My tens digit is 4.\n3. My ones digit is 1.",
     "41"},
    {"a heading with a colon", "Secret number puzzle:\nI am a 2-digit number.\nMy tens digit is "
     "3.\nMy ones digit is 3 more than my tens digit.", "36"},
    {"a riddle heading", "Math riddle: I am a two digit number. My tens digit is 5. My ones digit is 2.", "52"},
    {"every number that fits", "I am a 2-digit number.\nMy tens digit is 8.\nMy ones digit is "
     "9.\nList all the possible numbers.", "89"},
    {"every answer", "I am a 2-digit number. My tens digit is 1. My ones digit is 0. Find all "
     "the possible answers.", "10"},
    {"the number from the clues", "Use the clues to find my number.\nI am a 2-digit number.\nMy "
     "tens digit is 7.\nMy ones digit is 7.", "77"},
    {"read the clues", "Read the clues and guess the mystery number. I am a 2-digit number. My "
     "tens digit is 2. My ones digit is 6.", "26"},
    {"a number with its digits", "I am a number with 2 digits. My tens digit is 6. My ones digit "
     "is 0.", "60"},
    {"a number of its digits", "I am a number with two digits.\nMy tens digit is 9.\nMy ones "
     "digit is 1.", "91"},
};

// A digit named by its place: "the digit in my tens place", a numeral in a
// place.
const TWordedProblem PlacedDigits[] = {
    {"the digit in my place", "I am a 2-digit number. The digit in my tens place is 5. The digit "
     "in my ones place is 2 less than the digit in my tens place.", "53"},
    {"the digit in its place", "A 2-digit number. The digit in its tens place is 4. The digit in "
     "its ones place is 4.", "44"},
    {"a numeral in my place", "I am a 2-digit number.\n3 is in my tens place.\n8 is in my ones "
     "place.", "38"},
    {"a numeral in the place", "A two digit number has a 6 in the tens place.\nThe digit in the "
     "ones place is 1.", "61"},
    {"the number in my place", "I am a 2-digit number. The number in my tens place is 2. The "
     "number in my ones place is 3 more than the number in my tens place.", "25"},
    {"the number in the place", "A 2-digit number. The number in the ones place is 9. The number "
     "in the tens place is 9.", "99"},
    {"there is a numeral in my place", "I am a 2-digit number. There is a 7 in my tens place. "
     "There is a 5 in my ones place.", "75"},
    {"I have a 0 in my place", "I am a 2-digit number. I have a 0 in my ones place. My tens digit "
     "is 3.", "30"},
    {"I have a numeral in my place", "I am a 2-digit number. I have a 6 in my ones place. I have a "
     "1 in my tens place.", "16"},
    {"two digits both 0", "I am a 3-digit number. My tens digit and my ones digit are both 0. "
     "My hundreds digit is 4.", "400"},
};

// Odd and even denied, the digits added together and "altogether".
const TWordedProblem NumberClues[] = {
    {"not odd", "I am a 2-digit number. I am not odd. My tens digit is 5. My ones digit is more "
     "than 7.", "58"},
    {"not even", "I am a 2-digit number. I am not even. My tens digit is 2. My ones digit is less "
     "than 2.", "21"},
    {"altogether", "I am a 2-digit number. Altogether my digits add up to 11. My tens digit is 3.",
     "38"},
    {"all of my digits together, the sum", "I am a 2-digit number. If you add all of my digits "
     "together the sum is 4. My ones digit is 0.", "40"},
    {"all my digits, you get", "I am a 2-digit number. If you add all my digits you get 2. My "
     "ones digit is 1.", "11"},
};

// Clues in small letters, one to a line, with no marks.
const TWordedProblem SmallLetters[] = {
    {"my on each line", "i am a 2 digit number\nmy tens digit is 3\nmy ones digit is twice my tens "
     "digit", "36"},
    {"the on each line", "Guess my number.\nthe number has two digits\nthe tens digit is 7\nthe "
     "ones digit is 1 less than the tens digit", "76"},
    {"its, with a clause wrapped after than", "a two digit number.\nits tens digit is 4\nits ones "
     "digit is 3 more than\nits tens digit", "47"},
};

// Digits that do not repeat, a digit one of two values, and arithmetic on
// the digits said as an instruction.
const TWordedProblem DigitClues[] = {
    {"none of my digits repeat", "I am a 2-digit number. None of my digits repeat. My tens digit "
     "is 4. My ones digit is 4 or 5.", "45"},
    {"none of the digits repeat", "A 2-digit number. None of the digits repeat. Its tens digit is "
     "1. Its ones digit is 0 or 1.", "10"},
    {"my digits do not repeat", "I am a 2-digit number. My digits do not repeat. My tens digit is "
     "3. My ones digit is either 3 or 8.", "38"},
    {"one of two values, either", "I am a 2-digit number. My tens digit is either 2 or 3. My ones "
     "digit is 9. My tens digit is odd.", "39"},
    {"one of two values, 0 last", "I am a 2-digit number. My tens digit is 8. My ones digit is 6 "
     "or 0. I am a multiple of 4.", "80"},
    {"add my digits", "I am a 2-digit number. If you add my digits you get 9. My tens digit is 5.",
     "54"},
    {"add up the digits", "A two digit number. If you add up the digits you get 3. Its ones digit "
     "is 0.", "30"},
    {"add my digits together", "I am a 2-digit number.\nWhen you add my digits together you get "
     "17.\nMy tens digit is 8.", "89"},
    {"subtract a digit from another", "I am a 2-digit number. If you subtract my ones digit from "
     "my tens digit, you get 6. My ones digit is 2.", "82"},
    {"add two digits", "I am a 2-digit number. If you add my tens digit and my ones digit you get "
     "5. My tens digit is 4.", "41"},
    {"multiply two digits", "I am a 2-digit number. If you multiply my tens digit by my ones "
     "digit you get 12. My tens digit is 6.", "62"},
};

// A digit's parity denied, a bound "or more", none of several values, two
// digits apart by so much, a product with a number, and a subtraction
// said as an instruction without "you".
const TWordedProblem DigitBounds[] = {
    {"a digit not odd", "I am a 2-digit number. My tens digit is not odd. My tens digit is "
     "more than 7. My ones digit is 1.", "81"},
    {"a digit not even", "I am a 2-digit number. My ones digit is not even. My ones digit is "
     "greater than 8. My tens digit is 3.", "39"},
    {"or more", "I am a 2-digit number. My tens digit is 9 or more. My ones digit is 4.", "94"},
    {"or less", "I am a 2-digit number. My tens digit is 1 or less. My ones digit is 7.", "17"},
    {"or greater, or smaller", "A 2-digit number. Its tens digit is 8 or greater. Its tens digit "
     "is 8 or smaller. Its ones digit is 8.", "88"},
    {"neither nor", "I am a 2-digit number. My tens digit is neither 1 nor 2. My tens digit is "
     "less than 4. My ones digit is 0.", "30"},
    {"neither nor nor", "I am a 2-digit number. My ones digit is neither 5 nor 6 nor 7. My ones "
     "digit is more than 4. My ones digit is less than 9. My tens digit is 5.", "58"},
    {"differ by", "I am a 2-digit number. My tens digit and my ones digit differ by 8. My tens "
     "digit is 1.", "19"},
    {"the product of a digit and a number", "I am a 2-digit number. The product of my tens digit "
     "and 3 is my ones digit. My tens digit is 2.", "26"},
    {"the product of a number and a digit", "I am a 2-digit number. The product of 2 and my ones "
     "digit is my tens digit. My ones digit is 4.", "84"},
    {"subtract, and you get", "I am a 2-digit number. Subtract my ones digit from my tens digit "
     "and you get 2. My ones digit is 5.", "75"},
};

// How many digits have a value, how many zeros, the largest or smallest
// digit, a prime or a square denied, a digit at least so much above
// another, two digits added together, "to get".
const TWordedProblem Counts[] = {
    {"exactly one of my digits", "I am a 2-digit number. Exactly one of my digits is 0. My tens "
     "digit is 4.", "40"},
    {"at least one of my digits", "I am a 2-digit number. At least one of my digits is 7. My ones "
     "digit is 1.", "71"},
    {"exactly one zero", "I am a 2-digit number. I have exactly one zero. My tens digit is 6.",
     "60"},
    {"two zeros", "I am a 3-digit number. I have two zeros. My hundreds digit is 2.", "200"},
    {"the greatest of my digits", "I am a 2-digit number. My tens digit is the greatest of my "
     "digits. My tens digit is 1. My ones digit is not 1.", "10"},
    {"the smallest of my digits", "I am a 2-digit number. My ones digit is the smallest of my "
     "digits. My ones digit is 8. My tens digit is odd.", "98"},
    {"not a prime number", "I am a 2-digit number. My ones digit is not a prime number. My ones "
     "digit is odd. My ones digit is more than 7. My tens digit is 4.", "49"},
    {"not a perfect square", "I am a 2-digit number. I am not a perfect square. My tens digit is "
     "6. My ones digit is 4 or 5.", "65"},
    {"at least so much more", "I am a 2-digit number. My ones digit is at least 7 more than my "
     "tens digit. My tens digit is 2.", "29"},
    {"added together", "I am a 3-digit number. My ones digit is my hundreds digit and my tens "
     "digit added together. My hundreds digit is 2. My tens digit is 5.", "257"},
    {"to get", "I am a 2-digit number. Add 5 to my tens digit to get my ones digit. My tens digit "
     "is 3.", "38"},
};

// A digit named by its value among all digits, the digits in order from
// least to greatest, the digits multiplied as an instruction.
const TWordedProblem DigitValues[] = {
    {"the largest odd digit", "I am a 2-digit number. My tens digit is the largest odd digit. My "
     "ones digit is the smallest odd digit.", "91"},
    {"the greatest even digit", "I am a 2-digit number. My ones digit is the greatest even digit. "
     "My tens digit is 2.", "28"},
    {"from least to greatest", "I am a 3-digit number. My digits are in order from least to "
     "greatest. My hundreds digit is 7. My tens digit is 8.", "789"},
    {"from greatest to least", "I am a 3-digit number. My digits are in order from greatest to "
     "least. My hundreds digit is 2. My tens digit is 1.", "210"},
    {"multiply my digits together", "I am a 2-digit number. If you multiply my digits together "
     "you get 18. My tens digit is 2.", "29"},
    {"multiply the digits", "A two digit number. If you multiply the digits you get 0. Its tens "
     "digit is 5.", "50"},
};

// The sum of the digits odd, even or a multiple.
const TWordedProblem SumKinds[] = {
    {"an odd sum", "I am a 2-digit number. The sum of my digits is an odd number. My tens digit is "
     "4. My ones digit is 6 or 7.", "47"},
    {"an even sum", "I am a 2-digit number. The sum of my digits is even. My tens digit is 3. My "
     "ones digit is 4 or 5.", "35"},
    {"a sum that is a multiple", "I am a 2-digit number. The sum of my digits is a multiple of 5. "
     "My tens digit is 2. My ones digit is more than 5.", "28"},
};

// Bullets and dashed clue numbers at line starts.
const TWordedProblem Markers[] = {
    {"bullets", "Guess my number.\n\u2022 I have 2 digits.\n\u2022 My tens digit is 3.\n\u2022 My "
     "ones digit is 1.", "31"},
    {"tildes", "Who am I?\n~ I am a 2-digit number.\n~ My tens digit is 2.\n~ My ones digit is 2.",
     "22"},
    {"clue numbers with a dash", "Clue 1 - I have 2 digits.\nClue 2 - My tens digit is 9.\nClue "
     "3 - My ones digit is 9.", "99"},
};
} // namespace

TEST(Riddles, DigitsThatDoNotRepeatOneOfTwoValuesAndInstructions) {
    ExpectReadWholeAndSolved(DigitClues);
}

TEST(Riddles, ADigitBoundedDeniedOrComparedWithAnother) {
    ExpectReadWholeAndSolved(DigitBounds);
}

TEST(Riddles, HowManyDigitsHaveAValueAndOtherCountsOfTheDigits) {
    ExpectReadWholeAndSolved(Counts);
}

TEST(Riddles, DigitsNamedByValueInOrderAndMultiplied) {
    ExpectReadWholeAndSolved(DigitValues);
}

TEST(Riddles, TheSumOfTheDigitsOddEvenOrAMultiple) {
    ExpectReadWholeAndSolved(SumKinds);
}

TEST(Riddles, BulletsAndDashedClueNumbers) {
    ExpectReadWholeAndSolved(Markers);
}

TEST(Riddles, CluesInSmallLettersOneToALine) {
    ExpectReadWholeAndSolved(SmallLetters);
}

TEST(Riddles, ARangeThatImpliesTheCountStillBoundsTheNumber) {
    ExpectReadWholeAndSolved(RangeOpenings);
}

TEST(Riddles, OddOrEvenWithABoundAndContractedOpenings) {
    ExpectReadWholeAndSolved(BoundedOpenings);
}

TEST(Riddles, HeadingsAndRequestsSayNothingOfTheDigits) {
    ExpectReadWholeAndSolved(Headings);
}

TEST(Riddles, OddAndEvenDeniedAndTheDigitsAddedTogether) {
    ExpectReadWholeAndSolved(NumberClues);
}

TEST(Riddles, ADigitNamedByItsPlace) {
    ExpectReadWholeAndSolved(PlacedDigits);
}
