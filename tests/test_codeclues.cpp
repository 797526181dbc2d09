// Lock-code clues: the statements of a clue read as counts (and those that
// cannot be read soundly left alone), the layouts people write them in
// gathered into one clue each, and the problems solved with their code.
#include <gtest/gtest.h>

#include "UShippedForm.h"
#include "parse/UCodeClues.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {

// Splits a phrase into the lower-case words the reader is given. Colons, equals signs and
// arrowheads are not separators, so "Code 291: one" becomes "code", "291:", "one", and "->" leaves
// ">" as a word of its own.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word; without it a phrase that does not end in a separator
    // would lose that word.
    for (const char c : text + " ") {
        if (c == ' ' || c == '-' || c == '.' || c == ',') {
            // Separators in a row, as in "correct, one", make no empty word, which would upset the
            // word counts checked below.
            if (!word.empty()) {
                words.push_back(LowerCase(word));
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The shipped section and numbers, as the split reads them.
struct TShippedReader {
    TParseState state;
    // The tables must be loaded before Reader() is called, since the reader is built from the
    // state's CodeClues and Numbers. Loading here makes that order certain.
    TShippedReader() { state.LoadTablesContent(ReadFile(ShippedTablesPath)); }
    TCodeClueReader Reader() const { return TCodeClueReader(state.CodeClues, state.Numbers); }
};
} // namespace

TEST(CodeClues, StatementsReadAsCounts) {
    const TShippedReader shipped;
    const TCodeClueReader reader = shipped.Reader();
    struct TCase {
        const char* Statement;
        bool Read;
        // A statement that is refused is listed with 0 and 0, and these are checked too: a refusal
        // must not leave half a count behind.
        int Placed;
        int Misplaced;
    };
    // The refused statements fail on their arithmetic as well as their wording. "Two digits are
    // correct, one in the right place" announces two and places one; "Three digits are right and
    // in place. Another digit is right but misplaced" comes to four digits in a code of three.
    const TCase cases[] = {
        {"One digit is right and in its place", true, 1, 0},
        {"one number is correct and well placed", true, 1, 0},
        {"One digit is correct but in the wrong position", true, 0, 1},
        {"Two digits are right but both are in the wrong place", true, 0, 2},
        {"Three digits are right but all are at wrong place", true, 0, 3},
        {"One digit right and in the right place. Another digit right but in wrong place", true, 1,
         1},
        {"one is right and in its place, the other is right but not in its place", true, 1, 1},
        {"Two numbers are correct: one is well placed and one is wrongly placed", true, 1, 1},
        {"Two digits are correct, one in the right place and one in the wrong place", true, 1, 1},
        {"Nothing is correct", true, 0, 0},
        {"No digit is correct", true, 0, 0},
        {"None of the digits are right", true, 0, 0},
        {"All digits are wrong", true, 0, 0},
        {"All digits are correct but in the wrong place", true, 0, 3},
        {"One number is correct and in the right place, another one is correct but out of place",
         true, 1, 1},
        {"Two digits are correct but not in the right places", true, 0, 2},
        // What does not say where the right digits stand, or says what is
        // not counted, is not read.
        {"Two digits are right", false, 0, 0},
        {"One digit is wrong", false, 0, 0},
        {"All digits are correct", false, 0, 0},
        {"Two digits are correct, one in the right place", false, 0, 0},
        {"one two digits are right and in place", false, 0, 0},
        {"One digit is right and in its place but it is odd", false, 0, 0},
        {"Three digits are right and in place. Another digit is right but misplaced", false, 0, 0},
        {"is in the right place", false, 0, 0},
        {"right, all are in the wrong place", false, 0, 0}, // how many, then what they are
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Statement);
        // Made anew for each case, so that no count is carried over from the statement before.
        TCodeClueReader::TCounts counts;
        ASSERT_EQ(reader.ReadStatements(Words(c.Statement), 0, 3, counts), c.Read);
        EXPECT_EQ(counts.PlacedOf(3), c.Placed);
        // "All digits are correct but in the wrong place" names no number: its 3 can only come
        // from the code length of 3 passed in these calls.
        EXPECT_EQ(counts.MisplacedOf(3), c.Misplaced);
    }
}

TEST(CodeClues, CodesAtTheStartOfAPhrase) {
    const TShippedReader shipped;
    const TCodeClueReader reader = shipped.Reader();
    struct TCase {
        const char* Phrase;
        // Counts words, not digits, and includes the label and a separator standing alone: "8 9 5
        // 1 :" takes 5 words for 4 digits, "Code: 614 =" takes 3 words for one code. The statement
        // begins at the word after them.
        std::size_t Taken;
        const char* Digits;
    };
    const TCase cases[] = {
        {"Code 291: one digit is right", 2, "291"},
        {"682 one number is correct", 1, "682"},
        {"8 9 5 1 : two digits right", 5, "8951"},
        {"Guess 0 4 2: nothing is correct", 4, "042"},
        {"2-9-1 nothing is correct", 3, "291"},
        {"Code: 614 = one number is correct", 3, "614"}, // what only stands between passed over
        {"682 -> one number is correct", 2, "682"},
        {"5 is the first digit", 0, ""},        // one digit is no code
        {"The sum of the digits is 12", 0, ""}, // no code at the start
        {"1234567890 is too long", 0, ""},      // longer than any number
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Phrase);
        std::string digits;
        // When no code is found, the count is 0 and digits must still be empty, so a caller can
        // tell a refusal by either.
        EXPECT_EQ(reader.CodeAt(Words(c.Phrase), digits), c.Taken);
        EXPECT_EQ(digits, c.Digits);
    }
}

