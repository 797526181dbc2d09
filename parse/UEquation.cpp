// The equation builder: a phrase's words to a canonical text of
// placeholders, the OpWords patterns over it, and the values put back.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "parse/UEquationBuilder.h"
#include "parse/UParseErrors.h"
#include "parse/UShownText.h"
#include "parse/UTextOps.h"

namespace {
constexpr const char* SumAllToken = "&SUMALL";
constexpr const char* ProductAllToken = "&PRODUCTALL";

std::size_t CountOf(const std::string& text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++n;
    }
    return n;
}

char FirstChar(const std::string& word) {
    return word.empty() ? '\0' : word[0];
}
bool StartsWithNonZeroDigit(const std::string& word) {
    const char c = FirstChar(word);
    return c >= '1' && c <= '9';
}

std::string ReplaceFirst(const std::string& text, std::string_view piece, std::string_view with) {
    return StringReplace(text, piece, with, rfFirstOnly);
}

// A count word read as a decimal whole number of 32 bits, or the
// conversion fault.
int WholeNumber(const std::string& word) {
    int n = 0;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, n);
    if (error != std::errc{} || at != end) {
        throw TConvertError(word);
    }
    return n;
}
} // namespace

TEquationBuilder::TEquationBuilder(TParseState& state, int index)
    : State(state), Index(index), Words(state.Sentences.at(static_cast<std::size_t>(index)).Words) {
}

std::string TEquationBuilder::Build() {
    WriteCanonicalText();
    if (!State.NumberLists.Empty()) {
        const std::string unfolded = Text;
        const std::vector<std::string> numbers = NumberValues.Values();
        if (FoldNumberList()) {
            std::string each = BuildOncePerNumber();
            if (!each.empty()) {
                return each;
            }
            // No clause for each number: the phrase reads as it did.
            Text = unfolded;
            NumberValues.Assign(numbers);
        }
    }
    return ApplyEntries();
}

std::string TEquationBuilder::ApplyEntries() {
    if (State.OpWordsLongestFirst) {
        ApplyLongestFirst();
        return ValuesPutBack();
    }
    std::string lowered = LowerCase(Text);
    for (int e = 0; e < State.OpWords.Count(); ++e) {
        const std::string& entry = State.OpWords.Get(e);
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) {
            continue;
        }
        const std::string name = entry.substr(0, eq);
        State.NoteWork(lowered.size());
        if (lowered.find(LowerCase(name)) == std::string::npos) {
            continue;
        }
        ActOn(name, entry.substr(eq + 1));
        lowered = LowerCase(Text);
    }
    return ValuesPutBack();
}

// The entries take their turns in file order, each acting at most once,
// but an entry whose key lies inside the key of a longer entry waits while
// such a longer entry occurs in the text: the longer key acts first (the
// longest of them first, also when its own turn passed before an earlier
// entry brought its key about), and the shorter one then acts on what is
// left. So a longer entry wins over a shorter one inside it wherever the two
// stand in the file.
void TEquationBuilder::ApplyLongestFirst() {
    TOpWordKeys& keys = State.OpWordKeys;
    keys.Update(State.OpWords);
    std::vector<char> acted(keys.Count(), 0);
    std::string lowered = LowerCase(Text);
    // The entries whose keys occur in the text as it stands, in list order
    // and by entry; found again after each act.
    std::vector<int> present;
    std::vector<char> occurs(keys.Count(), 0);
    const auto findPresent = [&] {
        for (const int id : present) {
            occurs[static_cast<std::size_t>(id)] = 0;
        }
        State.NoteWork(lowered.size());
        present = keys.PresentIn(lowered);
        for (const int id : present) {
            occurs[static_cast<std::size_t>(id)] = 1;
        }
    };
    findPresent();
    // The turn of one entry, and first of every longer one that holds it;
    // explain says which entry a longer one went before.
    const auto turn = [&](const auto& self, int id, int before) -> void {
        // A key that does not occur is held by no key that occurs.
        if (acted[static_cast<std::size_t>(id)] != 0 || occurs[static_cast<std::size_t>(id)] == 0) {
            return;
        }
        // A longer entry's act may bring about another longer key that was
        // passed over, so the longer keys are looked at again after each.
        for (bool again = true; again;) {
            again = false;
            for (const int longer : keys.LongerAmong(id, present)) {
                if (acted[static_cast<std::size_t>(longer)] == 0) {
                    self(self, longer, id);
                    again = true;
                    break;
                }
            }
        }
        if (acted[static_cast<std::size_t>(id)] == 0 && occurs[static_cast<std::size_t>(id)] != 0) {
            acted[static_cast<std::size_t>(id)] = 1;
            const std::string name(keys.Name(id));
            if (before >= 0) {
                Explained.push_back(
                    {"longer first", name + " before " + std::string(keys.Name(before)), ""});
            }
            ActOn(name, std::string(keys.Value(id)));
            lowered = LowerCase(Text);
            findPresent();
        }
    };
    // The entries take their turns in list order; only those whose keys
    // occur can act.
    for (int id = 0;; ++id) {
        const auto next = std::lower_bound(present.begin(), present.end(), id);
        if (next == present.end()) {
            break;
        }
        id = *next;
        turn(turn, id, -1);
    }
}

