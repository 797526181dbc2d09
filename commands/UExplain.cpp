/*
 * Turns what a parse pass left behind into a readable account of each phrase, and runs the pass
 * that supplies it. ExplainProblem parses with StageTexts pointed at its own vector, gets the
 * verdicts and hands both with the records to BuildExplainReport, which matches the three lists by
 * index. ExplainPageLines then lays the finished report out for the page, finding the phrases to
 * mark by reading their numbers back out of the heading lines. The wording of those headings and
 * the rising order of LeftOut are therefore shared between the two.
 */
#include "commands/UExplain.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "commands/UForm1.h"
#include "commands/UKeep.h"
#include "parse/UTextOps.h"
#include "search/UEquationText.h"

namespace {

// Where an entry of a stage is listed: before the text of the step that
// applied it.
enum class TStep { Split, Clean, Numbers, Equation, Guard };

// The steps are compared with <= when entries are listed, so the order of the TStep enumerators is
// part of the logic. A new stage name needs a line here only if it acts before the equation text.
TStep StepOf(const std::string& stage) {
    if (stage == "clause" || stage == "join" || stage == "phrase end" || stage == "marker" ||
        stage == "question" || stage == "continued" || stage == "subject" || stage == "range") {
        return TStep::Split;
    }
    if (stage == "digit count" || stage == "pronoun" || stage == "unneeded" ||
        stage == "digit name" || stage == "place name" || stage == "letter name" ||
        stage == "symbols" || stage == "respelling" || stage == "choice" ||
        stage == "number letter") {
        return TStep::Clean;
    }
    if (stage == "number") {
        return TStep::Numbers;
    }
    if (stage == "guard") {
        return TStep::Guard; // what became of the equation, after it
    }
    return TStep::Equation; // "opwords", "token", and any stage added later
}

// The step of the pass's caption, and the label the report gives it.
std::pair<TStep, std::string> StepOfCaption(const std::string& caption) {
    // Matches the start of the caption the parse pass shows; a caption reworded there falls
    // through to "equation" here.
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
    // Pads to column 16 but keeps at least one space: "  phrase:" grows from 9 to 16 characters,
    // while "  number letter:" already has 16 and becomes 17.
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
                                  const std::vector<TPhraseVerdict>& verdicts,
                                  const std::string& fault) {
    TExplainReport report;
    report.Fault = fault;
    int phrases = 0;
    int equations = 0;
    std::string notRead;
    std::string passedOver;
    std::string saysNothing;
    const auto note = [](std::string& list, const std::string& number, const std::string& text) {
        list += (list.empty() ? "" : ", ") + number + " '" + text + "'";
    };
    // A pass that ended early leaves fewer stage texts than records; the shortest list bounds the
    // loop, so every index below is valid in all three.
    const std::size_t count = std::min({sentences.size(), stages.size(), verdicts.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const TSentenceRec& rec = sentences[i];
        const std::string number = std::string("#") + std::to_string(i + 1);
        const std::string finalText = Trim(rec.WorkText);
        const TPhraseVerdict& judged = verdicts[i];
        std::string verdict = judged.Heading();
        // With a fault, the last phrase counted is the one the pass stopped on, and its own
        // verdict gives way to "not read" in the heading, the lists and the totals.
        const bool endedHere = !fault.empty() && i + 1 == count;
        if (endedHere) {
            verdict = "not read: the parse ended here";
        }
        // Numbers go in rising order, which ExplainPageLines relies on.
        if (endedHere || judged.LeftOut()) {
            report.LeftOut.push_back(static_cast<int>(i + 1));
        }
        if (endedHere || judged.Kind == TPhraseKind::NotRead) {
            note(notRead, number, finalText);
        } else if (judged.Kind == TPhraseKind::PassedOver) {
            note(passedOver, number, finalText);
        } else if (judged.Kind == TPhraseKind::SaysNothing && !finalText.empty()) {
            note(saysNothing, number, finalText);
        }
        // A phrase that says nothing counts only if it still has text. One read phrase, one such
        // phrase with words left and one with none give "1 of 2 phrases became equations".
        if (endedHere || judged.Kind == TPhraseKind::Read || judged.LeftOut() ||
            (judged.Kind == TPhraseKind::SaysNothing && !finalText.empty())) {
            ++phrases;
        }
        if (!endedHere && judged.Kind == TPhraseKind::Read) {
            ++equations;
        }
        report.Lines.push_back("Sentence " + number + ": " + verdict);
        report.Lines.push_back(Labelled("phrase", Quoted(Trim(rec.RawText))));
        // Comments and questions get only their heading and raw text, though they are already in
        // the totals above.
        if (rec.IsComment || IsQuestion(rec)) {
            continue;
        }
        // The entries, each before the text of the step that applied it.
        std::size_t entry = 0;
        // Lists entries from where the last call stopped, up to the first one of a later step.
        // With entries "clause", "pronoun", "number", a call for Split lists the first, and one
        // for Clean then lists only the second. Entries keep their recorded order, so one of a
        // later step holds back those behind it.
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
        // Guard is the highest step, so this lists whatever remains, even when a phrase has no
        // stage texts.
        entriesUpTo(TStep::Guard);
    }
    report.Summary =
        std::to_string(equations) + " of " + std::to_string(phrases) + " phrases became equations";
    if (!notRead.empty()) {
        report.Summary += "; not read: " + notRead;
    }
    if (!passedOver.empty()) {
        report.Summary += "; passed over: " + passedOver;
    }
    if (!saysNothing.empty()) {
        report.Summary += "; says nothing: " + saysNothing;
    }
    return report;
}

std::vector<std::string> ExplainPageLines(const TExplainReport& report) {
    std::vector<std::string> lines{report.Summary};
    if (!report.Fault.empty()) {
        lines.push_back("The parse ended at a fault: " + report.Fault);
    }
    if (report.Lines.empty()) {
        return lines;
    }
    lines.emplace_back();
    std::size_t next = 0; // into report.LeftOut, which is in order
    for (const std::string& line : report.Lines) {
        if (line.starts_with("Sentence #")) {
            // "Sentence #" is 10 characters long, and atoi stops at the colon: "Sentence #12: ..."
            // gives 12. The detail lines start with two spaces and cannot pass for headings.
            const int number = std::atoi(line.c_str() + 10);
            // Both sequences rise, so one forward walk through LeftOut serves the whole report.
            while (next < report.LeftOut.size() && report.LeftOut[next] < number) {
                ++next;
            }
            if (next < report.LeftOut.size() && report.LeftOut[next] == number) {
                lines.push_back(LeftOutMark + line);
                continue;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

TExplainReport TForm1::ExplainProblem() {
    std::vector<TStageTexts> stages;
    bool parsed = false;
    // The vector of texts is declared outside the command because the report is built from it
    // after the command ends, also when a fault cut it short.
    const std::string fault = RunCommand([&] {
        // No trace, and the page and display as the user left them.
        const TKeep<bool> batch(BatchMode, true);
        const TKeep<TPage> page(PageControl1, PageControl1);
        const TKeep<std::vector<TStageTexts>*> keep(StageTexts, &stages);
        {
            // Holds for this first parse only; the block ends it before the parse at the chosen
            // count, which has to read the phrases in full.
            const TKeep<bool> inTurn(CountsInTurn, true);
            parsed = ParseProblem();
        }
        if (parsed && DigitCount == 0 && SolutionChoice != TSolutionChoice::All &&
            DigitNames.Count() != 0) {
            // A problem read at each count in turn is explained at the count
            // the search settles on, found first without a trace.
            {
                const TKeep<TMemoValue> display(SentenceDisplayMemo, SentenceDisplayMemo);
                // The trial parses must not add their texts to the report's.
                const TKeep<std::vector<TStageTexts>*> none(StageTexts, nullptr);
                TProblemResult tried;
                SolveByCounts(tried);
            }
            const TKeep<int> count(TriedCount, ChosenCount);
            // Drops the first pass's texts, so that stages[i] belongs to the record i of the pass
            // at ChosenCount.
            stages.clear();
            parsed = ParseProblem();
        }
    });
    // A pass ended by a fault judged nothing; the phrases it got through
    // are judged here, the last one as not read.
    const std::vector<TPhraseVerdict> verdicts =
        fault.empty() ? PhraseVerdicts : JudgePhrases(SearchRequest(Stopfirst), PhraseStages);
    TExplainReport report = BuildExplainReport(Sentences, stages, verdicts, fault);
    report.Verdicts = verdicts;
    // No fault and no parse means there was nothing to count, so the reason replaces the phrase
    // totals.
    if (!parsed && fault.empty()) {
        report.Summary = "No parsing tables loaded";
    }
    return report;
}
