// Reading a tables file into the word lists.
#include "parse/UIniFile.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// whole: as for MergeNameValues.
void ReadKeyList(const TIniFile& ini, const char* section, TStringList& list, bool sort,
                 bool whole = false) {
    const std::vector<std::string_view> keys = ini.ReadKeyViews(section, whole);
    if (keys.empty()) {
        return; // an absent or empty section leaves the list as it was
    }
    std::vector<TStringList::TItem> items;
    items.reserve(keys.size());
    for (const std::string_view key : keys) {
        items.push_back({std::string(key), 0});
    }
    list.Assign(std::move(items));
    if (sort) {
        list.Sort();
    }
}

// The entries merged into a list that holds none yet, as SetValue would
// merge them one by one: the first entry of a key (in any letter case)
// places its item, a later one respells its name, an empty value deletes
// it. Each text is built once, from views into the file.
void MergeIntoEmpty(const std::vector<TIniFile::TListedEntry>& entries, TStringList& list) {
    constexpr std::uint32_t none = ~std::uint32_t{0};
    struct TPlaced {
        std::uint32_t Name;  // the entry whose key spells the name
        std::uint32_t Value; // the entry whose value it holds
        bool Live;
    };
    std::vector<TPlaced> placed;
    placed.reserve(entries.size());
    std::vector<std::uint32_t> itemOf(entries.size(), none); // by first entry of a key
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const TIniFile::TListedEntry& e = entries[i];
        std::uint32_t& item = itemOf[e.First];
        if (e.Value.empty()) {
            if (item != none) {
                placed[item].Live = false;
                item = none;
            }
        } else if (item != none) {
            placed[item].Name = i;
            placed[item].Value = i;
        } else {
            item = static_cast<std::uint32_t>(placed.size());
            placed.push_back({i, i, true});
        }
    }
    std::vector<TStringList::TItem> items;
    items.reserve(placed.size());
    for (const TPlaced& p : placed) {
        if (!p.Live) {
            continue;
        }
        const std::string_view name = entries[p.Name].Key;
        const std::string_view value = entries[p.Value].Value;
        std::string text;
        text.reserve(name.size() + 1 + value.size());
        text.append(name).append(1, '=').append(value);
        items.push_back({std::move(text), 0});
    }
    list.Assign(std::move(items));
}

// Returns whether the section had any entries. The sections older tables
// files do not have are read whole, not through the key buffer: a section
// that lost its last entries without a word would mislead its writer.
bool MergeNameValues(const TIniFile& ini, const char* section, TStringList& list, bool sort,
                     bool whole = false) {
    const std::vector<TIniFile::TListedEntry> entries = ini.ReadListedEntries(section, whole);
    if (entries.empty()) {
        return false;
    }
    if (list.Empty()) {
        MergeIntoEmpty(entries, list);
    } else {
        std::vector<std::pair<std::string_view, std::string_view>> pairs;
        pairs.reserve(entries.size());
        for (const TIniFile::TListedEntry& e : entries) {
            pairs.emplace_back(e.Key, e.Value);
        }
        list.MergeValues(pairs);
    }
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
// ("0-5" as "0 to 5"); "Hyphens=ranges, minus apart" also reads a hyphen
// between blanks after a number or a lone letter and before another as
// "minus" ("B - 2"); "Hyphens=blanks" parts them as a blank does.
//
// "DigitLetters=capitals and small letters" reads the forms of DigitLetters
// in small letters too ("the number abcd"); "DigitLetters=capitals" is the
// reading of a file without the entry.
void ReadMatching(const TIniFile& ini, bool& opWordsLongestFirst, bool& symbolsApart,
                  bool& numbersApartNotRead, bool& hyphenRanges, bool& hyphenMinus,
                  bool& smallLetterForms) {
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
        hyphenMinus = false;
    } else if (hyphens == "ranges, minus apart") {
        hyphenRanges = true;
        hyphenMinus = true;
    } else if (hyphens == "blanks") {
        hyphenRanges = false;
        hyphenMinus = false;
    }
    const std::string letters = LowerCase(Trim(ini.ReadValue("Matching", "DigitLetters")));
    if (letters == "capitals and small letters") {
        smallLetterForms = true;
    } else if (letters == "capitals") {
        smallLetterForms = false;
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
        for (const TStringList::TItem& item : DigitNames.All()) {
            const std::string_view text = item.Text;
            const std::size_t eq = text.find('=');
            if (eq == std::string_view::npos) {
                continue;
            }
            const std::string_view name = text.substr(0, eq);
            for (int p = 0; p < 9; ++p) {
                if (name == positions[p]) { // exact letter case
                    DigitVarNames[static_cast<std::size_t>(p + 1)] = text.substr(eq + 1);
                }
            }
        }
    }
    MergeNameValues(ini, "Denominators", Denominators, true);
    // Tables that declare how their OpWords take turns are newer than the
    // key buffer: their OpWords are read whole, so that no entry past it is
    // lost without a word.
    ReadMatching(ini, OpWordsLongestFirst, SymbolsApart, NumbersApartNotRead, HyphenRanges,
                 HyphenMinus, SmallLetterForms);
    MergeNameValues(ini, "OpWords", OpWords, false, OpWordsLongestFirst);
    ReadKeyList(ini, "ClauseBreaks", ClauseBreaks, false, true);
    ReadKeyList(ini, "ClauseVerbs", ClauseVerbs, false, true);
    ReadKeyList(ini, "ClausePairs", ClausePairs, false, true);
    ReadKeyList(ini, "OpeningBreaks", OpeningBreaks, false, true);
    MergeNameValues(ini, "OpeningBreaks", OpeningSubjects, false, true);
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
    MergeNameValues(ini, "NumberLetters", NumberLetters, false, true);
    ReadKeyList(ini, "ContinueWords", ContinueWords, false, true);
    if (const std::vector<TIniFile::TListedEntry> entries =
            ini.ReadListedEntries("ContinueWords", true);
        !entries.empty()) {
        ContinueToEnd.Clear();
        for (const TIniFile::TListedEntry& e : entries) {
            if (CompareText(Trim(e.Value), "to the last digit") == 0) {
                ContinueToEnd.Add(std::string(e.Key));
            }
        }
    }
    MergeNameValues(ini, "PuzzleClues", PuzzleClues, false, true);
    ReadKeyList(ini, "Conditions", Conditions, false, true);
    MergeNameValues(ini, "NumberLists", NumberLists, false, true);
    if (const std::vector<TIniFile::TListedEntry> entries = ini.ReadListedEntries("Pronouns", true);
        !entries.empty()) {
        // Read by hand: a replacement may be empty, which strikes the words.
        std::vector<TStringList::TItem> items;
        items.reserve(entries.size());
        for (const TIniFile::TListedEntry& e : entries) {
            std::string text;
            text.reserve(e.Key.size() + 1 + e.Value.size());
            text.append(e.Key).append(1, '=').append(e.Value);
            items.push_back({std::move(text), 0});
        }
        Pronouns.Assign(std::move(items));
    }
    MergeNameValues(ini, "Requests", Requests, true, true);
    MergeNameValues(ini, "SolutionChoices", SolutionChoices, false, true);
    MergeNameValues(ini, "CodeClues", CodeClues, false, true);
    ReadKeyList(ini, "CodeWords", CodeWords, false, true);
}
