// Splitting the problem lines into phrases.
#include "parse/UParseState.h"

void TParseState::SplitSentences(const std::vector<std::string>& lines) {
    ProblemText.clear();
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 1;
    }
    ProblemText.reserve(size);
    for (const std::string& line : lines) {
        ProblemText.push_back(' ');
        ProblemText.append(line);
    }

    Sentences.clear();
    TWordScanner scanner(ProblemText, SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    bool newRecord = true;
    while (scanner.Next(word, delimiter)) {
        if (newRecord) {
            Sentences.emplace_back();
            Sentences.back().IsComment = word.size() >= 2 && word.substr(0, 2) == "//";
            newRecord = false;
        }
        TSentenceRec& rec = Sentences.back();
        if (!rec.IsComment) {
            rec.Words.Add(std::string(word));
        }
        rec.RawText.append(word);
        rec.RawText.push_back(delimiter);
        rec.WorkText.append(word);
        rec.WorkText.push_back(' ');
        if (PhraseEndMarks.Has(delimiter)) {
            newRecord = true;
        }
    }
    ProblemNames.Clear();
}
