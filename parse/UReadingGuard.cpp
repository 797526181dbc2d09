// The guard after the stages: readings that the stages made but that do
// not say what the phrase says are set aside as "not read", so that a
// misread ends as an honest "not read" and never as numbers that look
// right. A condition cut from the clause it governs reads as two facts ("If
// the first digit is odd, the last digit is 0" as "the first digit is odd"
// and "the last digit is 0"); a decimal whose point the word scanner took
// reads as one number of both parts ("1.5" as "1 5", which the evaluator
// takes for 15): it is mended to fifteen tenths where the phrase wrote the
// point, and set aside where nothing tells what stood between.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// Whether the record's words came to a relation.
bool HoldsRelation(const TSentenceRec& rec) {
    return !rec.IsComment && rec.WorkText.find_first_of("=<>") != std::string::npos;
}

// Where a phrase ends inside its sentence: at a comma, or at a cut of the
// clause breaks (the blank after its last word), as the pronouns take it.
bool EndsInsideSentence(const TSentenceRec& rec) {
    return !rec.RawText.empty() && (rec.RawText.back() == ',' || rec.RawText.back() == ' ');
}

// Whether the phrase was cut from the one before it by a clause break.
bool CutByClauseBreak(const TSentenceRec& rec) {
    for (const TExplainEntry& e : rec.Explain) {
        if (e.Stage == "clause") {
            return true;
        }
    }
    return false;
}

// The first words of text, at most limit of them, folded, split at blanks
// and the word delimiters.
std::vector<std::string> PhraseWords(std::string_view text, std::size_t limit) {
    std::vector<std::string> words;
    TWordScanner scanner(text, SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (words.size() < limit && scanner.Next(word, delimiter)) {
        words.push_back(LowerCase(word));
    }
    return words;
}

// The keys of a list, each as its written text and its folded words.
struct TOpeningKeys {
    std::vector<std::pair<std::string, std::vector<std::string>>> Keys;
    std::size_t MostWords = 0;
    explicit TOpeningKeys(const TStringList& list) {
        for (int i = 0; i < list.Count(); ++i) {
            std::string key = Trim(list.Names(i).empty() ? list.Get(i) : list.Names(i));
            std::vector<std::string> words = PhraseWords(key, SIZE_MAX);
            if (!words.empty()) {
                MostWords = std::max(MostWords, words.size());
                Keys.emplace_back(std::move(key), std::move(words));
            }
        }
    }
    // The key whose words open the phrase, the longest first; empty when
    // none does.
    std::string Opening(std::string_view phrase) const {
        const std::vector<std::string> words = PhraseWords(phrase, MostWords);
        const std::string* best = nullptr;
        std::size_t bestWords = 0;
        for (const auto& [key, keyWords] : Keys) {
            if (keyWords.size() > words.size() || keyWords.size() <= bestWords ||
                !std::equal(keyWords.begin(), keyWords.end(), words.begin())) {
                continue;
            }
            best = &key;
            bestWords = keyWords.size();
        }
        return best != nullptr ? *best : std::string();
    }
};

bool IsNumberToken(std::string_view token) {
    if (token.empty()) {
        return false;
    }
    for (const char c : token) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') {
            return false;
        }
    }
    return true;
}

bool AllDigits(std::string_view token) {
    return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// The blank-separated tokens of an equation text.
std::vector<std::string> Tokens(std::string_view text) {
    return BlankSeparated(text);
}

// Two numbers side by side in an equation, as the phrase wrote them: with
// a thousands comma ("2,500", which the evaluator reads right as 2500), a
// decimal point ("1.5": the evaluator would read 15), or neither (words
// that left two numbers: "one and a half" as "1 1 2").
enum class TPairKind { Thousands, Decimal, Lost };

TPairKind PairKind(const std::string& raw, const std::string& first, const std::string& second) {
    if (AllDigits(first) && AllDigits(second)) {
        if (second.size() == 3 && first.size() <= 3 && Contains(raw, first + "," + second)) {
            return TPairKind::Thousands;
        }
        if (Contains(raw, first + "." + second)) {
            return TPairKind::Decimal;
        }
    }
    return TPairKind::Lost;
}
} // namespace

