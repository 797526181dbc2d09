/*
 * Turns a problem result into one line of text, or into an empty string when there is nothing to
 * report. VerdictLine first settles the cases that have no numbers to discuss, then collects
 * parts: the numbers found or their absence, how they compare with the answers the file states,
 * and the sentences the search left out. The parts are joined with semicolons, and the result is
 * only read.
 */
#include "commands/UVerdictLine.h"

#include <vector>

#include "commands/UShownName.h"
#include "search/USearch.h"

namespace {
// A file may state thousands of answers: the line quotes the first of them.
std::string Listed(const std::vector<std::string>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i == 0 ? "" : ", ") + numbers[i];
    }
    return ShownQuote(text);
}

// What the numbers found say about the file's answer, or about there being
// more than one.
std::string OnTheNumbers(const TProblemResult& result) {
    // Stated answers are dealt with first, so a file that states one never gets the "several
    // numbers" text. The caller has at least one solution, so an empty return means a single
    // number with no other known and nothing stated to compare.
    if (!result.StatedAnswers.empty()) {
        if (result.Verdict == TVerdict::WrongAnswer) {
            // The one listed may be the one stated, with another beside it.
            return (result.Solutions.size() == 1 && !result.Unlisted.empty()
                        ? "another number also meets every clause; "
                        : "") +
                   std::string("the file states ") + Listed(result.StatedAnswers);
        }
        return result.StatedAnswers.size() == 1 ? "matches the stated answer"
                                                : "matches the stated answers";
    }
    if (result.Solutions.size() == 1 && !result.Unlisted.empty()) {
        return "another number also meets every clause";
    }
    if (result.Solutions.size() > 1) {
        std::string text =
            "several numbers meet every clause: " + std::to_string(result.Solutions.size()) +
            " listed";
        if (!result.Unlisted.empty()) {
            text += ", and more";
        }
        return text;
    }
    return "";
}
} // namespace

std::string VerdictLine(const TProblemResult& result) {
    if (!result.Searched || !result.Fault.empty()) {
        return "";
    }
    // A stopped search is reported before the numbers are looked at, so a partial list is never
    // shown as the outcome.
    if (result.Stopped) {
        return "Search stopped";
    }
    if (result.DigitCount < 1 || result.DigitCount > MaxDigitCount) {
        return NoDigitCountLine;
    }
    std::vector<std::string> parts;
    const std::vector<int> leftOut = LeftOutSentences(result.Phrases);
    if (result.Solutions.empty()) {
        parts.push_back("No number of " + std::to_string(result.DigitCount) +
                        (result.DigitCount == 1 ? " digit" : " digits") + " meets every clause");
        if (!result.StatedAnswers.empty()) {
            parts.push_back("the file states " + Listed(result.StatedAnswers));
        }
        // A sentence left out may be the one that matters, so the claim is qualified here and in
        // the other branch alike.
        if (!leftOut.empty()) {
            parts.push_back("the search ignored " + SentencesNamed(leftOut));
        }
    } else {
        parts.push_back((result.Solutions.size() == 1 ? "Solution: " : "Solutions: ") +
                        Listed(result.Solutions));
        if (std::string more = OnTheNumbers(result); !more.empty()) {
            parts.push_back(std::move(more));
        }
        if (!leftOut.empty()) {
            parts.push_back("the numbers ignore " + SentencesNamed(leftOut));
        }
    }
    std::string line;
    for (const std::string& part : parts) {
        line += (line.empty() ? "" : "; ") + part;
    }
    return line;
}
