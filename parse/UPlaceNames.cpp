// Place names in cleaning: the PlaceNames entries that turn the words of a
// place ("the tens", "the 2nd", "the middle") into the digit names of the
// positions they mean, for the digit count of the problem.
#include <charconv>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"
#include "parse/UWordPatterns.h"

namespace {
constexpr TCharSet Blanks{" \t"};

// One word of a PlaceNames value: a position, the middle one or two, or a
// word that stays as written.
struct TPlaceToken {
    enum TKind { Word, FromRight, FromLeft, Middle, MiddleTwo } Kind = Word;
    int Position = 0;
    std::string Text;
};

// A number of a value: a numeral, or a placeholder of the key ("&ORD",
// "&COUNT2") with the number it bound. Placeholders without a number take
// the next of their kind in order.
bool ValueNumber(std::string_view word, const std::vector<TBound>& bound, int (&next)[4],
                 int& number) {
    if (IsNumeral(word)) {
        long long value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value > 99) {
            return false;
        }
        number = static_cast<int>(value);
        return true;
    }
    static const struct {
        const char* Name;
        TSlotKind Kind;
    } names[] = {{"&COUNT", TSlotKind::Count},
                 {"&ORD", TSlotKind::Ord},
                 {"&PLACE", TSlotKind::Place},
                 {"&NUM", TSlotKind::Num}};
    for (const auto& n : names) {
        const std::string_view name = n.Name;
        if (!word.starts_with(name)) {
            continue;
        }
        const std::string_view rest = word.substr(name.size());
        int wanted = 0; // 0-based among the bounds of this kind
        const int kind = static_cast<int>(n.Kind);
        if (rest.empty()) {
            wanted = next[kind]++;
        } else if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') {
            wanted = rest[0] - '1';
        } else {
            return false;
        }
        for (std::size_t i = 0; i < bound.size(); ++i) {
            if (bound[i].Kind == n.Kind && wanted-- == 0) {
                long long value = bound[i].Number;
                if (value < 0 && n.Kind == TSlotKind::Num) {
                    value = 1; // a numeral is known only where it matched
                }
                if (value < 0 || value > 99) {
                    return false;
                }
                number = static_cast<int>(value);
                return true;
            }
        }
        return false;
    }
    return false;
}

// The tokens of a value for the numbers its key bound; false when the value
// names no position (nor says "keep") or a position outside 1 to 9.
bool ReadPlaceValue(std::string_view value, const std::vector<TBound>& bound,
                    std::vector<TPlaceToken>& tokens, bool& keep) {
    tokens.clear();
    keep = false;
    std::vector<std::string_view> words;
    TWordScanner scanner(value, Blanks);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        words.push_back(word);
    }
    if (words.size() == 1 && words[0] == "keep") {
        keep = true;
        return true;
    }
    int next[4] = {0, 0, 0, 0};
    bool positions = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        TPlaceToken token;
        int number = 0;
        const bool side = (words[i] == "left" || words[i] == "right") && i + 1 < words.size();
        if (side && ValueNumber(words[i + 1], bound, next, number)) {
            token.Kind = words[i] == "left" ? TPlaceToken::FromLeft : TPlaceToken::FromRight;
            token.Position = number;
            ++i;
        } else if (words[i] == "middle") {
            token.Kind = TPlaceToken::Middle;
            if (i + 1 < words.size() && words[i + 1] == "two") {
                token.Kind = TPlaceToken::MiddleTwo;
                ++i;
            }
        } else if (ValueNumber(words[i], bound, next, number)) {
            token.Kind = TPlaceToken::FromRight;
            token.Position = number;
        } else {
            token.Text = std::string(words[i]);
        }
        if (token.Kind == TPlaceToken::FromRight || token.Kind == TPlaceToken::FromLeft) {
            if (token.Position < 1 || token.Position > 9) {
                return false;
            }
        }
        positions = positions || token.Kind != TPlaceToken::Word;
        tokens.push_back(std::move(token));
    }
    return positions;
}

// Whether a word was struck between the numeral a match binds first (&NUM)
// and the word of the key before it: "the sum of the first digit and 4"
// leaves "first digit  4", which is no "digit 4". Only struck words leave
// two blanks.
bool NumeralAfterStruckWord(std::string_view text, const TWordTable::TMatch& m) {
    int numeral = -1;
    for (const TBound& b : m.Bound) {
        if (b.Kind == TSlotKind::Num) {
            numeral = b.Word;
            break;
        }
    }
    if (numeral < 1) {
        return false;
    }
    const std::string_view matched = text.substr(m.Begin, m.End - m.Begin);
    TWordScanner scanner(matched, WordDelimiters);
    std::string_view word;
    char delimiter = ' ';
    std::size_t lastEnd = 0;
    for (int k = 0; scanner.Next(word, delimiter); ++k) {
        const auto begin = static_cast<std::size_t>(word.data() - matched.data());
        if (k == numeral) {
            return matched.substr(lastEnd, begin - lastEnd).find("  ") != std::string_view::npos;
        }
        lastEnd = begin + word.size();
    }
    return false;
}

