// A pattern the problem asks the reader to continue: two phrases that differ
// only in their numbers, a phrase such as "and so on until", and the last
// phrase of the run. The phrases between are written out in its place, each
// number stepped as the first two phrases step it, so that "the 1st and 2nd
// digits ... by 2", "the 2nd and 3rd digits ... by 3", "and so on until",
// "the 8th and 9th digits ... by 9" reads as all seven clauses.
#include <optional>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// The most phrases one "and so on" writes out.
constexpr long long MaxContinued = 64;

// A word that is a whole number, plain ("3") or an ordinal numeral
// ("3rd"): its value, and whether it is an ordinal.
struct TNumberWord {
    long long Value = 0;
    bool Ordinal = false;
};
std::optional<TNumberWord> ReadNumberWord(const std::string& word) {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') {
        ++digits;
    }
    if (digits == 0 || digits > 9) {
        return std::nullopt;
    }
    const std::string rest = LowerCase(std::string_view(word).substr(digits));
    if (!rest.empty() && rest != "st" && rest != "nd" && rest != "rd" && rest != "th") {
        return std::nullopt;
    }
    return TNumberWord{std::stoll(word.substr(0, digits)), !rest.empty()};
}

std::string WriteNumberWord(long long value, bool ordinal) {
    std::string text = std::to_string(value);
    if (!ordinal) {
        return text;
    }
    const long long tens = value % 100;
    const long long ones = value % 10;
    if (tens >= 11 && tens <= 13) {
        return text + "th";
    }
    return text + (ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th");
}

std::vector<std::string> FoldedWords(const TStringList& words) {
    std::vector<std::string> folded;
    for (int i = 0; i < words.Count(); ++i) {
        folded.push_back(LowerCase(words.Get(i)));
    }
    return folded;
}

// The phrases that run from `from` through `to` in `steps` steps, the ones
// between written out; nothing when the three do not make one run.
std::vector<std::vector<std::string>> Between(const TSentenceRec& first, const TSentenceRec& second,
                                              const TSentenceRec& last) {
    const int n = first.Words.Count();
    if (n == 0 || second.Words.Count() != n || last.Words.Count() != n) {
        return {};
    }
    struct TStep {
        int At;
        TNumberWord Start;
        long long By;
    };
    std::vector<TStep> stepping;
    long long steps = 0;
    for (int k = 0; k < n; ++k) {
        const std::string& a = first.Words.Get(k);
        const std::string& b = second.Words.Get(k);
        const std::string& c = last.Words.Get(k);
        if (a == b) {
            if (c != b) {
                return {}; // a word the pattern keeps must stay to its end
            }
            continue;
        }
        const auto na = ReadNumberWord(a);
        const auto nb = ReadNumberWord(b);
        const auto nc = ReadNumberWord(c);
        if (!na || !nb || !nc || na->Ordinal != nb->Ordinal || nb->Ordinal != nc->Ordinal) {
            return {};
        }
        const long long by = nb->Value - na->Value;
        const long long span = nc->Value - nb->Value;
        if (span % by != 0 || span / by < 1 || (steps != 0 && span / by != steps)) {
            return {};
        }
        steps = span / by;
        stepping.push_back({k, *nb, by});
    }
    if (stepping.empty() || steps > MaxContinued) {
        return {};
    }
    std::vector<std::vector<std::string>> phrases;
    for (long long j = 1; j < steps; ++j) {
        std::vector<std::string> words;
        for (int k = 0; k < n; ++k) {
            words.push_back(second.Words.Get(k));
        }
        for (const TStep& s : stepping) {
            words[static_cast<std::size_t>(s.At)] =
                WriteNumberWord(s.Start.Value + j * s.By, s.Start.Ordinal);
        }
        phrases.push_back(std::move(words));
    }
    return phrases;
}
} // namespace