std::vector<std::string> TParseState::GuardReadings() {
    std::vector<std::string> notes;
    const auto setAside = [&](std::size_t i, const std::string& key, const std::string& why) {
        TSentenceRec& rec = Sentences[i];
        if (!rec.NotRead.empty()) {
            return;
        }
        rec.NotRead = why;
        rec.Explain.push_back({"guard", key, why});
        notes.push_back("Sentence #" + std::to_string(i + 1) + " not read: " + why);
    };
    const std::size_t count = Sentences.size();
    const TOpeningKeys conditions(Conditions);
    for (std::size_t i = 0; i < count && !Conditions.Empty(); ++i) {
        const TSentenceRec& rec = Sentences[i];
        if (!HoldsRelation(rec) || !rec.NotRead.empty()) {
            continue;
        }
        const std::string key = conditions.Opening(rec.RawText);
        if (key.empty()) {
            continue;
        }
        // The clauses it governs: those after it up to the end of the
        // sentence, or, when it ends the sentence, the one before it.
        std::vector<std::size_t> governed;
        if (EndsInsideSentence(rec)) {
            for (std::size_t k = i + 1; k < count && !Sentences[k].IsComment; ++k) {
                if (k > i + 1 && !CutByClauseBreak(Sentences[k])) {
                    break;
                }
                governed.push_back(k);
                if (!EndsInsideSentence(Sentences[k])) {
                    break;
                }
            }
        } else if (i > 0 && Sentences[i - 1].RawText.ends_with(",")) {
            for (std::size_t k = i; k-- > 0;) {
                governed.push_back(k);
                if (!CutByClauseBreak(Sentences[k])) {
                    break;
                }
            }
        }
        bool governsRelation = false;
        for (const std::size_t k : governed) {
            governsRelation = governsRelation || HoldsRelation(Sentences[k]);
        }
        // "If the tens digit is 3, what is the number?": a premise.
        if (!governsRelation) {
            continue;
        }
        const std::string quoted = "\"" + key + "\"";
        setAside(i, key, "a condition (" + quoted + "), not a fact");
        for (const std::size_t k : governed) {
            setAside(k, key,
                     "holds only on the condition of sentence #" + std::to_string(i + 1));
        }
    }
    for (std::size_t i = 0; i < count && NumbersApartNotRead; ++i) {
        TSentenceRec& rec = Sentences[i];
        if (!HoldsRelation(rec) || !rec.NotRead.empty()) {
            continue;
        }
        std::vector<std::string> tokens = Tokens(rec.WorkText);
        bool mended = false;
        for (std::size_t k = 1; k < tokens.size() && rec.NotRead.empty(); ++k) {
            if (!IsNumberToken(tokens[k - 1]) || !IsNumberToken(tokens[k])) {
                continue;
            }
            const std::string pair = tokens[k - 1] + " " + tokens[k];
            switch (PairKind(rec.RawText, tokens[k - 1], tokens[k])) {
            case TPairKind::Thousands:
                break; // read as one number, which it is
            case TPairKind::Decimal: {
                // "1.5" is fifteen tenths.
                std::string tenths = tokens[k - 1] + tokens[k];
                tenths.erase(0, std::min(tenths.find_first_not_of('0'), tenths.size() - 1));
                const std::string value =
                    "( " + tenths + " / 1" + std::string(tokens[k].size(), '0') + " )";
                rec.Explain.push_back({"decimal", pair, value});
                tokens[k - 1] = value;
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k));
                --k;
                mended = true;
                break;
            }
            case TPairKind::Lost:
                setAside(i, pair,
                         "two numbers side by side (\"" + pair +
                             "\"): a point or an operator was lost between them");
                break;
            }
        }
        if (mended && rec.NotRead.empty()) {
            std::string text;
            for (const std::string& t : tokens) {
                text += t + " ";
            }
            rec.WorkText = text;
        }
    }
    return notes;
}
