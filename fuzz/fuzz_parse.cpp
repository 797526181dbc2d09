// Feeds arbitrary bytes to the parse pass and a bounded digit search. The
// input is a problem text, or extra tables, a line "====" and a problem text;
// extra tables are loaded over a fixed small tables file. Checks, aborting on
// any breach: the split's records are well formed and hold the problem's
// words once each, whatever the clause tables cut or join; the pass ends normally or
// with one of the faults it may raise; a silent (batch) pass leaves the same
// records as a traced one; and the search gives the same lines, boxes and
// fault whether it converts each equation once or evaluates the text anew.
// One input costs milliseconds, not seconds: under libFuzzer only its first
// InputCap bytes are read (a table value of a few hundred characters put in
// for a few hundred words still makes a phrase of some 100 KB), and the search
// tries at most 90 candidates, the harness capping the digit count at 2.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/UForm1.h"
#include "commands/UTextFile.h"
#include "eval/UTEval.h"
#include "fuzz/UInputCap.h"
#include "parse/UParseErrors.h"
#include "tests/UScriptedHost.h"

namespace {
// Our own small vocabulary, enough to reach every rule of the stages.
const char* const FixedTables = "[FirstWords]\n"
                                "the=\nif=\nis=\nand=\nin=\nsum=\n"
                                "[UnNeeded]\n"
                                "in which=\nthe=\ndigit=\nnumber=\n"
                                "[Capitalize]\n"
                                "Mary=\nTom=\n"
                                "[Numbers]\n"
                                "one=1\ntwo=2\nthree=3\nfive=5\ntwice=2*\nhalf=0.5*\n"
                                "[DigitNames]\n"
                                "first=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\nsixth=FF\n"
                                "[Denominators]\n"
                                "halves=2\nthirds=3\n"
                                "[OpWords]\n"
                                "&V is &N less than &V=&V = &V - &N\n"
                                "&V is &N more than &V=&V = &V + &N\n"
                                "&V is &N times &V=&V = &N * &V\n"
                                "sum all &N=&SUMALL = &N\n"
                                "sum &V &V equals &V=&SUM &V &V = &V\n"
                                "&V equals sum &V &V=&V = &SUM &V &V\n"
                                "in &N years &V will be=&V + &N =\n"
                                "&N years ago &V was=&V - &N =\n"
                                "&N &V=&N &V\n"
                                "&V is=&V =\n"
                                "&V equals=&V =\n"
                                "product &V &V=&V * &V\n"
                                "square of &V=&V1 * &V1\n"
                                "&V less &V=&V2 - &V1\n"
                                "digits differ=#alldiff(&DIGITS) = 1\n"
                                "number is &N=&NUMBER = &N\n"
                                "reversed=&REVERSED\n"
                                "&N odd=#count(&EACH{#mod(&I, 2)}) = &N\n"
                                "&N equal &N=#count(&EACH{#eq(&I, &N2)}) = &N1\n"
                                "final &N=#num(&LASTDIGITS(&N))\n"
                                "leading=#num(&FIRSTDIGITS(1))\n"
                                "[ClauseBreaks]\n"
                                "and=\nand the=\nbut=\n"
                                "[ClauseVerbs]\n"
                                "is=\nare=\nequals=\n"
                                "[ClauseJoins]\n"
                                "&N, &N=\n&N.&N=\nleft to right,=\n";

const std::string_view Separator = "\n====\n";

// Room for a few extra table lines and a problem of several sentences; the
// cost of cleaning grows with table keys times phrase length, that of a
// table value with its length times the words it replaces.
constexpr TInputCap InputCap{768, 0};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "parse invariant broken: %s\n", what);
    std::abort();
}

// What a pass or a search left behind, to compare two runs.
struct TOutcome {
    std::string Fault;
    std::vector<std::string> Records;
    std::vector<std::string> Names;
    int DigitCount = 0;
    bool operator==(const TOutcome&) const = default;
};

void CheckSplit(const TForm1& form) {
    // Cutting and joining clauses moves where phrases end, never a word.
    std::string words;
    TWordScanner scanner(form.ProblemText, SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        words.append(word);
        words.push_back(' ');
    }
    std::string workTexts;
    for (const TSentenceRec& rec : form.Sentences) {
        workTexts += rec.WorkText;
    }
    if (workTexts != words) {
        Fail("the records do not hold the words of the problem, once each and in order");
    }
    for (const TSentenceRec& rec : form.Sentences) {
        if (rec.RawText.empty() || !SplitDelimiters.Has(rec.RawText.back())) {
            Fail("RawText empty or not ended by a delimiter");
        }
        if (rec.WorkText.empty() || rec.WorkText.back() != ' ') {
            Fail("WorkText not ended by a space");
        }
        if (rec.IsComment != rec.Words.Empty()) {
            Fail("Words empty for other than a comment");
        }
        for (int i = 0; i < rec.Words.Count(); ++i) {
            if (rec.Words[i].empty()) {
                Fail("an empty word");
            }
        }
    }
}

