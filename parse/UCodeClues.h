// Lock-code clues: "Code 291: One digit is right and in its place." A clue
// gives a guessed code and says how many of its digits are right and in
// their place, and how many right but elsewhere. The CodeClues section of
// the tables names the words such a clue is written with; the reader finds
// the code at the start of a phrase and reads the rest as those counts, or
// not at all when any word of it is unknown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parse/UStringList.h"

class TCodeClueReader {
public:
    // clues: the CodeClues section (words=role, the roles below); numbers:
    // the Numbers section, whose whole-number values count digits.
    TCodeClueReader(const TStringList& clues, const TStringList& numbers);
    bool Empty() const { return Keys.empty(); }

    // A clue is a line or two: statements of more words are not read, so
    // that no phrase of megabytes is read again at every line it spans.
    static constexpr std::size_t MostWords = 64;

    // What one clue says, all its statements together. A count of all the
    // digits is kept apart, since the digit count may not be known yet.
    struct TCounts {
        int Placed = 0;
        int Misplaced = 0;
        int PlacedAll = 0; // how many times "all" the digits are in place
        int MisplacedAll = 0;
        // With k digits in all.
        int PlacedOf(int k) const { return Placed + PlacedAll * k; }
        int MisplacedOf(int k) const { return Misplaced + MisplacedAll * k; }
        void Add(const TCounts& more);
    };

    // The code at the start of words (folded, as the split cuts them): after
    // any words of the role "code", one word of two digits or more, or a run
    // of two single digits or more ("2 9 1", "2-9-1"), a colon after it
    // passed over. Returns how many words it took (0: no code there), with
    // its digits.
    // With most, a run of single digits takes at most that many: a count
    // written as a numeral may follow the code ("4 8 3 1 digit is right").
    std::size_t CodeAt(const std::vector<std::string>& words, std::string& digits,
                       std::size_t most = 9) const;

    // Reads words[from, end) as statements of counts ("one digit is right
    // and in its place", "another digit right but in the wrong place",
    // "nothing is correct"), adding them to counts. False, with counts as
    // they were, when a word is unknown, a count has no statement, a
    // statement no count, or the digits said to be right are not all placed.
    // Sound over guessing: "two digits are right" alone is not read, since
    // it does not say where they stand.
    bool ReadStatements(const std::vector<std::string>& words, std::size_t from, int codeLength,
                        TCounts& counts) const;

    // A whole clue: the code at the start of words and the statements after
    // it. Returns the words the code took (0: words are no clue), with its
    // digits and the counts; alone, when the words are the code and nothing
    // more. The last of single digits apart is taken as the count that
    // follows when only so the statements read ("6 2 0 8 2 digits are right
    // ...").
    std::size_t ReadClue(const std::vector<std::string>& words, std::string& digits,
                         TCounts& counts, bool& alone) const;

    // The role of one word, for the words of a key given alone.
    enum class TRole {
        None,
        Code,
        Count,
        Right,
        Wrong,
        Placed,
        Misplaced,
        NoDigit,
        Another,
        All,
        Skip
    };

private:
    struct TKey {
        std::vector<std::string> Words; // folded
        TRole Role;
    };
    std::vector<TKey> Keys; // longest first, then in list order
    const TStringList& Numbers;
    std::vector<TKey> SkipWords;

    bool IsSkip(const std::string& word) const;
    // The key of most words at words[at], or nullptr.
    const TKey* KeyAt(const std::vector<std::string>& words, std::size_t at) const;
    // A number word or numeral as a count from 0 to 99, or -1.
    int CountOf(const std::string& word) const;
};

// "2, 9, 1": the digits of a code as the arguments of a call write them.
std::string CodeArguments(std::string_view digits);
