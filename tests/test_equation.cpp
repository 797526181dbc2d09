// The equation builder: canonical text, the OpWords patterns, the sum and
// time-shift rules, the values put back, and the faults that end a command.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>

#include "UTestText.h"
#include "parse/UParseErrors.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"
#include "parse/UValueSlots.h"

namespace {

// A six-digit problem with the digit names AA to FF, all of them known names.
struct TBuilder {
    // Tests reach into the state directly: they change names, tables and flags between
    // construction and Build, and read Sentences[0] after a Build that threw and so returned
    // nothing.
    TParseState State;
    // Each entry of opWords has the form key=value, split at its first '='. A digitCount of 0
    // stands for a problem whose phrases have not stated the number of digits.
    explicit TBuilder(const TLines& opWords, int digitCount = 6) {
        const char* const names[] = {"AA", "BB", "CC", "DD", "EE", "FF"};
        // Digit names are filled from index 1, so digit k sits at DigitVarNames[k]. All six are
        // set whatever digitCount is: with a count of 5, FF is still in both tables, yet "last"
        // must give EE.
        for (int k = 1; k <= 6; ++k) {
            State.DigitVarNames[static_cast<std::size_t>(k)] = names[k - 1];
            State.ProblemNames.Add(names[k - 1]);
        }
        State.DigitCount = digitCount;
        // A word listed here is captured as &D and comes back as the text behind the '=', so
        // "half" ends up as "/2" in the equation, unlike names and numbers, which come back as
        // written.
        State.Denominators.Add("half=/2");
        State.Denominators.Add("third=/3");
        for (const std::string& entry : opWords) {
            State.OpWords.Add(entry);
        }
    }
    // The reference points into State.Sentences, which the next Build on the same builder assigns
    // anew. Read a result before building again, and read State.Sentences[0] when Build throws.
    TSentenceRec& Build(const TLines& words) {
        // A fresh record for each call means that words, text and explain entries of an earlier
        // phrase, even one that ended in a fault, cannot leak into this one.
        State.Sentences.assign(1, TSentenceRec{});
        TSentenceRec& rec = State.Sentences[0];
        for (const std::string& w : words) {
            rec.Words.Add(w);
            // Every word is followed by one blank, the last one too, which is why the expected
            // texts end in a blank: "AA", "x" gives "AA x ". An empty word leaves two blanks in a
            // row.
            rec.WorkText += w + " ";
        }
        // The index counts from 0, while fault messages count sentences from 1, so this record
        // appears there as "Sentence #1".
        State.BuildEquation(0);
        return rec;
    }
};

struct TCase {
    const char* Title;
    TLines Words;
    TLines OpWords;
    std::string WorkText;
    // An empty list means "not compared", so a case cannot use this field to demand that no words
    // are left.
    TLines ResultWords; // checked when given
};

// How a pattern works, on the first case: "AA is 2 less than EE" is held as "&V is &N less than
// &V" with the names AA, EE and the number 2 set aside. The entry turns it into "&V = &V - &N",
// and the values return per kind in order: first &V is AA, second &V is EE, &N is 2, giving "AA =
// EE - 2 ". Order within a kind decides, not the position in the pattern, so an entry that swaps
// two &V still gets them in the phrase's order.
const TCase Cases[] = {
    {"plain pattern",
     {"AA", "is", "2", "less", "than", "EE"},
     {"&V is &N less than &V=&V = &V - &N"},
     "AA = EE - 2 ",
     {"AA", "=", "EE", "-", "2"}},
    {"last in any case",
     {"EE", "is", "4", "less", "than", "LAST"},
     {"&V is &N less than &V=&V = &V - &N"},
     "EE = FF - 4 ",
     {}},
    {"same after the first digit and 2", {"AA", "2", "same"}, {}, "AA = BB ", {}},
    {"same after another name is dropped", {"BB", "2", "same"}, {}, "BB 2 ", {}},
    {"same as first word stays, later one dropped", {"same", "2", "Same"}, {}, "same 2 ", {}},
    {"same as second word stays", {"AA", "same"}, {}, "AA same ", {}},
    {"sum last 3 is plain text without a blank",
     {"AA", "equals", "sum", "last", "3"},
     {"&V equals=&V ="},
     "AA =FF + EE + DD ",
     {"AA", "=FF", "+", "EE", "+", "DD"}},
    {"sum last 1 writes two names", {"AA", "x", "SUM", "Last", "1"}, {}, "AA xFF + EE ", {}},
    {"sum last 6", {"AA", "x", "sum", "last", "6"}, {}, "AA xFF + EE + DD + CC + BB + AA ", {}},
    {"sum first is no rule b", {"sum", "last", "3", "15"}, {}, "sum FF 3 15 ", {}},
    {"sum last without a count", {"AA", "is", "sum", "last", "two"}, {}, "AA is sum FF two ", {}},
    {"&SUM with the = behind it",
     {"sum", "AA", "DD", "equals", "BB"},
     {"sum &V &V equals &V=&SUM &V &V = &V"},
     "AA + DD = BB ",
     {}},
    {"&SUM with the = before it",
     {"BB", "equals", "sum", "AA", "DD"},
     {"&V equals sum &V &V=&V = &SUM &V &V"},
     "BB = AA + DD ",
     {}},
    {"&SUM with equals before it",
     {"BB", "equals", "sum", "AA", "DD"},
     {"&V equals sum &V &V=&V equals &SUM &V &V"},
     "BB equals AA + DD ",
     {}},
    {"&SUMALL",
     {"sum", "all", "30"},
     {"sum all &N=&SUMALL = &N"},
     "AA + BB + CC + DD + EE + FF = 30 ",
     {}},
    {"second &SUMALL is taken by &SUM",
     {"sum", "all", "30"},
     {"sum all &N=&SUMALL &SUMALL = &N"},
     "AA + BB + CC + DD + EE + FF + ALL = 30 ",
     {}},
    {"a word 0 is no number", {"AA", "is", "0"}, {"&V is=&V ="}, "AA = 0 ", {}},
    {"a placeholder beyond the values vanishes",
     {"AA", "is", "3"},
     {"&V is &N=&V = &N + &N"},
     "AA = 3 + ",
     {}},
    {"a name comes back as written", {"aa", "is", "3"}, {"&V is=&V ="}, "aa = 3 ", {}},
    {"denominators",
     {"AA", "is", "half", "of", "BB"},
     {"&V is &D of &V=&V = &V &D"},
     "AA = BB /2 ",
     {}},
    {"patterns match ignoring case and apply in list order",
     {"AA", "IS", "3"},
     {"&v is &n=&V = &N", "&N=&N + 1"},
     "AA = 3 + 1 ",
     {}},
    {"time shift ending in (BB+5)",
     {"in", "5", "years", "AA", "will", "be", "2*", "BB"},
     {"in &N years &V will be=&V + &N =", "&N &V=&N &V"},
     "AA + 5 = 2* (BB+5) ",
     {"AA", "+", "5", "=", "2*", "(BB+5)"}},
    {"time shift back with ago",
     {"3", "years", "ago", "AA", "was", "2*", "BB"},
     {"&N years ago &V was=&V - &N =", "&N &V=&N &V"},
     "AA - 3 = 2* (BB-3) ",
     {}},
    {"In &N sets no operator",
     {"In", "5", "years", "AA", "will", "be", "2*", "BB"},
     {"In &N years &V will be=&V + &N =", "&N &V=&N &V"},
     "AA + 5 = 2* BB ",
     {}},
    {"an ending ' is now' takes the pending operator",
     {"in", "4", "years", "BB", "is", "now"},
     {"in &N years &V=&V + &N =", "&V=&V"},
     "BB + 4 = ",
     {}},
    {"a value with = leaves the operator pending",
     {"in", "5", "years", "AA", "will", "be", "2*", "BB"},
     {"in &N years &V will be=&V + &N =", "&V + &N =&V+&N =", "&N &V=&N &V"},
     "AA+5 == 2* (BB+5) ",
     {}},
    {"a wrap over a text without & adds nothing",
     {"in", "5", "years", "x", "will", "be"},
     {"in &N years=soon =", "will be=is later"},
     "soon = x is later ",
     {}},
    {"runs of blanks shrink", {"AA", "x"}, {"&V x=&V +   &V   = &V"}, "AA + = ", {}},
    {"a stored value holding its own placeholder", {"1&N"}, {}, "1 ", {}},
    {"&n is replaced only while an exact &N is left", {"&n", "5", "&n"}, {}, "5 &n ", {}},
    {"&v is never a name placeholder", {"&v", "AA"}, {}, "&v AA ", {}},
    {"a placeholder formed at a seam is replaced",
     {"AA", "is", "1&"},
     {"&V is &N=&V = &NN"},
     "AA = 1 ",
     {}},
    {"empty words", {"AA", "", "is", "3"}, {}, "AA is 3 ", {"AA", "is", "3"}},
    {"empty count word after sum last", {"AA", "x", "sum", "last", ""}, {}, "AA x sum FF ", {}},
    {"empty word before same", {"AA", "", "same"}, {}, "AA same ", {}},
    {"no words", {}, {"&V=&V = 1"}, "", {}},
    {"the words of a call keep the commas between its arguments",
     {"AA", "odd"},
     {"&V odd=#mod(&V, 2) + #max(1,(AA), #min(2, 3)) = 1, x"},
     "#mod(AA,2) + #max(1,(AA),#min(2,3)) = 1,x ",
     {"#mod(AA,", "2)", "+", "#max(1,", "(AA),", "#min(2,", "3))", "=", "1", "x"}},
    {"a comma outside a call stays a word end",
     {"AA", "x"},
     {"&V x=(AA, BB) = 1"},
     "(AA,BB) = 1 ",
     {"(AA", "BB)", "=", "1"}},
};

// Builds each case's words with its OpWords and compares the equation text
// and, where the case gives them, the words.
void ExpectEquations(std::span<const TCase> cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // Each case gets its own builder with six digits, so no table entry of one case can act in
        // another.
        TBuilder b(c.OpWords);
        const TSentenceRec& rec = b.Build(c.Words);
        // The comparison is exact, blanks included: "AA =FF + EE + DD " has no blank behind the
        // '=', and a tidied result would fail.
        EXPECT_EQ(rec.WorkText, c.WorkText);
        if (!c.ResultWords.empty()) {
            EXPECT_EQ(Items(rec.Words), c.ResultWords);
        }
    }
}

