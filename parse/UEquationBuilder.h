// The working state of one BuildEquation call and its steps: the phrase's
// words to a canonical text of placeholders, the OpWords patterns over it,
// the sum tokens expanded, and the values put back.
#pragma once

#include <string>
#include <vector>

#include "parse/UParseState.h"
#include "parse/UStringList.h"
#include "parse/UValueSlots.h"

class TEquationBuilder {
public:
    // Works on the record at index of state.Sentences, which it only reads:
    // the caller writes the result back, so that a fault leaves the record
    // as the stages before left it.
    TEquationBuilder(TParseState& state, int index);

    // The equation text of the phrase, before the record is rebuilt from it.
    std::string Build();

private:
    // Step 1: each name "&V", each whole number "&N", each denominator word
    // "&D", with the fixed rules for last, sum, product and same.
    void WriteCanonicalText();
    // "sum last N" at word j: the last N digit variables, written out.
    void WriteSumOfLastDigits(int j, const std::string& sumWord);
    // "same" at word j after "2": the first two digits are equal.
    void WriteSameRule(int j, const std::string& sameWord);

    // Steps 2 and 3: the OpWords over the canonical text, the values back.
    std::string ApplyEntries();
    // Step 2 with OpWords matched longest first.
    void ApplyLongestFirst();
    // One entry whose name occurs in the text: applied, then the tokens it
    // brought in expanded.
    void ActOn(const std::string& name, const std::string& value);
    // Step 2, for one OpWords entry whose name occurs in the text.
    void ApplyOpWord(const std::string& name, const std::string& value);
    // An opening pattern ("in 5 years ...", "3 years ago ...") may leave an
    // operator pending for the next plain entry.
    void StartTimeShift(const std::string& name);
    // The pending operator wraps the last placeholder of the text.
    void WrapLastPlaceholder();
    std::string ReplaceAll(const std::string& name, const std::string& value);
    // "&PRODUCTALL", "&SUMALL" and "&SUM", as an entry brought them in.
    void ExpandSums();
    // "&PRODUCTALL", the product of all the names, in brackets.
    void ExpandProduct();
    std::string AllNamesJoined(const char* joint) const;

    // The tokens over the digits ("&DIGITS", "&NUMBER", "&REVERSED",
    // "&EACH{...}", "&FIRSTDIGITS(k)", "&LASTDIGITS(k)", "&SWAP(a, b)",
    // "&FIRSTTOEND", "&LASTTOFRONT", "&TERM{...}", "&KEEP{...}", "&KEPT"),
    // which only an OpWords value brings in, and numbered placeholders ("&V1"
    // ... "&V9", likewise "&N" and "&D"), which only a value holds.
    static bool BringsTokens(const std::string& value);
    // Whether the value brings a term or a kept number ("&TERM{", "&KEEP{",
    // "&KEPT"), which stands for words only once the digits are known.
    static bool NeedsDigits(const std::string& value);
    static bool HasNumberedPlaceholders(const std::string& value);
    std::string ReplaceNumbered(const std::string& name, const std::string& value);
    void ExpandDigitTokens();
    TValueSlots& SlotsOf(char kind);

    // A list of numbers that a NumberLists entry says of each number in turn
    // ("multiplied by 2, 3, 4, 5 or 6", "by any of 1 to 6"): the entry's
    // words become its value, the list one "&N" (ListSlot), its numbers kept
    // in ListNumbers. Returns whether a list was found.
    bool FoldNumberList();
    // Whether two numbers of a list side by side were one number with a
    // decimal point in the phrase as written ("1.5 times" reads "1 5 *").
    bool WrittenAsDecimal(const std::vector<std::string>& numbers, std::size_t taken) const;
    // The equation written once for each number of the list, the clauses
    // joined into one ("#all(#eq(L1, R1), ...) = 1"); without a clause for
    // each, the phrase as it reads without the fold.
    std::string BuildOncePerNumber();

    // Step 3: each kind of placeholder gets its values back, from slot 1.
    std::string ValuesPutBack() const;

    // Whether the digit count is set, so that the digit variables are named.
    bool DigitsKnown() const {
        return State.DigitCount >= 1 &&
               State.DigitCount < static_cast<int>(State.DigitVarNames.size());
    }
    const std::string& VarName(int k) const {
        return State.DigitVarNames[static_cast<std::size_t>(k)];
    }

    TParseState& State;
    const int Index;
    TStringList Words;
    std::string Text;
    TValueSlots NumberValues;
    TValueSlots NameValues;
    TValueSlots DenominatorValues;
    char PendingOp = ' ';
    // The term an "&KEEP{...}" kept for the "&KEPT" after it ("if the digits
    // are reversed, the sum of the new number and the number is ...").
    std::string KeptTerm;
    // The slot (from 1) of the list FoldNumberList found, and its numbers.
    std::size_t ListSlot = 0;
    std::vector<std::string> ListNumbers;

public:
    // The OpWords entries and tokens that acted on the phrase, in order.
    std::vector<TExplainEntry> Explained;
};
