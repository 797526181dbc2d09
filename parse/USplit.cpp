// Splitting the problem lines into phrases.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "parse/UClauses.h"
#include "parse/UCodeClues.h"
#include "parse/ULayout.h"
#include "parse/UParseState.h"
#include "parse/USubjects.h"
#include "parse/UTextOps.h"
#include "parse/UWordPatterns.h"

namespace {
bool IsLoneLetter(std::string_view word) {
    return word.size() == 1 &&
           ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

// The sides of a minus sign written as a hyphen between blanks: a letter
// standing alone, and a number in figures or another such letter ("B - 2",
// "12 - x", "D - B"). Between two numbers a hyphen is as often a dash
// ("code 5269 - 1 digit is right").
bool AreMinusOperands(std::string_view before, std::string_view after) {
    return (IsLoneLetter(before) && (IsLoneLetter(after) || IsNumeral(after))) ||
           (IsNumeral(before) && IsLoneLetter(after));
}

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
    // The layout that began the phrase (a line end, a colon, a list marker)
    std::vector<TExplainEntry> Layout;
    std::optional<bool> Question; // as TSentenceRec::Question
    // The words of a subject (and verb) carried in from the phrase it was
    // cut from, which stand before the phrase's own words in Words and
    // WorkText.
    std::vector<std::string> Carried;
    // The entries of the question it belongs to and of the subject carried,
    // in that order (kept apart from the rest: most phrases have none, and
    // a span stays small).
    std::vector<TExplainEntry> Notes;
    // A lock-code clue, its statements gathered: the code as its digits.
    // Clause cuts and carried subjects leave it whole.
    std::string Code;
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
                                    const TClauseBreaker& breaker, bool signsAsWords) {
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
        const std::vector<TClauseBreaker::TCut> cuts = comment || !span.Code.empty()
                                                           ? std::vector<TClauseBreaker::TCut>{}
                                                           : breaker.Cuts(words, signsAsWords);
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
            if (c > 0 && !cuts[c - 1].Carried.empty()) {
                part.Carried = cuts[c - 1].Carried;
                std::string carried;
                for (const std::string& w : part.Carried) {
                    carried += (carried.empty() ? "" : " ") + w;
                }
                part.Notes.push_back({"subject", cuts[c - 1].Entry, carried});
            }
            if (c == 0) {
                part.Layout = span.Layout;
            }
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

// A word of nothing but double quotes, straight or curved.
bool IsQuoteWord(std::string_view word) {
    std::size_t at = 0;
    while (at < word.size()) {
        if (word[at] == '"') {
            ++at;
        } else if (word.compare(at, 3, "\xE2\x80\x9C") == 0 ||
                   word.compare(at, 3, "\xE2\x80\x9D") == 0) {
            at += 3;
        } else {
            return false;
        }
    }
    return !word.empty();
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

// The words of the line from offset at, folded, up to the first that a mark
// follows (with wholeLine, past the marks, and at most most words) or the
// line end.
std::vector<std::string> LineWordsFrom(const std::string& text, std::size_t at, std::size_t lineEnd,
                                       bool wholeLine = false, std::size_t most = SIZE_MAX) {
    std::vector<std::string> words;
    TWordScanner scanner(std::string_view(text).substr(at, lineEnd - at), SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (words.size() < most && scanner.Next(word, delimiter)) {
        words.push_back(LowerCase(word));
        if (PhraseEndMarks.Has(delimiter) && !wholeLine) {
            break;
        }
    }
    return words;
}

// Whether a word ends with a colon that the layout reads as a phrase end.
bool ColonEndsAt(const TLayout& layout, std::string_view word, char delimiter) {
    return layout.ColonEnds && word.size() > 1 && word.back() == ':' && delimiter == ' ';
}

// The offset just past a spaced ellipsis that begins at text[at] after a
// blank: "..." or the one character of it, then a blank or the line end;
// npos where none stands there.
constexpr std::string_view EllipsisChar = "\xE2\x80\xA6";
std::size_t SpacedEllipsisEnd(const std::string& text, std::size_t at) {
    std::size_t end = std::string::npos;
    if (text.compare(at, 3, "...") == 0) {
        end = at + 3;
    } else if (text.compare(at, EllipsisChar.size(), EllipsisChar) == 0) {
        end = at + EllipsisChar.size();
    }
    if (end == std::string::npos ||
        !(end == text.size() || IsBlankChar(text[end]) || text[end] == '\n' || text[end] == '\r')) {
        return std::string::npos;
    }
    return end;
}

// A line that begins with a lock-code clue ends the phrase before it too,
// though it begins with no capital ("0684 - two digits are right ..."), and
// so does the line end after a whole clue.
bool OpensCodeClue(const TCodeClueReader& codes, const std::vector<std::string>& words) {
    std::string digits;
    TCodeClueReader::TCounts counts;
    bool alone = false;
    return !codes.Empty() && words.size() <= TCodeClueReader::MostWords &&
           codes.ReadClue(words, digits, counts, alone) > 0;
}

// The phrases of the problem text, cut at the marks and, with layout
// tables, where the layout ends a phrase. lineStarts: the offset of each
// line's first character in the text.

std::vector<TPhraseSpan> ScanPhrases(const std::string& text,
                                     const std::vector<std::size_t>& lineStarts,
                                     const TLayout& layout, const TCodeClueReader& codes) {
    std::vector<TPhraseSpan> spans;
    TWordScanner scanner(text, SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    bool newRecord = true;
    const bool useLayout = !layout.Empty() || !codes.Empty();
    std::size_t line = 0;        // the line of the last word
    bool markerMayFollow = true; // the phrase before ended by no comma
    bool comment = false;
    std::vector<std::string> phraseWords; // folded, of the phrase so far
    std::vector<TExplainEntry> pending;   // layout entries for the next phrase
    bool first = true;
    TLayout::TOrdinals seen{};
    bool quoted = false;       // inside a quotation
    std::size_t quoteScan = 0; // how far the quotes are counted
    while (scanner.Next(word, delimiter)) {
        const auto at = static_cast<std::size_t>(word.data() - text.data());
        if (useLayout) {
            std::size_t wordLine = line;
            while (wordLine + 1 < lineStarts.size() && lineStarts[wordLine + 1] <= at) {
                ++wordLine;
            }
            const bool lineStart = first || wordLine != line;
            line = wordLine;
            first = false;
            // A marker at a line start stands before the line's first word,
            // delimiters and all ("- " is no word).
            std::size_t from = at;
            if (lineStart) {
                from = lineStarts[line];
                while (from < at && IsBlankChar(text[from])) {
                    ++from;
                }
            }
            std::size_t end = 0;
            const std::string* marker = lineStart || (newRecord && markerMayFollow)
                                            ? layout.MarkerAt(text, from, end, seen)
                                            : nullptr;
            if (marker != nullptr && end > from) {
                newRecord = true;
                markerMayFollow = true;
                pending.push_back({"marker", *marker, text.substr(from, end - from)});
                scanner.Seek(end);
                continue;
            }
            if (lineStart && !newRecord && (layout.LineEnds || !codes.Empty())) {
                const std::size_t lineEnd =
                    line + 1 < lineStarts.size() ? lineStarts[line + 1] : text.size();
                const std::vector<std::string> lineWords = LineWordsFrom(text, at, lineEnd);
                // Only a line that begins with a code is read on past its marks.
                std::string digits;
                const std::vector<std::string> wholeLine =
                    codes.Empty() || codes.CodeAt(lineWords, digits) == 0
                        ? std::vector<std::string>{}
                        : LineWordsFrom(text, at, lineEnd, true, TCodeClueReader::MostWords + 1);
                if ((layout.LineEnds && (comment || word.starts_with("//") ||
                                         layout.LineEndCuts(phraseWords, word, lineWords))) ||
                    (!comment && (OpensCodeClue(codes, wholeLine) ||
                                  (OpensCodeClue(codes, phraseWords) && phraseWords.size() > 1)))) {
                    newRecord = true;
                    pending.push_back({"phrase end", "&LINE", ""});
                }
            }
        }
        if (newRecord) {
            TPhraseSpan span;
            span.Begin = at;
            span.Layout = std::move(pending);
            pending.clear();
            spans.push_back(std::move(span));
            newRecord = false;
            comment = word.starts_with("//");
            phraseWords.clear();
        }
        TPhraseSpan& span = spans.back();
        ++span.WordCount;
        span.WordBytes += word.size();
        span.End = at + word.size() + 1;
        if (useLayout) {
            phraseWords.push_back(LowerCase(word));
        }
        const bool colon = !comment && ColonEndsAt(layout, word, delimiter);
        newRecord = PhraseEndMarks.Has(delimiter) || colon;
        if (newRecord) {
            markerMayFollow = colon || delimiter != ',';
        }
        if (colon) {
            pending.push_back({"phrase end", ":", ""});
        }
        // Inside a quotation or not: the double quotes so far, straight or
        // curved, counted up to this word's end.
        if (layout.QuotedEllipsisEnds) {
            for (const std::size_t to = at + word.size(); quoteScan < to; ++quoteScan) {
                if (text[quoteScan] == '"') {
                    quoted = !quoted;
                } else if (text.compare(quoteScan, 3, "\xE2\x80\x9C") == 0) {
                    quoted = true;
                } else if (text.compare(quoteScan, 3, "\xE2\x80\x9D") == 0) {
                    quoted = false;
                }
            }
        }
        if (!newRecord && !comment &&
            (layout.EllipsisEnds || (quoted && layout.QuotedEllipsisEnds)) &&
            IsBlankChar(delimiter)) {
            std::size_t dots = at + word.size();
            while (dots < text.size() && IsBlankChar(text[dots])) {
                ++dots;
            }
            const std::size_t past = SpacedEllipsisEnd(text, dots);
            if (past != std::string::npos) {
                const std::size_t lineEnd = text.find('\n', past);
                const std::vector<std::string> after =
                    LineWordsFrom(text, past, lineEnd == std::string::npos ? text.size() : lineEnd);
                // Inside a quotation, the fragment after the dots ends where
                // the quotation does.
                bool inQuote = false;
                if (quoted && layout.QuotedEllipsisEnds) {
                    const std::size_t close =
                        std::min({lineEnd, text.find('"', past), text.find("\xE2\x80\x9D", past)});
                    inQuote = layout.QuotedEllipsisCuts(
                        phraseWords,
                        LineWordsFrom(text, past,
                                      close == std::string::npos ? text.size() : close));
                }
                if (inQuote || layout.EllipsisCuts(phraseWords, after)) {
                    newRecord = true;
                    markerMayFollow = false;
                    pending.push_back({"phrase end", inQuote ? "\"...\"" : "...", ""});
                    scanner.Seek(past);
                }
            }
        }
    }
    return spans;
}

// The spans again, with each question that holds clauses cut after its
// question words; the phrases of its clauses are read.
std::vector<TPhraseSpan> ReadQuestions(const std::string& problemText,
                                       const std::vector<TPhraseSpan>& spans,
                                       const TQuestionReader& reader) {
    std::vector<TPhraseSpan> out;
    out.reserve(spans.size() + 1);
    const auto mark = [&](const TPhraseSpan& span) { return problemText[span.End - 1]; };
    std::size_t i = 0;
    while (i < spans.size()) {
        // The sentence from span i to span j: up to a mark other than a
        // comma, or the layout that begins the next phrase; a clause cut
        // from the span before belongs to its sentence.
        std::size_t j = i;
        while (j + 1 < spans.size() &&
               (mark(spans[j]) == ',' || !spans[j + 1].ClauseEntry.empty()) &&
               spans[j + 1].Layout.empty()) {
            ++j;
        }
        const std::vector<std::string_view> words = SpanWords(problemText, spans[i]);
        std::vector<std::string> folded;
        for (std::string_view w : words) {
            folded.push_back(LowerCase(w));
        }
        const std::string* entry = nullptr;
        std::size_t asked = 0;
        if (mark(spans[j]) != '?' || IsCommentSpan(words) || !spans[i].Code.empty() ||
            !reader.HoldsClauses(folded, j > i, asked, entry)) {
            out.insert(out.end(), spans.begin() + static_cast<std::ptrdiff_t>(i),
                       spans.begin() + static_cast<std::ptrdiff_t>(j + 1));
            // The question mark of a sentence whose first phrase is read
            // does not make the clause cut from its end a question ("Digit 2
            // is less than Digit 4 which is twice Digit 1?").
            if (j > i && mark(spans[j]) == '?' && !spans[j].ClauseEntry.empty() &&
                !IsCommentSpan(words) && spans[i].Code.empty()) {
                out.back().Question = false;
            }
            i = j + 1;
            continue;
        }
        const auto offset = [&](std::string_view w) {
            return static_cast<std::size_t>(w.data() - problemText.data());
        };
        const std::size_t askedEnd =
            asked > 0 ? offset(words[asked - 1]) + words[asked - 1].size() : spans[i].End - 1;
        const TExplainEntry note{"question", *entry,
                                 problemText.substr(spans[i].Begin, askedEnd - spans[i].Begin)};
        if (asked > 0) {
            TPhraseSpan question = spans[i];
            question.End = askedEnd + 1;
            question.WordCount = static_cast<int>(asked);
            question.WordBytes = 0;
            for (std::size_t k = 0; k < asked; ++k) {
                question.WordBytes += words[k].size();
            }
            question.Question = true;
            TPhraseSpan rest = spans[i];
            rest.Begin = offset(words[asked]);
            rest.WordCount -= question.WordCount;
            rest.WordBytes -= question.WordBytes;
            rest.Layout.clear();
            rest.ClauseEntry.clear();
            std::erase_if(rest.Joins, [&](const auto& join) { return join.first < rest.Begin; });
            std::erase_if(question.Joins,
                          [&](const auto& join) { return join.first >= question.End; });
            out.push_back(std::move(question));
            rest.Question = false;
            rest.Notes.push_back(note);
            out.push_back(std::move(rest));
        } else {
            out.push_back(spans[i]);
            out.back().Question = false;
            out.back().Notes.push_back(note);
        }
        for (std::size_t k = i + 1; k <= j; ++k) {
            out.push_back(spans[k]);
            out.back().Question = false;
            out.back().Notes.push_back(note);
        }
        i = j + 1;
    }
    return out;
}

// The spans again, with each lock-code clue gathered into one: a phrase that
// begins with a code and reads as statements of its digits, or a phrase of
// the code alone, takes the phrases after it that read as statements
// ("Code 291:" + "One digit is right and in its place.", "... in the right
// place." + "Another digit right but in the wrong place."), up to the next
// code or the first phrase that is no statement.
std::vector<TPhraseSpan> GatherCodeClues(const std::string& problemText,
                                         const std::vector<std::size_t>& lineStarts,
                                         const std::vector<TPhraseSpan>& spans,
                                         const TCodeClueReader& reader) {
    std::vector<TPhraseSpan> out;
    out.reserve(spans.size());
    const auto folded = [&](const TPhraseSpan& span) {
        std::vector<std::string> words;
        for (const std::string_view w : SpanWords(problemText, span)) {
            words.push_back(LowerCase(w));
        }
        return words;
    };
    const auto opensCode = [&](std::size_t k, std::vector<std::string>& words,
                               std::string& digits) {
        words = folded(spans[k]);
        return IsCommentSpan(SpanWords(problemText, spans[k])) ? 0 : reader.CodeAt(words, digits);
    };
    // The statements from span k on, words[from...] being its words: the
    // spans they take, on across commas ("Two digits are right, but both are
    // in the wrong place") up to a code or a comment, or 0 when they do not
    // read.
    const auto statements = [&](std::size_t k, std::vector<std::string> words, std::size_t from,
                                int length, TCodeClueReader::TCounts& counts) -> std::size_t {
        for (std::size_t end = k + 1;; ++end) {
            TCodeClueReader::TCounts trial = counts;
            if (reader.ReadStatements(words, from, length, trial)) {
                counts = trial;
                return end - k;
            }
            std::vector<std::string> next;
            std::string other;
            if (end >= spans.size() || words.size() > TCodeClueReader::MostWords ||
                problemText[spans[end - 1].End - 1] != ',' || opensCode(end, next, other) > 0 ||
                IsCommentSpan(SpanWords(problemText, spans[end]))) {
                return 0;
            }
            words.insert(words.end(), next.begin(), next.end());
        }
    };
    std::size_t i = 0;
    while (i < spans.size()) {
        std::vector<std::string> words;
        std::string digits;
        TCodeClueReader::TCounts counts;
        bool alone = false;
        std::size_t taken = opensCode(i, words, digits);
        // The first statement too may run on across commas.
        std::size_t first = 0;
        for (std::size_t end = i + 1; taken > 0 && !alone; ++end) {
            digits.clear();
            counts = {};
            if (reader.ReadClue(words, digits, counts, alone) > 0) {
                first = end - i;
                break;
            }
            std::vector<std::string> next;
            std::string other;
            if (end >= spans.size() || words.size() > TCodeClueReader::MostWords ||
                problemText[spans[end - 1].End - 1] != ',' || opensCode(end, next, other) > 0 ||
                IsCommentSpan(SpanWords(problemText, spans[end]))) {
                taken = 0;
                break;
            }
            words.insert(words.end(), next.begin(), next.end());
        }
        const int length = static_cast<int>(digits.size());
        if (taken == 0) {
            out.push_back(spans[i]);
            ++i;
            continue;
        }
        TPhraseSpan clue = spans[i];
        std::size_t j = alone ? i + 1 : i + first;
        std::size_t merged = i + 1; // the first span not yet in the clue
        const auto take = [&](std::size_t to) {
            for (; merged < to; ++merged) {
                const TPhraseSpan& k = spans[merged];
                clue.End = k.End;
                clue.WordCount += k.WordCount;
                clue.WordBytes += k.WordBytes;
                clue.Joins.insert(clue.Joins.end(), k.Joins.begin(), k.Joins.end());
            }
        };
        take(j); // the spans the first statement ran over
        while (j < spans.size()) {
            std::vector<std::string> next;
            std::string other;
            if (opensCode(j, next, other) > 0 || IsCommentSpan(SpanWords(problemText, spans[j]))) {
                break;
            }
            const std::size_t more = statements(j, next, 0, length, counts);
            if (more == 0) {
                break;
            }
            take(j + more);
            j += more;
        }
        // What follows on the clue's own line and is no clue of its own may say
        // more of this code ("... in its place. Two more are right, ..."): the
        // clue is then not read, rather than read without it.
        const bool untold =
            j < spans.size() &&
            std::upper_bound(lineStarts.begin(), lineStarts.end(), spans[j - 1].End - 1) ==
                std::upper_bound(lineStarts.begin(), lineStarts.end(), spans[j].Begin);
        std::vector<std::string> next;
        std::string other;
        if ((alone && j == i + 1) || (untold && opensCode(j, next, other) == 0 &&
                                      !IsCommentSpan(SpanWords(problemText, spans[j])))) {
            out.push_back(spans[i]); // a code that no statement follows, or one told in part
            ++i;
            continue;
        }
        clue.Code = digits;
        out.push_back(std::move(clue));
        i = j;
    }
    return out;
}

// The spans again, with each phrase that gives one subject two predicates
// cut before the second, which takes the subject (and verb) along.
std::vector<TPhraseSpan> CarrySubjects(const std::string& problemText,
                                       const std::vector<TPhraseSpan>& spans,
                                       const TSubjectCarrier& carrier) {
    std::vector<TPhraseSpan> out;
    out.reserve(spans.size());
    const auto offset = [&](std::string_view w) {
        return static_cast<std::size_t>(w.data() - problemText.data());
    };
    const auto joined = [](const std::vector<std::string>& words) {
        std::string text;
        for (const std::string& w : words) {
            text += (text.empty() ? "" : " ") + w;
        }
        return text;
    };
    // The subject and verb of the phrase before, while it ended with a comma.
    std::vector<std::string> before;
    for (const TPhraseSpan& span : spans) {
        const std::vector<std::string_view> words = SpanWords(problemText, span);
        std::vector<std::string> folded;
        folded.reserve(words.size());
        for (std::string_view w : words) {
            folded.push_back(LowerCase(w));
        }
        const bool comma = problemText[span.End - 1] == ',';
        if (IsCommentSpan(words) || !span.Code.empty()) {
            out.push_back(span);
            before.clear();
            continue;
        }
        std::string entry;
        const std::size_t skip = before.empty() ? 0 : carrier.OpensWithPredicate(folded, entry);
        if (skip > 0 && skip < words.size()) {
            TPhraseSpan part = span;
            part.Begin = offset(words[skip]);
            part.WordCount -= static_cast<int>(skip);
            for (std::size_t k = 0; k < skip; ++k) {
                part.WordBytes -= words[k].size();
            }
            part.Carried = before;
            part.Notes.push_back({"subject", entry, joined(before)});
            out.push_back(std::move(part));
            if (!comma) {
                before.clear();
            }
            continue;
        }
        TSubjectCarrier::TSubject subject;
        if (!carrier.SubjectOf(folded, subject)) {
            out.push_back(span);
            before.clear();
            continue;
        }
        std::vector<std::string> withVerb;
        for (std::size_t k = subject.Begin; k < subject.VerbEnd; ++k) {
            withVerb.emplace_back(words[k]);
        }
        const std::vector<std::string> alone(
            withVerb.begin(),
            withVerb.begin() + static_cast<std::ptrdiff_t>(subject.VerbBegin - subject.Begin));
        before = comma ? withVerb : std::vector<std::string>{};
        const std::vector<TSubjectCarrier::TCut> cuts = carrier.Cuts(folded, subject);
        if (cuts.empty()) {
            out.push_back(span);
            continue;
        }
        for (std::size_t c = 0; c <= cuts.size(); ++c) {
            const std::size_t from = c == 0 ? 0 : cuts[c - 1].Word + cuts[c - 1].Skip;
            const std::size_t to = c < cuts.size() ? cuts[c].Word : words.size();
            TPhraseSpan part = span;
            part.Begin = offset(words[from]);
            part.End =
                c < cuts.size() ? offset(words[to - 1]) + words[to - 1].size() + 1 : span.End;
            part.WordCount = static_cast<int>(to - from);
            part.WordBytes = 0;
            for (std::size_t k = from; k < to; ++k) {
                part.WordBytes += words[k].size();
            }
            std::erase_if(part.Joins, [&](const auto& join) {
                return join.first < part.Begin || join.first >= part.End;
            });
            if (c > 0) {
                part.Layout.clear();
                part.ClauseEntry.clear();
                part.Carried = cuts[c - 1].WithVerb ? withVerb : alone;
                part.Notes.push_back({"subject", cuts[c - 1].Entry, joined(part.Carried)});
            }
            out.push_back(std::move(part));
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

    std::vector<std::size_t> lineStarts;
    lineStarts.reserve(lines.size());
    for (std::size_t at = 0; const std::string& line : lines) {
        lineStarts.push_back(at + 1);
        at += line.size() + 1;
    }
    const TLayout& layout =
        SplitLayout.Get(PhraseEnds, ListMarkers, ClauseVerbs, Questions, LineStarts);
    const TCodeClueReader& codes = SplitCodes.Get(CodeClues, Numbers);
    std::vector<TPhraseSpan> spans = ScanPhrases(ProblemText, lineStarts, layout, codes);

    if (const TClauseJoiner& joiner = SplitJoiner.Get(ClauseJoins, Numbers); !joiner.Empty()) {
        spans = JoinClauses(ProblemText, spans, joiner);
    }
    if (!codes.Empty()) {
        spans = GatherCodeClues(ProblemText, lineStarts, spans, codes);
    }
    if (const TClauseBreaker& breaker = SplitBreaker.Get(ClauseBreaks, ClauseVerbs, ClausePairs,
                                                         OpeningBreaks, OpeningSubjects);
        !breaker.Empty()) {
        spans = CutClauses(ProblemText, spans, breaker, SymbolsApart);
    }
    if (const TQuestionReader& reader = SplitQuestions.Get(Questions, ClauseVerbs);
        !reader.Empty()) {
        spans = ReadQuestions(ProblemText, spans, reader);
    }
    if (const TSubjectCarrier& carrier =
            SplitCarrier.Get(SharedSubjects, SharedPredicates, ClauseVerbs, Numbers);
        !carrier.Empty()) {
        spans = CarrySubjects(ProblemText, spans, carrier);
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
        // The word before and the delimiters after it and after the one
        // before that, for a range written with a hyphen ("0-5").
        std::string_view previous;
        char previousDelimiter = ' ';
        char earlierDelimiter = ' ';
        for (const std::string& carried : span.Carried) {
            rec.Words.Add(carried);
            rec.WorkText.append(carried).push_back(' ');
        }
        while (scanner.Next(word, delimiter)) {
            if (first) {
                rec.IsComment = word.size() >= 2 && word.substr(0, 2) == "//";
                if (!rec.IsComment) {
                    rec.Words.Reserve(span.WordCount);
                }
                first = false;
            }
            // A colon that ended the phrase is its mark, as a full stop is.
            // A clue keeps its colons inside, as the words it was read from.
            if (!rec.IsComment && span.Code.empty() && ColonEndsAt(layout, word, delimiter)) {
                word.remove_suffix(1);
                delimiter = ':';
            }
            // Two numbers joined by one hyphen, not part of a longer run
            // of them ("2-9-1"), are a range: "0-5" reads "0 to 5".
            if (HyphenRanges && !rec.IsComment && previousDelimiter == '-' &&
                earlierDelimiter != '-' && delimiter != '-' && IsNumeral(previous) &&
                IsNumeral(word) && word.data() == previous.data() + previous.size() + 1) {
                rec.Words.Add("to");
                rec.WorkText.append("to ");
                rec.Explain.push_back({"range", std::string(previous) + "-" + std::string(word),
                                       std::string(previous) + " to " + std::string(word)});
            }
            // A hyphen with blanks on both sides between two operands, each
            // a number or a lone letter, is a minus sign: "C = B - 2".
            if (HyphenMinus && !rec.IsComment && !previous.empty() &&
                AreMinusOperands(previous, word)) {
                const std::size_t gapBegin =
                    static_cast<std::size_t>(previous.data() + previous.size() - text.data());
                const std::string_view gap = text.substr(
                    gapBegin, static_cast<std::size_t>(word.data() - text.data()) - gapBegin);
                if (gap.size() >= 3 && std::count(gap.begin(), gap.end(), '-') == 1 &&
                    gap.front() == ' ' && gap.back() == ' ' &&
                    std::all_of(gap.begin(), gap.end(),
                                [](char c) { return c == ' ' || c == '-'; }) &&
                    gap[gap.find('-') - 1] == ' ' && gap[gap.find('-') + 1] == ' ') {
                    rec.Words.Add("minus");
                    rec.WorkText.append("minus ");
                    rec.Explain.push_back({"minus",
                                           std::string(previous) + " - " + std::string(word),
                                           std::string(previous) + " minus " + std::string(word)});
                }
            }
            earlierDelimiter = previousDelimiter;
            previousDelimiter = delimiter;
            previous = word;
            // Where notes are read in quotes, a quote that stands alone as
            // a word opens or closes one and says nothing itself.
            if (layout.QuotedEllipsisEnds && !rec.IsComment && IsQuoteWord(word)) {
                continue;
            }
            if (!rec.IsComment) {
                rec.Words.Add(std::string(word));
            }
            rec.RawText.append(word);
            rec.RawText.push_back(delimiter);
            rec.WorkText.append(word);
            rec.WorkText.push_back(' ');
        }
        rec.Question = span.Question;
        std::vector<TExplainEntry> ranges = std::move(rec.Explain);
        rec.Explain = span.Layout;
        if (!span.ClauseEntry.empty()) {
            const std::string& before = Sentences[i - 1].RawText;
            rec.Explain.push_back({"clause", span.ClauseEntry, Trim(before)});
        }
        for (const auto& join : span.Joins) {
            rec.Explain.push_back(join.second);
        }
        rec.Explain.insert(rec.Explain.end(), span.Notes.begin(), span.Notes.end());
        if (!span.Code.empty()) {
            rec.Explain.push_back({"code clue", span.Code, CodeArguments(span.Code)});
        }
        rec.Explain.insert(rec.Explain.end(), ranges.begin(), ranges.end());
    }
    // ... and a phrase of nothing but such quotes is none.
    if (layout.QuotedEllipsisEnds) {
        std::erase_if(Sentences, [](const TSentenceRec& rec) {
            return !rec.IsComment && rec.Words.Count() == 0 && rec.RawText.empty();
        });
    }
    ContinuePatterns();
    ProblemNames.Clear();
    NamedBefore.clear();
    SentenceSubjects.clear();
    NamedIn = -2;
    CodeProblem = -1;
    TableGrowth = 0; // the phrases start afresh
}
