// Word patterns of the whole-word tables: a key that names a count, an
// ordinal, a place or any number by a placeholder, or offers alternatives
// in parentheses, stands for every wording it spells out.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/USentences.h"

// What a placeholder of a key matches.
enum class TSlotKind {
    Count, // &COUNT: one ... nine, 1 ... 9
    Ord,   // &ORD: first ... ninth, 1st ... 9th
    Place, // &PLACE: a place name of the PlaceNames section
    Num,   // &NUM: any numeral
};

// A placeholder of one spelled-out wording: the word it stands at and the
// number it stands for (a numeral's is known only where it matched: -1
// until then).
struct TBound {
    TSlotKind Kind;
    int Word;
    long long Number;
};

// One wording a key spells out: its words, folded, and its placeholders in
// the order the key writes them.
struct TWordVariant {
    std::vector<std::string> Words;
    std::vector<TBound> Bound;
};

// A place name that &PLACE stands for: its words, folded, and its position
// counted from the right.
struct TPlaceWord {
    std::vector<std::string> Words;
    int Position;
};

// The word that stands for any numeral in the spelled-out wordings of
// &NUM; a folded text never holds it, since it has a capital.
inline constexpr std::string_view NumeralWord = "&NUM";

// Whether a key is a pattern: it holds a placeholder (in capitals) or a
// group of alternatives such as "(a|an|the)". Any other key is its words.
bool IsWordPattern(std::string_view key);

// The wordings a key spells out, in the order of its alternatives. A group
// "(x|y|)" offers its alternatives, the empty one for none; words end at
// the delimiters. Returns false, and spells out nothing, when the key would
// spell out more than limit wordings.
bool ExpandWordPattern(std::string_view key, const TCharSet& delimiters,
                       const std::vector<TPlaceWord>& places, std::size_t limit,
                       std::vector<TWordVariant>& out);

// One word of a key as written: a word, folded, or a placeholder.
struct TPatternSlot {
    bool IsPlaceholder = false;
    TSlotKind Kind = TSlotKind::Count;
    std::string Word;
};

// A key as its parts in order, each offering its choices: a run of plain
// words is a part of one choice, a group "(x|y|)" a part of one choice
// per alternative (the empty one a run of no words). The wordings are the
// runs of one choice of each part, the first part's choice varying
// slowest, each with its placeholders spelled out.
struct TWordPattern {
    std::vector<std::vector<std::vector<TPatternSlot>>> Parts;
};

// The parts of a key; a key that is no pattern is one run of its words.
TWordPattern CompileWordPattern(std::string_view key, const TCharSet& delimiters);

// The words one placeholder spells, each with its number, in the order of
// the wordings.
struct TSpelling {
    std::vector<std::string> Words;
    long long Number;
};
std::vector<TSpelling> PlaceholderSpellings(TSlotKind kind, const std::vector<TPlaceWord>& places);

// How many wordings ExpandWordPattern spells out for the key, and the
// characters of their words (one more for each word), without spelling them
// out: false where it would spell out nothing for the limit. The spellings
// of each placeholder are those of PlaceholderSpellings, by TSlotKind.
bool CountWordPattern(std::string_view key, const TWordPattern& pattern, const TCharSet& delimiters,
                      const std::array<std::vector<TSpelling>, 4>& spellings, std::size_t limit,
                      std::size_t& wordings, std::size_t& characters);

// Hands the wordings of a pattern to visit in the order ExpandWordPattern
// spells them out, placeholders spelled by kind (indexed by TSlotKind), until
// visit returns false; false then.
bool VisitWordings(const TWordPattern& pattern,
                   const std::array<std::vector<TSpelling>, 4>& spellings,
                   const std::function<bool(const TWordVariant&)>& visit);

// A numeral word: all decimal digits.
bool IsNumeral(std::string_view word);
