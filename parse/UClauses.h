// Clause boundaries: where one phrase of the problem holds two clauses
// joined by a word such as "and", the tables say where to cut it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parse/UStringList.h"

// A clause holds a verb: a word or words of ClauseVerbs. Between two verbs
// of one phrase the phrase is cut once, before the words of a ClauseBreaks
// entry that stand there: the entry of most words, the first of them on a
// tie. "the first digit is 3 and the second is 4" is cut before "and";
// "the sum of the first and second digits is 9" is not, as no verb stands
// before the "and"; "the first is the sum of the second and third digits and
// the fourth is 5", with entries "and" and "and the", is cut before "and
// the". Entries are words or runs of words, matched on whole words, letter
// case ignored.
class TClauseBreaker {
public:
    TClauseBreaker(const TStringList& breaks, const TStringList& verbs);

    bool Empty() const { return Breaks.empty(); }

    struct TCut {
        std::size_t Word;  // index of the word that begins the new phrase
        std::string Entry; // the ClauseBreaks entry, as the table writes it
    };
    // The cuts in one phrase, given its words, in order.
    std::vector<TCut> Cuts(const std::vector<std::string_view>& words) const;

private:
    struct TEntry {
        std::vector<std::string> Words; // folded
        std::string Text;
    };
    using TIndex = std::unordered_map<std::string, std::vector<TEntry>>;
    static void AddEntries(const TStringList& list, TIndex& index);
    // The longest entry of index that matches the words from position at,
    // or nothing.
    static const TEntry* MatchAt(const TIndex& index, const std::vector<std::string>& folded,
                                 std::size_t at);

    TIndex Breaks; // by their first word
    TIndex Verbs;
};
