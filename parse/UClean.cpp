// Sentence cleaning: the digit-count phrase, unneeded words, place names,
// digit position words, contractions, and the rebuilt word list, in the
// order they act on a phrase.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"
#include "parse/UTypedText.h"

void TParseState::CleanSentence(int index) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // From here on a typed "&" is text (see UTypedText.h).
    std::string text = HideTypedTokens(rec.WorkText);

    if (!text.empty() && WordDelimiters.Has(text.back())) {
        text.pop_back();
    }
    text = SetSymbolsApart(index, std::move(text));
    StrikeDigitCount(index, text);
    StrikeSolutionChoice(index, text);
    text = Respell(index, std::move(text));
    text = ReplaceNumberLetter(index, std::move(text));
    text = Trim(StrikeUnNeeded(index, std::move(text)));
    text = ReplacePlaceNames(index, std::move(text));
    text = ReplaceLetterNames(index, std::move(text));
    text = ReplaceDigitNames(index, std::move(text));
    text = ReplacePronouns(index, std::move(text));

    text = StringReplace(text, "she'll", "she will", rfReplaceAll);
    text = StringReplace(text, "he'll", "he will", rfReplaceAll);

    RebuildRecord(rec, text, true);
    NoteNamedDigits(index);
}
