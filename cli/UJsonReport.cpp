// Writing the result records as JSON, with nlohmann::json keeping the keys
// in the order written.
#include "cli/UJsonReport.h"

#include <nlohmann/json.hpp>

#include "cli/UBacktestSummary.h"
#include "cli/UExitStatus.h"
#include "commands/UVerdictLine.h"
#include "commands/UVersion.h"
#include "parse/UTextOps.h"

namespace {
using TJson = nlohmann::ordered_json;

// The length of the UTF-8 sequence that starts at text[at], or 0 when none
// does (a stray continuation byte, an overlong or cut sequence, a
// surrogate, a code past U+10FFFF).
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // low and high bound the second byte only; later bytes always range from 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so the second byte is read only when it lies inside the text. A
    // text ending in E2 82 needs three bytes, has two, and yields 0.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Steps from sequence to sequence and fails at the first bad one. An empty text counts as valid.
bool IsUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// These words are the "kind" values of the JSON verdict, so programs reading the document depend
// on their spelling.
const char* VerdictKind(TVerdict verdict) {
    switch (verdict) {
    case TVerdict::Solved:
        return "solved";
    case TVerdict::WrongAnswer:
        return "wrong answer";
    case TVerdict::SolvedDespiteErrors:
        return "solved despite errors";
    case TVerdict::SolvedDespiteUnread:
        return "solved despite a phrase not read";
    case TVerdict::SeveralSolutions:
        return "several solutions";
    case TVerdict::NotSolved:
        break;
    }
    return "not solved";
}

// The words for the "kind" of a phrase. AddPhrases adds one more, "not judged", for phrases that
// have no verdict.
const char* PhraseKind(TPhraseKind kind) {
    switch (kind) {
    case TPhraseKind::Read:
        return "read";
    case TPhraseKind::DigitCount:
        return "digit count";
    case TPhraseKind::Comment:
        return "comment";
    case TPhraseKind::PassedOver:
        return "passed over";
    case TPhraseKind::SaysNothing:
        return "says nothing";
    case TPhraseKind::NotRead:
        break;
    }
    return "not read";
}

// Lets a reader tell "there is none" from a text: an empty string becomes null.
TJson TextOrNull(const std::string& text) {
    return text.empty() ? TJson(nullptr) : TJson(JsonText(text));
}

// A number the search found, as its digits: the number itself, and each
// name with the digit its solution line shows (null for a name that is no
// digit of the number).
TJson NumberJson(const TProblemResult& problem, const std::string& digits) {
    // Pairs each name with the digit at the same position as its entry in DigitNames. With
    // DigitNames A, B, C and digits "354", the name B gets 5, and a name not among them keeps
    // null.
    TJson map = TJson::object();
    for (const std::string& name : problem.Names) {
        TJson digit = nullptr;
        // Bounded by both lengths, as there may be more names than digits or the reverse.
        for (std::size_t k = 0; k < problem.DigitNames.size() && k < digits.size(); ++k) {
            if (SameText(name, problem.DigitNames[k])) {
                digit = digits[k] - '0';
                break;
            }
        }
        map[JsonText(name)] = digit;
    }
    // std::stoll throws when the text does not start with a number or does not fit a long long, so
    // digits must be a number of at most 18 digits or a fitting longer one.
    return TJson{{"number", std::stoll(digits)}, {"digits", std::move(map)}};
}

TJson Numbers(const std::vector<std::string>& numbers) {
    TJson list = TJson::array();
    for (const std::string& number : numbers) {
        list.push_back(std::stoll(number));
    }
    return list;
}

// The parse part of a record: the phrases and the equations.
void AddPhrases(TJson& record, const TProblemResult& problem) {
    // Adds its keys to a record the caller has begun, so they follow the keys already there.
    // ProblemJson and ExplainJson share it, which keeps this part of both documents alike.
    record["digitCount"] = problem.DigitCount;
    TJson phrases = TJson::array();
    TJson equations = TJson::array();
    for (std::size_t i = 0; i < problem.PhraseTexts.size(); ++i) {
        // Sentences are counted from 1 in the document, while the vectors start at 0.
        const int number = static_cast<int>(i) + 1;
        const TPhraseText& text = problem.PhraseTexts[i];
        TJson phrase = {{"sentence", number}, {"text", JsonText(text.Original)}};
        // Verdicts belong to phrases by position, and Phrases may be shorter than PhraseTexts.
        if (i < problem.Phrases.size()) {
            const TPhraseVerdict& verdict = problem.Phrases[i];
            phrase["kind"] = PhraseKind(verdict.Kind);
            phrase["verdict"] = JsonText(verdict.Heading());
            // Only a phrase of kind Read contributes an equation, and its sentence number ties it
            // back to the entry in "phrases".
            if (verdict.Kind == TPhraseKind::Read) {
                equations.push_back({{"sentence", number}, {"text", JsonText(text.Final)}});
            }
        } else {
            // A fault ended the pass before the phrase was judged.
            phrase["kind"] = "not judged";
            phrase["verdict"] = nullptr;
        }
        phrase["finalText"] = JsonText(text.Final);
        phrases.push_back(std::move(phrase));
    }
    record["phrases"] = std::move(phrases);
    record["equations"] = std::move(equations);
}

// Builds the full record of a searched problem. The order of the assignments is the order of the
// keys in the output.
TJson ProblemJson(const TProblemResult& problem) {
    TJson record = {{"file", JsonText(problem.Name)}, {"searched", problem.Searched}};
    AddPhrases(record, problem);
    // Set to an array first, so that a problem without names shows [] and not null.
    record["names"] = TJson::array();
    for (const std::string& name : problem.Names) {
        record["names"].push_back(JsonText(name));
    }
    TJson solutions = TJson::array();
    for (const std::string& digits : problem.Solutions) {
        solutions.push_back(NumberJson(problem, digits));
    }
    record["solutions"] = std::move(solutions);
    // These are written as bare numbers, without the digit map that the listed solutions carry.
    record["unlisted"] = Numbers(problem.Unlisted);
    record["complete"] = problem.Complete;
    // As the file states them: a stated answer may be longer than any count.
    record["statedAnswers"] = problem.StatedAnswers;
    record["verdict"] = {{"kind", VerdictKind(problem.Verdict)},
                         {"text", JsonText(problem.VerdictText())},
                         {"line", TextOrNull(VerdictLine(problem))}};
    // A fault outranks the verdict, since ExitFor looks at the verdict alone.
    record["exitStatus"] = problem.Fault.empty() ? ExitFor(problem) : ExitFailed;
    TJson errors = TJson::array();
    for (const TSideError& error : problem.SideErrors) {
        errors.push_back({{"sentence", error.Sentence}, {"text", JsonText(error.Text)}});
    }
    record["sideErrors"] = std::move(errors);
    record["stopped"] = problem.Stopped;
    record["fault"] = TextOrNull(problem.Fault);
    record["seconds"] = problem.Seconds;
    return record;
}

// The keys every document starts with, whether the command succeeded or not.
TJson Head(const TJsonContext& context) {
    return {{"program", "tarnwick-cli"},
            {"version", Tarnwick::Version},
            {"command", context.Command},
            {"tables", JsonText(context.Tables)}};
}

std::string Dumped(const TJson& document) {
    // dump throws on a string that is not valid UTF-8, which is why file names, phrases and
    // messages go through JsonText first.
    return document.dump(2) + "\n";
}
} // namespace

