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

void TParseState::ContinuePatterns() {
    if (ContinueWords.Empty()) {
        return;
    }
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
            rec.Explain.push_back({"continued", ContinueWords.Get(entry), ""});
            written.push_back(std::move(rec));
        }
        const std::size_t count = written.size();
        Sentences.erase(Sentences.begin() + static_cast<std::ptrdiff_t>(i));
        Sentences.insert(Sentences.begin() + static_cast<std::ptrdiff_t>(i),
                         std::make_move_iterator(written.begin()),
                         std::make_move_iterator(written.end()));
        i += count; // on from the last phrase of the run
    }
}
