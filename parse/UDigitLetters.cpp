// Digits named by letters: a problem that writes its number as a word of
// capitals ("the number ABCDE", "ABCDEF is a six-digit number") names each
// digit by its letter, and a word of several of those letters ("CD") the
// number that those digits form; where the tables ask for it, a form in
// small letters as well ("the number abcd where a + b = c"). And the number
// named by one letter ("a number N", "let n be a four-digit number"), used
// in its arithmetic.
#include <algorithm>
#include <cctype>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
bool IsCapitals(std::string_view word) {
    if (word.empty()) {
        return false;
    }
    for (const char c : word) {
        if (c < 'A' || c > 'Z') {
            return false;
        }
    }
    return true;
}

bool IsSmallLetters(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A word in the letter case of the form: capitals, or small letters for a
// form in small letters.
bool InFormCase(std::string_view word, bool small) {
    return small ? IsSmallLetters(word) : IsCapitals(word);
}

bool IsSymbolWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '=' || c == '<' || c == '>';
    });
}

bool HasSmallLetter(std::string_view word) {
    for (const char c : word) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

// The words of a text with the offsets where they begin.
struct TWordAt {
    std::size_t Begin;
    std::string_view Word;
};
std::vector<TWordAt> WordsOf(std::string_view text) {
    std::vector<TWordAt> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && WordDelimiters.Has(text[at])) {
            ++at;
        }
        const std::size_t begin = at;
        while (at < text.size() && !WordDelimiters.Has(text[at])) {
            ++at;
        }
        if (at > begin) {
            words.push_back({begin, text.substr(begin, at - begin)});
        }
    }
    return words;
}
} // namespace

std::vector<std::string> TParseState::ReadDigitLetters() {
    LetterForm.clear();
    LetterFormSmall = false;
    LetterNumberWords.clear();
    std::vector<std::string> notes;
    if (DigitLetters.Empty()) {
        return notes;
    }
    for (std::size_t i = 0; i < Sentences.size() && LetterForm.empty(); ++i) {
        if (Sentences[i].IsComment) {
            continue;
        }
        const std::vector<TWordAt> words = WordsOf(Sentences[i].WorkText);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const TWordAt& w = words[k];
            const std::size_t length = w.Word.size();
            // With the count known the form has as many letters; without
            // it, a form of three letters or more states the count, and so
            // does one of two right after "number" ("the number AB").
            const bool afterNumber = k > 0 && SameText(words[k - 1].Word, "number");
            if (length < 2 || length > 9 ||
                (DigitCount != 0 ? static_cast<int>(length) != DigitCount
                                 : length < 3 && !afterNumber)) {
                continue;
            }
            const bool small = SmallLetterForms && IsSmallLetters(w.Word);
            if (!small && !IsCapitals(w.Word)) {
                continue;
            }
            for (int e = 0; e < DigitLetters.Count(); ++e) {
                const std::string alphabet =
                    small ? LowerCase(DigitLetters.Names(e)) : DigitLetters.Names(e);
                if (alphabet.size() >= 2 && InFormCase(alphabet, small) &&
                    alphabet.compare(0, length, w.Word) == 0) {
                    LetterForm = std::string(w.Word);
                    LetterFormSmall = small;
                    LetterNumberWords = Trim(DigitLetters.ValueFromIndex(e));
                    break;
                }
            }
            if (!LetterForm.empty()) {
                break;
            }
        }
        if (!LetterForm.empty() && DigitCount == 0) {
            DigitCount = static_cast<int>(LetterForm.size());
            BringInDigitNames(DigitCount);
            notes.push_back("Sentence #" + std::to_string(i + 1) + " names the digits " +
                            LetterForm + ": " + std::to_string(DigitCount) + " digits");
        }
    }
    return notes;
}

