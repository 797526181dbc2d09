// The builder's tokens over the digits, expanded at the known digit count
// when an OpWords value brings them in, and the numbered placeholders that
// let a value use one of its pattern's values twice.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "parse/UEquationBuilder.h"
#include "parse/UParseErrors.h"
#include "parse/UShownText.h"
#include "parse/UTextOps.h"

namespace {
constexpr std::string_view DigitsToken = "&DIGITS";
constexpr std::string_view NumberToken = "&NUMBER";
constexpr std::string_view ReversedToken = "&REVERSED";
constexpr std::string_view EachToken = "&EACH{";
constexpr std::string_view FirstDigitsToken = "&FIRSTDIGITS(";
constexpr std::string_view LastDigitsToken = "&LASTDIGITS(";
constexpr std::string_view SwapToken = "&SWAP(";
constexpr std::string_view TermToken = "&TERM{";
constexpr std::string_view KeepToken = "&KEEP{";
constexpr std::string_view KeptToken = "&KEPT";
constexpr std::string_view FirstToEndToken = "&FIRSTTOEND";
constexpr std::string_view LastToFrontToken = "&LASTTOFRONT";
constexpr std::string_view PairsToken = "&PAIRS{";
constexpr std::string_view PrimesBelowToken = "&PRIMESBELOW(";
constexpr std::array<std::string_view, 14> Tokens = {
    DigitsToken,     NumberToken, ReversedToken, EachToken,       FirstDigitsToken,
    LastDigitsToken, SwapToken,   TermToken,     FirstToEndToken, LastToFrontToken,
    KeepToken,       KeptToken,   PairsToken,    PrimesBelowToken};

// The product of the primes below k, for k from 3 to 23 (the products stay
// exact in single precision); 0 for any other k.
long long PrimesBelowProduct(int k) {
    if (k < 3 || k > 23) {
        return 0;
    }
    long long product = 1;
    for (int p = 2; p < k; ++p) {
        bool prime = true;
        for (int d = 2; d * d <= p && prime; ++d) {
            prime = p % d != 0;
        }
        product *= prime ? p : 1;
    }
    return product;
}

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

bool TEquationBuilder::NeedsDigits(const std::string& value) {
    for (std::string_view token : {TermToken, KeepToken, KeptToken}) {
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

    // The values of each numbered kind, rebuilt as the text is: those of
    // the placeholders passed over as they were, those of an occurrence as
    // the value orders them.
    std::array<std::vector<std::string>, Kinds.size()> sources;
    std::array<std::vector<std::string>, Kinds.size()> values;
    std::array<std::size_t, Kinds.size()> next{};
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        if (numbered[k]) {
            sources[k] = SlotsOf(Kinds[k]).Values();
        }
    }
    const auto take = [&](std::size_t k) {
        ++next[k];
        return next[k] <= sources[k].size() ? sources[k][next[k] - 1] : std::string();
    };
    const std::string lowerText = LowerCase(Text);
    const std::string lowerName = LowerCase(name);
    std::string out;
    std::size_t from = 0;
    const auto passOver = [&](std::string_view chunk) {
        out += chunk;
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            for (std::size_t n = numbered[k] ? CountPlaceholders(chunk, Kinds[k]) : 0; n > 0; --n) {
                values[k].push_back(take(k));
            }
        }
    };
    for (std::size_t hit = lowerText.find(lowerName); hit != std::string::npos;
         hit = lowerText.find(lowerName, from)) {
        passOver(std::string_view(Text).substr(from, hit - from));
        const std::string_view matched = std::string_view(Text).substr(hit, name.size());
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            if (!numbered[k]) {
                continue;
            }
            std::vector<std::string> own;
            for (std::size_t n = CountPlaceholders(matched, Kinds[k]); n > 0; --n) {
                own.push_back(take(k));
            }
            const auto ownValue = [&](std::size_t n) {
                return n >= 1 && n <= own.size() ? own[n - 1] : std::string();
            };
            std::size_t plain = 0;
            for (std::size_t at = 0; at < value.size(); ++at) {
                if (const int n = NumberAt(value, at, Kinds[k]); n != 0) {
                    values[k].push_back(ownValue(static_cast<std::size_t>(n)));
                    at += 2;
                } else if (PlaceholderAt(value, at, Kinds[k])) {
                    values[k].push_back(ownValue(++plain));
                }
            }
        }
        out += plainValue;
        from = hit + name.size();
    }
    passOver(std::string_view(Text).substr(from));
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        if (numbered[k]) {
            for (std::size_t n = next[k]; n < sources[k].size(); ++n) {
                values[k].push_back(sources[k][n]);
            }
            SlotsOf(Kinds[k]).Assign(std::move(values[k]));
        }
    }
    return out;
}

