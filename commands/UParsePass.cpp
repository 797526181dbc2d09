// The parse pass: every phrase through the stages, with a trace of each
// stage on the "Parsed results" page.
#include <cstdint>
#include <string>

#include "commands/UForm1.h"
#include "commands/UKeep.h"
#include "parse/UParseErrors.h"
#include "parse/UTextOps.h"
#include "parse/UTypedText.h"
#include "search/UProgressClock.h"

namespace {
// Gives every record its typed "&" back once the stages are through, and
// when a fault ends them (see parse/UTypedText.h).
class TTypedTokensBack {
public:
    explicit TTypedTokensBack(std::vector<TSentenceRec>& sentences) : Sentences(sentences) {}
    ~TTypedTokensBack() { Now(); }
    TTypedTokensBack(const TTypedTokensBack&) = delete;
    TTypedTokensBack& operator=(const TTypedTokensBack&) = delete;
    void Now() {
        if (!Done) {
            Done = true;
            for (TSentenceRec& rec : Sentences) {
                ShowTypedTokens(rec);
            }
        }
    }

private:
    std::vector<TSentenceRec>& Sentences;
    bool Done = false;
};
} // namespace

bool TForm1::ParseProblem() {
    if (!TablesLoaded) {
        ShowMessageBox("No parsing tables loaded");
        return false;
    }
    SplitSentences();
    PhraseVerdicts.clear();
    PhraseStages.clear();
    PhraseStages.reserve(Sentences.size());
    PageControl1 = TPage::ParsedResults;
    // A problem of many phrases, or one long phrase, keeps the window
    // answering. A stop asked for here ends the search that follows, so
    // the pass never leaves half a problem for it.
    TProgressClock clock(ProgressEvery);
    std::size_t current = 0;
    const auto report = [&] {
        return FormHost.Progress("Reading the phrases", static_cast<std::int64_t>(current),
                                 static_cast<std::int64_t>(Sentences.size()));
    };
    const auto betweenStages = [&] {
        if (clock.DueNow()) {
            report();
        }
    };
    const TKeep<std::function<void()>> inStages(WorkProgress, betweenStages);
    for (const std::string& note : ReadDigitCount())
        ShowLine(note);
    for (const std::string& note : ContinueToLastDigit())
        ShowLine(note);
    for (const std::string& note : ReadDigitLetters())
        ShowLine(note);
    for (const std::string& note : ReadNumberLetter())
        ShowLine(note);
    for (const std::string& note : ReadCodeClues())
        ShowLine(note);
    for (const std::string& note : ReadSolutionChoice())
        ShowLine(note);
    if (CountsInTurn && DigitCount == 0 && TriedCount == 0 &&
        SolutionChoice != TSolutionChoice::All) {
        // Read at each count in turn by the caller: at none, the phrases
        // about all the digits have no digits to be about.
        return true;
    }
    TTypedTokensBack typedBack(Sentences);
    for (std::size_t i = 0; i < Sentences.size(); ++i) {
        const int index = static_cast<int>(i);
        current = i;
        if (clock.Due()) {
            report();
        }
        if (StageTexts != nullptr) {
            StageTexts->emplace_back();
        }
        ShowLine("");
        ShowLine("Sentence #" + std::to_string(i + 1));
        if (IsQuestion(Sentences[i]) || Sentences[i].IsComment) {
            PhraseStages.push_back(TPhraseStage::Skipped);
            ShowSentence(index, "Comment or Question ignored", true);
            continue;
        }
        // Counted as passed by names until the builder has run on it.
        PhraseStages.push_back(TPhraseStage::NoNames);
        ActingEntry.clear();
        try {
            if (IsCodeClue(Sentences[i])) {
                // A lock-code clue is read whole, by the words of its own table.
                ShowSentence(index, "After removing unneeded words, etc.", false);
                if (BuildCodeClue(index)) {
                    PhraseStages.back() = TPhraseStage::Built;
                    ShowSentence(index, "After operations inserted, (hopefully an equation!)",
                                 false);
                } else {
                    ShowLine("Sentence ignored - No names");
                }
                continue;
            }
            CleanSentence(index);
            betweenStages();
            ShowSentence(index, "After removing unneeded words, etc.", false);
            const std::string& cleaned = Sentences[i].WorkText;
            // A phrase about all the digits speaks of variables without naming one.
            const bool namesVariables =
                Contains(cleaned, "all digits") || Contains(cleaned, "sum all") || FindNames(index);
            if (namesVariables) {
                PhraseStages.back() = TPhraseStage::Built;
                ConvertNumbers(index);
                betweenStages();
                ShowSentence(index, "After converting numbers", true);
                BuildEquation(index);
                betweenStages();
                ShowSentence(index, "After operations inserted, (hopefully an equation!)", false);
            } else {
                ShowLine("Sentence ignored - No names");
            }
        } catch (const std::exception& fault) {
            // The message names the phrase, and the entry when one was acting.
            if (StartsWith(fault.what(), "Sentence #")) {
                throw;
            }
            throw TPhraseFault(index, fault.what(), ActingEntry);
        }
        if (IsRequest(index)) {
            PhraseStages.back() = TPhraseStage::Request;
            // A phrase that only asks for the number or introduces it says
            // nothing of the digits, whatever the builder made of its words
            // ("I am a number" left as "the number is").
            if (Contains(Sentences[i].WorkText, "=")) {
                Sentences[i].WorkText.clear();
                Sentences[i].Words.Clear();
            }
        }
    }
    typedBack.Now();
    betweenStages();
    for (const std::string& note : GuardReadings()) {
        ShowLine(note);
    }
    // The review of the sides before the search converts each of them; a
    // stop ends it, and the search that follows at once.
    PhraseVerdicts = JudgePhrases(SearchRequest(Stopfirst), PhraseStages,
                                  [&] { return !clock.DueNow() || report(); });
    return true;
}

void TForm1::ShowLine(const std::string& text) {
    if (BatchMode) {
        return;
    }
    SentenceDisplayMemo.Lines.push_back(text);
}

void TForm1::ShowSentence(int index, const std::string& caption, bool endMark) {
    if (StageTexts != nullptr && !StageTexts->empty()) {
        StageTexts->back().push_back({caption, SentenceText(index, endMark)});
    }
    if (BatchMode) {
        return;
    }
    SentenceDisplayMemo.Lines.push_back(caption);
    SentenceDisplayMemo.Lines.push_back("     \"" + SentenceText(index, endMark) + "\"");
}

std::string TForm1::SentenceText(int index, bool endMark) const {
    const TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string text;
    for (int i = 0; i < rec.Words.Count(); ++i) {
        text += ' ';
        text += rec.Words.Get(i);
    }
    if (endMark) {
        text += IsQuestion(rec) ? '?' : '.';
    }
    if (!text.empty()) {
        text.erase(0, 1);
    }
    return ShowTypedTokens(std::move(text));
}
