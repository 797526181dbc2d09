// The builder's tokens over the digits, expanded at the known digit count
// when an OpWords value brings them in, and the numbered placeholders that
// let a value use one of its pattern's values twice.
#include <array>
#include <charconv>
#include <string_view>

#include "parse/UEquationBuilder.h"
#include "parse/UParseErrors.h"
#include "parse/UTextOps.h"

namespace {
constexpr std::string_view DigitsToken = "&DIGITS";
constexpr std::string_view NumberToken = "&NUMBER";
constexpr std::string_view ReversedToken = "&REVERSED";
constexpr std::string_view EachToken = "&EACH{";
constexpr std::string_view FirstDigitsToken = "&FIRSTDIGITS(";
constexpr std::string_view LastDigitsToken = "&LASTDIGITS(";
constexpr std::array<std::string_view, 6> Tokens = {DigitsToken, NumberToken,      ReversedToken,
                                                    EachToken,   FirstDigitsToken, LastDigitsToken};

bool TokenAt(std::string_view text, std::size_t at) {
    for (std::string_view token : Tokens) {
        if (text.substr(at, token.size()) == token) {
            return true;
        }
    }
    return false;
}

// Whether the placeholder of kind ('V', 'N' or 'D') begins at text[at], as
// putting the values back reads it: "&V" exactly, "&N" and "&D" in either
// letter case; a token is none.
bool PlaceholderAt(std::string_view text, std::size_t at, char kind) {
    if (at + 1 >= text.size() || text[at] != '&') {
        return false;
    }
    const char c = text[at + 1];
    const bool same = kind == 'V' ? c == 'V' : LowerChar(c) == LowerChar(kind);
    return same && !TokenAt(text, at);
}

std::size_t CountPlaceholders(std::string_view text, char kind) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        n += PlaceholderAt(text, at, kind) ? 1 : 0;
    }
    return n;
}

constexpr std::array<char, 3> Kinds = {'N', 'V', 'D'};

// A numbered placeholder: "&V1" to "&V9", "&N1" to "&N9", "&D1" to "&D9",
// letter case exact; 0 when there is none at text[at].
int NumberAt(std::string_view text, std::size_t at, char kind) {
    if (at + 2 < text.size() && text[at] == '&' && text[at + 1] == kind && text[at + 2] >= '1' &&
        text[at + 2] <= '9') {
        return text[at + 2] - '0';
    }
    return 0;
}

bool HasNumbered(std::string_view value, char kind) {
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (NumberAt(value, at, kind) != 0) {
            return true;
        }
    }
    return false;
}

int WholeCount(const std::string& word) {
    int n = 0;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, n);
    if (word.empty() || error != std::errc{} || at != end) {
        throw TConvertError(word);
    }
    return n;
}

// The position just past the bracket that closes the one before `from`, or
// npos.
std::size_t Closing(std::string_view text, std::size_t from, char open, char close) {
    int depth = 1;
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == open) {
            ++depth;
        } else if (text[at] == close && --depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}
} // namespace