void TEquationBuilder::ActOn(const std::string& name, const std::string& value) {
    if (!DigitsKnown() && NeedsDigits(value)) {
        // A term or kept number is the number of this problem, which has no
        // digits yet: the words stay as they are, as they did before such
        // entries.
        Explained.push_back({"waits", name, "no phrase has stated the number of digits"});
        return;
    }
    Explained.push_back({"opwords", name, value});
    State.ActingEntry = "OpWords entry \"" + ShownQuote(name) + "\"";
    ApplyOpWord(name, value);
    if (BringsTokens(value)) {
        // first, so that a product inside a term ("&TERM{&PRODUCTALL}") is
        // the term's value
        ExpandProduct();
        ExpandDigitTokens();
    }
    ExpandSums();
    State.ActingEntry.clear();
}

void TEquationBuilder::WriteCanonicalText() {
    Text.clear();
    const int count = Words.Count();
    int j = 0;
    while (j < count) {
        std::string w = Words.Get(j);
        std::string lw = LowerCase(w);
        if (lw == "last") {
            if (!DigitsKnown()) {
                throw TDigitRangeError("'" + ShownQuote(w) +
                                       "' needs the number of digits, but no phrase has stated it");
            }
            w = VarName(State.DigitCount);
            Words.Put(j, w);
            lw = LowerCase(w);
        }
        if (lw == "sum") {
            if (j >= 2 && LowerCase(Words.Get(j + 1)) == "last" &&
                StartsWithNonZeroDigit(Words.Get(j + 2))) {
                WriteSumOfLastDigits(j, w);
                j += 3;
                continue;
            }
            Text += " " + w;
        } else if (lw == "product") {
            Text += " " + w;
        } else if (lw == "same") {
            WriteSameRule(j, w);
        } else if (StartsWithNonZeroDigit(w)) {
            Text += " &N";
            NumberValues.Record(w);
        } else if (State.ProblemNames.IndexOf(w) >= 0) {
            Text += " &V";
            NameValues.Record(w);
        } else if (const int d = State.Denominators.IndexOfName(w); d >= 0) {
            Text += " &D";
            DenominatorValues.Record(State.Denominators.ValueFromIndex(d));
        } else {
            Text += " " + w;
        }
        ++j;
    }
    if (!Text.empty()) {
        Text.erase(0, 1);
    }
}