// The value of an entry without the mark it begins with ("code left &ORD
// digit": only in a problem about a code; "joined &ORD": only where no word
// was struck from between the words it matched); the value itself when it
// does not begin so.
std::string_view Marked(std::string_view value, std::string_view mark) {
    return value.size() > mark.size() && value.starts_with(mark) && value[mark.size()] == ' '
               ? value.substr(mark.size() + 1)
               : value;
}
} // namespace

bool TParseState::IsCodeProblem() {
    if (CodeProblem < 0) {
        CodeProblem = 0;
        TWordScanner scanner(ProblemText, SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        while (CodeProblem == 0 && !CodeWords.Empty() && scanner.Next(word, delimiter)) {
            CodeProblem = CodeWords.IndexOf(word) >= 0 ? 1 : 0;
        }
    }
    return CodeProblem == 1;
}

std::string TParseState::ReplacePlaceNames(int index, std::string text) {
    PlaceTable.Update(
        PlaceNames,
        [](std::string_view value, const std::vector<TBound>& bound, int& number) {
            std::vector<TPlaceToken> tokens;
            bool keep = false;
            number = 0;
            return ReadPlaceValue(value, bound, tokens, keep);
        },
        &PlaceNames);
    if (PlaceTable.Empty() || DigitCount < 1 || DigitCount > 9) {
        return text;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    const auto nameAt = [&](int fromLeft) -> const std::string* {
        if (fromLeft < 1 || fromLeft > DigitCount) {
            return nullptr;
        }
        const std::string& name = DigitVarNames[static_cast<std::size_t>(fromLeft)];
        return name.empty() ? nullptr : &name;
    };
    // The words of a place the number does not have, a position the tables
    // leave unnamed, or a middle that an even count lacks, stay as written.
    struct TPlace {
        std::size_t Begin, End;
        std::string Names;
    };
    std::vector<TPlace> places;
    std::size_t size = text.size();
    std::vector<TPlaceToken> tokens;
    for (const TWordTable::TMatch& m : PlaceTable.Find(text, WordDelimiters, false)) {
        bool keep = false;
        const std::string entryValue = PlaceNames.ValueFromIndex(m.Entry);
        std::string_view value = entryValue;
        if (const std::string_view rest = Marked(value, "code"); rest.size() != value.size()) {
            if (!IsCodeProblem()) {
                continue;
            }
            value = rest;
        }
        if (const std::string_view rest = Marked(value, "joined"); rest.size() != value.size()) {
            if (text.substr(m.Begin, m.End - m.Begin).find("  ") != std::string::npos) {
                continue; // a word was struck from between its words
            }
            value = rest;
        }
        if (!ReadPlaceValue(value, m.Bound, tokens, keep) || keep) {
            continue;
        }
        if (!UnNeededOneBlank && NumeralAfterStruckWord(text, m)) {
            continue;
        }
        std::string names;
        bool named = true;
        for (const TPlaceToken& t : tokens) {
            std::string piece;
            switch (t.Kind) {
            case TPlaceToken::Word:
                piece = t.Text;
                break;
            case TPlaceToken::FromRight:
            case TPlaceToken::FromLeft: {
                const int p =
                    t.Kind == TPlaceToken::FromLeft ? t.Position : DigitCount + 1 - t.Position;
                const std::string* name = t.Position <= DigitCount ? nameAt(p) : nullptr;
                named = named && name != nullptr;
                piece = name != nullptr ? *name : "";
                break;
            }
            case TPlaceToken::Middle: {
                const std::string* name =
                    DigitCount % 2 == 1 ? nameAt((DigitCount + 1) / 2) : nullptr;
                named = named && name != nullptr;
                piece = name != nullptr ? *name : "";
                break;
            }
            case TPlaceToken::MiddleTwo: {
                const std::string* a = DigitCount % 2 == 0 ? nameAt(DigitCount / 2) : nullptr;
                const std::string* b = DigitCount % 2 == 0 ? nameAt(DigitCount / 2 + 1) : nullptr;
                named = named && a != nullptr && b != nullptr;
                piece = a != nullptr && b != nullptr ? *a + " and " + *b : "";
                break;
            }
            }
            if (!named) {
                break;
            }
            names += (names.empty() ? "" : " ") + piece;
        }
        if (!named) {
            continue;
        }
        size = size - (m.End - m.Begin) + names.size();
        places.push_back({m.Begin, m.End, std::move(names)});
    }
    if (places.empty()) {
        return text;
    }
    AddTableGrowth(index, text.size(), size, "PlaceNames");
    std::string out;
    out.reserve(size);
    std::size_t from = 0;
    for (const TPlace& p : places) {
        rec.Explain.push_back({"place name", text.substr(p.Begin, p.End - p.Begin), p.Names});
        out.append(text, from, p.Begin - from).append(p.Names);
        from = p.End;
    }
    out.append(text, from);
    return out;
}
