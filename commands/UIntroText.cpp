// The introduction: seven short paragraphs, from what the program is to
// what it achieves.
#include "commands/UIntroText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "commands/UShownName.h"
#include "commands/UVersion.h"

namespace {
// How many samples ship, in words while the number is small.
std::string CountInWords(std::size_t count) {
    // A count is its own index here, from words[0] "No" to words[20] "Twenty", so a word added or
    // dropped in the middle would misname every count after it.
    static const char* const words[] = {
        "No",       "One",     "Two",     "Three",     "Four",     "Five",     "Six",
        "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
        "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
    // The bound comes from the table's own size: 20 still gives "Twenty", while 21 is past the end
    // and gives "21".
    return count < std::size(words) ? words[count] : std::to_string(count);
}

// The sentence comes back without its closing period, because IntroductionLines goes on with ". "
// and the rest of the paragraph. The names must already be sorted, as SampleProblems leaves them,
// since only the first and the last are shown, as the ends of a range.
std::string SamplesSentence(const std::vector<std::string>& samples) {
    // This case has to come first: front() and back() on an empty vector are undefined.
    if (samples.empty()) {
        return "No sample problems come with this copy of the program";
    }
    // One sample needs its own wording; the general form below would give a plural and name the
    // same file at both ends of the range.
    if (samples.size() == 1) {
        return "One sample problem comes with the program, in the file " +
               ShownName(samples.front()) + " beside it";
    }
    // With Problem00.txt, Problem01.txt and Problem02.txt this starts with "Three" and names the
    // first and the third. A gap in the numbering does not show, but the count is still that of
    // the files found.
    return CountInWords(samples.size()) + " sample problems come with the program, in the files " +
           ShownName(samples.front()) + " to " + ShownName(samples.back()) + " beside it";
}
} // namespace

// Failures to read the directory are not reported: the caller gets the names found so far, or an
// empty list, which SamplesSentence words as no samples.
std::vector<std::string> SampleProblems(const std::string& programDir) {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error_code, the constructor does not throw for a missing or unreadable directory;
    // it sets error, and the loop below never starts.
    std::filesystem::directory_iterator entry(programDir, error);
    // increment(error) stands in for ++, which would throw when reading on fails. Here a failure
    // ends the walk and keeps the names already collected.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The match is case-sensitive, so "Problem00.txt" passes and "problem00.txt" does not. The
        // file type is asked last, only for names that fit, and keeps out a directory with such a
        // name. If that question fails, only this entry is skipped, as the increment that follows
        // sets error afresh.
        if (name.starts_with("Problem") && name.ends_with(".txt") &&
            entry->is_regular_file(error)) {
            names.push_back(name);
        }
    }
    // A directory is walked in no specified order, and SamplesSentence relies on the first and
    // last names. The order is by characters, not by number: "Problem10.txt" comes before
    // "Problem2.txt".
    std::sort(names.begin(), names.end());
    return names;
}

// Neighbouring string literals join into one element, so a comma is what ends a paragraph, and
// each "" is an empty line. A comma lost after a paragraph would silently merge it with the empty
// line below.
std::vector<std::string> IntroductionLines(const std::vector<std::string>& samples) {
    // The example's answer must be kept in step with its wording. For 156322: 1 is 3 less 2, 5 is
    // 2 plus 3, 1 plus 5 is 6, the fifth digit 2 is 1 plus 1, and the digits add up to 19.
    return {
        std::string("Tarnwick ") + Tarnwick::Version,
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
        SamplesSentence(samples) +
            ". \"Open a case\" loads one of them (or any other text file) "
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
}