TEST(BuildEquation, ExamplesGiveTheirEquations) {
    ExpectEquations(Cases);
}

TEST(BuildEquation, MoreThanTwentyValuesOfAKindAreAllKept) {
    TLines words;
    std::string expected;
    // Names, numbers and denominators get 25 values each. Without OpWords the text should come
    // back unchanged but for "half": round 1 gives "1 AA /2 " and round 2 gives "2 bb /2 ", with
    // the lower-case name kept as written.
    for (int i = 1; i <= 25; ++i) {
        words.push_back(std::to_string(i));
        words.push_back(i % 2 ? "AA" : "bb");
        words.push_back("half");
        expected += std::to_string(i) + (i % 2 ? " AA" : " bb") + " /2 ";
    }
    TBuilder b({});
    EXPECT_EQ(b.Build(words).WorkText, expected);
}

TEST(BuildEquation, PlaceholdersBeyondTwentyValuesVanish) {
    // The value asks for 30 numbers while the phrase holds one. The first &N takes the 7, the
    // other 29 become empty, and the run of blanks they leave shrinks to one, hence "AA = 7 ".
    std::string value = "&V =";
    for (int i = 0; i < 30; ++i) {
        value += " &N";
    }
    TBuilder b({"&V is &N=" + value});
    EXPECT_EQ(b.Build({"AA", "is", "7"}).WorkText, "AA = 7 ");
}

