// Phrase boundaries from the layout of a problem, and the questions that
// hold clauses.
#include "parse/ULayout.h"

#include <algorithm>

#include "parse/USentences.h"
#include "parse/UTextOps.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    const char l = LowerChar(c);
    return l >= 'a' && l <= 'z';
}

// In small letters only, so that the words "I" and "V" stay words.
bool IsRoman(char c) {
    return c == 'i' || c == 'v' || c == 'x';
}

// The value of a roman numeral in small letters, 0 when it is none.
int RomanValue(std::string_view text) {
    int value = 0;
    int last = 0;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        const int v = *c == 'i' ? 1 : *c == 'v' ? 5 : 10;
        value += v < last ? -v : v;
        last = std::max(last, v);
    }
    return value;
}

// Whether the bracket before text[at] opens an aside that is a sentence of
// its own: its closing bracket comes right after the sentence's end mark
// ("(It's not 000000.)"), with no other bracket or line end between, so
// that "(3 + 4) times the first digit" keeps its bracket. The closing
// bracket then begins the next phrase, where a marker ")" strikes it.
bool AsideOpensAt(std::string_view text, std::size_t at) {
    const std::size_t close = text.find_first_of("()\n\r", at);
    return close != std::string_view::npos && text[close] == ')' && close > at &&
           PhraseEndMarks.Has(text[close - 1]);
}

// The offset just past a marker pattern matched at text[at], or npos; the
// kind and value of its number (of the first &N, &L or &R) when it has one.
std::size_t MatchMarker(std::string_view pattern, std::string_view text, std::size_t at,
                        TLayout::TOrdinal& ordinal) {
    ordinal = {};
    std::size_t p = 0;
    while (p < pattern.size()) {
        const std::string_view token = pattern.substr(p, 2);
        if (token == "&N" || token == "&R") {
            const bool roman = token == "&R";
            const std::size_t from = at;
            while (at < text.size() && (roman ? IsRoman(text[at]) : IsDigit(text[at]))) {
                ++at;
            }
            // A number of more digits than a list has is no marker.
            if (at == from || at - from > (roman ? 5 : 3)) {
                return std::string_view::npos;
            }
            if (ordinal.Kind == 0) {
                const std::string_view digits = text.substr(from, at - from);
                ordinal = {roman ? 3 : 1,
                           roman ? RomanValue(digits) : std::stoi(std::string(digits))};
            }
            p += 2;
        } else if (token == "&L") {
            if (at >= text.size() || !IsLetter(text[at])) {
                return std::string_view::npos;
            }
            if (ordinal.Kind == 0) {
                ordinal = {2, LowerChar(text[at]) - 'a' + 1};
            }
            ++at;
            p += 2;
        } else if (IsBlank(pattern[p])) {
            if (at >= text.size() || !IsBlank(text[at])) {
                return std::string_view::npos;
            }
            while (at < text.size() && IsBlank(text[at])) {
                ++at;
            }
            ++p;
        } else {
            if (at >= text.size() || LowerChar(text[at]) != LowerChar(pattern[p])) {
                return std::string_view::npos;
            }
            ++at;
            ++p;
        }
    }
    if (pattern == "(") {
        return AsideOpensAt(text, at) ? at : std::string_view::npos;
    }
    return at == text.size() || IsBlank(text[at]) ? at : std::string_view::npos;
}
} // namespace

TLayout::TLayout(const TStringList& phraseEnds, const TStringList& listMarkers,
                 const TStringList& verbs, const TStringList& questions,
                 const TStringList& lineStarts) {
    for (int i = 0; i < phraseEnds.Count(); ++i) {
        const std::string entry = Trim(phraseEnds.Get(i));
        ColonEnds = ColonEnds || entry == ":";
        LineEnds = LineEnds || LowerCase(entry) == "&line";
        EllipsisEnds = EllipsisEnds || entry == "...";
        QuotedEllipsisEnds = QuotedEllipsisEnds || entry == "\"...\"";
    }
    for (int i = 0; i < listMarkers.Count(); ++i) {
        std::string entry = Trim(listMarkers.Get(i));
        if (!entry.empty()) {
            Markers.push_back(std::move(entry));
        }
    }
    if (LineEnds || EllipsisEnds) {
        Verbs = TWordRuns(verbs);
    }
    if (LineEnds) {
        Questions = TWordRuns(questions);
        std::vector<std::string> starts;
        for (int i = 0; i < lineStarts.Count(); ++i) {
            const std::string entry = Trim(lineStarts.Get(i));
            if (entry.starts_with("...")) {
                // "... than": a line that ends with the word goes on
                for (std::string& word : FoldedWords(std::string_view(entry).substr(3))) {
                    GoesOn.push_back(std::move(word));
                }
            } else {
                starts.push_back(entry);
            }
        }
        LineStarts = TWordRuns(starts);
        std::sort(GoesOn.begin(), GoesOn.end());
    }
}