void TEquationBuilder::WriteSumOfLastDigits(int j, const std::string& sumWord) {
    const std::string& countWord = Words.Get(j + 2);
    const int n = WholeNumber(countWord);
    const std::string phrase = sumWord + " " + Words.Get(j + 1) + " " + countWord;
    if (!DigitsKnown()) {
        throw TDigitRangeError("'" + ShownQuote(phrase) +
                               "' needs the number of digits, but no phrase has stated it");
    }
    const int digits = State.DigitCount;
    if (n > digits || digits < 2) {
        throw TDigitRangeError("'" + ShownQuote(phrase) +
                               "' asks for more digits than the number has (" +
                               std::to_string(digits) + ")");
    }
    // Written out as plain text, glued to the word before, from the last
    // digit backwards; one digit is written as two, as the rule always was.
    Text += VarName(digits);
    Text += " + ";
    Text += VarName(digits - 1);
    for (int k = digits - 2; k >= digits - n + 1; --k) {
        Text += " + ";
        Text += VarName(k);
    }
}

void TEquationBuilder::WriteSameRule(int j, const std::string& sameWord) {
    if (j >= 2 && FirstChar(Words.Get(j - 1)) == '2') {
        if (Words.Get(j - 2) == VarName(1)) {
            Text.erase(Text.size() >= 3 ? Text.size() - 3 : 0);
            NumberValues.Unrecord();
            Text += " = &V";
            NameValues.Record(VarName(2));
        }
        // otherwise the word is dropped
    } else {
        Text += " " + sameWord;
    }
}

void TEquationBuilder::ApplyOpWord(const std::string& name, const std::string& value) {
    if (name.size() > 5 && EndsWith(value, "=") && !Contains(Text, "=")) {
        StartTimeShift(name);
        Text = ReplaceAll(name, value);
    } else if (Contains(value, "=")) {
        Text = ReplaceAll(name, value);
    } else {
        Text = Trim(ReplaceAll(name, value));
        if (PendingOp != ' ') {
            WrapLastPlaceholder();
        }
        PendingOp = ' ';
    }
}

void TEquationBuilder::StartTimeShift(const std::string& name) {
    if (StartsWith(name, "in &N")) {
        PendingOp = '+';
    } else if (StartsWith(name, "&N") && Contains(name, "ago")) {
        PendingOp = '-';
    }
    if (PendingOp == ' ') {
        return;
    }
    for (const char* ending : {" is", " is now", " now"}) {
        if (EndsWith(Text, ending)) {
            Text.erase(Text.size() - std::char_traits<char>::length(ending));
            PendingOp = ' ';
            return;
        }
    }
}

void TEquationBuilder::WrapLastPlaceholder() {
    // A text without any placeholder has nothing to shift, and is left
    // without brackets rather than given an unmatched one.
    const std::size_t amp = Text.rfind('&');
    if (amp == std::string::npos) {
        return;
    }
    Text.insert(amp, 1, '(');
    Text += PendingOp;
    Text += NumberValues.Slot(1);
    Text += ")";
}

std::string TEquationBuilder::ReplaceAll(const std::string& name, const std::string& value) {
    if (HasNumberedPlaceholders(value)) {
        return ReplaceNumbered(name, value);
    }
    // Entries that keep enlarging the text end the phrase before the memory.
    return State.ReplaceTableValue(Index, Text, name, value, "OpWords");
}

std::string TEquationBuilder::AllNamesJoined(const char* joint) const {
    const TStringList& names = State.ProblemNames;
    std::string joined = names.Get(0); // with no names, the list's own index fault
    for (int i = 1; i < names.Count(); ++i) {
        joined += joint;
        joined += names.Get(i);
    }
    return joined;
}

void TEquationBuilder::ExpandProduct() {
    if (Contains(Text, ProductAllToken)) {
        // The product of all the names, bracketed so that it stays one term
        // beside any operator.
        if (State.ProblemNames.Empty()) {
            throw TDigitRangeError(std::string("'") + ProductAllToken +
                                   "' needs the number of digits, but no phrase has stated it");
        }
        const std::string product = "( " + AllNamesJoined(" * ") + " )";
        const std::size_t count = CountOf(Text, ProductAllToken);
        State.AddTableGrowth(Index, count * std::string_view(ProductAllToken).size(),
                             count * product.size(), "OpWords");
        Text = StringReplace(Text, ProductAllToken, product, rfReplaceAll);
        Explained.push_back({"token", ProductAllToken, product});
    }
}

