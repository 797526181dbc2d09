// Splitting the problem lines into phrases.
#include <algorithm>

#include "parse/UClauses.h"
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
    std::string ClauseEntry; // the ClauseBreaks entry the phrase was cut before
    // The ClauseJoins entries that kept it together, each with the offset
    // of the mark it passed over and the words around that mark.
    std::vector<std::pair<std::size_t, TExplainEntry>> Joins;
};

std::vector<std::string_view> SpanWords(const std::string& problemText, const TPhraseSpan& span) {
    std::vector<std::string_view> words;
    TWordScanner scanner(std::string_view(problemText).substr(span.Begin, span.End - span.Begin),
                         SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        words.push_back(word);
    }
    return words;
}

bool IsCommentSpan(const std::vector<std::string_view>& words) {
    return !words.empty() && words.front().starts_with("//");
}

// The spans again, with a phrase joined to the next where a ClauseJoins
// entry matches around the mark between them.
std::vector<TPhraseSpan> JoinClauses(const std::string& problemText,
                                     const std::vector<TPhraseSpan>& spans,
                                     const TClauseJoiner& joiner) {
    std::vector<TPhraseSpan> out;
    if (spans.empty()) {
        return out;
    }
    out.push_back(spans.front());
    std::vector<std::string_view> words = SpanWords(problemText, spans.front());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        TPhraseSpan& last = out.back();
        const TPhraseSpan& next = spans[i];
        std::vector<std::string_view> nextWords = SpanWords(problemText, next);
        const char mark = problemText[last.End - 1];
        const TClauseJoiner::TMatch match =
            IsCommentSpan(words) || IsCommentSpan(nextWords)
                ? TClauseJoiner::TMatch{}
                : joiner.JoinAt(words, mark, next.Begin == last.End, nextWords);
        if (match.Entry == nullptr) {
            out.push_back(next);
            words = std::move(nextWords);
            continue;
        }
        // What the entry kept together, as written: the words it matched
        // around the mark, or the word on each side when it matched none.
        const std::string_view first =
            words[words.size() - std::max<std::size_t>(match.BeforeWords, 1)];
        const std::string_view end = nextWords[std::max<std::size_t>(match.AfterWords, 1) - 1];
        const auto offset = [&](std::string_view w) {
            return static_cast<std::size_t>(w.data() - problemText.data());
        };
        last.Joins.push_back(
            {last.End - 1,
             {"join", *match.Entry,
              problemText.substr(offset(first), offset(end) + end.size() - offset(first))}});
        last.End = next.End;
        last.WordCount += next.WordCount;
        last.WordBytes += next.WordBytes;
        words.insert(words.end(), nextWords.begin(), nextWords.end());
    }
    return out;
}

// The spans again, with each phrase that holds two clauses cut in two.
std::vector<TPhraseSpan> CutClauses(const std::string& problemText,
                                    const std::vector<TPhraseSpan>& spans,
                                    const TClauseBreaker& breaker) {
    std::vector<TPhraseSpan> out;
    out.reserve(spans.size());
    std::vector<std::string_view> words;
    for (const TPhraseSpan& span : spans) {
        const std::string_view text =
            std::string_view(problemText).substr(span.Begin, span.End - span.Begin);
        words.clear();
        TWordScanner scanner(text, SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        while (scanner.Next(word, delimiter)) {
            words.push_back(word);
        }
        const bool comment = !words.empty() && words.front().starts_with("//");
        const std::vector<TClauseBreaker::TCut> cuts =
            comment ? std::vector<TClauseBreaker::TCut>{} : breaker.Cuts(words);
        if (cuts.empty()) {
            out.push_back(span);
            continue;
        }
        const auto offset = [&](std::string_view w) {
            return static_cast<std::size_t>(w.data() - problemText.data());
        };
        std::size_t from = 0;
        std::string entry;
        for (std::size_t c = 0; c <= cuts.size(); ++c) {
            const std::size_t to = c < cuts.size() ? cuts[c].Word : words.size();
            TPhraseSpan part;
            part.Begin = offset(words[from]);
            part.End =
                c < cuts.size() ? offset(words[to - 1]) + words[to - 1].size() + 1 : span.End;
            part.WordCount = static_cast<int>(to - from);
            for (std::size_t k = from; k < to; ++k) {
                part.WordBytes += words[k].size();
            }
            part.ClauseEntry = c == 0 ? span.ClauseEntry : entry;
            for (const auto& join : span.Joins) {
                if (join.first >= part.Begin && join.first < part.End) {
                    part.Joins.push_back(join);
                }
            }
            out.push_back(std::move(part));
            if (c < cuts.size()) {
                entry = cuts[c].Entry;
                from = to;
            }
        }
    }
    return out;
}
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
                TPhraseSpan span;
                span.Begin = static_cast<std::size_t>(word.data() - ProblemText.data());
                spans.push_back(std::move(span));
                newRecord = false;
            }
            TPhraseSpan& span = spans.back();
            ++span.WordCount;
            span.WordBytes += word.size();
            span.End = static_cast<std::size_t>(word.data() - ProblemText.data()) + word.size() + 1;
            newRecord = PhraseEndMarks.Has(delimiter);
        }
    }

    if (const TClauseJoiner joiner(ClauseJoins); !joiner.Empty()) {
        spans = JoinClauses(ProblemText, spans, joiner);
    }
    if (const TClauseBreaker breaker(ClauseBreaks, ClauseVerbs); !breaker.Empty()) {
        spans = CutClauses(ProblemText, spans, breaker);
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
        if (!span.ClauseEntry.empty()) {
            const std::string& before = Sentences[i - 1].RawText;
            rec.Explain.push_back({"clause", span.ClauseEntry, Trim(before)});
        }
        for (const auto& join : span.Joins) {
            rec.Explain.push_back(join.second);
        }
    }
    ProblemNames.Clear();
    TableGrowth = 0; // the phrases start afresh
}
