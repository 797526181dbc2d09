/*
 * Matches the keys of a list against the words of a text in two stages. Update turns the usable
 * name=value entries into forms, holding patterns to the limits and plain keys to the reader, and
 * files each form under the words it may begin with. Find cuts a text into folded words, looks up
 * the forms for the word it stands on, has TWalk collect the wordings that fit there, then ranks
 * them and takes the first one the reader keeps. Find works on what the last Update stored, and
 * before any Update it finds nothing. LeftOutEntries repeats the limit checks without building a
 * table.
 */
#include "parse/UWordTable.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "parse/UTextOps.h"

namespace {
// True only when the number takes up the whole text, so empty text, a leading blank or plus sign
// and trailing letters all fail. A number that parses is written to value even when it is out of
// range: "12" with the range 1 to 9 returns false but leaves 12 there, so value counts only on
// true.
bool WholeNumber(std::string_view text, long long low, long long high, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

// The plain place names of a PlaceNames list, for &PLACE.
std::vector<TPlaceWord> PlaceWords(const TStringList* places) {
    std::vector<TPlaceWord> out;
    if (places == nullptr) {
        return out;
    }
    for (int i = 0; i < places->Count(); ++i) {
        const std::string& entry = places->Get(i);
        const std::size_t eq = entry.find('=');
        long long position = 0;
        // The test for a missing "=" has to come first, since the substr calls behind it need a
        // real position. An entry "tens=2" goes on with position 2, while "tens=12" is skipped.
        if (eq == std::string::npos || IsWordPattern(std::string_view(entry).substr(0, eq)) ||
            !WholeNumber(Trim(std::string_view(entry).substr(eq + 1)), 1, 9, position)) {
            continue;
        }
        TPlaceWord place{{}, static_cast<int>(position)};
        TWordScanner scanner(std::string_view(entry).substr(0, eq), SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        while (scanner.Next(word, delimiter)) {
            // Folded here because WordsAt compares these words exactly with the folded words of
            // the phrase.
            place.Words.push_back(LowerCase(word));
        }
        // A key of delimiters alone, such as "-=3", has no words and so no first word to be found
        // by.
        if (!place.Words.empty()) {
            out.push_back(std::move(place));
        }
    }
    return out;
}

// The spellings of each kind of placeholder (indexed by TSlotKind), &PLACE
// by the plain place names of places.
std::array<std::vector<TSpelling>, 4> SpellingsOf(const TStringList* places) {
    const std::vector<TPlaceWord> placeWords = PlaceWords(places);
    // Update and TWalk index this array by the same cast of the kind, so its size must cover every
    // TSlotKind value.
    std::array<std::vector<TSpelling>, 4> spelled;
    for (const TSlotKind kind :
         {TSlotKind::Count, TSlotKind::Ord, TSlotKind::Place, TSlotKind::Num}) {
        spelled[static_cast<std::size_t>(kind)] = PlaceholderSpellings(kind, placeWords);
    }
    return spelled;
}
} // namespace

// Walks the parts of one entry's key over the words of a phrase from one
// word on, and takes down every wording that matches there. A wording with
// &NUM is matched with each numeral of the phrase as that word, and so
// matches no numeral by a word of its own.
class TWordTable::TWalk {
public:
    // Keeps references only: the table and the three vectors must outlive the walk, and Find
    // empties out between two starting words.
    TWalk(const TWordTable& table, const std::vector<std::string>& folded,
          const std::vector<char>& numeral, std::vector<TCandidate>& out)
        : Table(table), Folded(folded), Numeral(numeral), Out(out) {}

    // The stacks and counters are not reset here. Each step below takes back what it added, so
    // they are empty again when Part returns.
    void From(int form, std::size_t start) {
        FormIndex = form;
        Pattern = &Table.Forms[static_cast<std::size_t>(form)].Pattern;
        Start = start;
        Part(0, start);
    }

private:
    const TWordTable& Table;
    const std::vector<std::string>& Folded;
    const std::vector<char>& Numeral;
    std::vector<TCandidate>& Out;
    int FormIndex = 0;
    const TWordPattern* Pattern = nullptr;
    std::size_t Start = 0;
    std::vector<int> Choices;
    std::vector<int> Spellings;
    std::vector<TBound> Bound;
    int NumSlots = 0;     // &NUM matched so far
    int WordNumerals = 0; // numerals matched by a word of the key

    // Part picks a choice for part p, Run matches its slots and then calls Part for p + 1, so the
    // two go depth first through every combination. Reaching the last part does not end the
    // search: the wording is copied to Out and the walk backs up to try the rest.
    void Part(std::size_t p, std::size_t at) {
        if (p == Pattern->Parts.size()) {
            // A wording made only of empty choices takes no word and is dropped, so every
            // candidate has at least one word and Find moves forward. The second test drops a
            // wording that binds one numeral to &NUM but matches another by a literal word or a
            // spelling.
            if (at > Start && (NumSlots == 0 || WordNumerals == 0)) {
                Out.push_back({at - Start, FormIndex, Choices, Spellings, Bound});
            }
            return;
        }
        const auto& choices = Pattern->Parts[p];
        for (std::size_t c = 0; c < choices.size(); ++c) {
            Choices.push_back(static_cast<int>(c));
            Run(choices[c], 0, p, at);
            Choices.pop_back();
        }
    }

    // Whether words from at on are these, and how many are numerals.
    bool WordsAt(std::size_t at, const std::vector<std::string>& words, int& numerals) const {
        // The subtraction cannot wrap: Run moves on only past words it has matched, so at is never
        // beyond Folded.size().
        if (words.size() > Folded.size() - at) {
            return false;
        }
        numerals = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (Folded[at + i] != words[i]) {
                return false;
            }
            numerals += Numeral[at + i];
        }
        return true;
    }

    void Run(const std::vector<TPatternSlot>& run, std::size_t s, std::size_t p, std::size_t at) {
        // An empty run arrives here at once, which is how an optional part is passed over with at
        // unchanged.
        if (s == run.size()) {
            Part(p + 1, at);
            return;
        }
        const TPatternSlot& slot = run[s];
        if (!slot.IsPlaceholder) {
            if (at < Folded.size() && Folded[at] == slot.Word) {
                // Numeral holds 1 or 0, so this counts a literal such as "3" in the key. The same
                // amount comes off after the recursion, before another choice is tried.
                WordNumerals += Numeral[at];
                Run(run, s + 1, p, at + 1);
                WordNumerals -= Numeral[at];
            }
            return;
        }
        // Counted from the first word of the match, not of the phrase; Find adds its own k to get
        // back to the phrase.
        const int word = static_cast<int>(at - Start);
        if (slot.Kind == TSlotKind::Num) {
            if (at < Folded.size() && Numeral[at] != 0) {
                // The -1 stands in until Find reads the numeral from the text, which it does after
                // the reader has accepted the wording. A reader called from Find therefore sees -1
                // for &NUM.
                Bound.push_back({TSlotKind::Num, word, -1});
                // &NUM has no list to choose from, but still takes a place so that Spellings has
                // one entry per placeholder and ranks slot by slot.
                Spellings.push_back(0);
                ++NumSlots;
                Run(run, s + 1, p, at + 1);
                --NumSlots;
                Spellings.pop_back();
                Bound.pop_back();
            }
            return;
        }
        const std::vector<TSpelling>& spellings =
            Table.Spelled[static_cast<std::size_t>(slot.Kind)];
        // Does not stop at the first spelling that fits: a one-word and a two-word spelling may
        // both match here, and only the parts behind them show which leads to a whole wording.
        for (std::size_t i = 0; i < spellings.size(); ++i) {
            int numerals = 0;
            if (!WordsAt(at, spellings[i].Words, numerals)) {
                continue;
            }
            Bound.push_back({slot.Kind, word, spellings[i].Number});
            Spellings.push_back(static_cast<int>(i));
            WordNumerals += numerals;
            Run(run, s + 1, p, at + spellings[i].Words.size());
            WordNumerals -= numerals;
            Spellings.pop_back();
            Bound.pop_back();
        }
    }
};

// Adds to the running totals only when the pattern fits. A pattern turned away costs nothing, so a
// smaller one later in the list may still get in.
bool TWordTable::FitsLimits(std::string_view key, const TWordPattern& pattern,
                            const std::array<std::vector<TSpelling>, 4>& spelled,
                            std::size_t& wordings, std::size_t& characters,
                            TLeftOutReason& reason) {
    std::size_t own = 0;
    std::size_t ownCharacters = 0;
    if (!CountWordPattern(key, pattern, SplitDelimiters, spelled, MaxWordings, own,
                          ownCharacters)) {
        reason = TLeftOutReason::TooManyWordings;
        return false;
    }
    // Reaching a limit exactly is allowed. With 32000 wordings so far, a pattern of 768 fits and
    // makes 32768, while one of 769 is turned away.
    if (wordings + own > MaxTableWordings || characters + ownCharacters > MaxTableCharacters) {
        reason = TLeftOutReason::TableFull;
        return false;
    }
    wordings += own;
    characters += ownCharacters;
    return true;
}

// Must visit the entries in the same order and with the same totals as Update, or the two would
// disagree on which patterns are left out. Plain keys count towards neither total.
std::vector<TWordTable::TLeftOut> TWordTable::LeftOutEntries(const TStringList& list,
                                                             const TStringList* places) {
    std::vector<TLeftOut> out;
    const std::array<std::vector<TSpelling>, 4> spelled = SpellingsOf(places);
    std::size_t wordings = 0;
    std::size_t characters = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& entry = list.Get(i);
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string_view key = std::string_view(entry).substr(0, eq);
        if (!IsWordPattern(key)) {
            continue;
        }
        TLeftOutReason reason{};
        if (!FitsLimits(key, CompileWordPattern(key, SplitDelimiters), spelled, wordings,
                        characters, reason)) {
            out.push_back({i, reason});
        }
    }
    return out;
}