std::string TParseState::ReplaceLetterNames(int index, std::string text) {
    if (LetterForm.empty()) {
        return text;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    const std::vector<TWordAt> words = WordsOf(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string_view word = words[k].Word;
        // A number before a letter of the form is that many times its
        // digit: "B = 2A", "c = 3a".
        std::size_t figures = 0;
        while (figures < word.size() && word[figures] >= '0' && word[figures] <= '9') {
            ++figures;
        }
        if (figures > 0 && figures + 1 == word.size() &&
            InFormCase(word.substr(figures), LetterFormSmall) &&
            LetterForm.find(word.back()) != std::string::npos) {
            const std::string replacement = std::string(word.substr(0, figures)) + " * " +
                                            DigitVarNames[LetterForm.find(word.back()) + 1];
            rec.Explain.push_back({"letter name", std::string(word), replacement});
            out.append(text, from, words[k].Begin - from);
            out += replacement;
            from = words[k].Begin + word.size();
            continue;
        }
        if (!InFormCase(word, LetterFormSmall) || word.size() > LetterForm.size()) {
            continue;
        }
        // Of a form in small letters, a word of several letters is one
        // only as a run of the form in its order ("cd", not "be").
        if (LetterFormSmall && word.size() > 1 && word != LetterForm &&
            LetterForm.find(word) == std::string::npos) {
            continue;
        }
        std::string names;
        bool letters = true;
        for (std::size_t c = 0; c < word.size() && letters; ++c) {
            const std::size_t position = LetterForm.find(word[c]);
            // each letter of the form, each at most once
            letters = position != std::string::npos && word.find(word[c]) == c;
            if (letters) {
                names += (names.empty() ? "" : " ") + DigitVarNames[position + 1];
            }
        }
        if (!letters) {
            continue;
        }
        std::string replacement;
        if (word == LetterForm) {
            // The form is the number itself.
            const bool afterNumber = k > 0 && SameText(words[k - 1].Word, "number");
            replacement = afterNumber ? "" : "number";
        } else if (word.size() == 1) {
            // A letter that is also a word ("A", "I") names a digit only at
            // the end of the phrase, before a word without small letters,
            // or before one of the words its entry lists.
            const std::string after = DigitLetters.Value(word);
            // In small letters, only a letter of the form or a symbol
            // after it is no word: "a + b", "a, b and c" but not "a 3".
            const bool wordAfter =
                k + 1 < words.size() &&
                (LetterFormSmall ? !IsSymbolWord(words[k + 1].Word) &&
                                       !(words[k + 1].Word.size() == 1 &&
                                         LetterForm.find(words[k + 1].Word[0]) != std::string::npos)
                                 : HasSmallLetter(words[k + 1].Word));
            if (!after.empty() && wordAfter) {
                bool listed = false;
                for (const TWordAt& a : WordsOf(after)) {
                    listed = listed || SameText(a.Word, words[k + 1].Word);
                }
                if (!listed) {
                    continue;
                }
            }
            replacement = names;
        } else {
            replacement = LetterNumberWords.empty() ? names : LetterNumberWords + " " + names;
        }
        rec.Explain.push_back({"letter name", std::string(word), replacement});
        out.append(text, from, words[k].Begin - from);
        out += replacement;
        from = words[k].Begin + word.size();
        if (replacement.empty() && from < text.size()) {
            ++from; // the blank after a word struck out
        }
    }
    if (from == 0) {
        return text;
    }
    out.append(text, from);
    AddTableGrowth(index, text.size(), out.size(), "DigitLetters");
    return out;
}

namespace {
constexpr std::string_view LetterPlace = "&LETTER";

// A word that may name the number: one letter, not one that is also an
// English word.
bool IsNameLetter(std::string_view word) {
    return word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0])) != 0 &&
           word != "a" && word != "A" && word != "I" && word != "O";
}
} // namespace

