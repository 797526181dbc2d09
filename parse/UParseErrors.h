// Faults the equation builder raises for phrases it cannot turn into an
// equation; they end the running command and are shown with their text.
#pragma once

#include <stdexcept>
#include <string>

#include "parse/UShownText.h"

// A word that has to be read as a whole number is not one.
class TConvertError : public std::runtime_error {
public:
    explicit TConvertError(const std::string& word)
        : std::runtime_error("'" + ShownQuote(word) + "' is not a valid integer value") {}
};

// Table values that replace a word by a longer text, applied one after the
// other, can grow a phrase without end (each can multiply its length by two
// thousand), and even one such value, met in every phrase of a large
// problem, can add gigabytes. What the values add to the phrases of one
// problem, from one split to the next, is therefore limited; beyond it the
// phrase is given up rather than the memory.
inline constexpr std::size_t MaxTableGrowth = std::size_t{16} << 20; // 16 MiB

class TTableGrowthError : public std::runtime_error {
public:
    // index: the phrase's position in Sentences, from 0; table: the section
    // whose values grew it.
    TTableGrowthError(int index, const std::string& table)
        : std::runtime_error("Sentence #" + std::to_string(index + 1) + ": the " + table +
                             " table grows the phrases of the problem by more than " +
                             std::to_string(MaxTableGrowth) + " characters") {}
};

// Any fault of a stage, with the phrase it met and the table entry that
// was acting on it, if one was: "Sentence #2: '3x' is not a valid integer
// value (OpWords entry "&V &N less than &V")".
class TPhraseFault : public std::runtime_error {
public:
    // index: the phrase's position in Sentences, from 0; entry: the table
    // section and key, or empty.
    TPhraseFault(int index, const std::string& text, const std::string& entry)
        : std::runtime_error("Sentence #" + std::to_string(index + 1) + ": " + text +
                             (entry.empty() ? std::string() : " (" + entry + ")")) {}
};

// A phrase names digits counted from the end ("last", "sum last N") that the
// number does not have, or before any phrase has stated the digit count.
class TDigitRangeError : public std::runtime_error {
public:
    explicit TDigitRangeError(const std::string& text) : std::runtime_error(text) {}
};
