#include "commands/UProblemResult.h"

std::string TProblemResult::VerdictText() const {
    switch (Verdict) {
    case TVerdict::Solved:
        return "Solved";
    case TVerdict::WrongAnswer: {
        std::string text = "Wrong answer, expected ";
        for (std::size_t i = 0; i < StatedAnswers.size(); ++i) {
            text += (i == 0 ? "" : ", ") + StatedAnswers[i];
        }
        return text;
    }
    case TVerdict::SolvedDespiteErrors:
        return "Solved, but sentence #" +
               std::to_string(SideErrors.empty() ? 0 : SideErrors.front().Sentence) +
               " could not be evaluated";
    case TVerdict::NotSolved:
        break;
    }
    return "Not Solved";
}
