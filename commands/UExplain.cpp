#include "commands/UExplain.h"

#include <algorithm>
#include <utility>

#include "commands/UForm1.h"
#include "commands/UKeep.h"
#include "parse/UTextOps.h"
#include "search/UEquationText.h"

namespace {

// Where an entry of a stage is listed: before the text of the step that
// applied it.
enum class TStep { Split, Clean, Numbers, Equation };

TStep StepOf(const std::string& stage) {
    if (stage == "clause" || stage == "join" || stage == "phrase end" || stage == "marker" ||
        stage == "question") {
        return TStep::Split;
    }
    if (stage == "digit count" || stage == "unneeded" || stage == "digit name" ||
        stage == "place name") {
        return TStep::Clean;
    }
    if (stage == "number") {
        return TStep::Numbers;
    }
    return TStep::Equation; // "opwords", "token", and any stage added later
}

// The step of the pass's caption, and the label the report gives it.
std::pair<TStep, std::string> StepOfCaption(const std::string& caption) {
    if (caption.starts_with("After removing")) {
        return {TStep::Clean, "cleaned"};
    }
    if (caption.starts_with("After converting")) {
        return {TStep::Numbers, "numbers"};
    }
    return {TStep::Equation, "equation"};
}

std::string Labelled(const std::string& label, const std::string& text) {
    std::string line = "  " + label + ":";
    line.resize(std::max<std::size_t>(line.size() + 1, 16), ' ');
    return line + text;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}
} // namespace

bool IsEquationText(const std::string& workText) {
    return SplitEquation(workText, 0).has_value();
}

TExplainReport BuildExplainReport(const std::vector<TSentenceRec>& sentences,
                                  const std::vector<TStageTexts>& stages,
                                  const std::string& fault) {
    TExplainReport report;
    report.Fault = fault;
    int phrases = 0;
    int equations = 0;
    std::string notRead;
    const std::size_t count = std::min(sentences.size(), stages.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TSentenceRec& rec = sentences[i];
        const std::string number = "#" + std::to_string(i + 1);
        const std::string finalText = Trim(rec.WorkText);
        std::string verdict;
        if (!fault.empty() && i + 1 == count) {
            verdict = "not read: the parse ended here";
            ++phrases;
            notRead += (notRead.empty() ? "" : ", ") + number + " '" + finalText + "'";
        } else if (rec.IsComment || IsQuestion(rec)) {
            verdict = "comment or question, skipped";
        } else if (stages[i].size() > 1 && IsEquationText(rec.WorkText)) {
            verdict = "became an equation";
            ++phrases;
            ++equations;
        } else if (finalText.empty()) {
            verdict = "nothing left to read";
        } else {
            verdict = stages[i].size() > 1 ? "not read: no equation" : "not read: no names";
            ++phrases;
            notRead += (notRead.empty() ? "" : ", ") + number + " '" + finalText + "'";
        }
        report.Lines.push_back("Sentence " + number + ": " + verdict);
        report.Lines.push_back(Labelled("phrase", Quoted(Trim(rec.RawText))));
        if (rec.IsComment || IsQuestion(rec)) {
            continue;
        }
        // The entries, each before the text of the step that applied it.
        std::size_t entry = 0;
        const auto entriesUpTo = [&](TStep step) {
            while (entry < rec.Explain.size() && StepOf(rec.Explain[entry].Stage) <= step) {
                const TExplainEntry& e = rec.Explain[entry++];
                // A clause entry holds the text before the cut: the phrase
                // above this one, so only the place of the cut is news.
                const std::string what = e.Stage == "clause" ? "cut before \"" + e.Key + "\""
                                         : e.Value.empty()   ? e.Key
                                                             : e.Key + " -> " + e.Value;
                report.Lines.push_back(Labelled(e.Stage, what));
            }
        };
        entriesUpTo(TStep::Split);
        for (const TStageText& stage : stages[i]) {
            const auto [step, label] = StepOfCaption(stage.Caption);
            entriesUpTo(step);
            report.Lines.push_back(Labelled(label, Quoted(stage.Text)));
        }
        entriesUpTo(TStep::Equation);
    }
    report.Summary =
        std::to_string(equations) + " of " + std::to_string(phrases) + " phrases became equations";
    if (!notRead.empty()) {
        report.Summary += "; not read: " + notRead;
    }
    return report;
}

TExplainReport TForm1::ExplainProblem() {
    std::vector<TStageTexts> stages;
    bool parsed = false;
    const std::string fault = RunCommand([&] {
        // No trace, and the page and display as the user left them.
        const TKeep<bool> batch(BatchMode, true);
        const TKeep<TPage> page(PageControl1, PageControl1);
        const TKeep<std::vector<TStageTexts>*> keep(StageTexts, &stages);
        parsed = ParseProblem();
    });
    TExplainReport report = BuildExplainReport(Sentences, stages, fault);
    if (!parsed && fault.empty()) {
        report.Summary = "No parsing tables loaded";
    }
    return report;
}
