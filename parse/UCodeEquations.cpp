// The equation of a lock-code clue: how many digits of its code stand in
// their place in the number, and how many others the number holds elsewhere.
#include "parse/UCodeClues.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

std::vector<std::string> TParseState::ReadCodeClues() {
    std::vector<std::string> notes;
    if (CodeClues.Empty() || DigitCount != 0) {
        return notes;
    }
    // No phrase states the count: codes that all have one length give it.
    std::size_t length = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < Sentences.size(); ++i) {
        std::string code;
        if (!IsCodeClue(Sentences[i], &code)) {
            continue;
        }
        if (length == 0) {
            length = code.size();
            first = i;
        } else if (code.size() != length) {
            return notes; // codes of two lengths say no count
        }
    }
    if (length == 0) {
        return notes;
    }
    DigitCount = static_cast<int>(length);
    BringInDigitNames(DigitCount);
    notes.push_back("Sentence #" + std::to_string(first + 1) + " gives a code of " +
                    std::to_string(length) + " digits: " + std::to_string(length) + " digits");
    return notes;
}

bool TParseState::BuildCodeClue(int index) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string code;
    if (!IsCodeClue(rec, &code)) {
        return false;
    }
    if (static_cast<int>(code.size()) != DigitCount) {
        rec.Explain.push_back({"code clue", code,
                               "not read: a code of " + std::to_string(code.size()) +
                                   " digits for a number of " + std::to_string(DigitCount)});
        return false;
    }
    const TCodeClueReader reader(CodeClues, Numbers);
    std::vector<std::string> words;
    for (int w = 0; w < rec.Words.Count(); ++w) {
        words.push_back(LowerCase(rec.Words.Get(w)));
    }
    std::string digits;
    TCodeClueReader::TCounts counts;
    bool alone = false;
    // The split read the same words, one phrase at a time.
    if (reader.ReadClue(words, digits, counts, alone) == 0 || digits != code) {
        rec.Explain.push_back({"code clue", code, "not read: the statements"});
        return false;
    }
    const int placed = counts.PlacedOf(DigitCount);
    const int misplaced = counts.MisplacedOf(DigitCount);
    std::string lists;
    for (int d = 1; d <= DigitCount; ++d) {
        lists += DigitVarNames[static_cast<std::size_t>(d)] + ", ";
    }
    lists += CodeArguments(code);
    const std::string equation = "#all(#eq(#placed(" + lists + "), " + std::to_string(placed) +
                                 "), #eq(#misplaced(" + lists + "), " + std::to_string(misplaced) +
                                 ")) = 1";
    rec.Explain.push_back(
        {"code clue", code,
         std::to_string(placed) + " in place, " + std::to_string(misplaced) + " elsewhere"});
    AddTableGrowth(index, rec.WorkText.size(), equation.size(), "CodeClues");
    RebuildRecord(rec, equation, false);
    KeepCallCommas(rec);
    return true;
}
