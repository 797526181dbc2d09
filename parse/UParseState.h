// TParseState: the problem, its sentence records, its names and the word
// tables, with the operations that read the tables and rewrite the phrases.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "parse/UCachedBuild.h"
#include "parse/UClauses.h"
#include "parse/UCodeClues.h"
#include "parse/ULayout.h"
#include "parse/ULeadIndex.h"
#include "parse/UOpWordKeys.h"
#include "parse/USentences.h"
#include "parse/USolutionChoice.h"
#include "parse/UStringList.h"
#include "parse/USubjects.h"
#include "parse/UWordTable.h"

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
    // Optional sections: phrases that state the digit count (phrase=count),
    // and place-value words (word=position counted from the right).
    TStringList DigitCountWords;
    TStringList PlaceNames;
    // Optional: wordings that imply the count when no phrase states it
    // (wording=count, "at least" a count, or "range"); see ReadDigitCount.
    TStringList CountHints;
    // Optional: wordings whose last word is a slip for another word
    // (wording=word), set right before the unneeded words are struck.
    TStringList Respellings;
    // Variable names of the digit positions first to ninth, at 1 to 9.
    std::array<std::string, 10> DigitVarNames;
    // How the OpWords entries take turns, as the optional Matching section
    // says: false, in file order; true, the longest key that occurs first
    // (see TOpWordKeys), with every &SUMALL of a value expanded.
    bool OpWordsLongestFirst = false;
    // How UnNeeded entries match, as the Matching section says: on the
    // first letters of a word, or on whole words only; and whether a struck
    // word leaves one blank or the blanks around it.
    bool UnNeededWholeWords = false;
    bool UnNeededOneBlank = false;
    TOpWordKeys OpWordKeys;
    // Whether cleaning sets the arithmetic symbols apart from the numbers
    // and words they touch ("3+4=the tens digit"), as the Matching section
    // says (see SetSymbolsApart).
    bool SymbolsApart = false;
    // Whether a hyphen between two numbers in figures reads as the word
    // "to" ("the digits 0-5"), as the Matching section says; otherwise it
    // parts them as a blank does.
    bool HyphenRanges = false;
    // A hyphen between blanks, after a number or a lone letter and before
    // another, is "minus" ("B - 2"): Matching "Hyphens=ranges, minus apart".
    bool HyphenMinus = false;
    // The DigitLetters forms are read in small letters too ("abcd"):
    // Matching "DigitLetters=capitals and small letters".
    bool SmallLetterForms = false;
    // Optional: runs of capitals whose letters may name the digits (the
    // value: the words put before the digits of a word of several letters),
    // and one-letter words that are also English words (the value: the
    // words before which they name a digit).
    TStringList DigitLetters;
    // Optional: the wordings that name the number by one letter, the
    // letter's place written &LETTER ("number &LETTER", "let &LETTER be"),
    // each with the words the letter then reads as; see ReadNumberLetter.
    TStringList NumberLetters;

    // --- the optional tables of splitting: where a phrase holds two clauses
    // (see TClauseBreaker), and where a mark stands inside one (see
    // TClauseJoiner)
    TStringList ClauseBreaks;
    TStringList ClauseVerbs;
    TStringList ClausePairs;
    // ... and where the words before a phrase's first verb, describing the
    // number, are cut into parts (see TClauseBreaker)
    TStringList OpeningBreaks;
    // ... and, of those entries, the ones with a value: the subject that the
    // clause after a property part takes ("the number")
    TStringList OpeningSubjects;
    TStringList ClauseJoins;
    // ... and the layout that ends a phrase, the list markers, and the
    // openings of questions that hold clauses (see TLayout, TQuestionReader)
    TStringList PhraseEnds;
    TStringList ListMarkers;
    TStringList Questions;
    // Optional: phrases that say a run of phrases goes on ("and so on
    // until"), matched on the whole phrase (see ContinuePatterns).
    TStringList ContinueWords;
    // ... and those of them whose value is "to the last digit": where no
    // last phrase ends their run, it goes on to the last digit of the
    // number (see ContinueToLastDigit).
    TStringList ContinueToEnd;
    // ... and where one subject has two predicates (see TSubjectCarrier)
    TStringList SharedSubjects;
    TStringList SharedPredicates;
    // Optional: the words that make a problem one about a code, a lock or
    // a combination, whose "numbers" are its digits; a PlaceNames entry whose
    // value begins with "code" acts only in such a problem (IsCodeProblem).
    TStringList CodeWords;
    // Optional section of cleaning: first and second person and pronouns,
    // each item "words=replacement" (the replacement may be empty).
    TStringList Pronouns;
    // Optional: the wordings of a phrase that only asks for the number and
    // names no digit (wording=question, "find the number=question"); see
    // IsRequest.
    TStringList Requests;
    // Optional: the wordings that choose among the solutions ("the smallest
    // such number=smallest"), matched on whole words, the longest first;
    // see ReadSolutionChoice.
    TStringList SolutionChoices;
    // Optional: the words that begin a clue at a line start written in
    // small letters ("my": "my tens digit is 4"); with the &LINE phrase
    // end, a line that begins with one ends the phrase before it as a line
    // that begins with a capital letter does, unless the line before ends
    // with a word after which a clause goes on ("... than").
    TStringList LineStarts;
    // Optional: the words of lock-code clues ("Code 291: one digit is right
    // and in its place"), each "words=role" (see TCodeClueReader).
    TStringList CodeClues;
    // Optional: how a written puzzle words its opening and each kind of
    // clue, "kind.N=template" (see the puzzle writer).
    TStringList PuzzleClues;
    // Optional: the words that open a condition ("if", "unless"); a clause
    // they open is no fact (see GuardReadings).
    TStringList Conditions;
    // Optional: the words around a list of numbers that the phrase says of
    // each number in turn ("multiplied by 2, 3 or 4"), each "words with
    // &LIST=words with &N" (see TEquationBuilder::FoldNumberList).
    TStringList NumberLists;
    // Whether two numbers of an equation that stand with only blanks
    // between them are looked up in the phrase as written, as the Matching
    // section says ("Sides=numbers apart not read"): a decimal is mended to
    // its tenths, a thousands comma kept, anything else leaves the phrase
    // not read; without, the evaluator reads them as one number.
    bool NumbersApartNotRead = false;

    std::string ProblemText;
    int DigitCount = 0;
    // A count to read the problem with when none is stated or implied (0:
    // none), so that a problem asking for the smallest or the largest
    // number can be tried at each count in turn.
    int TriedCount = 0;
    // Which of the solutions the problem asks for, as ReadSolutionChoice
    // found.
    TSolutionChoice SolutionChoice = TSolutionChoice::All;
    int ChoiceSentence = -1; // the record whose wording chose, or -1
    // Characters that table values have added to the phrases since the last
    // split (see MaxTableGrowth).
    std::size_t TableGrowth = 0;

    // Reads a tables file's content into the word lists (sections present
    // replace or merge, absent ones leave their lists alone).
    void LoadTablesContent(const std::string& content);

    // A phrase of ContinueWords between two phrases that differ only in
    // their numbers and the last phrase of their run: replaced by the
    // phrases between, written out. Part of the split.
    void ContinuePatterns();
    // With "..." in ContinueWords: a list of numbers continued with dots
    // ("1, 2, 3, ..., 9") gets the numbers between.
    void FillListGaps();
    // Once the digit count is known: a phrase of ContinueToEnd that the split
    // left standing after two phrases that step their positions ("the first
    // digit is the number of zeros", "the second digit is the number of
    // ones", "and so on") is replaced by the phrases of the run up to the
    // last digit. Returns the notes for the trace.
    std::vector<std::string> ContinueToLastDigit();

    // Rebuilds Sentences from the problem lines and empties ProblemNames.
    void SplitSentences(const std::vector<std::string>& lines);

    // With a DigitCount section: the count the problem states, read over all
    // its phrases before the first is parsed, sets DigitCount (0 when none
    // states one) and brings in the digit names. Returns the notes for the
    // trace (a phrase stating another count than the first). Without the
    // section it does nothing, and cleaning finds the count as it always did.
    // With a CountHints section too, a problem that states no count takes
    // the one its hints imply, and the notes say so.
    std::vector<std::string> ReadDigitCount();
    // The entries of the tables that are left out at load, one line each
    // naming its section and entry: the patterns that spell out more
    // wordings than their word table takes.
    std::vector<std::string> TableWarnings() const;
    // With a DigitLetters section: the word of capitals that names the
    // digits of the problem (LetterForm), found over all its phrases after
    // the count; a form of three letters or more states the count when no
    // phrase does. Returns the notes for the trace.
    std::vector<std::string> ReadDigitLetters();
    // With a SolutionChoices section: whether a phrase (a question too)
    // asks for the smallest or the largest of the numbers that meet every
    // clause, which sets SolutionChoice; cleaning strikes the wording from
    // its phrase. Two phrases that choose differently leave the later not
    // read. Returns the notes for the trace.
    std::vector<std::string> ReadSolutionChoice();
    std::string LetterForm;
    bool LetterFormSmall = false; // the form is written in small letters
    std::string LetterNumberWords;
    // With a NumberLetters section: the one letter that names the number
    // ("a number N", "let n be ..."), found over all its phrases like the
    // form; in cleaning, before the unneeded words, it becomes the words of
    // its entry, and a numeral written against it ("4N") that many times
    // them. Returns the notes for the trace.
    std::vector<std::string> ReadNumberLetter();
    std::string NumberLetter;
    std::string NumberLetterBefore; // the word of the wording before the letter
    std::string NumberLetterWords;  // what the letter reads as: the entry's value, or "number"
    // The text with the number's letter read as the number;
    // each replacement noted in rec's explain entries when rec is given.
    // namedBefore: a letter that begins the text follows the wording's word
    // before it, which has left the text.
    // as: other words to read it as.
    std::string NumberLetterAsNumber(std::string text, TSentenceRec* rec, bool namedBefore = false,
                                     const char* as = nullptr) const;
    // With a CodeClues section: a problem that states no count takes the
    // length of its codes, when they all have one. Returns the notes for the
    // trace.
    std::vector<std::string> ReadCodeClues();
    // The equation of a phrase the split gathered as a lock-code clue (see
    // IsCodeClue), in place of the other stages: false, with the phrase left
    // as it is, when its code is not as long as the number.
    bool BuildCodeClue(int index);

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

    // After the stages of every phrase: the readings that cannot be trusted
    // are set aside, each record's NotRead saying why, so that the search
    // takes no clause for something it does not say. A clause opened by a
    // word of Conditions and read as a relation, with the relation it
    // governs in the same sentence ("If the first digit is odd, the last is
    // 0"); with NumbersApartNotRead, an equation with two numbers side by
    // side that no point or comma of the phrase explains (a point mends it:
    // "1 5" of "1.5" becomes "( 15 / 10 )"). Returns the notes for the
    // trace.
    std::vector<std::string> GuardReadings();

    // Whether the record's phrase, its end marks aside, is one wording of the
    // Requests section as a whole (whole words, letter case ignored); the
    // wording is noted as the record's "request" entry.
    bool IsRequest(int index);

    // The table entry acting on the phrase now ("OpWords entry \"&V is\""),
    // so that a fault can name it; empty between entries.
    std::string ActingEntry;

    // --- long work inside a stage
    // Run now and then while a stage works through a long phrase, so that
    // whoever runs the pass can keep a window answering; nothing when empty.
    std::function<void()> WorkProgress;
    // A stage has read so many more characters of its phrase: each few
    // hundred thousand characters read, WorkProgress runs.
    void NoteWork(std::size_t characters) {
        WorkSinceReport += characters;
        if (WorkSinceReport >= WorkPerReport) [[unlikely]] {
            WorkSinceReport = 0;
            if (WorkProgress) {
                WorkProgress();
            }
        }
    }

    // --- cleaning's view of the tables
    // Cleaning works only on the UnNeeded and DigitNames keys found in a
    // phrase; PlainCleaning runs every key over every phrase instead, the
    // reference that tests and benchmarks compare with.
    bool PlainCleaning = false;

