// The digit count: the wordings of the DigitCount section read over the
// whole problem, or the two openings of old in tables without it.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
const char* const SixDigitPhrase = "Find a six digit number ";
const char* const FiveDigitPhrase = "Find a five digit number ";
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
    CountTable.Update(DigitCountWords, 2, 9);
    if (CountTable.Empty()) {
        return notes;
    }
    int count = 0;
    int from = 0;
    for (std::size_t i = 0; i < Sentences.size(); ++i) {
        if (Sentences[i].IsComment) {
            continue;
        }
        for (const TWordTable::TMatch& m :
             CountTable.Find(Sentences[i].WorkText, WordDelimiters, false)) {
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
    DigitCount = count;
    BringInDigitNames(count);
    return notes;
}

void TParseState::StrikeDigitCount(int index, std::string& text) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    CountTable.Update(DigitCountWords, 2, 9);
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
    const std::vector<TWordTable::TMatch> found = CountTable.Find(text, WordDelimiters, true);
    if (found.empty()) {
        return;
    }
    const TWordTable::TMatch& m = found.front();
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