// Only the list stamps decide on a rebuild: with both lists unchanged, a different reader passed
// in is not taken over. The reader is copied and called later by Find, so whatever it refers to
// must live as long as the table is searched.
void TWordTable::Update(const TStringList& list, const TReader& read, const TStringList* places) {
    const std::uint64_t placesStamp = places == nullptr ? 0 : places->Generation();
    if (Built == list.Generation() && PlacesBuilt == placesStamp) {
        return;
    }
    Built = list.Generation();
    PlacesBuilt = placesStamp;
    Read = read;
    Spelled = SpellingsOf(places);
    Forms.clear();
    ByFirstWord.clear();
    Kept = false;
    std::size_t spelled = 0; // wordings of the patterns so far, and their characters
    std::size_t spelledCharacters = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& entry = list.Get(i);
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string_view key = std::string_view(entry).substr(0, eq);
        TForm form;
        form.Entry = i;
        form.Value = entry.substr(eq + 1);
        form.Pattern = CompileWordPattern(key, SplitDelimiters);
        form.Placeholders = IsWordPattern(key);
        if (form.Placeholders) {
            TLeftOutReason reason{};
            // Checked before the reader is asked, so a pattern uses up its share of the limits
            // even if the reader keeps none of its wordings.
            if (!FitsLimits(key, form.Pattern, Spelled, spelled, spelledCharacters, reason)) {
                continue;
            }
            if (!Kept) {
                // Whether any wording is kept, spelled out up to the first
                // the reader keeps.
                int number = 0;
                // The callback answers false as soon as the reader keeps a wording, which ends the
                // visit. Only Kept is learned here; the pattern is stored either way and Find asks
                // the reader again for each match.
                Kept = !VisitWordings(form.Pattern, Spelled, [&](const TWordVariant& v) {
                    return !read(form.Value, v.Bound, number);
                });
            }
        } else {
            // A key without words is refused before the reader is called. The number read here is
            // stored, so Find need not call the reader for plain keys.
            form.PlainKept = !form.Pattern.Parts.front().front().empty() &&
                             read(form.Value, {}, form.PlainValue);
            if (!form.PlainKept) {
                continue;
            }
            Kept = true;
        }
        // An index into Forms, which falls behind the list index i once an entry has been skipped;
        // Entry keeps the latter for the caller.
        const int id = static_cast<int>(Forms.size());
        const auto index = [&](const std::string& word) {
            std::vector<int>& ids = ByFirstWord[word];
            // Ids arrive in rising order, so looking at the last one is enough to avoid duplicates
            // when two choices begin with the same word. Find's binary search relies on that
            // order.
            if (ids.empty() || ids.back() != id) {
                ids.push_back(id);
            }
        };
        // The first words: those of the first part, and of the next where
        // a choice of it may be no words at all.
        for (const auto& part : form.Pattern.Parts) {
            bool wordless = false;
            for (const auto& run : part) {
                if (run.empty()) {
                    wordless = true;
                } else if (!run.front().IsPlaceholder) {
                    index(run.front().Word);
                } else {
                    for (const TSpelling& spelling :
                         Spelled[static_cast<std::size_t>(run.front().Kind)]) {
                        index(spelling.Words.front());
                    }
                }
            }
            // With a first part that is "the" or nothing and a second part "last", the form is
            // filed under both "the" and "last". A part that always takes a word ends the loop, as
            // no later part can then come first.
            if (!wordless) {
                break;
            }
        }
        Forms.push_back(std::move(form));
    }
}