std::vector<std::string> TParseState::ReadNumberLetter() {
    std::vector<std::string> notes;
    NumberLetter.clear();
    NumberLetterBefore.clear();
    if (NumberLetters.Count() == 0) {
        return notes;
    }
    // Each wording as its words, the letter's place among them.
    struct TWording {
        std::vector<std::string> Words;
        std::size_t Letter;
        std::string Value;
    };
    std::vector<TWording> wordings;
    for (int e = 0; e < NumberLetters.Count(); ++e) {
        TWording w{{}, std::string::npos, Trim(NumberLetters.ValueFromIndex(e))};
        // The key outlives the views of its words.
        const std::string key = NumberLetters.Names(e);
        for (const TWordAt& word : WordsOf(key)) {
            if (word.Word == LetterPlace) {
                w.Letter = w.Words.size();
            }
            w.Words.emplace_back(word.Word);
        }
        if (w.Letter != std::string::npos) {
            wordings.push_back(std::move(w));
        }
    }
    for (std::size_t i = 0; i < Sentences.size() && NumberLetter.empty(); ++i) {
        if (Sentences[i].IsComment) {
            continue;
        }
        const std::string& text = Sentences[i].WorkText;
        const std::vector<TWordAt> words = WordsOf(text);
        for (std::size_t k = 0; k < words.size() && NumberLetter.empty(); ++k) {
            for (const TWording& w : wordings) {
                if (k + w.Words.size() > words.size()) {
                    continue;
                }
                bool matches = true;
                for (std::size_t j = 0; j < w.Words.size() && matches; ++j) {
                    const std::string_view word = words[k + j].Word;
                    matches = j == w.Letter ? IsNameLetter(word) : SameText(word, w.Words[j]);
                }
                if (!matches) {
                    continue;
                }
                NumberLetter = std::string(words[k + w.Letter].Word);
                NumberLetterWords = w.Value.empty() ? "number" : w.Value;
                // "number N" names it; "let n be" does not stand before it again.
                if (w.Letter > 0 && w.Letter + 1 == w.Words.size()) {
                    NumberLetterBefore = w.Words[w.Letter - 1];
                }
                const std::size_t end =
                    words[k + w.Words.size() - 1].Begin + words[k + w.Words.size() - 1].Word.size();
                notes.push_back("The number is named " + NumberLetter + ": \"" +
                                text.substr(words[k].Begin, end - words[k].Begin) +
                                "\" in sentence #" + std::to_string(i + 1));
                break;
            }
        }
    }
    return notes;
}

std::string TParseState::NumberLetterAsNumber(std::string text, TSentenceRec* rec, bool namedBefore,
                                              const char* as) const {
    if (NumberLetter.empty()) {
        return text;
    }
    const std::string number = as != nullptr ? as : NumberLetterWords;
    const std::vector<TWordAt> words = WordsOf(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string_view word = words[k].Word;
        std::string replacement;
        if (word == NumberLetter) {
            // "a number N" is the number once; "N" alone stands for it.
            const bool named = k > 0 ? SameText(words[k - 1].Word, "number") ||
                                           (!NumberLetterBefore.empty() &&
                                            SameText(words[k - 1].Word, NumberLetterBefore))
                                     : namedBefore;
            replacement = named ? "" : number;
        } else if (word.size() > 1 && word.substr(word.size() - 1) == NumberLetter &&
                   IsNumeral(word.substr(0, word.size() - 1))) {
            // "4N": four times the number
            replacement = std::string(word.substr(0, word.size() - 1)) + " times " + number;
        } else {
            continue;
        }
        if (rec != nullptr) {
            rec->Explain.push_back({"number letter", std::string(word),
                                    replacement.empty() ? "(the number named)" : replacement});
        }
        out.append(text, from, words[k].Begin - from);
        out += replacement;
        from = words[k].Begin + word.size();
        if (replacement.empty() && from < text.size()) {
            ++from; // the blank after a word struck out
        }
    }
    if (from == 0) {
        return text;
    }
    return out.append(text, from);
}

std::string TParseState::ReplaceNumberLetter(int index, std::string text) {
    if (NumberLetter.empty()) {
        return text;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // The count wording that took "a four-digit number" from before the
    // letter named it there ("Find a four-digit number n such that ...").
    bool namedBefore = false;
    for (const TExplainEntry& entry : rec.Explain) {
        if (entry.Stage == "digit count") {
            const std::vector<TWordAt> words = WordsOf(entry.Key);
            namedBefore = !words.empty() && (SameText(words.back().Word, "number") ||
                                             SameText(words.back().Word, NumberLetterBefore));
        }
    }
    std::string out = NumberLetterAsNumber(text, &rec, namedBefore);
    if (out.size() > text.size()) {
        AddTableGrowth(index, text.size(), out.size(), "NumberLetters");
    }
    return out;
}