namespace {
// The phrase at `at` (the one that says the run goes on) replaced by the
// phrases written out, each ending with the mark of `second` and noted
// with `note`; returns how many there are.
std::size_t WriteOut(std::vector<TSentenceRec>& sentences, std::size_t at,
                     const TSentenceRec& second,
                     const std::vector<std::vector<std::string>>& phrases,
                     const TExplainEntry& note) {
    const char mark = second.RawText.empty() ? ' ' : second.RawText.back();
    std::vector<TSentenceRec> written;
    for (const std::vector<std::string>& words : phrases) {
        TSentenceRec rec;
        for (std::size_t k = 0; k < words.size(); ++k) {
            rec.Words.Add(words[k]);
            rec.RawText += words[k];
            rec.RawText += k + 1 < words.size() ? ' ' : mark;
            rec.WorkText += words[k] + " ";
        }
        rec.Explain.push_back(note);
        written.push_back(std::move(rec));
    }
    const std::size_t count = written.size();
    sentences.erase(sentences.begin() + static_cast<std::ptrdiff_t>(at));
    sentences.insert(sentences.begin() + static_cast<std::ptrdiff_t>(at),
                     std::make_move_iterator(written.begin()),
                     std::make_move_iterator(written.end()));
    return count;
}
} // namespace

namespace {
// A list of numbers that a problem continues with "...": "1, 2, 3, ..., 9".
// The split drops the dots, so the gaps are found in the problem text: the
// three numbers before the dots, stepping evenly, and the number after.
struct TListGap {
    std::vector<std::string> Before; // the three numbers, as written
    std::string After;
    std::vector<std::string> Fill; // the numbers between
};

// The number that ends just before `end` (blanks and commas before `end`
// skipped), and where it begins; nothing when none stands there.
std::optional<std::pair<std::string, std::size_t>> NumberBefore(std::string_view text,
                                                                std::size_t end) {
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == ',')) {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') {
        --begin;
    }
    if (begin == end || end - begin > 9 || (begin > 0 && !SplitDelimiters.Has(text[begin - 1]))) {
        return std::nullopt;
    }
    return std::make_pair(std::string(text.substr(begin, end - begin)), begin);
}

std::vector<TListGap> ListGaps(std::string_view text) {
    std::vector<TListGap> gaps;
    for (std::size_t dots = text.find("..."); dots != std::string_view::npos;
         dots = text.find("...", dots + 3)) {
        TListGap gap;
        std::size_t at = dots;
        for (int k = 0; k < 3; ++k) {
            const auto number = NumberBefore(text, at);
            if (!number) {
                break;
            }
            gap.Before.insert(gap.Before.begin(), number->first);
            at = number->second;
        }
        std::size_t after = dots;
        while (after < text.size() &&
               (text[after] == '.' || text[after] == ' ' || text[after] == ',')) {
            ++after;
        }
        std::size_t end = after;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        if (gap.Before.size() != 3 || end == after || end - after > 9 ||
            (end < text.size() && !SplitDelimiters.Has(text[end]))) {
            continue;
        }
        gap.After = std::string(text.substr(after, end - after));
        const long long a = std::stoll(gap.Before[0]);
        const long long b = std::stoll(gap.Before[1]);
        const long long c = std::stoll(gap.Before[2]);
        const long long last = std::stoll(gap.After);
        const long long step = b - a;
        if (step == 0 || c - b != step || (last - c) % step != 0 || (last - c) / step < 2 ||
            (last - c) / step > MaxContinued) {
            continue;
        }
        for (long long v = c + step; v != last; v += step) {
            gap.Fill.push_back(std::to_string(v));
        }
        gaps.push_back(std::move(gap));
    }
    return gaps;
}
} // namespace

