// Cleaning, last of the table steps: first and second person and pronouns,
// read as the whole number or as the digits the phrase before named. They
// come after the digit names, so that a DigitNames key written for a
// wording with "I" or "it" keeps acting on it.
#include <algorithm>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"
#include "parse/UWordPatterns.h"

namespace {
// The most wordings one key of Pronouns may spell out, and all its keys
// together, as for the other pattern tables.
constexpr std::size_t PronounWordings = 4096;
constexpr std::size_t PronounTableWordings = 32768;

// A replacement with its tokens filled in from the digits the phrase before
// named: &THEY all of them, blank between (at least two), &LAST the last
// one, &SUBJECT the first where this phrase goes on with its sentence.
// False when the phrase before cannot fill them.
bool FillTokens(std::string value, const std::vector<std::string>& named, bool sameSentence,
                std::size_t subjects, std::string& out) {
    if (Contains(value, "&SUBJECT")) {
        // Of two clauses of the sentence about different digits ("the
        // hundreds digit is 9 and the tens digit is 9, and it is odd"),
        // "it" names neither.
        if (named.empty() || !sameSentence || subjects != 1) {
            return false;
        }
        value = StringReplace(value, "&SUBJECT", named.front(), rfReplaceAll);
    }
    if (Contains(value, "&THEY")) {
        if (named.size() < 2) {
            return false;
        }
        std::string list = named.front();
        for (std::size_t i = 1; i < named.size(); ++i) {
            list += " " + named[i];
        }
        value = StringReplace(value, "&THEY", list, rfReplaceAll);
    }
    if (Contains(value, "&LAST")) {
        if (named.empty()) {
            return false;
        }
        value = StringReplace(value, "&LAST", named.back(), rfReplaceAll);
    }
    out = std::move(value);
    return true;
}

// A replacement, or of its choices written "a || b" the first that the
// phrase before can fill, a choice after the first only where that phrase
// named no digit: "them=&THEY || all digits" reads "them" as the digits just
// named, or as all the digits after a phrase about the number, but not
// after a phrase that named one digit (its group the cleaning missed).
bool FillChoice(const std::string& value, const std::vector<std::string>& named, bool sameSentence,
                std::size_t subjects, std::string& out) {
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = value.find("||", from);
        const std::string choice =
            Trim(value.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if ((from == 0 || named.empty()) &&
            FillTokens(bar == std::string::npos && from == 0 ? value : choice, named, sameSentence,
                       subjects, out)) {
            return true;
        }
        if (bar == std::string::npos) {
            return false;
        }
        from = bar + 2;
    }
}
// The words FoldedWords cuts from word, added to words: as a blank is a
// delimiter of the split, the words of a text of words with blanks between
// are those of each word in turn.
void AppendFoldedWords(std::string&& word, std::vector<std::string>& words) {
    // A word of small letters without a delimiter is a word as it stands.
    if (!word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
            return SplitDelimiters.Has(c) || LowerChar(c) != c;
        })) {
        words.push_back(std::move(word));
        return;
    }
    std::size_t from = 0;
    while (from < word.size()) {
        std::size_t to = from;
        while (to < word.size() && !SplitDelimiters.Has(word[to])) {
            ++to;
        }
        if (to > from) {
            words.push_back(LowerCase(std::string_view(word).substr(from, to - from)));
        }
        from = to + 1;
    }
}
} // namespace

