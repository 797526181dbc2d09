// Reading a tables file into the word lists.
#include "parse/UIniFile.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// whole: as for MergeNameValues.
void ReadKeyList(const TIniFile& ini, const char* section, TStringList& list, bool sort,
                 bool whole = false) {
    const std::vector<std::string> keys =
        whole ? ini.ReadAllSectionKeys(section) : ini.ReadSectionKeys(section);
    if (keys.empty()) {
        return; // an absent or empty section leaves the list as it was
    }
    list.Clear();
    list.Reserve(static_cast<int>(keys.size()));
    for (const std::string& key : keys) {
        list.Add(key);
    }
    if (sort) {
        list.Sort();
    }
}

// Returns whether the section had any entries. The sections older tables
// files do not have are read whole, not through the key buffer: a section
// that lost its last entries without a word would mislead its writer.
bool MergeNameValues(const TIniFile& ini, const char* section, TStringList& list, bool sort,
                     bool whole = false) {
    const std::vector<std::pair<std::string, std::string>> pairs =
        ini.ReadSectionValues(section, whole);
    if (pairs.empty()) {
        return false;
    }
    list.MergeValues(pairs);
    if (sort) {
        list.Sort();
    }
    return true;
}
// The optional Matching section says how the OpWords entries take turns:
// "OpWords=longest first" or "OpWords=file order". A file without the
// entry leaves the order as it was; any other value is no order we know,
// and is passed over like an unknown section.
//
// "Symbols=apart" or "Symbols=in words" says whether arithmetic symbols
// stand apart from what they touch (see TParseState::SymbolsApart).
//
// "Sides=numbers apart not read" sets aside an equation with two numbers
// side by side (see TParseState::NumbersApartNotRead); "Sides=numbers
// joined" is the reading of a file without the entry.
//
// "Hyphens=ranges" reads a hyphen between two numbers in figures as "to"
// ("0-5" as "0 to 5"); "Hyphens=blanks" parts them as a blank does.
void ReadMatching(const TIniFile& ini, bool& opWordsLongestFirst, bool& symbolsApart,
                  bool& numbersApartNotRead, bool& hyphenRanges) {
    const std::string order = LowerCase(Trim(ini.ReadValue("Matching", "OpWords")));
    if (order == "longest first") {
        opWordsLongestFirst = true;
    } else if (order == "file order") {
        opWordsLongestFirst = false;
    }
    const std::string symbols = LowerCase(Trim(ini.ReadValue("Matching", "Symbols")));
    if (symbols == "apart") {
        symbolsApart = true;
    } else if (symbols == "in words") {
        symbolsApart = false;
    }
    const std::string sides = LowerCase(Trim(ini.ReadValue("Matching", "Sides")));
    if (sides == "numbers apart not read") {
        numbersApartNotRead = true;
    } else if (sides == "numbers joined") {
        numbersApartNotRead = false;
    }
    const std::string hyphens = LowerCase(Trim(ini.ReadValue("Matching", "Hyphens")));
    if (hyphens == "ranges") {
        hyphenRanges = true;
    } else if (hyphens == "blanks") {
        hyphenRanges = false;
    }
}

// "UnNeeded=whole words" strikes an UnNeeded entry only where it stands as
// whole words, and leaves one blank where it stood; "whole words, blanks
// kept" leaves the blanks around it as the first-letter matching does;
// "first letters" is the matching of a file without the entry.
void ReadUnNeededMatching(const TIniFile& ini, bool& wholeWords, bool& oneBlank) {
    const std::string how = LowerCase(Trim(ini.ReadValue("Matching", "UnNeeded")));
    if (how == "whole words") {
        wholeWords = true;
        oneBlank = true;
    } else if (how == "whole words, blanks kept") {
        wholeWords = true;
        oneBlank = false;
    } else if (how == "first letters") {
        wholeWords = false;
        oneBlank = false;
    }
}
} // namespace

TParseState::TParseState() = default;