struct TFaultCase {
    const char* Title;
    TLines Words;
    // 0 means that the count is not known yet, which must give a different message from a count
    // that is too small.
    int DigitCount;
    std::string Message;
};

TEST(BuildEquation, FaultsLeaveTheRecordAsItWas) {
    // The index in the list faults is that of the word looked for behind the last one: "AA is sum"
    // has words 0 to 2, so the word after "sum" is 3, and with "last" added it is 4. The count
    // 2147483648 is one above the largest signed 32-bit value, so it fails in the conversion and
    // not in the comparison with the digit count.
    const TFaultCase cases[] = {
        {"sum as the last word", {"AA", "is", "sum"}, 6, "List index out of bounds (3)"},
        {"sum last as the last words",
         {"AA", "is", "sum", "last"},
         6,
         "List index out of bounds (4)"},
        {"a count that is no whole number",
         {"AA", "is", "sum", "last", "3x"},
         6,
         "'3x' is not a valid integer value"},
        {"a count beyond 32 bits",
         {"AA", "is", "sum", "last", "2147483648"},
         6,
         "'2147483648' is not a valid integer value"},
        {"more digits than the number has",
         {"AA", "is", "sum", "last", "6"},
         5,
         "'sum last 6' asks for more digits than the number has (5)"},
        {"sum last before the digit count is known",
         {"AA", "is", "sum", "LAST", "2"},
         0,
         "'sum LAST 2' needs the number of digits, but no phrase has stated it"},
        {"last before the digit count is known",
         {"AA", "is", "Last"},
         0,
         "'Last' needs the number of digits, but no phrase has stated it"},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Title);
        TBuilder b({}, c.DigitCount);
        try {
            b.Build(c.Words);
            // Reached when nothing was thrown. ADD_FAILURE does not leave the test, so the record
            // is still checked below and the remaining cases still run.
            ADD_FAILURE() << "no fault";
        } catch (const std::exception& fault) {
            EXPECT_EQ(fault.what(), c.Message);
        }
        // Build has thrown, so its reference was never returned and the record is fetched from the
        // state.
        const TSentenceRec& rec = b.State.Sentences[0];
        EXPECT_EQ(Items(rec.Words), c.Words);
        // Rebuilds the text just as TBuilder::Build composes it, so equality shows that the fault
        // came before anything was written back to the record.
        std::string workText;
        for (const std::string& w : c.Words) {
            workText += w + " ";
        }
        EXPECT_EQ(rec.WorkText, workText);
    }
}

TEST(BuildEquation, FaultTypesAreTheListIndexAndConversionFaults) {
    TBuilder b({});
    // The same builder serves twice: Build starts a new record, so the first fault has no effect
    // on the second phrase.
    EXPECT_THROW(b.Build({"AA", "is", "sum"}), TListIndexError);
    EXPECT_THROW(b.Build({"AA", "is", "sum", "last", "3x"}), TConvertError);
    TBuilder none({"sum all &N=&SUMALL = &N"});
    // &SUMALL takes its names from ProblemNames, not from DigitVarNames. With that list empty the
    // first name, index 0, is already out of bounds, although the digit count is still 6.
    none.State.ProblemNames.Clear();
    try {
        none.Build({"sum", "all", "30"});
        ADD_FAILURE() << "no fault";
    } catch (const TListIndexError& fault) {
        EXPECT_STREQ(fault.what(), "List index out of bounds (0)");
    }
    EXPECT_EQ(none.State.Sentences[0].WorkText, "sum all 30 ");
}

TEST(BuildEquation, SumLastFollowsTheDigitCount) {
    // Five digits while FF stays in the tables: "last" has to follow DigitCount, so the sum starts
    // at EE and "last" alone gives EE.
    TBuilder b({}, 5);
    EXPECT_EQ(b.Build({"AA", "x", "sum", "last", "5"}).WorkText, "AA xEE + DD + CC + BB + AA ");
    EXPECT_EQ(b.Build({"last"}).WorkText, "EE ");
}

TEST(BuildEquation, LastWithAnEmptyDigitNameIsAnEmptyWord) {
    TBuilder b({"&V is &V=&V = &V"});
    // With digit 6 unnamed, "last" turns into an empty word. That is not in ProblemNames, so it is
    // no &V, the pattern "&V is &V" finds no second name and "is" stays.
    b.State.DigitVarNames[6] = "";
    EXPECT_EQ(b.Build({"AA", "is", "last"}).WorkText, "AA is ");
    // Once the empty text is listed as a name, the same empty word counts as a &V. The pattern
    // matches, and the second value comes back as nothing, leaving "AA = ".
    b.State.ProblemNames.Add(""); // as when the tables lack the sixth name
    EXPECT_EQ(b.Build({"AA", "is", "last"}).WorkText, "AA = ");
}

