// The verdict on each phrase of a problem after the parse pass: what the
// search takes from it. The search's result, explain, the Explain page and
// the result record all read these, so they never disagree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "parse/USentences.h"
#include "search/USearch.h"

enum class TPhraseKind {
    Read,        // an equation or relation whose sides evaluate
    DigitCount,  // states the digit count and names nothing
    Comment,     // a comment or a question; Note: "asks for the number" for a request
    PassedOver,  // a side cannot be evaluated; Note: the error text
    NotRead,     // no equation came of it, or the guard set it aside; Note: "no names",
                 // "no equation" or why the guard did
    SaysNothing, // holds for every number, or nothing is left; Note says which
};

// How far the parse pass took a phrase.
enum class TPhraseStage {
    Skipped, // a comment or a question
    NoNames, // cleaned, and found to name no variable
    Request, // a wording of the Requests section: it only asks for the number
             // ("Find the number.") or introduces it ("I am a four-digit number.")
    Built,   // found to name variables, and so sent on to the equation builder
};

struct TPhraseVerdict {
    TPhraseKind Kind = TPhraseKind::NotRead;
    std::string Note;
    // No equation of the search comes of the phrase although it says
    // something: the numbers found ignore it.
    bool LeftOut() const { return Kind == TPhraseKind::PassedOver || Kind == TPhraseKind::NotRead; }
    // The verdict as explain heads the phrase: "became an equation",
    // "passed over: Variable each not defined", "not read: no names", ...
    std::string Heading() const;
};

// The verdicts of the first stages.size() records. The search request
// gives the names, digit variables and digit count the search will use;
// between is called between the long steps (see ReviewEquations).
std::vector<TPhraseVerdict> JudgePhrases(const TSearchRequest& request,
                                         const std::vector<TPhraseStage>& stages,
                                         const std::function<bool()>& between = {});

// The numbers (counted from 1) of the phrases left out, in order.
std::vector<int> LeftOutSentences(const std::vector<TPhraseVerdict>& verdicts);

// "sentence #2" or "sentences #2, #5".
std::string SentencesNamed(const std::vector<int>& numbers);
