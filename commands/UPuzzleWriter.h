// Writing a puzzle: from a number, clues that only it meets, worded by the
// PuzzleClues section of the tables, each one needed, and the whole proved
// by reading it back through the parse pass and the search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parse/UParseState.h"

enum class TPuzzleLevel { Easy, Medium, Hard };

struct TPuzzleRequest {
    // The answer: two to nine decimal digits, the first not 0.
    std::string Number;
    TPuzzleLevel Level = TPuzzleLevel::Easy;
    std::uint64_t Seed = 1;
    // At most this many clues; 0 for no bound.
    int MaxClues = 0;
};

struct TWrittenPuzzle {
    // The problem as a file holds it, its answer comment last; empty when
    // no puzzle could be written, and Error says why.
    std::string Text;
    std::string Error;
    // The opening and the clue phrases, without the answer comment.
    std::vector<std::string> Phrases;
};

// Reads "easy", "medium" or "hard"; false for anything else.
bool ReadPuzzleLevel(const std::string& text, TPuzzleLevel& level);

// Writes a puzzle with the word tables of tables (whose PuzzleClues section
// gives the wording). The same request and tables give the same puzzle.
TWrittenPuzzle WritePuzzle(const TParseState& tables, const TPuzzleRequest& request);

// The answers of a worksheet: count numbers of digits digits (0: each of
// three to nine digits, chosen by the seed), chosen by the seed.
std::vector<std::string> SheetNumbers(int count, int digits, std::uint64_t seed);

// A worksheet of the puzzles, numbered, with the answers at the end.
std::string SheetText(const std::vector<TWrittenPuzzle>& puzzles,
                      const std::vector<std::string>& answers);

// Whether the problem text, read with the tables, is proved to have number
// as its one answer: every phrase read, and the search finds number alone.
// When not, why is set to a line that says what failed.
bool ProvePuzzle(const TParseState& tables, const std::string& text, const std::string& number,
                 std::string& why);
