// Clause boundaries inside a phrase, found from the ClauseBreaks and
// ClauseVerbs tables.
#include "parse/UClauses.h"

#include <algorithm>
#include <cctype>

#include "parse/USentences.h"
#include "parse/UTextOps.h"
#include "parse/UWordPatterns.h"

namespace {
// A "=" standing alone or inside a word ("B=2A"), not part of "<=", ">="
// or "==": with the signs set apart it is the word "equals".
bool HoldsLoneEquals(std::string_view word) {
    for (std::size_t at = word.find('='); at != std::string_view::npos;
         at = word.find('=', at + 1)) {
        const bool signBefore = at > 0 && (word[at - 1] == '<' || word[at - 1] == '>' ||
                                           word[at - 1] == '=' || word[at - 1] == '!');
        const bool signAfter = at + 1 < word.size() && word[at + 1] == '=';
        if (!signBefore && !signAfter) {
            return true;
        }
    }
    return false;
}
} // namespace

TWordRuns::TWordRuns(const TStringList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        TEntry entry;
        entry.Text = list.Get(i);
        entry.Words = FoldedWords(entry.Text);
        entry.Index = i;
        if (!entry.Words.empty()) {
            Index[entry.Words.front()].push_back(std::move(entry));
        }
    }
}

TWordRuns::TWordRuns(const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TEntry entry;
        entry.Text = keys[i];
        entry.Words = FoldedWords(entry.Text);
        entry.Index = static_cast<int>(i);
        if (!entry.Words.empty()) {
            Index[entry.Words.front()].push_back(std::move(entry));
        }
    }
}

TWordRuns::TWordRuns(std::vector<TEntry> entries) {
    for (TEntry& entry : entries) {
        if (!entry.Words.empty()) {
            std::vector<TEntry>& runs = Index[entry.Words.front()];
            runs.push_back(std::move(entry));
        }
    }
}

const TWordRuns::TEntry* TWordRuns::MatchAt(const std::vector<std::string>& folded,
                                            std::size_t at) const {
    if (at >= folded.size()) {
        return nullptr;
    }
    const auto hit = Index.find(folded[at]);
    if (hit == Index.end()) {
        return nullptr;
    }
    const TEntry* best = nullptr;
    for (const TEntry& entry : hit->second) {
        const std::size_t n = entry.Words.size();
        if (at + n > folded.size() || (best != nullptr && n <= best->Words.size())) {
            continue;
        }
        bool same = true;
        for (std::size_t k = 1; k < n && same; ++k) {
            same = folded[at + k] == entry.Words[k];
        }
        if (same) {
            best = &entry;
        }
    }
    return best;
}

std::vector<const TWordRuns::TEntry*> TWordRuns::AllAt(const std::vector<std::string>& folded,
                                                       std::size_t at) const {
    std::vector<const TEntry*> all;
    const auto hit = at < folded.size() ? Index.find(folded[at]) : Index.end();
    if (hit == Index.end()) {
        return all;
    }
    for (const TEntry& entry : hit->second) {
        const std::size_t n = entry.Words.size();
        bool same = at + n <= folded.size();
        for (std::size_t k = 1; k < n && same; ++k) {
            same = folded[at + k] == entry.Words[k];
        }
        if (same) {
            all.push_back(&entry);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const TEntry* a, const TEntry* b) {
        return a->Words.size() > b->Words.size();
    });
    return all;
}