void TParseState::FillListGaps() {
    if (ContinueWords.IndexOf("...") < 0) {
        return;
    }
    std::size_t from = 0; // the record the last gap was found in
    for (const TListGap& gap : ListGaps(ProblemText)) {
        for (std::size_t i = from; i < Sentences.size(); ++i) {
            TSentenceRec& rec = Sentences[i];
            if (rec.IsComment) {
                continue;
            }
            int at = -1;
            for (int k = 0; k + 3 < rec.Words.Count() && at < 0; ++k) {
                if (rec.Words.Get(k) == gap.Before[0] && rec.Words.Get(k + 1) == gap.Before[1] &&
                    rec.Words.Get(k + 2) == gap.Before[2] && rec.Words.Get(k + 3) == gap.After) {
                    at = k + 3;
                }
            }
            if (at < 0) {
                continue;
            }
            std::string fill;
            for (std::size_t f = 0; f < gap.Fill.size(); ++f) {
                rec.Words.Insert(at + static_cast<int>(f), gap.Fill[f]);
                fill += (f == 0 ? "" : ", ") + gap.Fill[f];
            }
            rec.WorkText.clear();
            for (int k = 0; k < rec.Words.Count(); ++k) {
                rec.WorkText += rec.Words.Get(k) + " ";
            }
            rec.Explain.push_back({"continued", gap.Before[2] + ", ..., " + gap.After,
                                   gap.Before[2] + ", " + fill + ", " + gap.After});
            from = i;
            break;
        }
    }
}

