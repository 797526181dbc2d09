// What the Solve and Backtest commands found, as data: the command line,
// the tests and the window's Variables box read these records, never the
// display lines.
#pragma once

#include <string>
#include <vector>

#include "commands/UPhraseVerdict.h"
#include "search/USearch.h"

// The judgement of one problem, as its backtest result line states it.
enum class TVerdict {
    NotSolved,           // no solution, the search stopped, or no search at all
    Solved,              // solutions listed (the stated ones, if any are stated)
    WrongAnswer,         // the solutions differ from the answer the file states
    SolvedDespiteErrors, // solutions listed while an equation side was passed over
    SolvedDespiteUnread, // solutions listed while a phrase was not read
    SeveralSolutions,    // more than one number meets every clause, and none is stated
};

// A phrase's text as the file has it, and as the parse pass left it (the
// text the search reads).
struct TPhraseText {
    std::string Original;
    std::string Final;
};

struct TProblemResult {
    // The problem file's name without its directory; empty when no file has
    // been loaded.
    std::string Name;
    // The search listed at least one solution and ran to its end.
    bool Solved = false;
    // Each listed solution as the digits of the number, e.g. "10003".
    std::vector<std::string> Solutions;
    // The problem's names, in the order its solution lines list them.
    std::vector<std::string> Names;
    // The text of the fault that ended the command on this problem.
    std::string Fault;
    // The numbers the file states as its answer ("// Answer 426713.").
    std::vector<std::string> StatedAnswers;
    TVerdict Verdict = TVerdict::NotSolved;
    // Equation sides that could not be evaluated, in record order.
    std::vector<TSideError> SideErrors;
    // The search was stopped: Cancel at an evaluation error, or Stop.
    bool Stopped = false;
    // The parse pass ran and the search followed it.
    bool Searched = false;
    // The digit count the search took.
    int DigitCount = 0;
    // What the parse pass made of each phrase.
    std::vector<TPhraseVerdict> Phrases;
    // Numbers past the listed ones that meet every clause as well, found
    // without being listed.
    std::vector<std::string> Unlisted;
    // The search dealt with every candidate: the listed and unlisted
    // numbers are all there are.
    bool Complete = false;

    // Each phrase's texts, one per record of the parse pass.
    std::vector<TPhraseText> PhraseTexts;
    // The digit variables, first digit first ("AA", "BB", ...): a name
    // among them shows that digit of each number.
    std::vector<std::string> DigitNames;
    // How long the parse pass and the search took, in seconds.
    double Seconds = 0;

    // The listed numbers, then the unlisted ones.
    std::vector<std::string> AllFound() const;

    // The words after the name in the backtest result line: "Solved",
    // "Not Solved", "Wrong answer, expected 426713", ...
    std::string VerdictText() const;
};

// An equation side that could not be evaluated, as a message or the
// command line states it: the sentence, what failed, and the side quoted
// (cut to what a person reads, controls escaped).
std::string SideErrorMessage(const TSideError& error);

struct TCommandResult {
    // One record per problem the command took up, in the order it took them;
    // a fault ends the command at the last one.
    std::vector<TProblemResult> Problems;
    // The text of the fault that ended the command, shown in a message box.
    std::string Fault;
    // The user stopped the command before its end.
    bool Stopped = false;
};
