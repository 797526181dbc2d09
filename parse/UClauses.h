// Clause boundaries: where one phrase of the problem holds two clauses
// joined by a word such as "and", the tables say where to cut it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parse/UStringList.h"

// Entries that are words or runs of words, matched on whole words with
// letter case ignored: at a position of a phrase, the entry of most words
// that begins there.
class TWordRuns {
public:
    TWordRuns() = default;
    explicit TWordRuns(const TStringList& list);
    explicit TWordRuns(const std::vector<std::string>& keys);
    struct TEntry;
    // Entries whose words are already cut and folded as FoldedWords would
    // cut and fold their texts; one without words is left out.
    explicit TWordRuns(std::vector<TEntry> entries);

    bool Empty() const { return Index.empty(); }

    struct TEntry {
        std::vector<std::string> Words; // folded
        std::string Text;
        int Index = 0; // its place in the list
    };
    // The longest entry that matches the folded words from position at, the
    // first of them on a tie; null when none does.
    const TEntry* MatchAt(const std::vector<std::string>& folded, std::size_t at) const;
    // Every entry that matches there: the longest first, then in list order.
    std::vector<const TEntry*> AllAt(const std::vector<std::string>& folded, std::size_t at) const;
    // Whether an entry begins at some position from `from` on.
    bool AnyFrom(const std::vector<std::string>& folded, std::size_t from) const;

private:
    std::unordered_map<std::string, std::vector<TEntry>> Index; // by their first word
};

// The words of a text as the split cuts them, folded to lower case.
std::vector<std::string> FoldedWords(std::string_view text);

// A clause holds a verb: a word or words of ClauseVerbs. Between two verbs
// of one phrase the phrase is cut once, before the words of a ClauseBreaks
// entry that stand there: the entry of most words, the first of them on a
// tie. "the first digit is 3 and the second is 4" is cut before "and";
// "the sum of the first and second digits is 9" is not, as no verb stands
// before the "and"; "the first is the sum of the second and third digits and
// the fourth is 5", with entries "and" and "and the", is cut before "and
// the". Entries are words or runs of words, matched on whole words, letter
// case ignored.
// An entry may also say what must stand before the cut: in "digit | which
// is" the words before the bar ("&N" any word that begins with a digit,
// "&W" any one word)
// stand just before the cut and stay in the phrase before, so "the last
// digit which is twice the first" is cut before "which" while "a number
// which is odd" is not.
class TClauseBreaker {
public:
    // pairs: ClausePairs entries "opener | closer" ("sum of | and"): a cut
    // before the closer is no cut where the opener begins a clause after the
    // verb before it (after a comma), with no closer between ("if the digits
    // are swapped, the sum of the new number and the old one is 888" stays
    // one clause).
    // opening: OpeningBreaks entries, written as those of ClauseBreaks,
    // that cut only before the first verb of a phrase, where the words
    // there describe the number part by part ("a six-digit number
    // containing no zeros and no repeated digits in which ..."): each cut
    // begins a part that holds no verb, ending at the next cut, or the last
    // part before the verb, on the condition of a relative clause there.
    // subjects: those of the opening entries that have a value, "entry=the
    // number": a part the entry begins that runs into the first verb with
    // no verb of its own ("the number with distinct digits is divisible by
    // 7") ends before that verb, and the clause from the verb on takes the
    // value as its subject.
    TClauseBreaker(const TStringList& breaks, const TStringList& verbs,
                   const TStringList& pairs = TStringList(),
                   const TStringList& opening = TStringList(),
                   const TStringList& subjects = TStringList());

    bool Empty() const { return Breaks.Empty() && After.empty() && Opening.empty(); }

    struct TCut {
        std::size_t Word;  // index of the word that begins the new phrase
        std::string Entry; // the ClauseBreaks entry, as the table writes it
        std::vector<std::string> Carried; // the subject the new phrase takes
    };
    // The cuts in one phrase, given its words, in order. signsAsWords: a
    // lone "=" is the verb "equals" where ClauseVerbs lists it (the tables
    // set the signs apart, Matching "Symbols=apart"), so "B = 2A and C = 4"
    // is two clauses.
    std::vector<TCut> Cuts(const std::vector<std::string_view>& words,
                           bool signsAsWords = false) const;

private:
    // An entry with words that must stand before the cut.
    struct TAfterWords {
        std::vector<std::string> Before; // folded
        std::vector<std::string> Words;  // folded, from the cut on
        std::string Text;
        std::vector<std::string> Subject; // as written; OpeningBreaks only
    };
    struct TPair {
        std::vector<std::string> Opener; // folded
        std::string Closer;              // folded, one word
    };
    // Whether the entry matches with its cut before folded[i].
    static bool AfterMatches(const TAfterWords& after, const std::vector<std::string>& folded,
                             std::size_t i);
    // Whether the cut at word `at`, after the verb at word `verb`, closes a
    // pair opened after that verb's clause ended at a comma.
    bool ClosesPair(const std::vector<std::string_view>& words,
                    const std::vector<std::string>& folded, std::size_t verb, std::size_t at) const;

    // The OpeningBreaks cuts in the words before the first verb, added to
    // the cuts found so far (verbs: where the verbs begin).
    void AddOpeningCuts(const std::vector<std::string>& folded,
                        const std::vector<std::size_t>& verbs, std::vector<TCut>& cuts) const;

    TWordRuns Breaks;
    std::vector<TAfterWords> After;
    std::vector<TAfterWords> Opening; // Before empty for an entry without a bar
    TWordRuns Verbs;
    bool EqualsIsVerb = false; // ClauseVerbs lists "equals"
    std::vector<TPair> Pairs;
};

// A phrase-ending mark that stands inside one clause ("the digits 1, 2 and
// 3", "between 40,000 and 60,000", "from left to right, ...") is no phrase
// end where a ClauseJoins entry matches around it. An entry is the words
// before the mark, the mark, and the words after it, any of them possibly
// none: "&N, &N", "&N,&N", "left to right,". "&N" stands for any word that
// begins with a digit, "&L" for a capital letter standing alone (a digit
// named by its letter, "A, C and E"). With no blank between the mark and the words after
// it in the entry, the next word must follow the mark directly in the text.
class TClauseJoiner {
public:
    // numbers: the Numbers section, whose keys with a value in figures are
    // the number words that "&NUM" of an entry matches.
    TClauseJoiner(const TStringList& joins, const TStringList& numbers);

    bool Empty() const { return Joins.empty(); }

    struct TMatch {
        const std::string* Entry = nullptr; // as the table writes it
        std::size_t BeforeWords = 0;        // how many words it matched before the mark
        std::size_t AfterWords = 0;         // and after it
    };
    // The first entry in list order that keeps the words before a mark and
    // the words after it together; Entry is null when none does. touching:
    // the first word after follows the mark directly.
    TMatch JoinAt(const std::vector<std::string_view>& before, char mark, bool touching,
                  const std::vector<std::string_view>& after) const;

private:
    struct TJoin {
        std::vector<std::string> Before; // folded
        char Mark = ',';
        bool Touching = false;
        std::vector<std::string> After;
        std::string Text;
    };
    std::vector<TJoin> Joins;
    std::vector<std::string> NumberWords; // folded, sorted

    bool WordMatches(const std::string& entryWord, std::string_view word) const;
};