// A fault the pass may end with; any other exception is a finding.
template <class TBody> std::string Faulting(TBody body) {
    try {
        body();
    } catch (const TListIndexError& fault) {
        return fault.what();
    } catch (const TConvertError& fault) {
        return fault.what();
    } catch (const TDigitRangeError& fault) {
        return fault.what();
    } catch (const TTableGrowthError& fault) {
        return fault.what();
    } catch (const TPhraseFault& fault) {
        return fault.what();
    } catch (const TEvalMathError& fault) {
        return fault.what();
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "unexpected fault: %s\n", fault.what());
        Fail("the pass raised a fault of no expected kind");
    }
    return {};
}

TOutcome Parse(TForm1& form, bool batch) {
    form.BatchMode = batch;
    form.DigitCount = 0;
    form.SentenceDisplayMemo.Lines.clear();
    TOutcome out;
    out.Fault = Faulting([&] {
        if (!form.ParseProblem()) {
            Fail("the pass refused with tables loaded");
        }
    });
    for (const TSentenceRec& rec : form.Sentences) {
        std::string words;
        for (int i = 0; i < rec.Words.Count(); ++i) {
            words += rec.Words[i] + '\x01';
        }
        out.Records.push_back(rec.RawText + '\x02' + rec.WorkText + '\x02' + words);
    }
    for (int i = 0; i < form.ProblemNames.Count(); ++i) {
        out.Names.push_back(form.ProblemNames[i]);
    }
    out.DigitCount = form.DigitCount;
    return out;
}

struct TSearchRecord {
    std::string Fault;
    bool Solved = false;
    std::vector<std::string> Lines;
    std::vector<std::string> Boxes;
    // What the search reported to the form, besides the lines.
    int Solutions = 0;
    std::vector<std::string> SolutionDigits;
    std::vector<TSideError> SideErrors;
    bool Cancelled = false;
    bool operator==(const TSearchRecord&) const = default;
};

TSearchRecord Search(TForm1& form, TScriptedHost& host, TSearchMode mode) {
    form.SearchMode = mode;
    form.SentenceDisplayMemo.Lines.clear();
    host.Confirmations.clear();
    // OK to every box but the fifth, which is cancelled.
    host.ConfirmAnswers = {true, true, true, true, false};
    TSearchRecord out;
    out.Fault = Faulting([&] { out.Solved = form.SearchSolutions(); });
    out.Lines = form.SentenceDisplayMemo.Lines;
    out.Boxes = host.Confirmations;
    out.Solutions = form.LastSearch.Solutions;
    out.SolutionDigits = form.LastSearch.SolutionDigits;
    out.SideErrors = form.LastSearch.SideErrors;
    out.Cancelled = form.LastSearch.Cancelled;
    if (out.SolutionDigits.size() > static_cast<std::size_t>(std::max(out.Solutions, 0))) {
        Fail("more solution digits than solutions");
    }
    if (host.BusyDepth != 0) {
        Fail("the busy cursor was not restored");
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = CappedInput(data, size, InputCap);
    std::string_view problemText = input;
    TScriptedHost host;
    TForm1 form(host, "/nonexistent/");
    form.LoadTablesContent(FixedTables);
    if (const std::size_t cut = input.find(Separator); cut != std::string_view::npos) {
        form.LoadTablesContent(std::string(input.substr(0, cut)));
        problemText = input.substr(cut + Separator.size());
    }
    form.TablesLoaded = true;
    form.Stopfirst = false;
    form.problem.Lines = SplitLines(problemText);

    form.SplitSentences();
    CheckSplit(form);

    const TOutcome silent = Parse(form, true);
    if (!form.SentenceDisplayMemo.Lines.empty()) {
        Fail("a batch pass wrote to the display");
    }
    const TOutcome traced = Parse(form, false);
    if (!(silent == traced)) {
        Fail("the batch pass and the traced pass left different records");
    }
    if (!host.Messages.empty()) {
        Fail("the pass showed a message box");
    }
    if (!traced.Fault.empty()) {
        return 0; // the command ends here; no search follows
    }

    form.DigitCount = std::min(form.DigitCount, 2);
    const TSearchRecord compiled = Search(form, host, TSearchMode::Compiled);
    const TSearchRecord interpreted = Search(form, host, TSearchMode::Interpreted);
    if (!(compiled == interpreted)) {
        Fail("the compiled search and the interpreted search differ");
    }
    return 0;
}
