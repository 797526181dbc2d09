// The equation builder: a phrase's words to a canonical text of
// placeholders, the OpWords patterns over it, and the values put back.
#include <string_view>
#include <vector>

#include "parse/UParseErrors.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"
#include "parse/UValueSlots.h"

namespace {
char FirstChar(const std::string& word) {
    return word.empty() ? '\0' : word[0];
}
bool StartsWithNonZeroDigit(const std::string& word) {
    const char c = FirstChar(word);
    return c >= '1' && c <= '9';
}

std::size_t CountOf(std::string_view text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + piece.size())) {
        ++n;
    }
    return n;
}

std::string ReplaceFirst(const std::string& text, std::string_view piece, std::string_view with) {
    return StringReplace(text, piece, with, rfFirstOnly);
}
} // namespace

void TValueSlots::Record(const std::string& value) {
    ++Filled;
    if (Filled > Slots.size()) {
        Slots.resize(Filled);
    }
    Slots[Filled - 1] = value;
}

void TValueSlots::Unrecord() {
    if (Filled > 0) {
        --Filled;
    }
}

const std::string& TValueSlots::Slot(std::size_t k) const {
    static const std::string none;
    return k >= 1 && k <= Slots.size() ? Slots[k - 1] : none;
}

// One pass instead of a search from the start per placeholder: the text
// before the first occurrence is settled and holds none, so the search goes
// on from the seam, which also catches an occurrence that a replacement forms
// with the characters around it. The exact occurrences are counted as they
// come and go, to know when to stop.
std::string RestoreValues(const std::string& text, char kind, bool ignoreCase,
                          const TValueSlots& slots) {
    const std::string exact{'&', kind};
    const auto isKind = [&](char c) {
        return ignoreCase ? LowerChar(c) == LowerChar(kind) : c == kind;
    };
    std::size_t exactLeft = CountOf(text, exact);
    if (exactLeft == 0) {
        return text;
    }
    std::string done;
    done.reserve(text.size());
    std::string rest(text.rbegin(), text.rend()); // the text still to scan, reversed
    std::size_t k = 0;
    while (exactLeft > 0) {
        bool wasExact = false;
        bool found = false;
        while (!rest.empty()) {
            if (!done.empty() && done.back() == '&' && isKind(rest.back())) {
                wasExact = rest.back() == kind;
                done.pop_back();
                rest.pop_back();
                found = true;
                break;
            }
            done.push_back(rest.back());
            rest.pop_back();
        }
        if (!found) {
            break; // cannot happen while an exact occurrence is counted
        }
        if (wasExact) {
            --exactLeft;
        }
        const std::string& value = slots.Slot(++k);
        const bool leftAmp = !done.empty() && done.back() == '&';
        const bool rightKind = !rest.empty() && rest.back() == kind;
        exactLeft += CountOf(value, exact);
        if (value.empty()) {
            exactLeft += (leftAmp && rightKind) ? 1 : 0;
        } else {
            exactLeft += (leftAmp && value.front() == kind) ? 1 : 0;
            exactLeft += (value.back() == '&' && rightKind) ? 1 : 0;
        }
        rest.append(value.rbegin(), value.rend());
    }
    done.append(rest.rbegin(), rest.rend());
    return done;
}

