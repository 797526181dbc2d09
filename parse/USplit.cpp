// Splitting the problem lines into phrases.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// Where one phrase lies in the problem text, found by a first scan so that
// the records can be built with their final sizes.
struct TPhraseSpan {
    std::size_t Begin = 0; // offset of the first word
    std::size_t End = 0;   // offset just past the delimiter of the last word
    int WordCount = 0;
    std::size_t WordBytes = 0;
};
} // namespace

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

    std::vector<TPhraseSpan> spans;
    {
        TWordScanner scanner(ProblemText, SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        bool newRecord = true;
        while (scanner.Next(word, delimiter)) {
            if (newRecord) {
                spans.push_back(
                    {static_cast<std::size_t>(word.data() - ProblemText.data()), 0, 0, 0});
                newRecord = false;
            }
            TPhraseSpan& span = spans.back();
            ++span.WordCount;
            span.WordBytes += word.size();
            span.End = static_cast<std::size_t>(word.data() - ProblemText.data()) + word.size() + 1;
            newRecord = PhraseEndMarks.Has(delimiter);
        }
    }

    Sentences.resize(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const TPhraseSpan& span = spans[i];
        TSentenceRec& rec = Sentences[i];
        const std::string_view text =
            std::string_view(ProblemText).substr(span.Begin, span.End - span.Begin);
        TWordScanner scanner(text, SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        rec.RawText.reserve(span.WordBytes + static_cast<std::size_t>(span.WordCount));
        rec.WorkText.reserve(span.WordBytes + static_cast<std::size_t>(span.WordCount));
        bool first = true;
        while (scanner.Next(word, delimiter)) {
            if (first) {
                rec.IsComment = word.size() >= 2 && word.substr(0, 2) == "//";
                if (!rec.IsComment) {
                    rec.Words.Reserve(span.WordCount);
                }
                first = false;
            }
            if (!rec.IsComment) {
                rec.Words.Add(std::string(word));
            }
            rec.RawText.append(word);
            rec.RawText.push_back(delimiter);
            rec.WorkText.append(word);
            rec.WorkText.push_back(' ');
        }
    }
    ProblemNames.Clear();
    TableGrowth = 0; // the phrases start afresh
}
