// The layout of a problem as phrase boundaries: a colon before a blank, a
// line end where both lines read as clues, a list marker at the start of a
// line, and questions that hold clauses.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "parse/UClauses.h"
#include "parse/UStringList.h"

// The PhraseEnds section names the layout that ends a phrase besides the
// five marks: ":" (a colon with a blank or the line end behind it) and
// "&LINE" (a line end, where the words of the phrase so far hold a verb of
// ClauseVerbs and the next line begins with a capital letter or an ordinal
// numeral and, up to its first mark, holds a verb after its first word, or
// begins with a capital and a question of Questions; a comment also ends at
// its line end, and a line that begins a comment begins a phrase). The
// ListMarkers section holds the markers that begin a clue at a line start
// or after a mark other than a comma: "&N" stands for a run of digits, "&L"
// for one letter, "&R" for a roman numeral in small letters, a blank for
// one or more blanks, and every other character for itself, letter case
// ignored; a blank or the end of the text must follow, and a numbered
// marker must begin a list (1, a, i) or go on with one. A marker ends the
// phrase before it and is no part of the phrase after it.
class TLayout {
public:
    TLayout(const TStringList& phraseEnds, const TStringList& listMarkers, const TStringList& verbs,
            const TStringList& questions = {}, const TStringList& lineStarts = {});

    bool Empty() const {
        return !ColonEnds && !LineEnds && !EllipsisEnds && !QuotedEllipsisEnds && Markers.empty();
    }
    bool ColonEnds = false;
    bool LineEnds = false;
    // "...": a spaced ellipsis (" ... " or " \u2026 ") inside a line.
    bool EllipsisEnds = false;
    // "\"...\"": a spaced ellipsis inside a quotation, between fragments of
    // a note or message ("\" ... number has six digits ... divisible by 7
    // ...\""), where each fragment reads as a clue of its own.
    bool QuotedEllipsisEnds = false;

    // Whether a spaced ellipsis between the folded words of a phrase so far
    // and the words after it (up to their first mark) ends the phrase: both
    // sides hold a verb of ClauseVerbs, the side after it after its first
    // word, so that "1, 2, 3 ... 9" stays one phrase.
    bool EllipsisCuts(const std::vector<std::string>& before,
                      const std::vector<std::string>& after) const;
    // Whether a spaced ellipsis inside a quotation ends the phrase: the
    // words on each side (after it, up to their first mark) hold a word
    // with a letter, so that "1, 2, 3 ... 9" stays one phrase there too.
    bool QuotedEllipsisCuts(const std::vector<std::string>& before,
                            const std::vector<std::string>& after) const;

    // The number of a marker: its kind (1 digits, 2 a letter, 3 a roman
    // numeral; 0 none) and value ("b" is 2, "iv" is 4).
    struct TOrdinal {
        int Kind = 0;
        int Value = 0;
    };
    // The last value of each kind that a problem's markers counted.
    using TOrdinals = std::array<int, 4>;

    // The entry of the list marker that stands at text[at], and the offset
    // just past it; null when none does. Of several, the longest. A
    // numbered marker counts only as 1 or as the number after the last of
    // its kind in seen, which it then updates.
    const std::string* MarkerAt(std::string_view text, std::size_t at, std::size_t& end,
                                TOrdinals& seen) const;

    // Whether a line end between the folded words of a phrase so far and
    // the next line (its text, and its words up to its first mark) ends the
    // phrase. The next line must begin with a capital letter or with a
    // position written as an ordinal numeral ("2nd digit is ..."); a line
    // that begins with the words of a question of the Questions section
    // ("Can you guess the number?") needs no verb of its own, and one in
    // small letters needs a verb after those words and no capital. A line
    // that begins with the words of a LineStarts entry ("my tens digit is
    // 4") reads as one that begins with a capital, unless the phrase so far
    // ends with the word of an entry "... word" ("... than").
    bool LineEndCuts(const std::vector<std::string>& before, std::string_view nextLine,
                     const std::vector<std::string>& after) const;

private:
    std::vector<std::string> Markers;
    TWordRuns Verbs;
    TWordRuns Questions;
    TWordRuns LineStarts;
    std::vector<std::string> GoesOn; // folded, sorted
};

// The Questions section: the words a question begins with ("what", "can
// you find"). A question that begins with one holds clauses when it runs
// over more than one phrase (its phrases are then all read, the first as
// it stands) or when a second verb of ClauseVerbs follows its first (its
// words up to the first verb then stay a question, the rest is read).
class TQuestionReader {
public:
    TQuestionReader(const TStringList& questions, const TStringList& verbs);

    bool Empty() const { return Openings.Empty() || Verbs.Empty(); }

    // Given the folded words of a question's first phrase and whether the
    // question runs over more phrases: whether it holds clauses, the entry,
    // and how many of its first words stay a question (0: none).
    bool HoldsClauses(const std::vector<std::string>& folded, bool morePhrases, std::size_t& asked,
                      const std::string*& entry) const;

private:
    TWordRuns Openings;
    TWordRuns Verbs;
};
