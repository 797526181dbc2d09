// The digit count: the wordings of the DigitCount section read over the
// whole problem, the count its CountHints imply when none states it, or
// the two openings of old in tables without the section.
#include <algorithm>
#include <charconv>
#include <functional>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
const char* const SixDigitPhrase = "Find a six digit number ";
const char* const FiveDigitPhrase = "Find a five digit number ";

// A number of a value: a numeral, or a placeholder of the key, which
// stands for the first number of its kind that the wording bound.
bool ValueNumber(std::string_view word, const std::vector<TBound>& bound, long long& number) {
    if (IsNumeral(word)) {
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        return error == std::errc() && end == word.data() + word.size();
    }
    TSlotKind kind = TSlotKind::Count;
    if (word == "&COUNT") {
        kind = TSlotKind::Count;
    } else if (word == "&ORD") {
        kind = TSlotKind::Ord;
    } else if (word == "&PLACE") {
        kind = TSlotKind::Place;
    } else {
        return false;
    }
    for (const TBound& b : bound) {
        if (b.Kind == kind) {
            number = b.Number;
            return true;
        }
    }
    return false;
}

// A DigitCount value: the count (a number, or &COUNT for the one the
// wording spells), or "none" for a wording that states no count of the
// problem (a number inside it), whose words stay. None reads as 0.
bool ReadCountValue(std::string_view value, const std::vector<TBound>& bound, int& number) {
    const std::string text = Trim(value);
    if (text == "none") {
        number = 0;
        return true;
    }
    long long n = 0;
    if (!ValueNumber(text, bound, n) || n < 2 || n > 9) {
        return false;
    }
    number = static_cast<int>(n);
    return true;
}

// What a CountHints wording implies, as the number its matches carry.
constexpr int AtLeast = 100; // AtLeast + n: at least n digits
constexpr int Range = 1000;  // the number lies between the two numerals

bool ReadHintValue(std::string_view value, const std::vector<TBound>& bound, int& number) {
    std::string text = Trim(value);
    if (text == "none") {
        number = 0;
        return true;
    }
    if (text == "range") {
        number = Range;
        return std::count_if(bound.begin(), bound.end(),
                             [](const TBound& b) { return b.Kind == TSlotKind::Num; }) >= 2;
    }
    int base = 0;
    long long low = 2;
    if (text.starts_with("at least ")) {
        text = Trim(std::string_view(text).substr(9));
        base = AtLeast;
        low = 1;
    }
    long long n = 0;
    if (!ValueNumber(text, bound, n) || n < low || n > 9) {
        return false;
    }
    number = base + static_cast<int>(n);
    return true;
}

int DigitsOf(long long n) {
    int digits = 1;
    for (; n >= 10; n /= 10) {
        ++digits;
    }
    return digits;
}

// The count a range implies: both bounds of one length, or the upper one
// the first number of the next ("between 300 and 400", "from 1000 to
// 10000"); 0 when the bounds say nothing of one count.
int RangeCount(const std::vector<TBound>& bound) {
    std::vector<long long> numbers;
    for (const TBound& b : bound) {
        if (b.Kind == TSlotKind::Num) {
            numbers.push_back(b.Number);
        }
    }
    if (numbers.size() < 2 || numbers[0] < 0 || numbers[1] < 0) {
        return 0;
    }
    const long long low = std::min(numbers[0], numbers[1]);
    const long long high = std::max(numbers[0], numbers[1]);
    const int count = DigitsOf(low);
    if (low < 10 || count > 9) {
        return 0;
    }
    long long next = 1;
    for (int i = 0; i < count; ++i) {
        next *= 10;
    }
    return DigitsOf(high) == count || high == next ? count : 0;
}
} // namespace

void TParseState::BringInDigitNames(int count) {
    // A position the tables leave unnamed adds nothing: the empty text would
    // sort first and take a digit as a name.
    for (int k = 1; k <= count; ++k) {
        const std::string& name = DigitVarNames[static_cast<std::size_t>(k)];
        if (!name.empty()) {
            ProblemNames.Add(name);
        }
    }
}

std::vector<std::string> TParseState::ReadDigitCount() {
    std::vector<std::string> notes;
    CountTable.Update(DigitCountWords, ReadCountValue);
    if (CountTable.Empty()) {
        return notes;
    }
    int count = 0;
    int from = 0;
    // 0 is a hash like any other: it only saves a look, never skips one
    // wrongly, as a phrase whose text hashes to 0 is looked at again.
    CountlessPhrases.assign(Sentences.size(), 0);
    for (std::size_t i = 0; i < Sentences.size(); ++i) {
        if (Sentences[i].IsComment) {
            continue;
        }
        const std::vector<TWordTable::TMatch> found =
            CountTable.Find(Sentences[i].WorkText, WordDelimiters, false);
        if (found.empty()) {
            CountlessPhrases[i] = std::hash<std::string>{}(Sentences[i].WorkText);
        }
        for (const TWordTable::TMatch& m : found) {
            if (m.Value == 0) {
                continue; // a number within the problem
            }
            if (count == 0) {
                count = m.Value;
                from = static_cast<int>(i);
            } else if (m.Value != count) {
                notes.push_back("Sentence #" + std::to_string(i + 1) + " states " +
                                std::to_string(m.Value) + " digits; sentence #" +
                                std::to_string(from + 1) + " stated " + std::to_string(count) +
                                " first, and " + std::to_string(count) + " holds");
            }
        }
    }
    if (count == 0) {
        count = InferDigitCount(notes);
    }
    if (count == 0 && TriedCount > 0) {
        count = TriedCount;
        notes.push_back("No phrase states the digit count: the problem is read with " +
                        std::to_string(count) + (count == 1 ? " digit" : " digits"));
    }
    DigitCount = count;
    BringInDigitNames(count);
    return notes;
}

