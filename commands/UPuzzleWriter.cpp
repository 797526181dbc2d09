// Writing a puzzle. The clues are chosen as facts about the number's
// digits, kept only while they narrow the answers, and then dropped one by
// one where the answer stays the only one without them; every question
// "is it the only one?" is put to the parse pass and the search themselves,
// with the clues as the tables word them, so the puzzle that comes out is
// one the program has read and solved.
#include "commands/UPuzzleWriter.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "commands/UForm1.h"
#include "commands/USilentHost.h"
#include "parse/UTextOps.h"

namespace {

// The standard fixes mt19937_64's output but not the distributions', so
// every choice goes through this.
class TChooser {
public:
    explicit TChooser(std::uint64_t seed) : Engine(seed) {}
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Engine() % n); }
    template <class T> void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[Below(i)]);
        }
    }

private:
    std::mt19937_64 Engine;
};

const char* const Ordinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                "sixth", "seventh", "eighth", "ninth"};
const char* const CountWords[] = {"",     "one",   "two",   "three", "four",
                                  "five", "six",   "seven", "eight", "nine"};

// A fact about the number, as the kind of a PuzzleClues template and the
// values its placeholders take.
struct TClue {
    std::string Kind;
    std::map<std::string, std::string> Values;
    // Clues that pin the number on their own account are the last resort.
    bool Fallback = false;
};

std::vector<TClue> CandidateClues(const std::string& number, TPuzzleLevel level) {
    const int n = static_cast<int>(number.size());
    std::vector<int> d;
    for (char c : number) {
        d.push_back(c - '0');
    }
    int sum = 0;
    for (int v : d) {
        sum += v;
    }
    std::vector<TClue> clues;
    const auto add = [&](std::string kind, std::map<std::string, std::string> values) {
        clues.push_back(TClue{std::move(kind), std::move(values)});
    };
    const auto ord = [](int i) { return std::string(Ordinals[i]); };
    for (int i = 0; i < n; ++i) {
        if (level == TPuzzleLevel::Easy) {
            add("value", {{"a", ord(i)}, {"v", std::to_string(d[i])}});
        }
        add(d[i] % 2 ? "odd" : "even", {{"a", ord(i)}});
    }
    // Relations between two digits: each pair for the harder levels, the
    // neighbours for easy ones.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i == j || (level == TPuzzleLevel::Easy && j != i - 1 && j != i + 1)) {
                continue;
            }
            const std::map<std::string, std::string> pair{{"a", ord(i)}, {"b", ord(j)}};
            if (d[i] == d[j] && i < j) {
                add("equal", pair);
            } else if (d[i] > d[j]) {
                auto more = pair;
                more["k"] = std::to_string(d[i] - d[j]);
                add("more", more);
                if (level != TPuzzleLevel::Easy) {
                    add("greater", pair);
                }
            }
            if (level != TPuzzleLevel::Easy && d[j] != 0 && d[i] == 2 * d[j]) {
                add("twice", pair);
            }
            if (level != TPuzzleLevel::Easy && i < j) {
                auto both = pair;
                both["s"] = std::to_string(d[i] + d[j]);
                add("pairsum", both);
            }
        }
    }
    add("sum", {{"s", std::to_string(sum)}});
    if (level == TPuzzleLevel::Hard) {
        bool allDifferent = true;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                allDifferent = allDifferent && d[i] != d[j];
            }
        }
        if (allDifferent) {
            add("different", {});
        }
        // Whole-number clues only where the search can still judge them
        // quickly: the last digit decides 2 and 5, the digit sum 3 and 9.
        for (int divisor : {2, 3, 5, 9}) {
            if ((divisor == 2 && d[n - 1] % 2 == 0) || (divisor == 5 && d[n - 1] % 5 == 0) ||
                ((divisor == 3 || divisor == 9) && sum % divisor == 0)) {
                add("divisible", {{"d", std::to_string(divisor)}});
            }
        }
    }
    // Pinning the number: every digit from its neighbour, and the sum; or,
    // where the level has them, the digits themselves.
    for (int i = 1; i < n; ++i) {
        const std::map<std::string, std::string> pair{{"a", ord(i)}, {"b", ord(i - 1)}};
        TClue clue;
        if (d[i] == d[i - 1]) {
            clue = TClue{"equal", pair};
        } else if (d[i] > d[i - 1]) {
            clue = TClue{"more", pair};
            clue.Values["k"] = std::to_string(d[i] - d[i - 1]);
        } else {
            clue = TClue{"more", {{"a", ord(i - 1)}, {"b", ord(i)}}};
            clue.Values["k"] = std::to_string(d[i - 1] - d[i]);
        }
        clue.Fallback = true;
        clues.push_back(clue);
    }
    clues.push_back(TClue{"sum", {{"s", std::to_string(sum)}}, true});
    return clues;
}

