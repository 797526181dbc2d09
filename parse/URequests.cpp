// Phrases that say nothing of the digits: they ask for the number ("Find
// the number.") or, once the digit count has left them, introduce it ("I am
// a four-digit number."). The wordings of the optional Requests section,
// matched on the whole phrase.
#include <algorithm>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// ASCII case folded and a hyphen read as a blank, as the word tables
// match; the length stays.
std::string Folded(const std::string& text) {
    std::string folded = LowerCase(text);
    std::replace(folded.begin(), folded.end(), '-', ' ');
    return folded;
}

// The text with the first occurrence of words taken out, with the blank
// before it.
std::string Without(const std::string& text, const std::string& words) {
    if (words.empty()) {
        return text;
    }
    const std::size_t at = Folded(text).find(Folded(words));
    if (at == std::string::npos) {
        return text;
    }
    const std::size_t from = at > 0 && IsBlank(text[at - 1]) ? at - 1 : at;
    return text.substr(0, from) + text.substr(at + words.size());
}
// The text with every whole word `word` (exact letter case) replaced.
std::string WithWordReplaced(const std::string& text, const std::string& word,
                             const std::string& by) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + word.size())) {
        const std::size_t end = at + word.size();
        const bool starts = at == 0 || SplitDelimiters.Has(text[at - 1]);
        const bool ends = end == text.size() || SplitDelimiters.Has(text[end]);
        if (starts && ends) {
            // After the word it stands for it says nothing more: "the
            // number ABCD" is "the number".
            const std::string head = Folded(Trim(text.substr(0, at)));
            const bool afterBy =
                head.ends_with(Folded(by)) &&
                (head.size() == by.size() || head[head.size() - by.size() - 1] == ' ');
            out.append(text, from, at - from).append(afterBy ? "" : by);
            from = end;
        }
    }
    return out.append(text, from);
}
} // namespace

bool TParseState::IsRequest(int index) {
    RequestTable.Update(Requests, [](std::string_view, const std::vector<TBound>&, int& number) {
        number = 0;
        return true;
    });
    if (RequestTable.Empty()) {
        return false;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string phrase = rec.RawText;
    // The words that stated the count leave; those it was only inferred
    // from ("a number between 40 and 50") say something of the number.
    for (const TExplainEntry& entry : rec.Explain) {
        if (entry.Stage == "digit count") {
            if (!entry.Value.ends_with(InferredCountMark)) {
                phrase = Without(phrase, entry.Key);
            }
            break;
        }
    }
    // Nor the words that choose among the solutions ("Find the smallest such
    // number." asks for the number).
    for (const TExplainEntry& entry : rec.Explain) {
        if (entry.Stage == "choice") {
            phrase = Without(phrase, entry.Key);
        }
    }
    // The word of capitals that names the digits stands for the number
    // ("Find a four-digit number ABCD." says no more than "number").
    if (!LetterForm.empty()) {
        phrase = WithWordReplaced(phrase, LetterForm, "number");
    }
    // So does the letter that names it ("Let n be a four-digit number.").
    phrase = NumberLetterAsNumber(std::move(phrase), nullptr, false, "number");
    // A count wording taken out may leave the letter first ("There is a
    // five-digit number N." reads as "N").
    // The phrase without the blanks and marks around it.
    std::string_view text = phrase;
    // A colon that ended the phrase is a mark like the others.
    while (!text.empty() &&
           (WordDelimiters.Has(text.back()) || text.back() == ':' || IsBlank(text.back()))) {
        text.remove_suffix(1);
    }
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    const std::vector<TWordTable::TMatch> found = RequestTable.Find(text, WordDelimiters, true);
    if (found.empty() || found.front().Begin != 0 || found.front().End != text.size()) {
        return false;
    }
    const std::string& entry = Requests.Get(found.front().Entry);
    rec.Explain.push_back({"request", std::string(text), entry.substr(entry.find('=') + 1)});
    return true;
}