namespace {
// The values behind the placeholders of one kind, as a pass over a text
// meets the placeholders: taken from Source in order, written to Out.
struct TSlotStream {
    const std::vector<std::string>* Source = nullptr;
    std::size_t Next = 0;
    std::vector<std::string>* Out = nullptr;

    std::string Take() {
        ++Next;
        return Next <= Source->size() ? (*Source)[Next - 1] : std::string();
    }
};
using TSlotStreams = std::array<TSlotStream, Kinds.size()>;

// One pass over a text, left to right, writing each token's expansion and
// passing everything else through, so that the time is linear in what it
// writes. The placeholders keep their values in order; a placeholder in an
// &EACH template gives its value to every copy, and the &N a count stands
// for gives its value up.
class TTokenExpander {
public:
    TTokenExpander(TParseState& state, int index, std::vector<TExplainEntry>& explained,
                   std::string& kept)
        : State(state), Index(index), Explained(explained), Digits(state.DigitCount), Kept(kept) {}

    std::string Expand(std::string_view text, TSlotStreams& streams, bool top) {
        std::string out;
        out.reserve(text.size());
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] != '&') {
                out += text[at++];
                continue;
            }
            if (const std::size_t k = KindAt(text, at); k < Kinds.size()) {
                out.append(text.substr(at, 2));
                streams[k].Out->push_back(streams[k].Take());
                at += 2;
                continue;
            }
            std::size_t end = std::string_view::npos;
            const std::string expansion = Token(text, at, end, streams);
            if (end == std::string_view::npos) {
                out += text[at++]; // no token, or one without its closing bracket
                continue;
            }
            State.AddTableGrowth(Index, end - at, expansion.size(), "OpWords");
            if (top && expansion != text.substr(at, end - at)) {
                const std::string_view token = text.substr(at);
                const bool term = token.starts_with(TermToken) || token.starts_with(KeptToken);
                Explained.push_back({"token", std::string(text.substr(at, end - at)),
                                     token.starts_with(KeepToken) ? "kept: " + Kept
                                     : term ? expansion + " standing for " + LastTerm
                                            : expansion});
            }
            out += expansion;
            at = end;
        }
        return out;
    }