std::string TParseState::ReplacePronouns(int index, std::string text) {
    if (Pronouns.Empty()) {
        return text;
    }
    if (PronounsBuilt != Pronouns.Generation()) {
        std::vector<TWordRuns::TEntry> keys;
        keys.reserve(static_cast<std::size_t>(Pronouns.Count()));
        PronounAtStart.assign(static_cast<std::size_t>(Pronouns.Count()), false);
        PronounOf.clear();
        const auto add = [&](int of, TWordRuns::TEntry entry) {
            entry.Index = static_cast<int>(keys.size());
            keys.push_back(std::move(entry));
            PronounOf.push_back(of);
        };
        for (int i = 0; i < Pronouns.Count(); ++i) {
            std::string key = Pronouns.Names(i);
            if (key.starts_with("^")) {
                key.erase(0, 1);
                PronounAtStart[static_cast<std::size_t>(i)] = true;
            }
            // A key with groups ("(find|name) (a|an) odd number") stands
            // for each wording it spells out; one that would spell out too
            // many stands for none.
            std::vector<TWordVariant> wordings;
            if (IsWordPattern(key)) {
                if (!ExpandWordPattern(key, WordDelimiters, {}, PronounWordings, wordings) ||
                    keys.size() + wordings.size() > PronounTableWordings) {
                    continue;
                }
                for (TWordVariant& wording : wordings) {
                    // The wording written with a blank between its words,
                    // and the words the split cuts from it.
                    TWordRuns::TEntry entry;
                    entry.Words.reserve(wording.Words.size());
                    for (std::string& w : wording.Words) {
                        if (!entry.Text.empty()) {
                            entry.Text += ' ';
                        }
                        entry.Text += w;
                        AppendFoldedWords(std::move(w), entry.Words);
                    }
                    add(i, std::move(entry));
                }
                continue;
            }
            TWordRuns::TEntry entry;
            entry.Words = FoldedWords(key);
            entry.Text = std::move(key);
            add(i, std::move(entry));
        }
        PronounRuns = TWordRuns(std::move(keys));
        PronounsBuilt = Pronouns.Generation();
    }
    struct TWord {
        std::size_t Begin, End;
    };
    std::vector<TWord> words;
    std::vector<std::string> folded;
    TWordScanner scanner(text, WordDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        const auto begin = static_cast<std::size_t>(word.data() - text.data());
        words.push_back({begin, begin + word.size()});
        folded.push_back(LowerCase(word));
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string out;
    std::size_t from = 0;
    std::size_t grown = text.size();
    // The phrase before is the last one cleaned; it ends its sentence at a
    // mark other than a comma.
    const bool namedJustBefore = NamedIn + 1 == index;
    const std::vector<std::string> none;
    const std::vector<std::string>& named = namedJustBefore ? NamedBefore : none;
    const std::string& before =
        index > 0 ? Sentences[static_cast<std::size_t>(index - 1)].RawText : std::string();
    // A phrase that holds a number past 9 ("and it is greater than 500")
    // speaks of no single digit: its "it" is the number.
    const bool holdsWideNumber =
        std::any_of(folded.begin(), folded.end(), [](const std::string& w) {
            return w.size() > 1 && w.front() != '0' &&
                   std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
    const bool sameSentence =
        !before.empty() && (before.back() == ',' || before.back() == ' ') && !holdsWideNumber;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The longest entry that may stand here ("^": only first in the
        // phrase) and that the phrase before can fill; of the same length,
        // the first in the list.
        const TWordRuns::TEntry* entry = nullptr;
        std::string value;
        for (const TWordRuns::TEntry* e : PronounRuns.AllAt(folded, i)) {
            const int of = PronounOf[static_cast<std::size_t>(e->Index)];
            if ((i == 0 || !PronounAtStart[static_cast<std::size_t>(of)]) &&
                FillChoice(Pronouns.ValueFromIndex(of), named, sameSentence,
                           namedJustBefore ? SentenceSubjects.size() : 0, value)) {
                entry = e;
                break;
            }
        }
        if (entry == nullptr) {
            continue;
        }
        const std::size_t last = i + entry->Words.size() - 1;
        const std::size_t begin = words[i].Begin;
        const std::size_t end = words[last].End;
        rec.Explain.push_back({"pronoun", text.substr(begin, end - begin), value});
        const std::size_t before = grown;
        grown = grown - (end - begin) + value.size();
        AddTableGrowth(index, before, grown, "Pronouns");
        out.append(text, from, begin - from).append(value);
        from = end;
        i = last;
    }
    if (from == 0) {
        return text;
    }
    out.append(text, from);
    return out;
}

namespace {
// A word that begins a count: a numeral or a count word ("two", "three").
bool StartsCount(const std::string& word) {
    static const char* const counts[] = {"two", "three", "four", "five", "six", "seven", "eight",
                                         "nine"};
    return (!word.empty() && word[0] >= '0' && word[0] <= '9') ||
           std::any_of(std::begin(counts), std::end(counts),
                       [&](const char* count) { return CompareText(word, count) == 0; });
}
} // namespace

void TParseState::NoteNamedDigits(int index) {
    if (Pronouns.Empty()) {
        return;
    }
    const TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::vector<std::string> named;
    // Whether the phrase opens with two digits ("the first digit and the
    // last digit are different"): a subject "it" cannot stand for.
    bool twoFirst = false;
    bool betweenFirstTwo = true;
    bool verbSeen = false;
    for (int i = 0; i < rec.Words.Count(); ++i) {
        const std::string& word = rec.Words.Get(i);
        // ... or whose first verb is plural: "the first and last digits are".
        if (!verbSeen && (CompareText(word, "is") == 0 || CompareText(word, "are") == 0)) {
            verbSeen = true;
            twoFirst = twoFirst || CompareText(word, "are") == 0;
        }
        bool isDigit = false;
        for (std::size_t k = 1; k < DigitVarNames.size(); ++k) {
            if (!DigitVarNames[k].empty() && word == DigitVarNames[k]) {
                named.push_back(word);
                isDigit = true;
                break;
            }
        }
        // "last", which the builder reads as the last digit, names it too
        // ("the first and last digits are odd. Their sum is 8"), unless a
        // count follows ("the last two digits").
        if (!isDigit && CompareText(word, "last") == 0 && DigitCount > 0 &&
            static_cast<std::size_t>(DigitCount) < DigitVarNames.size() &&
            !DigitVarNames[static_cast<std::size_t>(DigitCount)].empty() &&
            (i + 1 == rec.Words.Count() || !StartsCount(rec.Words.Get(i + 1)))) {
            named.push_back(DigitVarNames[static_cast<std::size_t>(DigitCount)]);
            isDigit = true;
        }
        if (named.size() == 2 && isDigit && betweenFirstTwo) {
            twoFirst = true;
        }
        if (!named.empty() && !isDigit && word != "digit" && word != "digits" && word != "and") {
            betweenFirstTwo = false;
        }
    }
    // The digits the clauses of this sentence are about, each clause's
    // first: a phrase that goes on with the sentence of the one cleaned
    // just before adds to them.
    const std::string& before =
        index > 0 ? Sentences[static_cast<std::size_t>(index - 1)].RawText : std::string();
    const bool goesOn =
        NamedIn + 1 == index && !before.empty() && (before.back() == ',' || before.back() == ' ');
    if (!goesOn) {
        SentenceSubjects.clear();
    }
    const std::size_t subjects = std::min<std::size_t>(named.size(), twoFirst ? 2 : 1);
    if (twoFirst && named.size() == 1) {
        SentenceSubjects.push_back(std::string()); // the other, unnamed
    }
    for (std::size_t k = 0; k < subjects; ++k) {
        if (std::find(SentenceSubjects.begin(), SentenceSubjects.end(), named[k]) ==
            SentenceSubjects.end()) {
            SentenceSubjects.push_back(named[k]);
        }
    }
    NamedBefore = std::move(named);
    NamedIn = index;
}