bool TEquationBuilder::BringsTokens(const std::string& value) {
    for (std::string_view token : Tokens) {
        if (value.find(token) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool TEquationBuilder::HasNumberedPlaceholders(const std::string& value) {
    for (char kind : Kinds) {
        if (HasNumbered(value, kind)) {
            return true;
        }
    }
    return false;
}

TValueSlots& TEquationBuilder::SlotsOf(char kind) {
    return kind == 'N' ? NumberValues : kind == 'V' ? NameValues : DenominatorValues;
}

// Every occurrence of name, letter case ignored, replaced by value, where the
// value numbers its placeholders of a kind: "&V2" is the second "&V" of the
// occurrence, so "square of &V" valued "&V1 * &V1" gives the name twice. The
// values behind the placeholders of that kind are rebound to match; a plain
// placeholder of a numbered kind takes the next of the occurrence's own, and
// a kind the value does not number is bound by position as always.
std::string TEquationBuilder::ReplaceNumbered(const std::string& name, const std::string& value) {
    std::array<bool, 3> numbered{};
    std::string plainValue; // the value with the numbers dropped
    for (std::size_t at = 0; at < value.size(); ++at) {
        plainValue += value[at];
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            if (NumberAt(value, at, Kinds[k]) != 0) {
                numbered[k] = true;
                plainValue += Kinds[k];
                at += 2;
                break;
            }
        }
    }
    State.AddTableGrowth(Index, Text.size(),
                         ReplacedSize(Text, name, plainValue, rfReplaceAll | rfIgnoreCase),
                         "OpWords");

    const std::string lowerText = LowerCase(Text);
    const std::string lowerName = LowerCase(name);
    std::string out;
    std::array<std::size_t, 3> before{}; // placeholders of each kind written so far
    std::size_t from = 0;
    for (std::size_t hit = lowerText.find(lowerName); hit != std::string::npos;
         hit = lowerText.find(lowerName, from)) {
        const std::string_view chunk = std::string_view(Text).substr(from, hit - from);
        const std::string_view matched = std::string_view(Text).substr(hit, name.size());
        out += chunk;
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            before[k] += CountPlaceholders(chunk, Kinds[k]);
            if (!numbered[k]) {
                before[k] += CountPlaceholders(plainValue, Kinds[k]);
                continue;
            }
            const std::size_t own = CountPlaceholders(matched, Kinds[k]);
            std::vector<std::size_t> refs;
            std::size_t plain = 0;
            for (std::size_t at = 0; at < value.size(); ++at) {
                if (const int n = NumberAt(value, at, Kinds[k]); n != 0) {
                    refs.push_back(static_cast<std::size_t>(n) <= own ? before[k] + n : 0);
                    at += 2;
                } else if (PlaceholderAt(value, at, Kinds[k])) {
                    ++plain;
                    refs.push_back(plain <= own ? before[k] + plain : 0);
                }
            }
            SlotsOf(Kinds[k]).Rebind(before[k], own, refs);
            before[k] += refs.size();
        }
        out += plainValue;
        from = hit + name.size();
    }
    out += std::string_view(Text).substr(from);
    return out;
}

void TEquationBuilder::ExpandDigitTokens() {
    if (!DigitsKnown()) {
        for (std::string_view token : Tokens) {
            if (const std::size_t at = Text.find(token); at != std::string::npos) {
                std::string name(token);
                if (name.back() == '{' || name.back() == '(') {
                    name.pop_back();
                }
                throw TDigitRangeError("'" + name +
                                       "' needs the number of digits, but no phrase has stated it");
            }
        }
        return;
    }
    const int digits = State.DigitCount;
    const auto list = [&](int from, int to, int step) {
        std::string names;
        for (int k = from; k != to + step; k += step) {
            if (!names.empty()) {
                names += ", ";
            }
            names += VarName(k);
        }
        return names;
    };
    std::size_t at = Text.find('&');
    while (at != std::string::npos) {
        const std::string_view rest = std::string_view(Text).substr(at);
        std::size_t end = std::string::npos; // just past the token
        std::string expansion;
        if (rest.starts_with(DigitsToken)) {
            end = at + DigitsToken.size();
            expansion = list(1, digits, 1);
        } else if (rest.starts_with(NumberToken)) {
            end = at + NumberToken.size();
            expansion = "#num(" + list(1, digits, 1) + ")";
        } else if (rest.starts_with(ReversedToken)) {
            end = at + ReversedToken.size();
            expansion = "#num(" + list(digits, 1, -1) + ")";
        } else if (rest.starts_with(EachToken)) {
            end = Closing(Text, at + EachToken.size(), '{', '}');
            if (end != std::string::npos) {
                expansion = ExpandEach(at, end);
            }
        } else if (rest.starts_with(FirstDigitsToken) || rest.starts_with(LastDigitsToken)) {
            const bool first = rest.starts_with(FirstDigitsToken);
            const std::size_t open = at + (first ? FirstDigitsToken : LastDigitsToken).size();
            end = Closing(Text, open, '(', ')');
            if (end != std::string::npos) {
                const int n = DigitsAsked(at, end, Text.substr(open, end - 1 - open));
                expansion = first ? list(1, n, 1) : list(digits - n + 1, digits, 1);
            }
        }
        if (end == std::string::npos) {
            // Not a token, or one without its closing bracket: left as
            // written, for the evaluator to report.
            at = Text.find('&', at + 1);
            continue;
        }
        State.AddTableGrowth(Index, end - at, expansion.size(), "OpWords");
        Explained.push_back({"token", Text.substr(at, end - at), expansion});
        Text.replace(at, end - at, expansion);
        at = Text.find('&', at); // what the expansion wrote may hold tokens again
    }
}

// The template once per digit, "&I" standing for the digit's variable, the
// copies joined by ", ". A placeholder in the template stands for the same
// value in every copy.
std::string TEquationBuilder::ExpandEach(std::size_t at, std::size_t end) {
    const std::string_view body =
        std::string_view(Text).substr(at + EachToken.size(), end - 1 - at - EachToken.size());
    const int digits = State.DigitCount;
    for (char kind : Kinds) {
        const std::size_t own = CountPlaceholders(body, kind);
        if (own == 0) {
            continue;
        }
        const std::size_t before = CountPlaceholders(std::string_view(Text).substr(0, at), kind);
        std::vector<std::size_t> refs;
        for (int d = 0; d < digits; ++d) {
            for (std::size_t k = 1; k <= own; ++k) {
                refs.push_back(before + k);
            }
        }
        SlotsOf(kind).Rebind(before, own, refs);
    }
    std::string copies;
    for (int d = 1; d <= digits; ++d) {
        if (d > 1) {
            copies += ", ";
        }
        copies += StringReplace(body, "&I", VarName(d), rfReplaceAll);
    }
    return copies;
}

// How many digits "&FIRSTDIGITS(k)" or "&LASTDIGITS(k)" at text[at] asks for:
// k written out, or a number placeholder, whose value the token then uses up.
int TEquationBuilder::DigitsAsked(std::size_t at, std::size_t end, const std::string& argument) {
    std::string count = Trim(argument);
    if (count.size() == 2 && PlaceholderAt(count, 0, 'N')) {
        const std::size_t before = CountPlaceholders(std::string_view(Text).substr(0, at), 'N');
        count = NumberValues.Slot(before + 1);
        NumberValues.Rebind(before, 1, {});
    }
    const int n = WholeCount(count);
    if (n < 1 || n > State.DigitCount) {
        throw TDigitRangeError("'" + Text.substr(at, end - at) + "' asks for " + std::to_string(n) +
                               " digits, but the number has " + std::to_string(State.DigitCount));
    }
    return n;
}
