// Faults the equation builder raises for phrases it cannot turn into an
// equation; they end the running command and are shown with their text.
#pragma once

#include <stdexcept>
#include <string>

// A word that has to be read as a whole number is not one.
class TConvertError : public std::runtime_error {
public:
    explicit TConvertError(const std::string& word)
        : std::runtime_error("'" + word + "' is not a valid integer value") {}
};

// Table values that replace a word by a longer text, applied one after the
// other, can grow a phrase without end (each can multiply its length by two
// thousand); past this length the phrase is given up rather than the memory.
inline constexpr std::size_t MaxPhraseLength = std::size_t{16} << 20; // 16 MiB

class TPhraseTooLongError : public std::runtime_error {
public:
    // index: the phrase's position in Sentences, from 0; table: the section
    // whose values grew it.
    TPhraseTooLongError(int index, const std::string& table)
        : std::runtime_error("Sentence #" + std::to_string(index + 1) + " grows longer than " +
                             std::to_string(MaxPhraseLength) + " characters through the " + table +
                             " table") {}
};

// A phrase names digits counted from the end ("last", "sum last N") that the
// number does not have, or before any phrase has stated the digit count.
class TDigitRangeError : public std::runtime_error {
public:
    explicit TDigitRangeError(const std::string& text) : std::runtime_error(text) {}
};
