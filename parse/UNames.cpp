// Name finding (does a phrase speak of a variable, and which names does it
// introduce) and the conversion of number words to numerals.
#include <string_view>
#include <unordered_map>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

bool TParseState::FindNames(int index) {
    const TStringList& words = Sentences.at(static_cast<std::size_t>(index)).Words;
    if (words.Empty()) {
        return false;
    }
    bool found = false;
    const std::string& first = words.Get(0);
    if (ProblemNames.IndexOf(first) >= 0) {
        found = true;
    }
    int at = 0;
    // "last" is spelled out exactly: a capitalised "Last" opening a phrase
    // is looked up like any other unlisted first word. Only a position word
    // the tables name brings a name in; any other opening word brings none,
    // and the phrase has to name a variable further on.
    if (!found && !FirstWords.Find(first, at) && first != "last") {
        const int entry = DigitNames.IndexOfName(first);
        if (entry >= 0) {
            std::string name = DigitNames.ValueFromIndex(entry);
            if (!name.empty()) {
                ProblemNames.Add(name);
                found = true;
            }
        }
    }
    for (int i = 0; i < words.Count(); ++i) {
        const std::string& word = words.Get(i);
        if (ProblemNames.IndexOf(word) >= 0) {
            found = true;
        }
        if (i > 0 && Capitalize.Find(word, at)) {
            ProblemNames.Add(Capitalize.Get(at));
            found = true;
        }
    }
    return found;
}

void TParseState::ConvertNumbers(int index) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    TStringList& words = rec.Words;
    if (words.Empty() || Numbers.Empty()) {
        return;
    }
    // One lookup table, folded once per change of the list, keeps a long
    // phrase linear; the first entry of a name in list order wins, as a
    // scan of the list would find it.
    if (NumbersBuilt != Numbers.Generation()) {
        NumbersBuilt = Numbers.Generation();
        NumberIndex.clear();
        for (int i = 0; i < Numbers.Count(); ++i) {
            const std::string& text = Numbers.Get(i);
            const std::size_t eq = text.find('=');
            if (eq != std::string::npos) {
                NumberIndex.emplace(LowerCase(std::string_view(text).substr(0, eq)), i);
            }
        }
    }
    const std::unordered_map<std::string, int>& firstEntry = NumberIndex;
    for (int i = 0; i < words.Count(); ++i) {
        const auto hit = firstEntry.find(LowerCase(words.Get(i)));
        if (hit != firstEntry.end()) {
            const std::string value = Numbers.ValueFromIndex(hit->second);
            AddTableGrowth(index, words.Get(i).size(), value.size(), "Numbers");
            rec.Explain.push_back({"number", words.Get(i), value});
            words.Put(i, value);
        }
    }
}
