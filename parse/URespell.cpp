// Respellings: a word written for another that sounds or looks like it
// ("greater then" for "greater than") is set right where the words before
// it show what was meant, before cleaning strikes the words it need not
// read. A wording of the section stands for its last word, which becomes
// the entry's value; anywhere else the word stays as written.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// A respelled wording runs over words set apart by blanks only: "more,
// then take away" is two clauses, not a comparison.
bool HoldsMark(std::string_view words) {
    return words.find_first_of(",.;:!?") != std::string_view::npos;
}
} // namespace

std::string TParseState::Respell(int index, std::string text) {
    RespellTable.Update(Respellings, [](std::string_view value, const std::vector<TBound>&,
                                        int& number) {
        number = 0;
        return !Trim(std::string(value)).empty();
    });
    if (RespellTable.Empty()) {
        return text;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    const std::vector<TWordTable::TMatch> found = RespellTable.Find(text, WordDelimiters, false);
    // From the right, so that the places of the matches to the left hold.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const std::string_view words = std::string_view(text).substr(it->Begin, it->End - it->Begin);
        if (HoldsMark(words)) {
            continue;
        }
        const std::size_t lastWord = words.find_last_of(" \t-");
        const std::size_t at = lastWord == std::string_view::npos ? it->Begin
                                                                  : it->Begin + lastWord + 1;
        const std::string value = Trim(Respellings.ValueFromIndex(it->Entry));
        const std::string was(words);
        text.replace(at, it->End - at, value);
        rec.Explain.push_back(
            {"respelling", was, was.substr(0, at - it->Begin) + value});
    }
    return text;
}