private:
    static constexpr std::size_t WorkPerReport = std::size_t{1} << 18;
    std::size_t WorkSinceReport = 0;
    // Keys folded once into one buffer, with an index over them; rebuilt
    // when the list changes. The values view the list's texts, so a copy
    // builds its own on first use.
    struct TFoldedKeys {
        TFoldedKeys() = default;
        TFoldedKeys(const TFoldedKeys&) {}
        TFoldedKeys& operator=(const TFoldedKeys&) {
            Built = ~std::uint64_t{0};
            return *this;
        }
        std::uint64_t Built = ~std::uint64_t{0};
        std::string Folds;
        std::vector<std::string_view> Keys;
        std::vector<std::string_view> Values; // DigitNames: the value and its fold
        std::vector<std::string_view> FoldedValues;
        std::vector<int> EmptyKeys; // act without occurring
        TLeadIndex Matcher;
        std::vector<char> Waiting; // scratch: the keys queued for a phrase
    };
    const TFoldedKeys& FoldedKeys(TFoldedKeys& keys, const TStringList& list, bool nameValue);
    std::string StrikeUnNeeded(int index, std::string text);
    std::string Respell(int index, std::string text);
    std::string ReplaceDigitNames(int index, std::string text);
    std::string ReplacePlaceNames(int index, std::string text);
    // Whether a word of CodeWords stands in the problem text (whole words,
    // letter case ignored); found once a split.
    bool IsCodeProblem();
    int CodeProblem = -1; // -1: not looked for since the split
    std::string ReplaceLetterNames(int index, std::string text);
    std::string ReplaceNumberLetter(int index, std::string text);
    std::string ReplacePronouns(int index, std::string text);
    void NoteNamedDigits(int index);
    std::string SetSymbolsApart(int index, std::string text);
    void StrikeDigitCount(int index, std::string& text);
    void StrikeSolutionChoice(int index, std::string& text);
    void BringInDigitNames(int count);
    int InferDigitCount(std::vector<std::string>& notes);

    TFoldedKeys UnNeededKeys;
    TFoldedKeys DigitNameKeys;
    std::uint64_t NumbersBuilt = ~std::uint64_t{0};
    std::unordered_map<std::string, int> NumberIndex; // folded name -> first entry
    TWordTable CountTable;
    // The phrases ReadDigitCount found no DigitCount wording in, by a hash
    // of their WorkText, so that cleaning need not look again.
    std::vector<std::size_t> CountlessPhrases;
    TWordTable PlaceTable;
    TWordTable HintTable;
    TWordTable RespellTable;
    std::uint64_t PronounsBuilt = ~std::uint64_t{0};
    TWordRuns PronounRuns;
    std::vector<bool> PronounAtStart; // by entry: "^", first word only
    std::vector<int> PronounOf;       // by wording of PronounRuns: its entry
    // The digit names of the last cleaned phrase, in order, and its index,
    // for the pronouns of the phrase after it.
    std::vector<std::string> NamedBefore;
    int NamedIn = -2;
    // The first digit each clause of that phrase's sentence named, once
    // each, up to that phrase: "it" is a digit only where there is one.
    std::vector<std::string> SentenceSubjects;
    TWordTable RequestTable;
    TWordTable ChoiceTable;
    // The phrases ReadSolutionChoice found no wording in, by a hash of their
    // WorkText, as for the count.
    std::vector<std::size_t> ChoicelessPhrases;
    // What the split reads phrases with, built once for the tables.
    TCachedBuild<TLayout> SplitLayout;
    TCachedBuild<TCodeClueReader> SplitCodes;
    TCachedBuild<TClauseJoiner> SplitJoiner;
    TCachedBuild<TClauseBreaker> SplitBreaker;
    TCachedBuild<TQuestionReader> SplitQuestions;
    TCachedBuild<TSubjectCarrier> SplitCarrier;
};