// The templates of each kind in the tables: keys "kind" or "kind.N".
std::map<std::string, std::vector<std::string>> Templates(const TParseState& tables) {
    std::map<std::string, std::vector<std::string>> byKind;
    for (int i = 0; i < tables.PuzzleClues.Count(); ++i) {
        std::string kind = LowerCase(tables.PuzzleClues.Names(i));
        kind = kind.substr(0, kind.find('.'));
        byKind[kind].push_back(tables.PuzzleClues.ValueFromIndex(i));
    }
    return byKind;
}

std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    // The first letter of a phrase is a capital whatever a value began it.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

std::string ProblemText(const std::vector<std::string>& phrases, const std::string& number) {
    std::string text;
    for (const std::string& phrase : phrases) {
        text += phrase + "\n";
    }
    return text + "// Answer " + number + ".\n";
}

// One form that reads the trial texts, with the tables copied once.
class TProver {
public:
    explicit TProver(const TParseState& tables) : Form(Host, "") {
        static_cast<TParseState&>(Form) = tables;
        Form.TablesLoaded = true;
        Form.BatchMode = true;
        Form.Stopfirst = true;
    }

    // 1: the number is the only answer; 0: more than one number meets the
    // clues; -1: a phrase was not read or was read otherwise than meant,
    // which why says.
    int Judge(const std::string& text, const std::string& number, std::string& why) {
        Form.LoadProblemText("written puzzle", text);
        Form.SentenceDisplayMemo.Lines.clear();
        const TProblemResult result = Form.ParseAndSolve();
        for (std::size_t i = 0; i < result.Phrases.size(); ++i) {
            const TPhraseVerdict& verdict = result.Phrases[i];
            if (verdict.LeftOut() || verdict.Kind == TPhraseKind::SaysNothing) {
                why = "sentence #" + std::to_string(i + 1) + " " + verdict.Heading();
                return -1;
            }
        }
        if (!result.Searched || result.Stopped || !result.SideErrors.empty()) {
            why = "the search did not judge it";
            return -1;
        }
        // Every clue is true of the number, so a search that ends with
        // nothing, or with another number alone, read a clue otherwise.
        const std::vector<std::string> found = result.AllFound();
        if (result.Complete && found.size() <= 1) {
            if (found.size() == 1 && found[0] == number) {
                return 1;
            }
            why = found.empty() ? "no number meets the clues as read"
                                : "the clues as read lead to " + found[0] + ", not " + number;
            return -1;
        }
        return 0;
    }

private:
    // No window: a clue the tables cannot read is caught by the verdicts,
    // and a box would only say the same.
    TSilentHost Host;
    TForm1 Form;
};

struct TDraft {
    std::string Opening;
    std::vector<std::string> Clues;
    std::vector<std::string> Phrases() const {
        std::vector<std::string> all{Opening};
        all.insert(all.end(), Clues.begin(), Clues.end());
        return all;
    }
};

} // namespace

bool ReadPuzzleLevel(const std::string& text, TPuzzleLevel& level) {
    if (text == "easy") {
        level = TPuzzleLevel::Easy;
    } else if (text == "medium") {
        level = TPuzzleLevel::Medium;
    } else if (text == "hard") {
        level = TPuzzleLevel::Hard;
    } else {
        return false;
    }
    return true;
}

bool ProvePuzzle(const TParseState& tables, const std::string& text, const std::string& number,
                 std::string& why) {
    TProver prover(tables);
    why.clear();
    const int judged = prover.Judge(text, number, why);
    if (judged == 0) {
        why = "more than one number meets every clue";
    }
    return judged == 1;
}