void TParseState::LoadTablesContent(const std::string& content) {
    const TIniFile ini(content);
    ReadKeyList(ini, "FirstWords", FirstWords, true);
    ReadKeyList(ini, "UnNeeded", UnNeeded, false);
    ReadKeyList(ini, "Capitalize", Capitalize, true);
    MergeNameValues(ini, "Numbers", Numbers, true);
    if (MergeNameValues(ini, "DigitNames", DigitNames, true)) {
        static const char* const positions[] = {"first", "second",  "third",  "fourth", "fifth",
                                                "sixth", "seventh", "eighth", "ninth"};
        for (int i = 0; i < DigitNames.Count(); ++i) {
            const std::string name = DigitNames.Names(i);
            for (int p = 0; p < 9; ++p) {
                if (name == positions[p]) { // exact letter case
                    DigitVarNames[static_cast<std::size_t>(p + 1)] = DigitNames.ValueFromIndex(i);
                }
            }
        }
    }
    MergeNameValues(ini, "Denominators", Denominators, true);
    // Tables that declare how their OpWords take turns are newer than the
    // key buffer: their OpWords are read whole, so that no entry past it is
    // lost without a word.
    ReadMatching(ini, OpWordsLongestFirst, SymbolsApart, NumbersApartNotRead, HyphenRanges);
    MergeNameValues(ini, "OpWords", OpWords, false, OpWordsLongestFirst);
    ReadKeyList(ini, "ClauseBreaks", ClauseBreaks, false, true);
    ReadKeyList(ini, "ClauseVerbs", ClauseVerbs, false, true);
    ReadKeyList(ini, "ClausePairs", ClausePairs, false, true);
    ReadKeyList(ini, "OpeningBreaks", OpeningBreaks, false, true);
    // Sections that older tables files do not have; merged like Numbers.
    MergeNameValues(ini, "DigitCount", DigitCountWords, true, true);
    MergeNameValues(ini, "PlaceNames", PlaceNames, true, true);
    MergeNameValues(ini, "CountHints", CountHints, true, true);
    MergeNameValues(ini, "Respellings", Respellings, false, true);
    ReadKeyList(ini, "ClauseJoins", ClauseJoins, false, true);
    ReadUnNeededMatching(ini, UnNeededWholeWords, UnNeededOneBlank);
    ReadKeyList(ini, "PhraseEnds", PhraseEnds, false, true);
    ReadKeyList(ini, "ListMarkers", ListMarkers, false, true);
    ReadKeyList(ini, "Questions", Questions, false, true);
    ReadKeyList(ini, "LineStarts", LineStarts, false, true);
    ReadKeyList(ini, "SharedSubjects", SharedSubjects, false, true);
    ReadKeyList(ini, "SharedPredicates", SharedPredicates, false, true);
    MergeNameValues(ini, "DigitLetters", DigitLetters, false, true);
    ReadKeyList(ini, "ContinueWords", ContinueWords, false, true);
    if (const std::vector<std::string> keys = ini.ReadAllSectionKeys("ContinueWords");
        !keys.empty()) {
        ContinueToEnd.Clear();
        for (const std::string& key : keys) {
            if (CompareText(Trim(ini.ReadValue("ContinueWords", key)), "to the last digit") == 0) {
                ContinueToEnd.Add(key);
            }
        }
    }
    MergeNameValues(ini, "PuzzleClues", PuzzleClues, false, true);
    ReadKeyList(ini, "Conditions", Conditions, false, true);
    MergeNameValues(ini, "NumberLists", NumberLists, false, true);
    if (const std::vector<std::string> keys = ini.ReadAllSectionKeys("Pronouns"); !keys.empty()) {
        // Read by hand: a replacement may be empty, which strikes the words.
        Pronouns.Clear();
        for (const std::string& key : keys) {
            Pronouns.Add(key + "=" + ini.ReadValue("Pronouns", key));
        }
    }
    MergeNameValues(ini, "Requests", Requests, true, true);
    MergeNameValues(ini, "SolutionChoices", SolutionChoices, false, true);
    MergeNameValues(ini, "CodeClues", CodeClues, false, true);
    ReadKeyList(ini, "CodeWords", CodeWords, false, true);
}
