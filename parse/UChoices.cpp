// The clause that chooses among the solutions ("the smallest such number",
// "the larger of the two"): the wordings of the optional SolutionChoices
// section, read over the whole problem before the first phrase is parsed,
// and struck from their phrase in cleaning.
#include <functional>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// A SolutionChoices value: "smallest" or "largest", then the words that
// take the wording's place in its phrase (none: the wording leaves it);
// or "none" for a wording that chooses nothing ("the smallest digit"),
// which keeps its words.
constexpr int NoChoice = 0;

bool ReadChoiceValue(std::string_view value, const std::vector<TBound>&, int& number) {
    const std::string text = Trim(value);
    const std::string first = text.substr(0, text.find(' '));
    if (first == "none") {
        number = NoChoice;
    } else if (first == "smallest") {
        number = static_cast<int>(TSolutionChoice::Smallest);
    } else if (first == "largest") {
        number = static_cast<int>(TSolutionChoice::Largest);
    } else {
        return false;
    }
    return true;
}

// The words a value puts in place of its wording.
std::string ReplacementOf(const std::string& value) {
    const std::string text = Trim(value);
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? std::string() : Trim(text.substr(blank + 1));
}
} // namespace

std::vector<std::string> TParseState::ReadSolutionChoice() {
    std::vector<std::string> notes;
    SolutionChoice = TSolutionChoice::All;
    ChoiceSentence = -1;
    ChoiceTable.Update(SolutionChoices, ReadChoiceValue);
    if (ChoiceTable.Empty()) {
        return notes;
    }
    std::size_t from = 0;
    std::string fromWords;
    ChoicelessPhrases.assign(Sentences.size(), 0);
    for (std::size_t i = 0; i < Sentences.size(); ++i) {
        // A question asks for the number it chooses ("What is the smallest
        // such number?"): read like any phrase.
        if (Sentences[i].IsComment) {
            continue;
        }
        const std::string& text = Sentences[i].WorkText;
        const std::vector<TWordTable::TMatch> found = ChoiceTable.Find(text, WordDelimiters, false);
        if (found.empty()) {
            // Cleaning need not look again (a hash of 0 only looks again).
            ChoicelessPhrases[i] = std::hash<std::string>{}(text);
        }
        for (const TWordTable::TMatch& m : found) {
            if (m.Value == NoChoice) {
                continue;
            }
            const auto choice = static_cast<TSolutionChoice>(m.Value);
            const std::string words = text.substr(m.Begin, m.End - m.Begin);
            if (SolutionChoice == TSolutionChoice::All) {
                SolutionChoice = choice;
                from = i;
                fromWords = words;
            } else if (choice != SolutionChoice) {
                // Two choices that disagree leave nothing to choose by: the
                // problem is not read rather than read by one of them.
                notes.push_back("Sentence #" + std::to_string(i + 1) + " asks for the " +
                                ChoiceWord(choice) + " number; sentence #" +
                                std::to_string(from + 1) + " asked for the " +
                                ChoiceWord(SolutionChoice) + " one");
                Sentences[i].NotRead = "asks for the " + std::string(ChoiceWord(choice)) +
                                       " number, and sentence #" + std::to_string(from + 1) +
                                       " for the " + ChoiceWord(SolutionChoice);
            }
        }
    }
    if (SolutionChoice != TSolutionChoice::All) {
        ChoiceSentence = static_cast<int>(from);
        // Cleaning notes the wording of any other phrase as it strikes it; a
        // question is not cleaned.
        if (IsQuestion(Sentences[from])) {
            Sentences[from].Explain.push_back(
                {"choice", fromWords,
                 std::string(ChoiceWord(SolutionChoice)) + " of the solutions"});
        }
        notes.insert(notes.begin(), "Of the numbers that meet every clause, only the " +
                                        std::string(ChoiceWord(SolutionChoice)) + " is listed: \"" +
                                        fromWords + "\" in sentence #" + std::to_string(from + 1));
    }
    return notes;
}

void TParseState::StrikeSolutionChoice(int index, std::string& text) {
    ChoiceTable.Update(SolutionChoices, ReadChoiceValue);
    if (ChoiceTable.Empty()) {
        return;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    const std::size_t at = static_cast<std::size_t>(index);
    if (at < ChoicelessPhrases.size() && ChoicelessPhrases[at] != 0 &&
        ChoicelessPhrases[at] == std::hash<std::string>{}(rec.WorkText)) {
        return; // the reading found no wording in this phrase
    }
    std::string out;
    std::size_t kept = 0;
    for (const TWordTable::TMatch& m : ChoiceTable.Find(text, WordDelimiters, false)) {
        if (m.Value == NoChoice) {
            continue;
        }
        const std::string words = text.substr(m.Begin, m.End - m.Begin);
        const std::string by = ReplacementOf(SolutionChoices.ValueFromIndex(m.Entry));
        rec.Explain.push_back({"choice", words,
                               std::string(ChoiceWord(static_cast<TSolutionChoice>(m.Value))) +
                                   " of the solutions" +
                                   (by.empty() ? "" : ", leaves \"" + by + "\"")});
        out.append(text, kept, m.Begin - kept);
        if (by.empty()) {
            // The wording leaves with the blank after it (or before the last).
            std::size_t end = m.End;
            if (end < text.size() && text[end] == ' ') {
                ++end;
            } else if (!out.empty() && out.back() == ' ') {
                out.pop_back();
            }
            kept = end;
        } else {
            AddTableGrowth(index, words.size(), by.size(), "SolutionChoices");
            out += by;
            kept = m.End;
        }
    }
    if (kept > 0) {
        text = out.append(text, kept, std::string::npos);
    }
}
