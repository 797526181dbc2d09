// The introduction: seven short paragraphs, from what the program is to
// what it achieves.
#include "commands/UIntroText.h"

const std::vector<std::string>& IntroductionLines() {
    static const std::vector<std::string> lines = {
        "Tarnwick Version 2",
        "",
        // What the program is.
        "This program is an experiment in turning one kind of story problem into algebra: the "
        "problem that describes a number by the relations between its digits. It reads the "
        "English text of such a problem, rewrites each phrase into an equation over digit "
        "variables, and shows every step on the way.",
        "",
        // An example.
        "A typical problem reads: \"Find a six digit number in which the first digit is two "
        "less than the fourth, the second digit is three more than the sixth, the sum of the "
        "first and second digits is the third, the fifth digit is one more than the first, "
        "and the sum of all the digits is 19.\" Each phrase is one relation between digits; "
        "together they pin the number down (here 156322).",
        "",
        // The sample problems.
        "Twelve sample problems come with the program, in the files Problem00.txt to "
        "Problem11.txt beside it. \"Open a case\" loads one of them (or any other text file) "
        "onto the \"Problem\" page, where the text can be edited before it is solved; "
        "Problem00.txt is loaded at start. The analysis is not very general, but it handles "
        "the samples, and many problems worded in other ways, and \"Backtest all cases\" runs "
        "every one of them and reports which were solved.",
        "",
        // The stages and the tables file.
        "\"Solve it\" converts the problem in stages, all of them driven by the word tables in "
        "DigitProblemTables.ini, which \"Load a tables file\" can replace. First, words that "
        "carry no meaning for the equations and the delimiters between phrases are removed. "
        "Next, the names of the digits are found: the tables list the capitalised words that "
        "may open a phrase without being names, the words that are names wherever they stand, "
        "and the position words (first, second and so on) that stand for the digit variables "
        "AA, BB, CC and so on. Then number words become numerals (such as \"one\" to \"1\", or "
        "\"twice\" to \"2*\"), and denominator words (such as \"half\", \"third\" or "
        "\"thirds\") are recognised. Each phrase is then written in a canonical form, with &V "
        "for a name, &N for a whole number or numerator and &D for a denominator; that form is "
        "matched against the patterns of the OpWords section, and a matching pattern is "
        "replaced by its equation text. Finally the place holders are replaced by the values "
        "they stand for, and the results of every stage are shown on the \"Parsed results\" "
        "page.",
        "",
        // Words handled by the program itself.
        "A few words are handled by the program rather than by the tables: \"last\" in its two "
        "senses (the last digit, and the last few digits of a sum, as in \"the sum of the last "
        "3 digits\"), and the words \"sum\", \"same\" (as in \"the first 2 digits are the "
        "same\") and \"product\".",
        "",
        // Known limits.
        "There are known limits. Phrases are told apart by their marks, and the shipped tables "
        "also cut a phrase before an \"and\" that begins a new clause; a clause the tables do "
        "not know is shown as not read rather than guessed at. Position words that also serve "
        "as denominators are hard to read: \"fourth\" for the fourth digit and for a quarter "
        "in the same phrase confuses the analysis. And a problem whose answer is not unique "
        "lists up to ten numbers, so a missing clause shows as several solutions.",
        "",
        // The results.
        "For the text of the sample problems the conversion works well, and the equations it "
        "produces, in two variables each, are easy to solve by hand. Version 2 adds a numeric "
        "search: after the parse, every number with the stated count of digits (two to nine) "
        "is tried, and those that satisfy all the equations and conditions are listed below "
        "the trace (tick \"Stop search "
        "at first solution\" to stop at the first one).",
        "",
        // Where to look when a wording is not read.
        "When a phrase is not understood, the \"Explain\" page shows, after \"Solve it\", "
        "for each phrase whether it became an equation, the table entries that acted on it "
        "and its final text. The user's guide, guide.html beside the program, tells how to "
        "teach the program a new wording through the tables file.",
        "",
        "",
        "",
    };
    return lines;
}
