// The explain report: for each phrase of a problem, the table entries that
// acted on it, its text after each stage and whether it became an
// equation, with a summary. `tarnwick-cli explain` prints it and the
// window's Explain page shows it; it is the tool for writing tables.
#pragma once

#include <string>
#include <vector>

#include "commands/UPhraseVerdict.h"
#include "parse/USentences.h"

// One text the parse pass showed for a phrase: the trace caption and the
// quoted words under it.
struct TStageText {
    std::string Caption;
    std::string Text;
};
using TStageTexts = std::vector<TStageText>;

struct TExplainReport {
    // The phrases in order, each a heading line ("Sentence #2: became an
    // equation") followed by indented lines.
    std::vector<std::string> Lines;
    // "N of M phrases became equations; not read: #1 'text', ...; passed
    // over: ...; says nothing: ..."
    std::string Summary;
    // The phrases (counted from 1) passed over or not read: the numbers a
    // search finds ignore them.
    std::vector<int> LeftOut;
    // The verdict on each phrase the pass got through.
    std::vector<TPhraseVerdict> Verdicts;
    // The text of a fault that ended the parse; the report then stops at
    // the phrase it ended on.
    std::string Fault;
};

// Whether the search takes the record's text as an equation: it relates two
// sides by "=" or by one of the relations built from "<" and ">" (the
// search's own reading of the text decides).
bool IsEquationText(const std::string& workText);

// The report over the first stages.size() records, from what the pass left
// in them, the texts it showed for each and the verdict on each; a fault,
// when given, ended the pass at the last of them.
TExplainReport BuildExplainReport(const std::vector<TSentenceRec>& sentences,
                                  const std::vector<TStageTexts>& stages,
                                  const std::vector<TPhraseVerdict>& verdicts,
                                  const std::string& fault);

// The lines of the window's Explain page: the summary, the fault if any,
// then the report, with the heading of each phrase left out marked.
std::vector<std::string> ExplainPageLines(const TExplainReport& report);
// The mark before the heading of a phrase passed over or not read.
inline constexpr const char* LeftOutMark = ">> ";