TEST(CodeClues, LayoutsReadWholeAndSolved) {
    TShippedForm shipped;
    TForm1& form = shipped.Form;
    ASSERT_TRUE(form.TablesLoaded);
    // All solutions have to be listed for the answer to be proved the only one. With Stopfirst
    // set, a second number would go to Unlisted and the comparison of Solutions would still pass.
    form.Stopfirst = false;
    struct TCase {
        const char* Kind;
        std::vector<std::string> Lines;
        // Each answer meets every clue of its problem. For 713, the 1 of 214 and of 915 stands in
        // the middle, 178 and 170 give 1 and 7 out of place, 360 gives 3 out of place, and no
        // digit of 690, 098 or 806 occurs.
        const char* Answer;
    };
    const TCase cases[] = {
        {"a code and a dash, lines without marks, the count from the codes",
         {"Crack the code from these clues:", "214 - one number is correct and well placed",
          "178 - two numbers are correct but wrongly placed",
          "170 - two numbers are correct but wrongly placed", "690 - nothing is correct",
          "915 - one number is correct and well placed", "098 - nothing is correct",
          "806 - nothing is correct", "360 - one number is correct but wrongly placed"},
         "713"},
        {"numbered clues, the code apart from its statement by a full stop or a colon",
         {"Find the 3 digit code.", "Clue 1: Guess 0 1 8.",
          "One digit is correct but in the wrong position.",
          "Clue 2: Guess 5 2 4: Nothing is correct.", "Clue 3: Guess 4 3 0: No digit is correct.",
          "Clue 4: Guess 6 8 5: One digit is right but in the wrong place.",
          "Clue 5: Guess 8 7 4: None of the digits are right.",
          "Clue 6: Guess 0 9 5: One digit is right and in its place."},
         "196"},
        {"two statements of one code, digits apart",
         {"Find the 4 digit code.",
          "1) 3 9 7 4: Two digits are correct but in the wrong positions.",
          "2) 8 7 6 5: One digit right and in the right place. Another digit right but in wrong "
          "place.",
          "3) 2 3 9 6: Two digits are right but both are in the wrong place.",
          "4) 1 2 0 8: One digit is right and in its place. Another digit is right but in the "
          "wrong place.",
          "5) 0 4 7 8: One number is correct and well placed, another is correct but wrongly "
          "placed.",
          "6) 5 4 6 3: All digits are wrong."},
         "9728"},
        {"statements run on across commas, a count written as a numeral after a code apart",
         {"Find the 4 digit code.", "5 2 6 9 - 1 digit is correct, and it is in the right place",
          "0 1 8 2 - 2 digits are right, but both are in the wrong place",
          "1680 - One number is correct and well placed, another one is correct but wrongly "
          "placed",
          "3 1 6 0 - 1 number is right, in its place; 1 more is right, out of place",
          "9 1 3 5 - One is right and in the right position, the other one is right but in a "
          "different position"},
         "5830"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The lines are put straight into the form, so one form serves all cases, and each case
        // replaces the problem of the one before.
        form.problem.Lines = c.Lines;
        const TExplainReport report = form.ExplainProblem();
        // The right answer alone does not show that every clue was read, because some are
        // redundant: in the first problem 690 and 806 already rule out all the digits of 098.
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        const TCommandResult solved = form.SolvebtnClick();
        // Stops the test before Problems[0] is used on an empty result.
        ASSERT_EQ(solved.Problems.size(), 1u);
        EXPECT_EQ(solved.Problems[0].Solutions, std::vector<std::string>{c.Answer});
    }
    // Checked once after the loop: no case may have shown a message.
    EXPECT_TRUE(shipped.Host.Messages.empty());
}

TEST(CodeClues, ExplainShowsTheClueAndWhatIsNotReadStaysSo) {
    TShippedForm shipped;
    TForm1& form = shipped.Form;
    form.problem.Lines = {"Find the 3 digit code.",
                          "Code 291: One digit is right and in its place.",
                          "Code 4 6 3: Two digits are right.", "Code 5789: Nothing is correct.",
                          "Code 918: One digit is right and in its place. Two are odd."};
    const TExplainReport report = form.ExplainProblem();
    // The report is joined into one text so that a piece can be looked for anywhere in it, and so
    // that a failure prints the whole of it.
    std::string lines;
    for (const std::string& line : report.Lines) {
        lines += line + "\n";
    }
    EXPECT_NE(lines.find("  code clue:    291 -> 1 in place, 0 elsewhere"), std::string::npos)
        << lines;
    // Both counts become conditions, the 0 as much as the 1. The number's digits come first, then
    // the code's, then the count wanted. 250 passes, with only its 2 in place; 219 fails, since
    // its 1 and 9 are digits of the code standing elsewhere.
    EXPECT_NE(lines.find("#all(#eq(#placed(AA, BB, CC, 2, 9, 1), 1), "
                         "#eq(#misplaced(AA, BB, CC, 2, 9, 1), 0)) = 1"),
              std::string::npos)
        << lines;
    // A clue that does not say where its digits stand, a code longer than the
    // number, and a clue its own line says more of than can be read are not
    // read: the numbers found ignore them.
    EXPECT_NE(lines.find("code clue:    5789 -> not read: a code of 4 digits for a number of 3"),
              std::string::npos)
        << lines;
    // The list is compared whole, so it also shows that phrases 1 and 2, the opening line and the
    // clue 291, are not left out.
    EXPECT_EQ(report.LeftOut, (std::vector<int>{3, 4, 5, 6, 7, 8})) << report.Summary;
    // Unlike 5789, which is shown as a clue with the reason it is not read, 918 must not appear as
    // a clue at all, although its first statement could be read by itself.
    EXPECT_EQ(lines.find("code clue:    918"), std::string::npos) << lines;
}

TEST(CodeClues, ATablesFileWithoutTheSectionSplitsAsBefore) {
    const std::string withoutSection =
        "[PhraseEnds]\n&LINE=\n:=\n[ClauseVerbs]\nis=\n[Numbers]\none=1\n";
    // One line has a label and a colon, the other a bare code and a dash, because the colon is a
    // phrase end in the tables above and the dash is not.
    const std::vector<std::string> lines = {"Code 291: one digit is right and in its place.",
                                            "245 - One digit is right but in the wrong place"};
    TParseState before;
    before.LoadTablesContent(withoutSection);
    before.SplitSentences(lines);
    TParseState with;
    // The same tables with the section added, so any difference between the two splits comes from
    // the section alone.
    with.LoadTablesContent(
        withoutSection +
        "[CodeClues]\ncode=code\nright=right\nplace=placed\nwrong place=misplaced\n"
        "digit=skip\nis=skip\nand=skip\nbut=skip\nin=skip\nits=skip\nthe=skip\n");
    with.SplitSentences(lines);
    std::vector<std::string> plain;
    for (const TSentenceRec& rec : before.Sentences) {
        plain.push_back(rec.RawText);
        EXPECT_FALSE(IsCodeClue(rec));
    }
    // Without the section the colon cuts the first line in two, while the second stays whole,
    // loses its dash and ends in a blank. The texts are compared exactly, blanks included.
    EXPECT_EQ(plain, (std::vector<std::string>{"Code 291:", "one digit is right and in its place.",
                                               "245 One digit is right but in the wrong place "}));
    // With the section, the code and its statement are one clue, and the
    // line that begins with a code is a phrase of its own.
    ASSERT_EQ(with.Sentences.size(), 2u);
    EXPECT_TRUE(IsCodeClue(with.Sentences[0]));
    EXPECT_TRUE(IsCodeClue(with.Sentences[1]));
}
