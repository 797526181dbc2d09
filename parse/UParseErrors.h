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

// A phrase names digits counted from the end ("last", "sum last N") that the
// number does not have, or before any phrase has stated the digit count.
class TDigitRangeError : public std::runtime_error {
public:
    explicit TDigitRangeError(const std::string& text) : std::runtime_error(text) {}
};