private:
    static std::size_t KindAt(std::string_view text, std::size_t at) {
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            if (PlaceholderAt(text, at, Kinds[k])) {
                return k;
            }
        }
        return Kinds.size();
    }

    std::string Names(int from, int to, int step) const {
        std::string names;
        for (int k = from; k != to + step; k += step) {
            if (!names.empty()) {
                names += ", ";
            }
            names += State.DigitVarNames[static_cast<std::size_t>(k)];
        }
        return names;
    }

    // The expansion of the token at text[at], with end just past it; end
    // stays npos where no token stands.
    std::string Token(std::string_view text, std::size_t at, std::size_t& end,
                      TSlotStreams& streams) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(DigitsToken)) {
            end = at + DigitsToken.size();
            return Names(1, Digits, 1);
        }
        if (rest.starts_with(NumberToken)) {
            end = at + NumberToken.size();
            return "#num(" + Names(1, Digits, 1) + ")";
        }
        if (rest.starts_with(ReversedToken)) {
            end = at + ReversedToken.size();
            return "#num(" + Names(Digits, 1, -1) + ")";
        }
        if (rest.starts_with(FirstToEndToken)) {
            end = at + FirstToEndToken.size();
            return "#num(" + (Digits > 1 ? Names(2, Digits, 1) + ", " : "") + Names(1, 1, 1) + ")";
        }
        if (rest.starts_with(LastToFrontToken)) {
            end = at + LastToFrontToken.size();
            return "#num(" + Names(Digits, Digits, 1) +
                   (Digits > 1 ? ", " + Names(1, Digits - 1, 1) : "") + ")";
        }
        const bool keep = rest.starts_with(KeepToken);
        if (keep || rest.starts_with(TermToken)) {
            const std::size_t open = at + (keep ? KeepToken : TermToken).size();
            const std::size_t close = Closing(text, open, '{', '}');
            if (close == std::string_view::npos) {
                return {};
            }
            end = close;
            if (!keep) {
                return Term(text.substr(open, close - 1 - open), streams);
            }
            // Kept for the words that name it later in the phrase ("the new
            // number"); the text loses the term and its name placeholder.
            Term(text.substr(open, close - 1 - open), streams);
            streams[1].Out->pop_back();
            Kept = LastTerm;
            return {};
        }
        if (rest.starts_with(KeptToken) && !Kept.empty()) {
            end = at + KeptToken.size();
            LastTerm = Kept;
            streams[1].Out->push_back(Kept);
            return "&V";
        }
        const bool pairs = rest.starts_with(PairsToken);
        if (pairs || rest.starts_with(EachToken)) {
            const std::string_view token = pairs ? PairsToken : EachToken;
            const std::size_t close = Closing(text, at + token.size(), '{', '}');
            if (close == std::string_view::npos) {
                return {};
            }
            const std::string_view body =
                text.substr(at + token.size(), close - 1 - at - token.size());
            end = close;
            if (body.find(EachToken) != std::string_view::npos ||
                body.find(PairsToken) != std::string_view::npos) {
                // Every copy of the outer template would name the same digit
                // in the inner one: no meaning, and copies beyond count. Left
                // as written, for the evaluator to report.
                return PassedThrough(text.substr(at, close - at), streams);
            }
            return Each(body, streams, pairs);
        }
        if (rest.starts_with(SwapToken)) {
            const std::size_t close = Closing(text, at + SwapToken.size(), '(', ')');
            if (close == std::string_view::npos) {
                return {};
            }
            end = close;
            return Swapped(text.substr(at, close - at),
                           text.substr(at + SwapToken.size(), close - 1 - at - SwapToken.size()),
                           streams);
        }
        if (rest.starts_with(PrimesBelowToken)) {
            const std::size_t open = at + PrimesBelowToken.size();
            const std::size_t close = Closing(text, open, '(', ')');
            if (close == std::string_view::npos) {
                return {};
            }
            std::string bound = Trim(text.substr(open, close - 1 - open));
            if (bound.size() == 2 && KindAt(bound, 0) == 0) { // a number placeholder
                bound = streams[0].Take();
            }
            int k = 0;
            const auto [past, error] =
                std::from_chars(bound.data(), bound.data() + bound.size(), k);
            const long long product = error == std::errc{} && past == bound.data() + bound.size()
                                          ? PrimesBelowProduct(k)
                                          : 0;
            end = close;
            // A bound outside 3 to 23 stays as written, for the search to report.
            return product > 0 ? std::to_string(product)
                               : std::string(PrimesBelowToken) + bound + ")";
        }
        const bool first = rest.starts_with(FirstDigitsToken);
        if (first || rest.starts_with(LastDigitsToken)) {
            const std::size_t open = at + (first ? FirstDigitsToken : LastDigitsToken).size();
            const std::size_t close = Closing(text, open, '(', ')');
            if (close == std::string_view::npos) {
                return {};
            }
            std::string count = Trim(text.substr(open, close - 1 - open));
            if (count.size() == 2 && KindAt(count, 0) == 0) { // a number placeholder
                count = streams[0].Take();
            }
            const int n = WholeCount(count);
            if (n < 1 || n > Digits) {
                throw TDigitRangeError("'" + ShownQuote(std::string(text.substr(at, close - at))) +
                                       "' asks for " + std::to_string(n) +
                                       " digits, but the number has " + std::to_string(Digits));
            }
            end = close;
            return first ? Names(1, n, 1) : Names(Digits - n + 1, Digits, 1);
        }
        return {};
    }

    // The number with two of its digits exchanged: "&SWAP(&V, &V)", each
    // argument a name placeholder or a digit name.
    std::string Swapped(std::string_view token, std::string_view arguments, TSlotStreams& streams) {
        std::vector<int> positions;
        std::size_t from = 0;
        while (from <= arguments.size()) {
            const std::size_t comma = std::min(arguments.find(',', from), arguments.size());
            std::string argument = Trim(arguments.substr(from, comma - from));
            if (argument == "&V") {
                argument = streams[1].Take();
            }
            int position = 0;
            for (int k = 1; k <= Digits; ++k) {
                if (SameText(argument, State.DigitVarNames[static_cast<std::size_t>(k)])) {
                    position = k;
                }
            }
            positions.push_back(position);
            from = comma + 1;
        }
        if (positions.size() != 2 || positions[0] == 0 || positions[1] == 0) {
            throw TDigitRangeError("'" + std::string(token) +
                                   "' needs two digits of the number to exchange");
        }
        std::vector<std::string> names;
        for (int k = 1; k <= Digits; ++k) {
            const int from = k == positions[0]   ? positions[1]
                             : k == positions[1] ? positions[0]
                                                 : k;
            names.push_back(State.DigitVarNames[static_cast<std::size_t>(from)]);
        }
        std::string number = "#num(";
        for (std::size_t k = 0; k < names.size(); ++k) {
            number += (k == 0 ? "" : ", ") + names[k];
        }
        return number + ")";
    }

    // A term: the template, its tokens expanded and its placeholders given
    // their values, becomes one name placeholder whose value it is, so that
    // the entries after it read the whole number (or the number the template
    // forms) wherever they read a digit.
    std::string Term(std::string_view body, TSlotStreams& streams) {
        std::array<std::vector<std::string>, Kinds.size()> values;
        TSlotStreams bodyStreams;
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            bodyStreams[k] = {streams[k].Source, streams[k].Next, &values[k]};
        }
        const std::string expanded = Expand(body, bodyStreams, false);
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            streams[k].Next = bodyStreams[k].Next;
        }
        std::array<TValueSlots, Kinds.size()> slots;
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            slots[k].Assign(std::move(values[k]));
        }
        // In the order the values are put back at the end of the build.
        std::string term = RestoreValues(expanded, 'N', true, slots[0]);
        term = RestoreValues(term, 'V', false, slots[1]);
        term = RestoreValues(term, 'D', true, slots[2]);
        LastTerm = Trim(term);
        streams[1].Out->push_back(LastTerm);
        return "&V";
    }

    static std::string PassedThrough(std::string_view text, TSlotStreams& streams) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (const std::size_t k = KindAt(text, at); k < Kinds.size()) {
                streams[k].Out->push_back(streams[k].Take());
            }
        }
        return std::string(text);
    }

    // The template once for every digit, &I its name; with pairs, once for
    // every two neighbouring digits, &I the left and &J the right one.
    std::string Each(std::string_view body, TSlotStreams& streams, bool pairs) {
        // The values the template's placeholders stand for, the same in
        // every copy.
        std::array<std::vector<std::string>, Kinds.size()> values;
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            for (std::size_t n = CountPlaceholders(body, Kinds[k]); n > 0; --n) {
                values[k].push_back(streams[k].Take());
            }
        }
        std::string copies;
        for (int d = 1; d <= Digits - (pairs ? 1 : 0); ++d) {
            TSlotStreams copyStreams;
            for (std::size_t k = 0; k < Kinds.size(); ++k) {
                copyStreams[k] = {&values[k], 0, streams[k].Out};
            }
            std::string copy = StringReplace(
                body, "&I", State.DigitVarNames[static_cast<std::size_t>(d)], rfReplaceAll);
            if (pairs) {
                copy = StringReplace(
                    copy, "&J", State.DigitVarNames[static_cast<std::size_t>(d + 1)], rfReplaceAll);
            }
            if (d > 1) {
                copies += ", ";
            }
            copies += Expand(copy, copyStreams, false);
        }
        return copies;
    }

    TParseState& State;
    const int Index;
    std::vector<TExplainEntry>& Explained;
    const int Digits;
    std::string LastTerm; // the value of the term expanded last, for the explanation
    std::string& Kept;    // the phrase's kept term, empty while none is
};
} // namespace

void TEquationBuilder::ExpandDigitTokens() {
    if (!DigitsKnown()) {
        for (std::string_view token : Tokens) {
            if (Text.find(token) != std::string::npos) {
                std::string name(token);
                if (name.back() == '{' || name.back() == '(') {
                    name.pop_back();
                }
                throw TDigitRangeError("'" + ShownQuote(name) +
                                       "' needs the number of digits, but no phrase has stated it");
            }
        }
        return;
    }
    std::array<std::vector<std::string>, Kinds.size()> sources;
    std::array<std::vector<std::string>, Kinds.size()> outs;
    TSlotStreams streams;
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        sources[k] = SlotsOf(Kinds[k]).Values();
        streams[k] = {&sources[k], 0, &outs[k]};
    }
    Text = TTokenExpander(State, Index, Explained, KeptTerm).Expand(Text, streams, true);
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        // Values beyond the placeholders stay behind them, for the
        // placeholders that later entries may bring in.
        for (std::size_t n = streams[k].Next; n < sources[k].size(); ++n) {
            outs[k].push_back(sources[k][n]);
        }
        SlotsOf(Kinds[k]).Assign(std::move(outs[k]));
    }
}
