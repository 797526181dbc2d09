// Sentence cleaning: the digit-count phrase, unneeded words, place names,
// digit position words, contractions, and the rebuilt word list.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

std::string TParseState::ReplacePlaceNames(int index, std::string text) {
    PlaceTable.Update(PlaceNames, 1, 9);
    if (PlaceTable.Empty() || DigitCount < 1 || DigitCount > 9) {
        return text;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // Positions count from the right; a place the number does not have, or
    // a position the tables leave unnamed, keeps its words.
    struct TPlace {
        std::size_t Begin, End;
        const std::string* Name;
    };
    std::vector<TPlace> places;
    std::size_t size = text.size();
    for (const TWordTable::TMatch& m : PlaceTable.Find(text, WordDelimiters, false)) {
        if (m.Value > DigitCount) {
            continue;
        }
        const std::string& name = DigitVarNames[static_cast<std::size_t>(DigitCount + 1 - m.Value)];
        if (name.empty()) {
            continue;
        }
        places.push_back({m.Begin, m.End, &name});
        size = size - (m.End - m.Begin) + name.size();
    }
    if (places.empty()) {
        return text;
    }
    AddTableGrowth(index, text.size(), size, "PlaceNames");
    std::string out;
    out.reserve(size);
    std::size_t from = 0;
    for (const TPlace& p : places) {
        rec.Explain.push_back({"place name", text.substr(p.Begin, p.End - p.Begin), *p.Name});
        out.append(text, from, p.Begin - from).append(*p.Name);
        from = p.End;
    }
    out.append(text, from);
    return out;
}

void TParseState::CleanSentence(int index) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string text = rec.WorkText;

    if (!text.empty() && WordDelimiters.Has(text.back())) {
        text.pop_back();
    }
    StrikeDigitCount(index, text);
    text = Trim(StrikeUnNeeded(index, std::move(text)));
    text = ReplacePlaceNames(index, std::move(text));
    text = ReplaceDigitNames(index, std::move(text));

    text = StringReplace(text, "she'll", "she will", rfReplaceAll);
    text = StringReplace(text, "he'll", "he will", rfReplaceAll);

    RebuildRecord(rec, text, true);
}