TWrittenPuzzle WritePuzzle(const TParseState& tables, const TPuzzleRequest& request) {
    TWrittenPuzzle written;
    const std::string& number = request.Number;
    if (number.size() < 2 || number.size() > 9 || number[0] == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        written.Error = "the number must have two to nine digits, the first not 0";
        return written;
    }
    const std::map<std::string, std::vector<std::string>> templates = Templates(tables);
    if (templates.find("opening") == templates.end()) {
        written.Error = "the tables have no PuzzleClues section with an opening: "
                        "no puzzle can be worded";
        return written;
    }
    TChooser chooser(request.Seed * 1000003u + number.size());
    const auto word = [&](const TClue& clue) -> std::optional<std::string> {
        const auto found = templates.find(clue.Kind);
        if (found == templates.end() || found->second.empty()) {
            return std::nullopt;
        }
        return Fill(found->second[chooser.Below(found->second.size())], clue.Values);
    };

    std::vector<TClue> pool = CandidateClues(number, request.Level);
    std::vector<TClue> fallback;
    std::vector<TClue> chosen;
    std::copy_if(pool.begin(), pool.end(), std::back_inserter(fallback),
                 [](const TClue& c) { return c.Fallback; });
    std::erase_if(pool, [](const TClue& c) { return c.Fallback; });
    chooser.Shuffle(pool);
    pool.insert(pool.end(), fallback.begin(), fallback.end());

    TDraft draft;
    const std::size_t count = number.size();
    draft.Opening = Fill(templates.at("opening")[chooser.Below(templates.at("opening").size())],
                         {{"n", std::to_string(count)}, {"count", CountWords[count]}});
    TProver prover(tables);
    std::string why;
    if (prover.Judge(ProblemText(draft.Phrases(), number), number, why) == -1) {
        written.Error = "the opening is not read: " + why;
        return written;
    }
    // Clues while more than one number meets them; one that adds nothing is
    // not kept, and one the tables cannot read is passed by.
    int state = 0;
    for (std::size_t i = 0; i < pool.size() && state != 1; ++i) {
        const std::optional<std::string> phrase = word(pool[i]);
        if (!phrase) {
            continue;
        }
        TDraft trial = draft;
        trial.Clues.push_back(*phrase);
        const int judged = prover.Judge(ProblemText(trial.Phrases(), number), number, why);
        if (judged == -1) {
            continue;
        }
        draft = trial;
        state = judged;
    }
    if (state != 1) {
        written.Error = "no set of clues the tables word makes " + number + " the only answer";
        return written;
    }
    // Then every clue the answer does without goes.
    for (std::size_t i = draft.Clues.size(); i-- > 0;) {
        TDraft trial = draft;
        trial.Clues.erase(trial.Clues.begin() + static_cast<std::ptrdiff_t>(i));
        if (prover.Judge(ProblemText(trial.Phrases(), number), number, why) == 1) {
            draft = trial;
        }
    }
    if (request.MaxClues > 0 && static_cast<int>(draft.Clues.size()) > request.MaxClues) {
        written.Error = "the puzzle for " + number + " needs " +
                        std::to_string(draft.Clues.size()) + " clues, more than " +
                        std::to_string(request.MaxClues);
        return written;
    }
    // The proof, on the text as it will be printed.
    const std::string text = ProblemText(draft.Phrases(), number);
    if (prover.Judge(text, number, why) != 1) {
        written.Error = "the written puzzle did not prove: " + why;
        return written;
    }
    written.Text = text;
    written.Phrases = draft.Phrases();
    return written;
}

std::vector<std::string> SheetNumbers(int count, int digits, std::uint64_t seed) {
    TChooser chooser(seed);
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) {
        const int n = digits > 0 ? digits : 3 + static_cast<int>(chooser.Below(7));
        std::string number(1, static_cast<char>('1' + chooser.Below(9)));
        while (static_cast<int>(number.size()) < n) {
            number += static_cast<char>('0' + chooser.Below(10));
        }
        numbers.push_back(number);
    }
    return numbers;
}

std::string SheetText(const std::vector<TWrittenPuzzle>& puzzles,
                      const std::vector<std::string>& answers) {
    std::string text;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        text += "Puzzle " + std::to_string(i + 1) + "\n";
        for (const std::string& phrase : puzzles[i].Phrases) {
            text += phrase + "\n";
        }
        text += "\n";
    }
    text += "Answers\n";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        text += std::to_string(i + 1) + ". " + answers[i] + "\n";
    }
    return text;
}

std::string TForm1::WritePuzzleCommand(const TPuzzleRequest& request) {
    const TWrittenPuzzle puzzle = WritePuzzle(*this, request);
    if (puzzle.Text.empty()) {
        return puzzle.Error;
    }
    BatchMode = false;
    LoadProblemText("", puzzle.Text);
    ProblemLbl = "Current problem: a written puzzle, not saved";
    // What the last problem left on the display is no part of this one.
    SentenceDisplayMemo.Lines.clear();
    LastResult = TCommandResult{};
    return "";
}