// The values-back rule read literally: search from the start each time.
std::string RestoreLiterally(std::string text, char kind, bool ignoreCase,
                             const TValueSlots& slots) {
    // Braces make a text of two characters, the '&' and the kind, for instance "&N".
    const std::string exact{'&', kind};
    std::size_t k = 0;
    // The loop asks for the exact spelling even when the replacement ignores case. In "&n &N &n"
    // with the one value 5, the first round replaces the leading "&n", the second turns "&N" into
    // nothing, and the last "&n" stays because no "&N" is left. A value may itself hold "&N", but
    // values run out and the empty ones after them shorten the text, so the loop ends.
    while (Contains(text, exact)) {
        // Slots count from 1, and each replacement takes the next one whichever spelling it hit.
        // Searching from the start again also catches a placeholder formed where a value meets its
        // neighbour: "&NN" with the value "1&" becomes "1&N", and then "1".
        text = StringReplace(text, exact, slots.Slot(++k), ignoreCase ? rfIgnoreCase : 0u);
    }
    return text;
}

TEST(RestoreValues, AgreesWithTheLiteralRuleOnRandomTexts) {
    // The fixed seed makes a failure repeatable. The draws below use the generator's own output
    // with %, not a distribution, so they are the same with every standard library.
    std::mt19937 random(20240611);
    // Three of the nine characters are '&', so placeholders, and halves of them that join up at
    // the edge of a value, turn up often even in short texts.
    const std::string alphabet = "&&&NnVv x";
    const auto randomText = [&](std::size_t maxLength) {
        // The length runs from 0 to maxLength inclusive, so empty texts and empty values are drawn
        // as well.
        std::string s(random() % (maxLength + 1), ' ');
        for (char& c : s) {
            c = alphabet[random() % alphabet.size()];
        }
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        TValueSlots slots;
        // 0 to 4 values against a text of up to 12 characters, which has room for six
        // placeholders: rounds with too few values occur beside rounds with some left over.
        const int filled = static_cast<int>(random() % 5);
        for (int i = 0; i < filled; ++i) {
            slots.Record(randomText(4));
        }
        // One round in four takes a record back. As filled may be 0, this also calls Unrecord on
        // slots that hold nothing.
        if (random() % 4 == 0) {
            slots.Unrecord();
        }
        const std::string text = randomText(12);
        for (const char kind : {'N', 'V'}) {
            for (const bool ignoreCase : {true, false}) {
                // ASSERT ends the test at the first difference, so the message shows one text to
                // trace and not thousands.
                ASSERT_EQ(RestoreValues(text, kind, ignoreCase, slots),
                          RestoreLiterally(text, kind, ignoreCase, slots))
                    << "text '" << text << "' kind " << kind << " ignoreCase " << ignoreCase;
            }
        }
    }
}
} // namespace

// OpWords entries that each multiply the text by two thousand would take
// gigabytes after three of them: the phrase is given up before, and the
// record keeps its words.
TEST(BuildEquation, RunawayGrowthThroughOpWordsIsAFault) {
    // Each entry replaces one character by 2047 others. "x" becomes 2047 y, these become 2047 *
    // 2047 = 4190209 z, and the third entry would need over eight thousand million characters, far
    // beyond the bound of 16777216.
    TBuilder b({"x=" + std::string(2047, 'y'), "y=" + std::string(2047, 'z'),
                "z=" + std::string(2047, 'w')});
    try {
        b.Build({"AA", "x"});
        ADD_FAILURE() << "no fault";
    } catch (const TTableGrowthError& fault) {
        EXPECT_STREQ(fault.what(),
                     "Sentence #1: the OpWords table grows the phrases of the problem by more than "
                     "16777216 characters");
    }
    // The first two entries had room to act before the fault, yet none of their growth may show in
    // the record.
    EXPECT_EQ(b.State.Sentences[0].WorkText, "AA x ");
    // Two of them stay within bounds.
    TBuilder two({"x=" + std::string(2047, 'y'), "y=" + std::string(2047, 'z')});
    // The 3 is "AA " in front, the product is the run of z, and the 1 is the closing blank. At
    // 4190213 characters this is about a quarter of the bound.
    EXPECT_EQ(two.Build({"AA", "x"}).WorkText.size(), 3u + 2047u * 2047u + 1u);
}