std::vector<TWordTable::TMatch> TWordTable::Find(std::string_view text, const TCharSet& delimiters,
                                                 bool firstOnly) const {
    std::vector<TMatch> found;
    if (Forms.empty()) {
        return found;
    }
    // Where each word of text begins and ends, the word folded, and
    // whether it is a numeral.
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    std::vector<std::string> folded;
    std::vector<char> numeral;
    TWordScanner scanner(text, delimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        // A byte offset into text, which works because the scanner's words are slices of text
        // itself.
        const std::size_t begin = static_cast<std::size_t>(word.data() - text.data());
        begins.push_back(begin);
        ends.push_back(begin + word.size());
        folded.push_back(LowerCase(word));
        numeral.push_back(IsNumeral(word) ? 1 : 0);
    }
    std::vector<TCandidate> candidates;
    TWalk walk(*this, folded, numeral, candidates);
    // entriesAt returns a reference, so a word with no entries needs an empty list that outlives
    // the call.
    const std::vector<int> none;
    const auto entriesAt = [&](const std::string& w) -> const std::vector<int>& {
        const auto at = ByFirstWord.find(w);
        return at == ByFirstWord.end() ? none : at->second;
    };
    // The longest wording kept whose words match from k on; of two as long,
    // the first in the order of the wordings.
    const auto rank = [](const TCandidate& a, const TCandidate& b) {
        if (a.Words != b.Words) {
            return a.Words > b.Words;
        }
        if (a.Form != b.Form) {
            return a.Form < b.Form;
        }
        if (a.Choices != b.Choices) {
            return a.Choices < b.Choices;
        }
        return a.Spellings < b.Spellings;
    };
    for (std::size_t k = 0; k < begins.size();) {
        candidates.clear();
        const std::vector<int>& byWord = entriesAt(folded[k]);
        for (const int id : byWord) {
            walk.From(id, k);
        }
        if (numeral[k] != 0) {
            for (const int id : entriesAt(std::string(NumeralWord))) {
                // A key may begin with this very numeral in one choice and with &NUM in another.
                // Walking it twice would only repeat its candidates.
                if (!std::binary_search(byWord.begin(), byWord.end(), id)) {
                    walk.From(id, k);
                }
            }
        }
        // The reader is then asked from the top down, so when it refuses the longest wording a
        // shorter one can still win.
        std::sort(candidates.begin(), candidates.end(), rank);
        const TCandidate* best = nullptr;
        int value = 0;
        for (const TCandidate& c : candidates) {
            const TForm& form = Forms[static_cast<std::size_t>(c.Form)];
            if (!form.Placeholders) {
                best = &c;
                value = form.PlainValue;
                break;
            }
            if (Read(form.Value, c.Bound, value)) {
                best = &c;
                break;
            }
        }
        if (best == nullptr) {
            ++k;
            continue;
        }
        // With k at 2 and three words matched, the last word is 4 and the search goes on at 5, so
        // matches never overlap.
        const std::size_t lastWord = k + best->Words - 1;
        TMatch m{begins[k],
                 ends[lastWord],
                 value,
                 Forms[static_cast<std::size_t>(best->Form)].Entry,
                 {}};
        for (const TBound& b : best->Bound) {
            long long number = b.Number;
            if (b.Kind == TSlotKind::Num) {
                const std::size_t at = k + static_cast<std::size_t>(b.Word);
                const std::string_view numeralText = text.substr(begins[at], ends[at] - begins[at]);
                // Up to 18 nines are read as they stand; a larger numeral becomes the highest long
                // long instead of failing the match.
                if (!WholeNumber(numeralText, 0, 999999999999999999LL, number)) {
                    number = std::numeric_limits<long long>::max(); // too long to hold
                }
            }
            m.Bound.push_back({b.Kind, b.Word, number});
        }
        found.push_back(std::move(m));
        if (firstOnly) {
            break;
        }
        k = lastWord + 1;
    }
    return found;
}