const std::string* TLayout::MarkerAt(std::string_view text, std::size_t at, std::size_t& end,
                                     TOrdinals& seen) const {
    const std::string* best = nullptr;
    TOrdinal bestOrdinal;
    for (const std::string& marker : Markers) {
        TOrdinal ordinal;
        const std::size_t to = MatchMarker(marker, text, at, ordinal);
        if (to == std::string_view::npos || (best != nullptr && to <= end)) {
            continue;
        }
        // A numbered marker counts where a list begins or goes on: "9." at a
        // line start is more often the end of a wrapped clause.
        if (ordinal.Kind != 0 && ordinal.Value != 1 &&
            ordinal.Value != seen[static_cast<std::size_t>(ordinal.Kind)] + 1) {
            continue;
        }
        best = &marker;
        bestOrdinal = ordinal;
        end = to;
    }
    if (best != nullptr && bestOrdinal.Kind != 0) {
        seen[static_cast<std::size_t>(bestOrdinal.Kind)] = bestOrdinal.Value;
    }
    return best;
}

namespace {
// Whether a word is a numeral with an ordinal ending: "2nd", "10th".
bool IsOrdinalNumeral(std::string_view word) {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') {
        ++digits;
    }
    const std::string end = LowerCase(word.substr(digits));
    return digits > 0 && (end == "st" || end == "nd" || end == "rd" || end == "th");
}
} // namespace

bool TLayout::LineEndCuts(const std::vector<std::string>& before, std::string_view nextLine,
                          const std::vector<std::string>& after) const {
    if (!LineEnds || !Verbs.AnyFrom(before, 0)) {
        return false;
    }
    const bool goesOn =
        !before.empty() && std::binary_search(GoesOn.begin(), GoesOn.end(), before.back());
    const bool capital = (!nextLine.empty() && nextLine[0] >= 'A' && nextLine[0] <= 'Z') ||
                         (!goesOn && LineStarts.MatchAt(after, 0) != nullptr);
    if (Questions.MatchAt(after, 0) != nullptr &&
        (capital || Verbs.AnyFrom(after, Questions.MatchAt(after, 0)->Words.size()))) {
        // A question in small letters ("what number am i thinking of") is
        // one when a verb follows its opening words.
        return true;
    }
    return (capital || IsOrdinalNumeral(nextLine)) && Verbs.AnyFrom(after, 1) &&
           Verbs.MatchAt(after, 0) == nullptr;
}

bool TLayout::EllipsisCuts(const std::vector<std::string>& before,
                           const std::vector<std::string>& after) const {
    return EllipsisEnds && Verbs.AnyFrom(before, 0) && Verbs.AnyFrom(after, 1) &&
           Verbs.MatchAt(after, 0) == nullptr;
}

bool TLayout::QuotedEllipsisCuts(const std::vector<std::string>& before,
                                 const std::vector<std::string>& after) const {
    const auto hasLetter = [](const std::vector<std::string>& words) {
        return std::any_of(words.begin(), words.end(), [](const std::string& w) {
            return std::any_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        });
    };
    return QuotedEllipsisEnds && hasLetter(before) && hasLetter(after);
}

TQuestionReader::TQuestionReader(const TStringList& questions, const TStringList& verbs)
    : Openings(questions) {
    if (!Openings.Empty()) {
        Verbs = TWordRuns(verbs);
    }
}

bool TQuestionReader::HoldsClauses(const std::vector<std::string>& folded, bool morePhrases,
                                   std::size_t& asked, const std::string*& entry) const {
    asked = 0;
    const TWordRuns::TEntry* opening = Openings.MatchAt(folded, 0);
    if (opening == nullptr) {
        return false;
    }
    entry = &opening->Text;
    if (morePhrases) {
        return true; // its first phrase is read as it stands, as one ended by a comma is
    }
    for (std::size_t i = opening->Words.size(); i < folded.size(); ++i) {
        if (const TWordRuns::TEntry* verb = Verbs.MatchAt(folded, i)) {
            asked = i + verb->Words.size();
            return asked < folded.size() && Verbs.AnyFrom(folded, asked);
        }
    }
    return false;
}