// The choice is made for the whole text: one invalid byte makes every byte count as Latin-1, even
// those that form valid sequences.
std::string JsonText(const std::string& bytes) {
    if (IsUtf8(bytes)) {
        return bytes;
    }
    std::string text;
    // Each byte becomes at most two, so this is enough room.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            // Splits the byte into its top two and low six bits: 0xE9 becomes 0xC3 0xA9, the UTF-8
            // form of U+00E9.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::string CommandResultJson(const TJsonContext& context, const TCommandResult& result) {
    TJson document = Head(context);
    TJson problems = TJson::array();
    for (const TProblemResult& problem : result.Problems) {
        problems.push_back(ProblemJson(problem));
    }
    document["problems"] = std::move(problems);
    // Only a backtest gets a summary; in a solve document the key is absent, not null.
    if (context.Command == "backtest") {
        const TBacktestCounts counts = CountVerdicts(result);
        document["summary"] = {{"files", counts.Files},
                               {"solved", counts.Solved},
                               {"wrongAnswers", counts.WrongAnswers},
                               {"notSolved", counts.NotSolved},
                               {"notRead", counts.NotRead},
                               {"line", SummaryLine(counts)}};
    }
    document["stopped"] = result.Stopped;
    document["fault"] = TextOrNull(result.Fault);
    document["seconds"] = context.Seconds;
    return Dumped(document);
}

std::string FailureJson(const TJsonContext& context, const std::string& fault) {
    TJson document = Head(context);
    document["problems"] = TJson::array();
    // ExplainJson writes no "stopped" key, so a failed explain leaves it out too.
    if (context.Command != "explain") {
        document["stopped"] = false;
    }
    document["fault"] = TextOrNull(fault);
    document["seconds"] = context.Seconds;
    return Dumped(document);
}

// Takes the phrases and verdicts from problem, which the caller must have filled, and the rest
// from report. Keys that need a search, such as "solutions" and "verdict", do not appear.
std::string ExplainJson(const TJsonContext& context, const TProblemResult& problem,
                        const TExplainReport& report) {
    TJson document = Head(context);
    TJson record = {{"file", JsonText(problem.Name)}};
    AddPhrases(record, problem);
    record["leftOut"] = report.LeftOut;
    record["summary"] = JsonText(report.Summary);
    TJson lines = TJson::array();
    for (const std::string& line : report.Lines) {
        lines.push_back(JsonText(line));
    }
    record["report"] = std::move(lines);
    record["fault"] = TextOrNull(report.Fault);
    document["problems"] = TJson::array({std::move(record)});
    // The fault stands in the record and again at the top level, where the other documents carry
    // theirs.
    document["fault"] = TextOrNull(report.Fault);
    document["seconds"] = context.Seconds;
    return Dumped(document);
}
