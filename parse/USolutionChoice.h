// Which of the numbers that meet every clause a problem asks for: all of
// them, or only the smallest or the largest ("the smallest such number",
// "the larger of the two").
#pragma once

#include <cstdint>

enum class TSolutionChoice : std::uint8_t { All, Smallest, Largest };

inline const char* ChoiceWord(TSolutionChoice choice) {
    switch (choice) {
    case TSolutionChoice::Smallest:
        return "smallest";
    case TSolutionChoice::Largest:
        return "largest";
    case TSolutionChoice::All:
        break;
    }
    return "all";
}