void TParseState::ContinuePatterns() {
    if (ContinueWords.Empty()) {
        return;
    }
    FillListGaps();
    std::vector<std::vector<std::string>> entries;
    for (int e = 0; e < ContinueWords.Count(); ++e) {
        std::vector<std::string> words;
        std::string_view rest = ContinueWords.Get(e);
        TWordScanner scanner(rest, SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        while (scanner.Next(word, delimiter)) {
            words.push_back(LowerCase(word));
        }
        entries.push_back(std::move(words));
    }
    for (std::size_t i = 2; i + 1 < Sentences.size(); ++i) {
        const TSentenceRec& say = Sentences[i];
        if (say.IsComment || say.Words.Empty()) {
            continue;
        }
        const std::vector<std::string> folded = FoldedWords(say.Words);
        int entry = -1;
        for (std::size_t e = 0; e < entries.size() && entry < 0; ++e) {
            if (entries[e] == folded) {
                entry = static_cast<int>(e);
            }
        }
        const TSentenceRec& first = Sentences[i - 2];
        const TSentenceRec& second = Sentences[i - 1];
        const TSentenceRec& last = Sentences[i + 1];
        if (entry < 0 || first.IsComment || second.IsComment || last.IsComment) {
            continue;
        }
        const std::vector<std::vector<std::string>> phrases = Between(first, second, last);
        if (phrases.empty()) {
            continue;
        }
        const std::size_t count =
            WriteOut(Sentences, i, second, phrases, {"continued", ContinueWords.Get(entry), ""});
        i += count; // on from the last phrase of the run
    }
}

namespace {
// A word that a run to the last digit steps: a numeral, plain or ordinal, a
// number word of Numbers ("two", "twos"), or a position word of DigitNames
// ("second"). Positions count as ordinals.
std::optional<TNumberWord> ReadSteppedWord(const TParseState& state, const std::string& word) {
    if (const auto numeral = ReadNumberWord(word)) {
        return numeral;
    }
    const std::string folded = LowerCase(word);
    const int at = state.Numbers.IndexOfName(folded);
    if (at >= 0) {
        const std::string value = Trim(state.Numbers.ValueFromIndex(at));
        if (const auto number = ReadNumberWord(value); number && !number->Ordinal) {
            return number;
        }
    }
    const int name = state.DigitNames.IndexOfName(folded);
    if (name >= 0 && state.DigitNames.Names(name) == folded) {
        const std::string value = state.DigitNames.ValueFromIndex(name);
        for (int p = 1; p <= 9; ++p) {
            if (!value.empty() && value == state.DigitVarNames[static_cast<std::size_t>(p)]) {
                return TNumberWord{p, true};
            }
        }
    }
    return std::nullopt;
}

// The phrases after `second` that go on stepping as `first` and `second`
// step, while every position stays a digit of a number of `count` digits
// and every number stays whole; nothing when the two make no run of
// positions. The first phrase may begin with words of its own (the
// opening, "In a four-digit number the first digit is ..."): its last
// words are compared.
std::vector<std::vector<std::string>> OnToLastDigit(const TParseState& state,
                                                    const TSentenceRec& first,
                                                    const TSentenceRec& second, int count) {
    const int n = second.Words.Count();
    const int skip = first.Words.Count() - n;
    if (n == 0 || skip < 0) {
        return {};
    }
    struct TStep {
        int At;
        TNumberWord Start;
        long long By;
    };
    std::vector<TStep> stepping;
    bool positions = false;
    for (int k = 0; k < n; ++k) {
        const std::string& a = first.Words.Get(skip + k);
        const std::string& b = second.Words.Get(k);
        if (CompareText(a, b) == 0) {
            continue;
        }
        const auto na = ReadSteppedWord(state, a);
        const auto nb = ReadSteppedWord(state, b);
        if (!na || !nb || na->Ordinal != nb->Ordinal || na->Value == nb->Value) {
            return {};
        }
        positions = positions || na->Ordinal;
        stepping.push_back({k, *nb, nb->Value - na->Value});
    }
    if (!positions) {
        return {};
    }
    std::vector<std::vector<std::string>> phrases;
    for (long long j = 1; j <= MaxContinued; ++j) {
        std::vector<std::string> words;
        for (int k = 0; k < n; ++k) {
            words.push_back(second.Words.Get(k));
        }
        for (const TStep& s : stepping) {
            const long long value = s.Start.Value + j * s.By;
            if (value < (s.Start.Ordinal ? 1 : 0) || (s.Start.Ordinal && value > count)) {
                return phrases;
            }
            words[static_cast<std::size_t>(s.At)] = WriteNumberWord(value, s.Start.Ordinal);
        }
        phrases.push_back(std::move(words));
    }
    return phrases;
}
} // namespace

std::vector<std::string> TParseState::ContinueToLastDigit() {
    std::vector<std::string> notes;
    if (ContinueToEnd.Empty() || DigitCount < 1) {
        return notes;
    }
    for (std::size_t i = 2; i < Sentences.size(); ++i) {
        const TSentenceRec& say = Sentences[i];
        if (say.IsComment || say.Words.Empty()) {
            continue;
        }
        const std::vector<std::string> folded = FoldedWords(say.Words);
        int entry = -1;
        for (int e = 0; e < ContinueToEnd.Count() && entry < 0; ++e) {
            std::vector<std::string> words;
            TWordScanner scanner(ContinueToEnd.Get(e), SplitDelimiters);
            std::string_view word;
            char delimiter = ' ';
            while (scanner.Next(word, delimiter)) {
                words.push_back(LowerCase(word));
            }
            if (words == folded) {
                entry = e;
            }
        }
        const TSentenceRec& first = Sentences[i - 2];
        const TSentenceRec& second = Sentences[i - 1];
        if (entry < 0 || first.IsComment || second.IsComment) {
            continue;
        }
        const std::vector<std::vector<std::string>> phrases =
            OnToLastDigit(*this, first, second, DigitCount);
        if (phrases.empty()) {
            continue;
        }
        const std::string said = Trim(say.RawText);
        const std::size_t count =
            WriteOut(Sentences, i, second, phrases,
                     {"continued", ContinueToEnd.Get(entry), "to the last digit"});
        notes.push_back("\"" + said + "\" goes on to the last digit: " + std::to_string(count) +
                        (count == 1 ? " phrase" : " phrases") + " written out");
        i += count - 1;
    }
    return notes;
}
