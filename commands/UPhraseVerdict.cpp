/*
 * Turns what a parse pass left behind for each phrase into one verdict a phrase, and puts the
 * verdicts into words. JudgePhrases joins three sources by position: the phrase's record, the
 * stage it reached and the review of its equation, if there is one. ParseProblem calls it last,
 * once the stages are filled in. Its tests form a chain in which the first match wins, so their
 * order matters. LeftOutSentences then picks out phrase numbers, counted from 1, in the form
 * SentencesNamed takes.
 */
#include "commands/UPhraseVerdict.h"

#include <cstddef>

#include "commands/UShownName.h"
#include "parse/UTextOps.h"
#include "search/UEquationReview.h"

namespace {
const char* const NotReadNoNames = "no names";
const char* const NotReadNoEquation = "no equation";

bool HasEntry(const TSentenceRec& rec, const char* stage) {
    for (const TExplainEntry& entry : rec.Explain) {
        if (entry.Stage == stage) {
            return true;
        }
    }
    return false;
}

bool StatesDigitCount(const TSentenceRec& rec) {
    return HasEntry(rec, "digit count");
}

} // namespace

std::string TPhraseVerdict::Heading() const {
    switch (Kind) {
    case TPhraseKind::Read:
        return "became an equation";
    case TPhraseKind::DigitCount:
        return "states the digit count";
    case TPhraseKind::Comment:
        // An empty Note gives "comment or question, skipped"; a Note of "asks for the number"
        // gives "asks for the number, skipped".
        return (Note.empty() ? "comment or question" : Note) + ", skipped";
    case TPhraseKind::PassedOver:
        return "passed over: " + Note;
    case TPhraseKind::SaysNothing:
        return "says nothing: " + Note;
    case TPhraseKind::NotRead:
        break;
    }
    return "not read: " + Note;
}

std::vector<TPhraseVerdict> JudgePhrases(const TSearchRequest& request,
                                         const std::vector<TPhraseStage>& stages,
                                         const std::function<bool()>& between) {
    const std::vector<TSentenceRec>& sentences = request.Sentences;
    // The shorter list sets the count, so both can be indexed by i below: five records with three
    // stages give three verdicts.
    const std::size_t count = std::min(sentences.size(), stages.size());
    std::vector<TPhraseVerdict> verdicts(count);
    // The pointers lead into reviews, which must stay unchanged while they are used. Null means
    // that no review came for the record, which is then judged by its stage and remaining text.
    std::vector<const TEquationReview*> byRecord(count, nullptr);
    const std::vector<TEquationReview> reviews = ReviewEquations(request, between);
    for (const TEquationReview& r : reviews) {
        // Records past those the pass got through are not judged.
        if (r.Sentence >= 1 && static_cast<std::size_t>(r.Sentence) <= count) {
            // Reviews count sentences from 1, so sentence 1 goes to slot 0. The test for at least
            // 1 comes before the cast, which would turn a negative number into a huge one.
            byRecord[static_cast<std::size_t>(r.Sentence - 1)] = &r;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TSentenceRec& rec = sentences[i];
        TPhraseVerdict& verdict = verdicts[i];
        const std::string left = Trim(rec.WorkText);
        const TEquationReview* equation = byRecord[i];
        // Whatever record holds an equation, the search checks it, unless
        // the guard set its reading aside.
        if (!rec.NotRead.empty()) {
            verdict = {TPhraseKind::NotRead, rec.NotRead};
        } else if (equation != nullptr) {
            if (!equation->Error.empty()) {
                verdict = {TPhraseKind::PassedOver, ShownErrorText(equation->Error)};
            } else if (equation->HoldsAlways) {
                verdict = {TPhraseKind::SaysNothing,
                           "\"" + ShownQuote(left) + "\" holds for every number"};
            } else {
                verdict.Kind = TPhraseKind::Read;
            }
        } else if (stages[i] == TPhraseStage::Skipped) {
            verdict.Kind = TPhraseKind::Comment;
        } else if (StatesDigitCount(rec) && (left.empty() || stages[i] == TPhraseStage::Request)) {
            // "I am a four-digit number.": without its count it says nothing.
            verdict.Kind = TPhraseKind::DigitCount;
        } else if (left.empty() && HasEntry(rec, "choice")) {
            // "I am the smallest such number.": it chooses among the solutions.
            verdict = {TPhraseKind::Comment, "chooses among the solutions"};
        } else if (stages[i] == TPhraseStage::Request) {
            // A question in other words: it asks, and says nothing of the digits.
            verdict = {TPhraseKind::Comment, "asks for the number"};
        } else if (left.empty()) {
            verdict = {TPhraseKind::SaysNothing, "nothing left to read"};
        } else {
            // Skipped and Request were dealt with above. Built means the phrase got as far as the
            // builder, yet text is left and no equation was reviewed.
            verdict = {TPhraseKind::NotRead,
                       stages[i] == TPhraseStage::Built ? NotReadNoEquation : NotReadNoNames};
        }
    }
    return verdicts;
}

std::vector<int> LeftOutSentences(const std::vector<TPhraseVerdict>& verdicts) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        if (verdicts[i].LeftOut()) {
            numbers.push_back(static_cast<int>(i + 1));
        }
    }
    return numbers;
}

std::string SentencesNamed(const std::vector<int>& numbers) {
    std::string text = numbers.size() == 1 ? "sentence " : "sentences ";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // {3} gives "sentence #3" and {1, 4} gives "sentences #1, #4". An empty list leaves just
        // "sentences ", so callers should have at least one number.
        text += (i == 0 ? "#" : ", #") + std::to_string(numbers[i]);
    }
    return text;
}