void TParseState::BuildEquation(int index) {
    const TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // Everything is built in locals and written to the record at the end, so
    // a fault leaves the record as the stages before left it.
    TStringList words = rec.Words;
    TValueSlots numberValues;
    TValueSlots nameValues;
    TValueSlots denominatorValues;
    char pendingOp = ' ';

    const auto digitsKnown = [this] { return DigitCount >= 1 && DigitCount <= 6; };
    const auto varName = [this](int k) -> const std::string& {
        return DigitVarNames[static_cast<std::size_t>(k)];
    };

    // Step 1: the canonical text.
    std::string text;
    const int count = words.Count();
    int j = 0;
    while (j < count) {
        std::string w = words.Get(j);
        std::string lw = LowerCase(w);
        if (lw == "last") {
            if (!digitsKnown()) {
                throw TDigitRangeError("'" + w +
                                       "' needs the number of digits, but no phrase has stated it");
            }
            w = varName(DigitCount);
            words.Put(j, w);
            lw = LowerCase(w);
        }
        if (lw == "sum") {
            if (j >= 2 && LowerCase(words.Get(j + 1)) == "last" &&
                StartsWithNonZeroDigit(words.Get(j + 2))) {
                const std::string& countWord = words.Get(j + 2);
                int n = 0;
                for (char c : countWord) {
                    if (c < '0' || c > '9' || n > (2147483647 - (c - '0')) / 10) {
                        throw TConvertError(countWord);
                    }
                    n = n * 10 + (c - '0');
                }
                const std::string phrase = w + " " + words.Get(j + 1) + " " + countWord;
                if (!digitsKnown()) {
                    throw TDigitRangeError("'" + phrase +
                                           "' needs the number of digits, but no phrase has "
                                           "stated it");
                }
                if (n > DigitCount || DigitCount < 2) {
                    throw TDigitRangeError("'" + phrase +
                                           "' asks for more digits than the number has (" +
                                           std::to_string(DigitCount) + ")");
                }
                text += varName(DigitCount);
                text += " + ";
                text += varName(DigitCount - 1);
                for (int k = DigitCount - 2; k >= DigitCount - n + 1; --k) {
                    text += " + ";
                    text += varName(k);
                }
                j += 3;
                continue;
            }
            text += " " + w;
        } else if (lw == "product") {
            text += " " + w;
        } else if (lw == "same") {
            if (j >= 2 && FirstChar(words.Get(j - 1)) == '2') {
                if (words.Get(j - 2) == varName(1)) {
                    text.erase(text.size() >= 3 ? text.size() - 3 : 0);
                    numberValues.Unrecord();
                    text += " = &V";
                    nameValues.Record(varName(2));
                }
                // otherwise the word is dropped
            } else {
                text += " " + w;
            }
        } else if (StartsWithNonZeroDigit(w)) {
            text += " &N";
            numberValues.Record(w);
        } else if (ProblemNames.IndexOf(w) >= 0) {
            text += " &V";
            nameValues.Record(w);
        } else if (const int d = Denominators.IndexOfName(w); d >= 0) {
            text += " &D";
            denominatorValues.Record(Denominators.ValueFromIndex(d));
        } else {
            text += " " + w;
        }
        ++j;
    }
    if (!text.empty()) {
        text.erase(0, 1);
    }

    // Step 2: the OpWords patterns, each tried once in list order.
    std::string lowered = LowerCase(text);
    for (int e = 0; e < OpWords.Count(); ++e) {
        const std::string& entry = OpWords.Get(e);
        const std::size_t eq = entry.find('=');
        const std::string name = eq == std::string::npos ? std::string() : entry.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        if (name.empty() || lowered.find(LowerCase(name)) == std::string::npos) {
            continue;
        }
        // Every occurrence of the name, letter case ignored; entries that
        // keep enlarging the text end the phrase before the memory ends.
        const auto replaceAll = [&] {
            return ReplaceTableValue(index, text, name, value, "OpWords");
        };
        if (name.size() > 5 && EndsWith(value, "=") && !Contains(text, "=")) {
            // An opening pattern: "in 5 years ..." or "3 years ago ..." shifts
            // the time of the names that the rest of the phrase speaks of.
            if (StartsWith(name, "in &N")) {
                pendingOp = '+';
            } else if (StartsWith(name, "&N") && Contains(name, "ago")) {
                pendingOp = '-';
            }
            if (pendingOp != ' ') {
                for (const char* ending : {" is", " is now", " now"}) {
                    if (EndsWith(text, ending)) {
                        text.erase(text.size() - std::char_traits<char>::length(ending));
                        pendingOp = ' ';
                        break;
                    }
                }
            }
            text = replaceAll();
        } else if (Contains(value, "=")) {
            text = replaceAll();
        } else {
            text = Trim(replaceAll());
            if (pendingOp != ' ') {
                // The shift applies to the last placeholder. A text without
                // any has nothing to shift, and is left without brackets
                // rather than given an unmatched one.
                const std::size_t amp = text.rfind('&');
                if (amp != std::string::npos) {
                    text.insert(amp, "(");
                    text += pendingOp;
                    text += numberValues.Slot(1);
                    text += ")";
                }
            }
            pendingOp = ' ';
        }

        if (Contains(text, "&SUMALL")) {
            std::string sum = ProblemNames.Get(0);
            for (int i = 1; i < ProblemNames.Count(); ++i) {
                sum += " + ";
                sum += ProblemNames.Get(i);
            }
            AddTableGrowth(index, 7, sum.size(), "OpWords"); // "&SUMALL" gives way to the sum
            text = ReplaceFirst(text, "&SUMALL", sum);
        }
        if (const int p = Pos("&SUM", text); p > 0) {
            int q = Pos("=", text);
            if (q == 0) {
                q = Pos("equals", text);
            }
            std::string sum;
            if (q < p) {
                sum = nameValues.Slot(2) + " + " + nameValues.Slot(3);
                text = ReplaceFirst(text, "&V", nameValues.Slot(1));
                text = ReplaceFirst(text, "&V", "");
                text = ReplaceFirst(text, "&V", "");
            } else {
                sum = nameValues.Slot(1) + " + " + nameValues.Slot(2);
                text = ReplaceFirst(text, "&V", "");
                text = ReplaceFirst(text, "&V", "");
                text = ReplaceFirst(text, "&V", nameValues.Slot(3));
            }
            AddTableGrowth(index, 4, sum.size(), "OpWords"); // "&SUM" gives way to the sum
            text = ReplaceFirst(text, "&SUM", sum);
        }
        lowered = LowerCase(text);
    }

    // Step 3: the values back, each kind from slot 1.
    text = RestoreValues(text, 'N', true, numberValues);
    text = RestoreValues(text, 'V', false, nameValues);
    text = RestoreValues(text, 'D', true, denominatorValues);

    // Step 4: the record rebuilt from the equation text.
    RebuildRecord(Sentences[static_cast<std::size_t>(index)], text, false);
}