int TParseState::InferDigitCount(std::vector<std::string>& notes) {
    HintTable.Update(CountHints, ReadHintValue, &PlaceNames);
    if (HintTable.Empty()) {
        return 0;
    }
    // The first count a wording implies outright holds; else the highest
    // place or position named.
    int exact = 0;
    int atLeast = 0;
    std::size_t exactFrom = 0;
    std::size_t atLeastFrom = 0;
    std::string exactWords;
    std::string atLeastWords;
    for (std::size_t i = 0; i < Sentences.size() && exact == 0; ++i) {
        if (Sentences[i].IsComment) {
            continue;
        }
        // A phrase that the split cut before a second predicate is read with
        // the words it cut off ("more than 500 and less than 600").
        std::string text = Sentences[i].WorkText;
        for (std::size_t k = i + 1; k < Sentences.size() && CarriesSubject(Sentences[k]); ++k) {
            text += Sentences[k].RawText;
        }
        for (const TWordTable::TMatch& m : HintTable.Find(text, WordDelimiters, false)) {
            const std::string words = text.substr(m.Begin, m.End - m.Begin);
            const int implied = m.Value == Range ? RangeCount(m.Bound) : m.Value;
            if (implied >= 2 && implied <= 9) {
                exact = implied;
                exactFrom = i;
                exactWords = words;
                break;
            }
            if (implied > AtLeast && implied - AtLeast > atLeast) {
                atLeast = implied - AtLeast;
                atLeastFrom = i;
                atLeastWords = words;
            }
        }
    }
    const int count = exact != 0 ? exact : atLeast;
    if (count < 2) {
        return 0;
    }
    const std::size_t from = exact != 0 ? exactFrom : atLeastFrom;
    const std::string& words = exact != 0 ? exactWords : atLeastWords;
    notes.push_back("No phrase states the digit count: it is taken as " + std::to_string(count) +
                    " from \"" + words + "\" in sentence #" + std::to_string(from + 1));
    Sentences[from].Explain.push_back(
        {"digit count", words, std::to_string(count) + std::string(InferredCountMark)});
    return count;
}

void TParseState::StrikeDigitCount(int index, std::string& text) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    CountTable.Update(DigitCountWords, ReadCountValue);
    if (CountTable.Empty()) {
        // Tables without the section know the two openings of old.
        int count = 0;
        const char* phrase = nullptr;
        if (Contains(text, SixDigitPhrase)) {
            count = 6;
            phrase = SixDigitPhrase;
        } else if (Contains(text, FiveDigitPhrase)) {
            count = 5;
            phrase = FiveDigitPhrase;
        }
        if (count != 0) {
            text = StringReplace(text, phrase, "", rfFirstOnly);
            DigitCount = count;
            BringInDigitNames(count);
            rec.Explain.push_back({"digit count", Trim(phrase), std::to_string(count)});
        }
        return;
    }
    // The count itself was read over the whole problem; here its words
    // leave the phrase, with the blank after them (or before the last).
    const std::size_t at = static_cast<std::size_t>(index);
    if (at < CountlessPhrases.size() && CountlessPhrases[at] != 0 &&
        rec.WorkText.size() <= text.size() + 1 && rec.WorkText.compare(0, text.size(), text) == 0 &&
        CountlessPhrases[at] == std::hash<std::string>{}(rec.WorkText)) {
        return; // the count reading found no wording in this very text
    }
    // A wording that states no count keeps its words, and is no count.
    const std::vector<TWordTable::TMatch> found = CountTable.Find(text, WordDelimiters, false);
    const auto stated = std::find_if(found.begin(), found.end(),
                                     [](const TWordTable::TMatch& m) { return m.Value != 0; });
    if (stated == found.end()) {
        return;
    }
    const TWordTable::TMatch& m = *stated;
    std::string value = std::to_string(m.Value);
    if (m.Value != DigitCount) {
        value += " (not the count of the problem)";
    }
    rec.Explain.push_back({"digit count", text.substr(m.Begin, m.End - m.Begin), value});
    if (m.End < text.size()) {
        text.erase(m.Begin, m.End + 1 - m.Begin);
    } else {
        text.erase(m.Begin > 0 ? m.Begin - 1 : 0);
    }
}
