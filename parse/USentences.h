// Sentence records, the word scanner and its three character sets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/UStringList.h"

// One table entry that acted on a phrase, as `tarnwick-cli explain` and the
// window's Explain page show it: the stage that applied it, the entry's key
// (or the words it acted on) and what it put in their place.
struct TExplainEntry {
    // In the order the stages run: "clause" (a cut before the key, the value
    // the clause cut off) and "join" (a mark passed over, the value the words
    // around it) from splitting; "digit count", "unneeded", "digit name",
    // "place name", "letter name" from cleaning; "number" from number
    // conversion; "opwords" (pattern and replacement), "longer first" (which
    // entry a longer one went before) and "token" (token and expansion) from
    // the equation builder.
    std::string Stage;
    std::string Key;
    std::string Value;
};

// The end of a "digit count" entry's value when no phrase stated the count
// and the entry's words only imply it.
inline constexpr std::string_view InferredCountMark = " (inferred)";

// One phrase of the problem text and the working copy the stages rewrite.
struct TSentenceRec {
    std::string RawText;  // each word followed by the delimiter that ended it
    std::string WorkText; // the words, each followed by one space
    TStringList Words;
    bool IsComment = false;
    // Set by the split where a question holds clauses: its question words
    // stay a question (true), its clauses are read (false). Unset, a phrase
    // is a question when its RawText ends with "?".
    std::optional<bool> Question;
    // What the stages did to the phrase, in the order they did it; filled by
    // every parse pass, whether or not the trace is shown.
    std::vector<TExplainEntry> Explain;
    // Set after the stages when the reading the phrase got cannot be
    // trusted (see TParseState::GuardReadings): why it is not read. The
    // search takes no equation from such a phrase.
    std::string NotRead;
};

// Whether the parse pass shows the phrase as a question and reads no more.
inline bool IsQuestion(const TSentenceRec& rec) {
    return rec.Question.value_or(!rec.RawText.empty() && rec.RawText.back() == '?');
}

// Whether the split cut the phrase from the one before it and carried that
// phrase's subject in.
inline bool CarriesSubject(const TSentenceRec& rec) {
    for (const TExplainEntry& e : rec.Explain) {
        if (e.Stage == "subject") {
            return true;
        }
    }
    return false;
}

// Whether the split gathered the phrase as a lock-code clue; code: its digits.
inline bool IsCodeClue(const TSentenceRec& rec, std::string* code = nullptr) {
    for (const TExplainEntry& e : rec.Explain) {
        if (e.Stage == "code clue") {
            if (code != nullptr) {
                *code = e.Key;
            }
            return true;
        }
    }
    return false;
}

// A set over the 256 byte values.
class TCharSet {
public:
    constexpr explicit TCharSet(std::string_view members) : Bits{} {
        for (char c : members) {
            Bits[static_cast<unsigned char>(c)] = true;
        }
    }
    constexpr bool Has(char c) const { return Bits[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> Bits;
};

inline constexpr TCharSet WordDelimiters{" !,.;?"};
inline constexpr TCharSet SplitDelimiters{" !,.;?-"};
inline constexpr TCharSet PhraseEndMarks{"!,.;?"};

// Takes the next word off the front of remainder. Runs of delimiters before
// the word are dropped; the one delimiter after it is reported. When only
// delimiters are left, word becomes empty, the remainder empty, and
// delimiter is left alone.
void NextWord(std::string& remainder, const TCharSet& delimiters, char& delimiter,
              std::string& word);

// Replaces the record's Words and WorkText by the words of text, each
// followed in WorkText by the delimiter that ended it. With
// dropPossessive, a word of three or more characters ending in "'s" loses
// those two characters.
void RebuildRecord(TSentenceRec& rec, std::string_view text, bool dropPossessive);

// After RebuildRecord on an equation: the commas between the arguments of a
// call put back on the words before them, so the trace shows them.
void KeepCallCommas(TSentenceRec& rec);

// The same scan over a text that is not consumed, in time linear in the text:
// the successive calls of Next give exactly the words and delimiters that
// successive NextWord calls on the text would give.
class TWordScanner {
public:
    TWordScanner(std::string_view text, const TCharSet& delimiters)
        : Text(text), Delimiters(delimiters) {}
    // False when only delimiters are left.
    bool Next(std::string_view& word, char& delimiter);
    // Goes on from an offset of the text.
    void Seek(std::size_t at) { At = at; }

private:
    std::string_view Text;
    const TCharSet& Delimiters;
    std::size_t At = 0;
};
