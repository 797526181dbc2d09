// Sentence cleaning: the digit-count phrase, unneeded words, digit position
// words, contractions, and the rebuilt word list.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
const char* const SixDigitPhrase = "Find a six digit number ";
const char* const FiveDigitPhrase = "Find a five digit number ";
} // namespace

void TParseState::CleanSentence(int index) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string text = rec.WorkText;

    if (!text.empty() && WordDelimiters.Has(text.back())) {
        text.pop_back();
    }

    // The phrase that states the digit count also brings in the digit names.
    int count = 0;
    if (Contains(text, SixDigitPhrase)) {
        count = 6;
        text = StringReplace(text, SixDigitPhrase, "", rfFirstOnly);
    } else if (Contains(text, FiveDigitPhrase)) {
        count = 5;
        text = StringReplace(text, FiveDigitPhrase, "", rfFirstOnly);
    }
    if (count != 0) {
        DigitCount = count;
        // A position the tables leave unnamed adds nothing: the empty text
        // would sort first and take a digit as a name.
        for (int k = 1; k <= count; ++k) {
            const std::string& name = DigitVarNames[static_cast<std::size_t>(k)];
            if (!name.empty()) {
                ProblemNames.Add(name);
            }
        }
    }

    // Unneeded words match on characters: an entry also eats the start of a
    // longer word, which the tables are written to live with.
    for (int i = 0; i < UnNeeded.Count(); ++i) {
        const std::string& w = UnNeeded.Get(i);
        if (StartsText(text, w + " ")) {
            text.erase(0, w.size());
        }
        text = StringReplace(text, " " + w, " ", rfReplaceAll | rfIgnoreCase);
        if (EndsText(text, " " + w)) {
            text.erase(text.size() - (w.size() + 1));
        }
    }
    text = Trim(text);

    for (int i = 0; i < DigitNames.Count(); ++i) {
        text = ReplaceTableValue(index, text, DigitNames.Names(i), DigitNames.ValueFromIndex(i),
                                 "DigitNames");
    }

    text = StringReplace(text, "she'll", "she will", rfReplaceAll);
    text = StringReplace(text, "he'll", "he will", rfReplaceAll);

    RebuildRecord(rec, text, true);
}