bool TWordRuns::AnyFrom(const std::vector<std::string>& folded, std::size_t from) const {
    for (std::size_t i = from; i < folded.size(); ++i) {
        if (MatchAt(folded, i) != nullptr) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> FoldedWords(std::string_view text) {
    std::vector<std::string> words;
    TWordScanner scanner(text, SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        words.push_back(LowerCase(word));
    }
    return words;
}

namespace {
bool WordMatches(const std::string& entryWord, std::string_view word);

// The entries of a list without a bar among their words, as a list.
TStringList WithoutBar(const TStringList& list) {
    TStringList plain;
    for (int i = 0; i < list.Count(); ++i) {
        const std::vector<std::string> words = FoldedWords(list[i]);
        if (std::find(words.begin(), words.end(), "|") == words.end()) {
            plain.Add(list[i]);
        }
    }
    return plain;
}
} // namespace

TClauseBreaker::TClauseBreaker(const TStringList& breaks, const TStringList& verbs,
                               const TStringList& pairs, const TStringList& opening,
                               const TStringList& subjects)
    : Breaks(WithoutBar(breaks)) {
    for (int i = 0; i < opening.Count(); ++i) {
        const std::vector<std::string> words = FoldedWords(opening[i]);
        const auto bar = std::find(words.begin(), words.end(), "|");
        if (bar == words.end()) {
            if (!words.empty()) {
                Opening.push_back({{}, words, opening[i], {}});
            }
        } else if (bar + 1 != words.end() && std::find(bar + 1, words.end(), "|") == words.end()) {
            Opening.push_back({std::vector<std::string>(words.begin(), bar),
                               std::vector<std::string>(bar + 1, words.end()),
                               opening[i],
                               {}});
        }
    }
    for (int i = 0; i < subjects.Count(); ++i) {
        const std::string& name = subjects.Names(i);
        for (TAfterWords& part : Opening) {
            if (part.Subject.empty() && CompareText(part.Text, name) == 0) {
                part.Subject = BlankSeparated(subjects.ValueFromIndex(i));
            }
        }
    }
    for (int i = 0; i < pairs.Count(); ++i) {
        const std::vector<std::string> words = FoldedWords(pairs[i]);
        const auto bar = std::find(words.begin(), words.end(), "|");
        if (bar != words.begin() && bar != words.end() && bar + 2 == words.end()) {
            Pairs.push_back({std::vector<std::string>(words.begin(), bar), *(bar + 1)});
        }
    }
    for (int i = 0; i < breaks.Count(); ++i) {
        const std::vector<std::string> words = FoldedWords(breaks[i]);
        const auto bar = std::find(words.begin(), words.end(), "|");
        if (bar != words.end() && bar + 1 != words.end() &&
            std::find(bar + 1, words.end(), "|") == words.end()) {
            After.push_back({std::vector<std::string>(words.begin(), bar),
                             std::vector<std::string>(bar + 1, words.end()),
                             breaks[i],
                             {}});
        }
    }
    if (!Empty()) {
        Verbs = TWordRuns(verbs);
        for (int i = 0; i < verbs.Count(); ++i) {
            EqualsIsVerb = EqualsIsVerb || SameText(Trim(verbs[i]), "equals");
        }
    }
}

bool TClauseBreaker::ClosesPair(const std::vector<std::string_view>& words,
                                const std::vector<std::string>& folded, std::size_t verb,
                                std::size_t at) const {
    // A comma after a word: the clause of the verb ended there.
    const auto commaAfter = [&](std::size_t i) {
        const std::string_view w = words[i];
        return !w.empty() && w.data()[w.size()] == ',';
    };
    for (const TPair& pair : Pairs) {
        if (folded[at] != pair.Closer) {
            continue;
        }
        // The last opener after a comma that ended the verb's clause, and no
        // closer of its own after it. An opener right after the verb is the
        // verb's object ("is the sum of the first two digits"), which may end
        // before the closer begins a clause of its own.
        bool open = false;
        bool afterComma = false;
        for (std::size_t i = verb; i < at; ++i) {
            if (i > verb && folded[i] == pair.Closer) {
                open = false;
            }
            if (i == verb) {
                afterComma = commaAfter(i);
                continue;
            }
            bool opener = i + pair.Opener.size() <= at;
            for (std::size_t w = 0; opener && w < pair.Opener.size(); ++w) {
                opener = folded[i + w] == pair.Opener[w];
            }
            if (opener && afterComma) {
                open = true;
                i += pair.Opener.size() - 1;
            }
            afterComma = afterComma || commaAfter(i);
        }
        if (open) {
            return true;
        }
    }
    return false;
}

bool TClauseBreaker::AfterMatches(const TAfterWords& after, const std::vector<std::string>& folded,
                                  std::size_t i) {
    if (i < after.Before.size() || i + after.Words.size() > folded.size()) {
        return false;
    }
    for (std::size_t w = 0; w < after.Before.size(); ++w) {
        if (!WordMatches(after.Before[w], folded[i - after.Before.size() + w])) {
            return false;
        }
    }
    for (std::size_t w = 0; w < after.Words.size(); ++w) {
        if (!WordMatches(after.Words[w], folded[i + w])) {
            return false;
        }
    }
    return true;
}

std::vector<TClauseBreaker::TCut> TClauseBreaker::Cuts(const std::vector<std::string_view>& words,
                                                       bool signsAsWords) const {
    std::vector<TCut> cuts;
    if ((Breaks.Empty() && Opening.empty()) || words.size() < 2) {
        return cuts;
    }
    std::vector<std::string> folded;
    folded.reserve(words.size());
    for (std::string_view w : words) {
        folded.push_back(LowerCase(w));
    }
    // Where the verbs begin, and between each two of them the most specific
    // break entry (the one of most words; the first of them on a tie): two
    // verbs make two clauses, and one cut between them is all they need.
    // Before the first verb and after the last there is only one clause.
    std::vector<std::size_t> verbs;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (Verbs.MatchAt(folded, i) != nullptr ||
            (signsAsWords && EqualsIsVerb && HoldsLoneEquals(words[i]))) {
            verbs.push_back(i);
        }
    }
    for (std::size_t k = 0; k + 1 < verbs.size(); ++k) {
        const std::string* best = nullptr;
        std::size_t bestWords = 0;
        std::size_t at = 0;
        for (std::size_t i = verbs[k] + 1; i < verbs[k + 1]; ++i) {
            if (!Pairs.empty() && ClosesPair(words, folded, verbs[k], i)) {
                continue;
            }
            const TWordRuns::TEntry* entry = Breaks.MatchAt(folded, i);
            if (entry != nullptr && entry->Words.size() > bestWords) {
                best = &entry->Text;
                bestWords = entry->Words.size();
                at = i;
            }
            for (const TAfterWords& after : After) {
                const std::size_t size = after.Before.size() + after.Words.size();
                if (size <= bestWords) {
                    continue;
                }
                if (AfterMatches(after, folded, i)) {
                    best = &after.Text;
                    bestWords = size;
                    at = i;
                }
            }
        }
        // Two equations written in signs joined by a bare "and": "B = 2A
        // and A + B + C = 12"; with "equals" in words, where a letter
        // follows the "and" ("A times B equals 18 and A minus B equals 3").
        static const std::string equationsAnd = "and (between two equations)";
        const auto isEquals = [&](std::size_t at) {
            return HoldsLoneEquals(words[at]) || folded[at] == "equals";
        };
        if (best == nullptr && signsAsWords && EqualsIsVerb && isEquals(verbs[k]) &&
            isEquals(verbs[k + 1])) {
            const bool signs =
                HoldsLoneEquals(words[verbs[k]]) && HoldsLoneEquals(words[verbs[k + 1]]);
            for (std::size_t i = verbs[k] + 1; i < verbs[k + 1] && best == nullptr; ++i) {
                if (folded[i] == "and" && folded[i - 1] != "=" &&
                    (signs || (i + 1 < words.size() && words[i + 1].size() == 1 &&
                               std::isalpha(static_cast<unsigned char>(words[i + 1][0]))))) {
                    best = &equationsAnd;
                    at = i;
                }
            }
        }
        if (best != nullptr) {
            cuts.push_back({at, *best, {}});
        }
    }
    // A relative clause may also begin before the first verb, after a
    // clause without one: "Digit 2 smaller than Digit 4 which is twice Digit
    // 1" (the entry's words end with the verb), "a number with no repeated
    // digits in which the first digit is 3" (the verb follows them). It is
    // cut off where the clause it begins ends before the next verb (at a
    // cut, or the phrase end): "The last digit which is twice the first is
    // 6" stays whole, its second verb following with no cut between.
    if (!verbs.empty() && (verbs.size() == 1 || (!cuts.empty() && cuts.front().Word < verbs[1]))) {
        const std::string* best = nullptr;
        std::size_t bestWords = 0;
        std::size_t at = 0;
        for (const TAfterWords& after : After) {
            const std::size_t size = after.Before.size() + after.Words.size();
            if (after.Words.empty() || size < bestWords || verbs[0] + 1 < after.Words.size()) {
                continue;
            }
            for (std::size_t i = std::max<std::size_t>(after.Before.size(), 1);
                 i + after.Words.size() <= verbs[0] + 1; ++i) {
                if ((size > bestWords || i > at) && AfterMatches(after, folded, i)) {
                    best = &after.Text;
                    bestWords = size;
                    at = i;
                }
            }
        }
        if (best != nullptr) {
            cuts.insert(cuts.begin(), {at, *best, {}});
        }
    }
    if (!Opening.empty()) {
        AddOpeningCuts(folded, verbs, cuts);
    }
    return cuts;
}

void TClauseBreaker::AddOpeningCuts(const std::vector<std::string>& folded,
                                    const std::vector<std::size_t>& verbs,
                                    std::vector<TCut>& cuts) const {
    // The words before the first verb, up to a cut made there already (the
    // relative clause of "... no repeated digits in which the first digit is
    // 3"), or the whole phrase when it has no verb. Without such a cut the
    // last part holds the first verb (its entry may end with it: "that
    // has"), and is cut off as a relative clause would be: where its clause
    // ends before the next verb.
    std::size_t end = folded.size();
    std::size_t limit = folded.size(); // where an entry's words must end
    bool runsIntoVerb = false;         // the last part holds the first verb
    if (!verbs.empty()) {
        if (!cuts.empty() && cuts.front().Word <= verbs[0]) {
            end = cuts.front().Word;
            limit = end;
        } else if (verbs.size() == 1 || (!cuts.empty() && cuts.front().Word < verbs[1])) {
            end = verbs[0];
            runsIntoVerb = true;
        } else {
            return;
        }
    }
    std::vector<TCut> found;
    const TAfterWords* last = nullptr;
    for (std::size_t i = 1; i < end;) {
        const TAfterWords* best = nullptr;
        std::size_t bestWords = 0;
        for (const TAfterWords& part : Opening) {
            const std::size_t size = part.Before.size() + part.Words.size();
            if (size > bestWords && i + part.Words.size() <= limit &&
                AfterMatches(part, folded, i)) {
                best = &part;
                bestWords = size;
            }
        }
        if (best == nullptr) {
            ++i;
            continue;
        }
        found.push_back({i, best->Text, {}});
        last = best;
        i += best->Words.size();
    }
    // A property that runs into the verb said of the number ("with distinct
    // digits is divisible by 7") is a part of its own: the clause from the
    // verb on takes the entry's subject.
    if (runsIntoVerb && last != nullptr && !last->Subject.empty() &&
        found.back().Word + last->Words.size() <= verbs[0]) {
        found.push_back({verbs[0], last->Text, last->Subject});
    }
    cuts.insert(cuts.begin(), found.begin(), found.end());
}

namespace {
bool WordMatches(const std::string& entryWord, std::string_view word) {
    if (entryWord == "&n") {
        return !word.empty() && word[0] >= '0' && word[0] <= '9';
    }
    if (entryWord == "&l") {
        return word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z';
    }
    if (entryWord == "&count") {
        static const char* const counts[] = {"2",   "3",     "4",     "5",     "6",    "7",
                                             "8",   "9",     "two",   "three", "four", "five",
                                             "six", "seven", "eight", "nine"};
        return std::any_of(std::begin(counts), std::end(counts),
                           [&](const char* count) { return CompareText(word, count) == 0; });
    }
    if (entryWord == "&w") {
        return !word.empty();
    }
    if (entryWord.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (LowerChar(word[i]) != entryWord[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

// "&NUM" matches a numeral or a number word ("one, two and three"); any
// other word as the cuts match it.
bool TClauseJoiner::WordMatches(const std::string& entryWord, std::string_view word) const {
    if (entryWord == "&num") {
        return IsNumeral(word) ||
               std::binary_search(NumberWords.begin(), NumberWords.end(), LowerCase(word));
    }
    return ::WordMatches(entryWord, word);
}

TClauseJoiner::TClauseJoiner(const TStringList& joins, const TStringList& numbers) {
    for (int i = 0; i < numbers.Count(); ++i) {
        if (IsNumeral(numbers.ValueFromIndex(i))) {
            NumberWords.push_back(LowerCase(numbers.Names(i)));
        }
    }
    std::sort(NumberWords.begin(), NumberWords.end());
    for (int i = 0; i < joins.Count(); ++i) {
        const std::string& text = joins.Get(i);
        std::size_t at = 0;
        while (at < text.size() && !PhraseEndMarks.Has(text[at])) {
            ++at;
        }
        if (at == text.size()) {
            continue; // no mark: nothing to keep together
        }
        TJoin join;
        join.Text = text;
        join.Mark = text[at];
        join.Before = FoldedWords(std::string_view(text).substr(0, at));
        join.After = FoldedWords(std::string_view(text).substr(at + 1));
        join.Touching = at + 1 < text.size() && text[at + 1] != ' ' && text[at + 1] != '\t';
        Joins.push_back(std::move(join));
    }
}

namespace {
// A word of signs only: + - * / = < >.
bool IsSignWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '=' || c == '<' || c == '>';
    });
}
} // namespace

TClauseJoiner::TMatch TClauseJoiner::JoinAt(const std::vector<std::string_view>& before, char mark,
                                            bool touching,
                                            const std::vector<std::string_view>& after) const {
    for (const TJoin& join : Joins) {
        if (join.Mark != mark || join.Before.size() > before.size() ||
            join.After.size() > after.size() || (join.Touching && !touching)) {
            continue;
        }
        bool same = true;
        const std::size_t skip = before.size() - join.Before.size();
        for (std::size_t k = 0; k < join.Before.size() && same; ++k) {
            same = WordMatches(join.Before[k], before[skip + k]);
        }
        for (std::size_t k = 0; k < join.After.size() && same; ++k) {
            same = WordMatches(join.After[k], after[k]);
        }
        // Letters that a sign of arithmetic or a relation touches are the
        // sides of equations, not a list: "A + B = C, B = 2A".
        if (same && !join.Before.empty() && join.Before.front() == "&l" && skip > 0 &&
            IsSignWord(before[skip - 1])) {
            same = false;
        }
        if (same && !join.After.empty() && join.After.back() == "&l" &&
            after.size() > join.After.size() && IsSignWord(after[join.After.size()])) {
            same = false;
        }
        if (same) {
            return {&join.Text, join.Before.size(), join.After.size()};
        }
    }
    return {};
}