void TEquationBuilder::ExpandSums() {
    ExpandProduct();
    if (Contains(Text, SumAllToken)) {
        const std::string sum = AllNamesJoined(" + ");
        // Tables that declare their matching get every &SUMALL of a value;
        // older ones keep the first only, which their entries were written
        // for.
        const std::size_t count = State.OpWordsLongestFirst ? CountOf(Text, SumAllToken) : 1;
        State.AddTableGrowth(Index, count * 7, count * sum.size(), "OpWords");
        Text = StringReplace(Text, SumAllToken, sum,
                             State.OpWordsLongestFirst ? rfReplaceAll : rfFirstOnly);
    }
    if (const int p = Pos("&SUM", Text); p > 0) {
        int q = Pos("=", Text);
        if (q == 0) {
            q = Pos("equals", Text);
        }
        // The sum stands for two of the first three names: the two on the
        // side of the token, the other one across the "=".
        std::string sum;
        if (q < p) {
            sum = NameValues.Slot(2) + " + " + NameValues.Slot(3);
            Text = ReplaceFirst(Text, "&V", NameValues.Slot(1));
            Text = ReplaceFirst(Text, "&V", "");
            Text = ReplaceFirst(Text, "&V", "");
        } else {
            sum = NameValues.Slot(1) + " + " + NameValues.Slot(2);
            Text = ReplaceFirst(Text, "&V", "");
            Text = ReplaceFirst(Text, "&V", "");
            Text = ReplaceFirst(Text, "&V", NameValues.Slot(3));
        }
        State.AddTableGrowth(Index, 4, sum.size(), "OpWords");
        Text = ReplaceFirst(Text, "&SUM", sum);
    }
}

std::string TEquationBuilder::ValuesPutBack() const {
    std::string text = RestoreValues(Text, 'N', true, NumberValues);
    text = RestoreValues(text, 'V', false, NameValues);
    return RestoreValues(text, 'D', true, DenominatorValues);
}

namespace {} // namespace

// A comma ends a word, so the word list of an equation loses the commas
// between the arguments of a call such as "#divby(3, AA, BB)" and the trace
// would show "#divby(3 AA BB)". The equation text keeps them; this puts each
// such comma back on the word before it, so the trace shows the equation as
// it is evaluated. Commas outside a call's parentheses stay word ends, as
// they always were.
void KeepCallCommas(TSentenceRec& rec) {
    if (rec.WorkText.find('#') == std::string::npos) {
        return;
    }
    std::vector<bool> open; // per open parenthesis: whether it is a call's
    TWordScanner scanner(rec.WorkText, WordDelimiters);
    std::string_view word;
    char delimiter = ' ';
    for (int i = 0; scanner.Next(word, delimiter) && i < rec.Words.Count(); ++i) {
        std::size_t nameStart = std::string_view::npos;
        for (std::size_t at = 0; at < word.size(); ++at) {
            const char c = word[at];
            if (c == '#') {
                nameStart = at + 1;
            } else if (c == '(') {
                open.push_back(nameStart != std::string_view::npos && at > nameStart);
                nameStart = std::string_view::npos;
            } else if (c == ')') {
                if (!open.empty()) {
                    open.pop_back();
                }
                nameStart = std::string_view::npos;
            } else if (!std::isalpha(static_cast<unsigned char>(c))) {
                nameStart = std::string_view::npos;
            }
        }
        if (delimiter == ',' && !open.empty() && open.back()) {
            rec.Words.Put(i, rec.Words[i] + ",");
        }
    }
}

void TParseState::BuildEquation(int index) {
    TEquationBuilder builder(*this, index);
    const std::string equation = builder.Build();
    TSentenceRec& rec = Sentences[static_cast<std::size_t>(index)];
    RebuildRecord(rec, equation, false);
    KeepCallCommas(rec);
    rec.Explain.insert(rec.Explain.end(), builder.Explained.begin(), builder.Explained.end());
}
