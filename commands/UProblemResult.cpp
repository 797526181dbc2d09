/*
 * Words a problem's stored verdict for display and joins its two lists of found numbers. Nothing
 * is judged here: Verdict must already be set, and the other fields only supply the details its
 * wording needs.
 */
#include "commands/UProblemResult.h"

#include "commands/UShownName.h"

std::string SideErrorMessage(const TSideError& error) {
    return "Sentence #" + std::to_string(error.Sentence) + ": " + ShownErrorText(error.Text);
}

std::string TProblemResult::VerdictText() const {
    switch (Verdict) {
    case TVerdict::Solved:
        return "Solved";
    case TVerdict::WrongAnswer: {
        std::string expected;
        for (std::size_t i = 0; i < StatedAnswers.size(); ++i) {
            // Several stated answers share one pair of quotes: 12 and 34 are joined as "12, 34".
            expected += (i == 0 ? "" : ", ") + StatedAnswers[i];
        }
        return "Wrong answer, expected " + ShownQuote(expected);
    }
    case TVerdict::SolvedDespiteErrors:
        return "Solved, but sentence #" +
               std::to_string(SideErrors.empty() ? 0 : SideErrors.front().Sentence) +
               " could not be evaluated";
    case TVerdict::SolvedDespiteUnread: {
        // The sentence number is worked out from Phrases at each call, counted from 1, so 0 can
        // only mean that none was left out.
        const std::vector<int> left = LeftOutSentences(Phrases);
        return "Solved, but sentence #" + std::to_string(left.empty() ? 0 : left.front()) +
               " was not read";
    }
    case TVerdict::SeveralSolutions:
        // The backtest line says whether numbers were found, as it always
        // has; the verdict line and the exit status say there are several.
        return "Solved";
    case TVerdict::NotSolved:
        break;
    }
    return "Not Solved";
}

std::vector<std::string> TProblemResult::AllFound() const {
    // Works on a copy, so Solutions itself stays as listed; a number in both lists would appear
    // twice.
    std::vector<std::string> found = Solutions;
    found.insert(found.end(), Unlisted.begin(), Unlisted.end());
    return found;
}