namespace {
// The tokens over the digits and the numbered placeholders, which only an
// OpWords value brings in.
const TCase TokenCases[] = {
    {"&DIGITS",
     {"digits", "all", "different"},
     {"digits all different=#alldiff(&DIGITS) = 1"},
     "#alldiff(AA,BB,CC,DD,EE,FF) = 1 ",
     {"#alldiff(AA,", "BB,", "CC,", "DD,", "EE,", "FF)", "=", "1"}},
    {"&NUMBER and &REVERSED",
     {"number", "is", "3", "times", "its", "reverse"},
     {"number is &N times its reverse=&NUMBER = &N * &REVERSED"},
     "#num(AA,BB,CC,DD,EE,FF) = 3 * #num(FF,EE,DD,CC,BB,AA) ",
     {}},
    {"&EACH over every digit",
     {"exactly", "3", "digits", "are", "odd"},
     {"exactly &N digits are odd=#count(&EACH{#mod(&I, 2)}) = &N"},
     "#count(#mod(AA,2),#mod(BB,2),#mod(CC,2),#mod(DD,2),#mod(EE,2),#mod(FF,2)) = 3 ",
     {}},
    {"a placeholder in &EACH stands for one value in every copy",
     {"2", "digits", "are", "7", "less", "5"},
     {"&N digits are &N=#count(&EACH{#eq(&I, &N2)}) = &N1", "less &N=- &N"},
     "#count(#eq(AA,7),#eq(BB,7),#eq(CC,7),#eq(DD,7),#eq(EE,7),#eq(FF,7)) = 2 - 5 ",
     {}},
    {"&LASTDIGITS of a number placeholder uses its value up",
     {"final", "2", "digits", "make", "17"},
     {"final &N digits make &N=#num(&LASTDIGITS(&N)) = &N"},
     "#num(EE,FF) = 17 ",
     {}},
    {"&FIRSTDIGITS of a written count",
     {"leading", "part", "is", "45"},
     {"leading part is &N=#num(&FIRSTDIGITS(3)) = &N"},
     "#num(AA,BB,CC) = 45 ",
     {}},
    {"&SWAP of two name placeholders",
     {"CC", "BB", "swapped", "is", "7", "more"},
     {"&V &V swapped is &N more=&SWAP(&V, &V) = &NUMBER + &N"},
     "#num(AA,CC,BB,DD,EE,FF) = #num(AA,BB,CC,DD,EE,FF) + 7 ",
     {}},
    {"&SWAP of digit names written out, the placeholders after it kept in order",
     {"AA", "odd"},
     {"&V odd=#mod(&SWAP(AA, FF), 2) = #mod(&V, 2)"},
     "#mod(#num(FF,BB,CC,DD,EE,AA),2) = #mod(AA,2) ",
     {}},
    {"a numbered placeholder uses a value twice",
     {"CC", "is", "square", "of", "BB"},
     {"square of &V=&V1 * &V1", "&V is=&V ="},
     "CC = BB * BB ",
     {}},
    {"without the numbers the second use has no value, as always",
     {"CC", "is", "square", "of", "BB"},
     {"square of &V=&V * &V", "&V is=&V ="},
     "CC = BB * ",
     {}},
    {"numbered placeholders change places, the other kinds keep theirs",
     {"3", "AA", "less", "BB", "4"},
     {"&V less &V=&V2 - &V1"},
     "3 BB - AA 4 ",
     {}},
    {"a number beyond the pattern's own is empty",
     {"AA", "twin", "7"},
     {"&V twin=&V1 &V2 +"},
     "AA + 7 ",
     {}},
    {"&TERM: the number read as a name by the entries after it",
     {"number", "is", "3", "more", "than", "AA"},
     {"number=&TERM{&NUMBER}", "&V is &N more than &V=&V = &V + &N"},
     "#num(AA,BB,CC,DD,EE,FF) = AA + 3 ",
     {}},
    {"&TERM binds the placeholders of its template and stands for one name",
     {"AA", "BB", "together", "is", "CC", "half"},
     {"&V &V together=&TERM{#num(&V, &V)}", "&V is &V &D=&V = &V &D"},
     "#num(AA,BB) = CC /2 ",
     {}},
    {"&PRODUCTALL inside a term is the term's value",
     {"number", "divisible", "by", "product"},
     {"number=&TERM{&NUMBER}", "product=&TERM{&PRODUCTALL}",
      "&V divisible by &V=#mod(&V1, &V2) = 0"},
     "#mod(#num(AA,BB,CC,DD,EE,FF),( AA * BB * CC * DD * EE * FF )) = 0 ",
     {}},
    {"&KEEP keeps a term for the &KEPT that names it later",
     {"BB", "CC", "swapped", "sum", "new", "AA"},
     {"&V &V swapped=&KEEP{&SWAP(&V, &V)}", "new=&KEPT", "sum &V &V=( &V + &V )"},
     "( #num(AA,CC,BB,DD,EE,FF) + AA ) ",
     {}},
    {"&KEPT with nothing kept is left as written",
     {"new", "is", "5"},
     {"new=&KEPT"},
     "&KEPT is 5 ",
     {}},
    {"&FIRSTTOEND and &LASTTOFRONT move a digit round",
     {"moved"},
     {"moved=&FIRSTTOEND = &LASTTOFRONT"},
     "#num(BB,CC,DD,EE,FF,AA) = #num(FF,AA,BB,CC,DD,EE) ",
     {}},
    {"a token the value did not bring in is no token",
     {"AA", "is", "&NUMBER", "x"},
     {"&V is=&V ="},
     "AA = UMBER x ",
     {}},
    {"an &EACH inside an &EACH template is left as written",
     {"AA", "odd", "4"},
     {"&V odd &N=#all(&EACH{&EACH{#mod(&I, &N)}}) = &V"},
     "#all(&EACH{&EACH{#mod(&I,4)}}) = AA ",
     {}},
    {"&EACH without its closing brace is left as written",
     {"all", "odd"},
     {"all odd=#all(&EACH{#mod(&I, 2)) = 1"},
     "#all(&EACH{#mod(&I,2)) = 1 ",
     {}},
};

// A plain &V takes the next value of the whole phrase, while a numbered one counts within the
// words its own entry matched. In "CC is square of BB" the entry "square of &V=&V1 * &V1" matched
// BB alone, so &V1 is BB both times and the result is "CC = BB * BB ". A token's arguments use
// values up: in "final 2 digits make 17", &LASTDIGITS(&N) takes the 2, and the &N behind it gets
// 17.
TEST(BuildEquation, TokensAndNumberedPlaceholders) {
    ExpectEquations(TokenCases);
}

TEST(BuildEquation, TokensFollowTheDigitCount) {
    // All six names are set, so these results show that the tokens stop at digit 3: &NUMBER leaves
    // out DD to FF, and the last two digits are BB and CC.
    TBuilder b({"number is &N=&NUMBER = &N", "final &N=&LASTDIGITS(&N)"}, 3);
    EXPECT_EQ(b.Build({"number", "is", "321"}).WorkText, "#num(AA,BB,CC) = 321 ");
    EXPECT_EQ(b.Build({"final", "2"}).WorkText, "BB,CC ");

    TBuilder nine({"reversed=&REVERSED", "final &N=&LASTDIGITS(&N)"}, 9);
    // The builder names six digits, so 7 to 9 are added here: 'A' + 6 is 'G', which gives GG, then
    // HH and II. ProblemNames is left as it is, since these tokens read the digit names.
    for (std::size_t k = 7; k <= 9; ++k) {
        nine.State.DigitVarNames[k] = std::string(2, static_cast<char>('A' + k - 1));
    }
    EXPECT_EQ(nine.Build({"reversed"}).WorkText, "#num(II,HH,GG,FF,EE,DD,CC,BB,AA) ");
    EXPECT_EQ(nine.Build({"final", "9"}).WorkText, "AA,BB,CC,DD,EE,FF,GG,HH,II ");
}

// A term is the number of this problem: before any phrase states the digit
// count its entry does not act, and the phrase keeps its words, as it did
// before such entries.
TEST(BuildEquation, TermsWaitForTheDigitCount) {
    // One entry for each of &TERM, &KEEP and &KEPT. Unlike a bare &NUMBER, which ends the command
    // when the digit count is unknown, these let the phrase pass unchanged.
    for (const char* entry : {"number=&TERM{&NUMBER}", "number=&KEEP{&REVERSED}", "number=&KEPT"}) {
        SCOPED_TRACE(entry);
        TBuilder b({entry, "&V is=&V ="}, 0);
        const TSentenceRec& rec = b.Build({"number", "is", "5"});
        // "is" stays too: as "number" was not turned into a name, the later entry "&V is" finds
        // nothing to match.
        EXPECT_EQ(rec.WorkText, "number is 5 ");
        // The size is asserted before element 0 is read, as an empty list would make the next line
        // read past its end. The entry that did not act still leaves one trace, under the stage
        // "waits".
        ASSERT_EQ(rec.Explain.size(), 1u);
        EXPECT_EQ(rec.Explain[0].Stage, "waits");
    }
    TBuilder three({"number=&TERM{&NUMBER}", "&V is=&V ="}, 3);
    // With the count known, "number" becomes a single &V, which is why "&V is" can match it and
    // write the '='.
    const TSentenceRec& rec = three.Build({"number", "is", "5"});
    EXPECT_EQ(rec.WorkText, "#num(AA,BB,CC) = 5 ");
    // explain shows the term with the value it stands for
    ASSERT_EQ(rec.Explain.size(), 3u);
    // Explain shows the value with blanks behind its commas, before the call's arguments are
    // closed up as in the equation text "#num(AA,BB,CC)".
    EXPECT_EQ(rec.Explain[1].Stage + " | " + rec.Explain[1].Key + " | " + rec.Explain[1].Value,
              "token | &TERM{&NUMBER} | &V standing for #num(AA, BB, CC)");
}

TEST(BuildEquation, TokenFaultsEndTheCommand) {
    // The messages quote the token as the OpWords value spells it, with &N still in it, and give
    // the number it stood for separately: '&LASTDIGITS(&N)' asks for 7 digits. In the last case
    // "2*" is captured as a number, and the fault comes when the token needs it as a whole count.
    const struct {
        const char* Title;
        std::string OpWord;
        TLines Words;
        int DigitCount;
        std::string Message;
    } cases[] = {
        {"before the digit count",
         "number is &N=&NUMBER = &N",
         {"number", "is", "5"},
         0,
         "'&NUMBER' needs the number of digits, but no phrase has stated it"},
        {"&EACH before the digit count",
         "odd=&EACH{&I}",
         {"odd"},
         0,
         "'&EACH' needs the number of digits, but no phrase has stated it"},
        {"more digits than the number has",
         "final &N digits=#num(&LASTDIGITS(&N))",
         {"final", "7", "digits"},
         6,
         "'&LASTDIGITS(&N)' asks for 7 digits, but the number has 6"},
        {"no digits at all",
         "first digits=#num(&FIRSTDIGITS( 0 ))",
         {"first", "digits"},
         6,
         "'&FIRSTDIGITS( 0 )' asks for 0 digits, but the number has 6"},
        {"&SWAP of a word that is no digit",
         "&V swap=&SWAP(&V, x)",
         {"AA", "swap"},
         6,
         "'&SWAP(&V, x)' needs two digits of the number to exchange"},
        {"a count that is no whole number",
         "final &N digits=#num(&LASTDIGITS(&N))",
         {"final", "2*", "digits"},
         6,
         "'2*' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TBuilder b({c.OpWord}, c.DigitCount);
        try {
            b.Build(c.Words);
            ADD_FAILURE() << "no fault";
        } catch (const std::exception& fault) {
            EXPECT_EQ(fault.what(), c.Message);
        }
        EXPECT_EQ(Items(b.State.Sentences[0].Words), c.Words);
        // The OpWords entry had matched before its token failed, but a phrase that ends in a fault
        // must not report entries that had no lasting effect.
        EXPECT_TRUE(b.State.Sentences[0].Explain.empty());
    }
}

TEST(BuildEquation, ExplainsTheEntriesAndTokensThatActed) {
    // The first entry does not match and so must be missing from the list. The token uses up the
    // 2, so one &N is left when the third entry acts, and 17 becomes "17 + 1".
    TBuilder b(
        {"nothing here=x", "final &N digits make &N=#num(&LASTDIGITS(&N)) = &N", "&N=&N + 1"});
    const TSentenceRec& rec = b.Build({"final", "2", "digits", "make", "17"});
    // Joining stage, key and value into one line per entry lets a single comparison check the
    // contents, the number of entries and their order: each token follows the entry that brought
    // it in.
    TLines explain;
    for (const TExplainEntry& e : rec.Explain) {
        explain.push_back(e.Stage + " | " + e.Key + " | " + e.Value);
    }
    EXPECT_EQ(explain, (TLines{"opwords | final &N digits make &N | #num(&LASTDIGITS(&N)) = &N",
                               "token | &LASTDIGITS(&N) | EE, FF", "opwords | &N | &N + 1"}));
    EXPECT_EQ(rec.WorkText, "#num(EE,FF) = 17 + 1 ");
}
} // namespace

namespace {
// OpWords matched longer first, beside the file order: each case gives
// both results, so each shows what the order changes.
const struct TOrderCase {
    const char* Title;
    TLines Words;
    // Listed in the order of the file, which is what decides for FileOrder and is meant to matter
    // less for LongerFirst.
    TLines OpWords;
    // The result with OpWordsLongestFirst left as the builder has it. Where this text equals
    // LongerFirst, the case shows that the rule leaves the phrase alone.
    std::string FileOrder;
    std::string LongerFirst;
} OrderCases[] = {
    {"a shorter entry listed first no longer shadows a longer one",
     {"uses", "each", "of", "all", "digits", "1", "to", "6", "once"},
     {"uses each of all digits=#alldiff(&DIGITS) = 1",
      "uses each of all digits &N to &N once=#all(#alldiff(&DIGITS), #ge(#min(&DIGITS), &N), "
      "#le(#max(&DIGITS), &N)) = 1"},
     "#alldiff(AA,BB,CC,DD,EE,FF) = 1 1 to 6 once ",
     "#all(#alldiff(AA,BB,CC,DD,EE,FF),#ge(#min(AA,BB,CC,DD,EE,FF),1),#le(#max(AA,BB,CC,DD,EE,FF),"
     "6)) = 1 "},
    {"the sum of all digits as a term and as the subject",
     {"AA", "is", "4", "*", "sum", "all", "digits"},
     {"sum all digits=( &SUMALL )", "sum all digits is=&SUMALL =", "&V is=&V ="},
     "AA = 4 * ( AA + BB + CC + DD + EE + FF ) ",
     "AA = 4 * ( AA + BB + CC + DD + EE + FF ) "},
    {"... the subject wins where it stands, whatever the file order",
     {"sum", "all", "digits", "is", "30"},
     {"sum all digits=( &SUMALL )", "sum all digits is=&SUMALL =", "&V is=&V ="},
     "( AA + BB + CC + DD + EE + FF ) is 30 ",
     "AA + BB + CC + DD + EE + FF = 30 "},
    {"a longer entry holding a shorter one acts first, the longest of them first",
     {"sum", "AA", "BB", "is", "even"},
     {"&V is even=#mod(&V, 2) = 0", "sum &V &V is even=#mod(&V + &V, 2) = 0",
      "&V &V is even=#mod(&V * &V, 2) = 0"},
     "sum AA #mod(BB,2) = 0 ",
     "#mod(AA + BB,2) = 0 "},
    {"a longer entry listed first acts once a later one brings its key about",
     {"AA", "is", "odd", "which", "is", "less", "than", "5"},
     {"&V is odd less than &N=#mod(&V1, 2) * #lt(&V1, &N1) = 1", "odd which is=odd",
      "&V is odd=#mod(&V, 2) = 1"},
     "#mod(AA,2) = 1 less than 5 ",
     "#mod(AA,2) * #lt(AA,5) = 1 "},
    {"an entry that an earlier one brought about still has its turn",
     {"AA", "equals", "BB"},
     {"equals=is", "&V is=&V =", "&V is &V=&V = &V"},
     "AA = BB ",
     "AA = BB "},
    {"a longer key that another longer one brings about acts before the shorter",
     {"a", "x"},
     {"x=short", "a x=b x y", "b x y=done"},
     "a short ",
     "done "},
    {"every &SUMALL of a value, where the older rule took the first only",
     {"sum", "all", "twice", "is", "10"},
     {"sum all twice is &N=&SUMALL + &SUMALL = &N"},
     "AA + BB + CC + DD + EE + FF + + ALL = 10 ",
     "AA + BB + CC + DD + EE + FF + AA + BB + CC + DD + EE + FF = 10 "},
    {"the product of all the names, one term beside any operator",
     {"12", "/", "product", "all", "is", "1"},
     {"&N / product all is=&N / &PRODUCTALL ="},
     "12 / ( AA * BB * CC * DD * EE * FF ) = 1 ",
     "12 / ( AA * BB * CC * DD * EE * FF ) = 1 "},
};

// The short case "a x" shows the difference. In file order "x=short" acts first and gives "a
// short". Longer first, "a x" gives "b x y", whose own key is again longer than "x", so it becomes
// "done" before "x=short" has a turn.
TEST(BuildEquation, OpWordsInFileOrderOrLongerFirst) {
    for (const TOrderCase& c : OrderCases) {
        SCOPED_TRACE(c.Title);
        TBuilder fileOrder(c.OpWords);
        EXPECT_EQ(fileOrder.Build(c.Words).WorkText, c.FileOrder);
        // A second builder from the same entries keeps the two runs apart, so the flag is the one
        // difference between them.
        TBuilder longer(c.OpWords);
        longer.State.OpWordsLongestFirst = true;
        EXPECT_EQ(longer.Build(c.Words).WorkText, c.LongerFirst);
    }
}

TEST(BuildEquation, LongerFirstFollowsChangesOfTheTable) {
    TBuilder b({"&V is=&V ="});
    b.State.OpWordsLongestFirst = true;
    EXPECT_EQ(b.Build({"AA", "is", "odd"}).WorkText, "AA = odd ");
    // The table changes after a Build has already used it. The next Build has to notice the new
    // entry, or "AA is odd" would still come out as "AA = odd ".
    b.State.OpWords.Add("&V is odd=#mod(&V, 2) = 1");
    EXPECT_EQ(b.Build({"AA", "is", "odd"}).WorkText, "#mod(AA,2) = 1 ");
    const TSentenceRec& rec = b.Build({"AA", "is", "odd"});
    TLines explain;
    for (const TExplainEntry& e : rec.Explain) {
        explain.push_back(e.Stage + " | " + e.Key + " | " + e.Value);
    }
    // The choice of the longer key is explained by an entry of its own, ahead of the one that
    // acted. Its value is empty, which is why that line ends in " | ". "&V is" does not appear as
    // acting, since its words were gone by then.
    EXPECT_EQ(explain, (TLines{"longer first | &V is odd before &V is | ",
                               "opwords | &V is odd | #mod(&V, 2) = 1"}));
}

// The index finds the keys a text holds by their first bytes: on random
// keys of a small alphabet (short ones, ones sharing their first bytes,
// entries without a key) it must find what trying every key finds, and
// the longer keys among them in the order of the rule.
TEST(OpWordKeys, FindTheKeysATextHoldsAsTryingEveryKeyWould) {
    // The seed is fixed, but uniform_int_distribution may draw differently from one standard
    // library to another, so a failing text is repeatable with the same library and not
    // necessarily elsewhere.
    std::mt19937 random(7);
    // The capital "B" makes the folding to lower case matter, and with so few pieces many keys
    // share their beginnings, hold one another or occur twice.
    const char* const pieces[] = {"a", "B", " ", "&v", "x"};
    // Draws 0 to most pieces, not characters: "&v" counts as one piece, so draw(7) can be 14
    // characters long or empty.
    const auto draw = [&](int most) {
        std::string text;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n) {
            text += pieces[std::uniform_int_distribution<int>(0, 4)(random)];
        }
        return text;
    };
    for (int round = 0; round < 40; ++round) {
        TStringList list;
        for (int i = 0; i < 60; ++i) {
            // Entries 0, 17, 34 and 51 have no '=' and so no key. The others can still draw an
            // empty key, as in "=v5". The number in the value keeps entries with the same key
            // apart.
            list.Add(i % 17 == 0 ? draw(3) : draw(7) + "=v" + std::to_string(i));
        }
        TOpWordKeys keys;
        keys.Update(list);
        // Entries without a key are counted too, so an id is the entry's position in the list.
        ASSERT_EQ(keys.Count(), static_cast<std::size_t>(list.Count()));
        for (int t = 0; t < 20; ++t) {
            // The text is folded before the search because the keys are held in lower case and
            // PresentIn is given a text in the same form.
            const std::string text = LowerCase(draw(24));
            std::vector<int> expected;
            for (int id = 0; id < list.Count(); ++id) {
                const std::string& entry = list[id];
                const std::size_t eq = entry.find('=');
                const std::string key =
                    eq == std::string::npos ? "" : LowerCase(entry.substr(0, eq));
                EXPECT_EQ(keys.Folded(id), key);
                // An empty key would be found in every text, so it has to be left out here just as
                // PresentIn leaves it out.
                if (!key.empty() && text.find(key) != std::string::npos) {
                    expected.push_back(id);
                }
            }
            const std::vector<int> present = keys.PresentIn(text);
            // The order counts as well: ids ascend, and two entries with the same key are both
            // listed.
            ASSERT_EQ(present, expected) << '"' << text << '"';
            for (const int id : present) {
                std::vector<int> longer;
                // Going down from the text's length gives the longest keys first, and ascending
                // ids within one length. No present key is longer than the text, and the loop
                // stops above the key's own length, so the key itself and its equals are left out.
                // With the keys "x" and "a x" in "a x", the list for "x" holds "a x" and the list
                // for "a x" is empty.
                for (std::size_t size = text.size(); size > keys.Folded(id).size(); --size) {
                    for (const int l : present) {
                        if (keys.Folded(l).size() == size &&
                            keys.Folded(l).find(keys.Folded(id)) != std::string_view::npos) {
                            longer.push_back(l);
                        }
                    }
                }
                EXPECT_EQ(keys.LongerAmong(id, present), longer);
            }
        }
    }
}

// The keys view the texts of the list they were built from: a copied state
// builds its own and never reads the list it was copied from.
TEST(OpWordKeys, ACopiedStateReadsItsOwnTable) {
    // Held by pointer so that it can be destroyed in the middle of the test while its copies live
    // on.
    auto first = std::make_unique<TBuilder>(TLines{"&V is odd=#mod(&V, 2) = 1", "&V is=&V ="});
    first->State.OpWordsLongestFirst = true;
    // This Build comes before the copying on purpose: it makes the state build its keys, so what
    // is copied is a state with keys in use.
    EXPECT_EQ(first->Build({"AA", "is", "odd"}).WorkText, "#mod(AA,2) = 1 ");
    TBuilder copy = *first;
    // Assignment is checked apart from copy construction, and onto a state with a table of its
    // own, whose entry must give way to the copied ones.
    TBuilder assigned({"unused=x"});
    assigned = *first;
    // From here on the source's texts are freed, so keys still viewing them would read released
    // memory in the two builds below.
    first.reset();
    EXPECT_EQ(copy.Build({"AA", "is", "odd"}).WorkText, "#mod(AA,2) = 1 ");
    EXPECT_EQ(assigned.Build({"BB", "is", "7"}).WorkText, "BB = 7 ");
}

TEST(BuildEquation, ProductOfAllNamesNeedsTheNames) {
    TBuilder b({"product all=&PRODUCTALL = 1"});
    // The digit count is still 6; it is the empty list of names that sets off the fault. Where
    // &SUMALL gives a TListIndexError on the same empty list, &PRODUCTALL gives a
    // TDigitRangeError.
    b.State.ProblemNames.Clear();
    try {
        b.Build({"product", "all"});
        ADD_FAILURE() << "no fault";
    } catch (const TDigitRangeError& fault) {
        EXPECT_STREQ(fault.what(),
                     "'&PRODUCTALL' needs the number of digits, but no phrase has stated it");
    }
    EXPECT_EQ(Items(b.State.Sentences[0].Words), (TLines{"product", "all"}));
}
} // namespace
