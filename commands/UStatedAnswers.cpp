/*
 * Takes the answers a problem states in its comments and judges found numbers against them.
 * Comment sentences are split into words and reduced to number strings, which are kept as written.
 * Comparison goes by significant digits on both sides, so leading zeros matter neither for
 * duplicates nor for a match.
 */
#include "commands/UStatedAnswers.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "parse/UTextOps.h"

namespace {
bool IsNumber(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "007" and "7" name the same number.
std::string_view Significant(std::string_view number) {
    // The last digit stays, so "000" becomes "0" and not an empty text.
    while (number.size() > 1 && number.front() == '0') {
        number.remove_prefix(1);
    }
    return number;
}

// The stated numbers by their significant digits, so that a file stating
// very many answers is judged in linear time.
std::unordered_set<std::string_view> Significants(const std::vector<std::string>& stated) {
    // The views point into the strings of stated, which must outlive the set unchanged.
    std::unordered_set<std::string_view> set;
    set.reserve(stated.size());
    for (const std::string& s : stated) {
        set.insert(Significant(s));
    }
    return set;
}

// The numbers of one comment phrase, or nothing when it is no answer.
std::vector<std::string> AnswersOf(const std::string& rawText) {
    TWordScanner scanner(rawText, WordDelimiters);
    std::vector<std::string_view> words;
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        words.push_back(word);
    }
    if (words.empty() || !StartsWith(words[0], "//")) {
        return {};
    }
    // "//Answer" and "// Answer" alike.
    words[0].remove_prefix(2);
    // In "// Answer 12" the slashes are a word of their own, now empty, and the keyword is the
    // next one.
    if (words[0].empty()) {
        words.erase(words.begin());
    }
    if (words.size() < 2) {
        return {};
    }
    std::string_view keyword = words[0];
    if (EndsWith(keyword, ":")) {
        keyword.remove_suffix(1);
    }
    if (LowerCase(keyword) != "answer" && LowerCase(keyword) != "answers") {
        return {};
    }
    std::vector<std::string> numbers;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // One word that is no number voids the whole comment: "// Answer 12 or 34" states nothing,
        // not 12.
        if (!IsNumber(words[i])) {
            return {};
        }
        numbers.emplace_back(words[i]);
    }
    return numbers;
}
} // namespace

std::vector<std::string> StatedAnswers(const std::vector<TSentenceRec>& sentences) {
    std::vector<std::string> stated;
    std::unordered_set<std::string> seen; // significant digits
    for (const TSentenceRec& rec : sentences) {
        if (!rec.IsComment) {
            continue;
        }
        for (std::string& number : AnswersOf(rec.RawText)) {
            // The set makes its own copy of the digits, so number can be moved away afterwards. Of
            // "007" and "7" the first written is kept.
            if (seen.emplace(Significant(number)).second) {
                stated.push_back(std::move(number));
            }
        }
    }
    return stated;
}

bool MatchesStatedAnswers(const std::vector<std::string>& found,
                          const std::vector<std::string>& stated, bool complete) {
    // Without this, an incomplete search that found nothing would pass, as all_of holds for an
    // empty list.
    if (found.empty()) {
        return false;
    }
    // Numbers found are distinct, and so are the stated ones.
    const std::unordered_set<std::string_view> significant = Significants(stated);
    const bool allStated = std::all_of(found.begin(), found.end(), [&](const std::string& s) {
        return significant.count(Significant(s)) != 0;
    });
    // With 12 and 34 stated, finding just 12 agrees while the search is incomplete, but not once
    // it is complete.
    return allStated && (complete ? found.size() == stated.size() : found.size() <= stated.size());
}
