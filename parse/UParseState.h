// TParseState: the problem, its sentence records, its names and the word
// tables, with the operations that read the tables and rewrite the phrases.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "parse/USentences.h"
#include "parse/UStringList.h"

class TParseState {
public:
    TParseState();

    // --- the problem and its phrases
    std::vector<TSentenceRec> Sentences;
    TStringList ProblemNames{true}; // sorted, duplicates ignored

    // --- the word tables
    TStringList FirstWords;
    TStringList UnNeeded;
    TStringList Capitalize;
    TStringList Numbers;
    TStringList DigitNames;
    TStringList Denominators;
    TStringList OpWords;
    // Variable names of the digit positions first to sixth, at 1 to 6.
    std::array<std::string, 7> DigitVarNames;

    // --- the optional tables of splitting: where a phrase holds two clauses
    // (see TClauseBreaker)
    TStringList ClauseBreaks;
    TStringList ClauseVerbs;

    std::string ProblemText;
    int DigitCount = 0;
    // Characters that table values have added to the phrases since the last
    // split (see MaxTableGrowth).
    std::size_t TableGrowth = 0;

    // Reads a tables file's content into the word lists (sections present
    // replace or merge, absent ones leave their lists alone).
    void LoadTablesContent(const std::string& content);

    // Rebuilds Sentences from the problem lines and empties ProblemNames.
    void SplitSentences(const std::vector<std::string>& lines);

    // The stages, each on the record at the given index of Sentences.
    void CleanSentence(int index);
    bool FindNames(int index);
    void ConvertNumbers(int index);
    void BuildEquation(int index);

    // A stage of the phrase at index is about to grow a text from one length
    // to another through the values of a table: counts the growth, and
    // raises TTableGrowthError when the problem's phrases would pass
    // MaxTableGrowth.
    void AddTableGrowth(int index, std::size_t from, std::size_t to, const char* table);
    // Every occurrence of name in text, letter case ignored, replaced by a
    // table value, with the growth counted first.
    std::string ReplaceTableValue(int index, const std::string& text, const std::string& name,
                                  const std::string& value, const char* table);
};
