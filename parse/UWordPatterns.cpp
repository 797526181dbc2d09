/*
 * Turns a table key into slots and the slots into wordings, by three routes that have to agree. A
 * key is cut into parts, each offering one or more runs of slots; ForEachText picks one run per
 * part and joins them into a text, whose placeholders are then spelled out from left to right.
 * ExpandWordPattern collects the wordings under a limit, VisitWordings hands them out one at a
 * time from a reused buffer, and CountWordPattern reaches their number and size by arithmetic. A
 * change to how texts without words are skipped, or to the limit checks, in one route must be
 * matched in the others.
 */
#include "parse/UWordPatterns.h"

#include <array>
#include <functional>
#include <iterator>

#include "parse/UTextOps.h"

namespace {
// The spellings of the numbers one to nine, as counts and as ordinals.
const std::array<const char*, 9> CountWords = {"one", "two",   "three", "four", "five",
                                               "six", "seven", "eight", "nine"};
// Index n - 1 holds the ordinal of n, here as in CountWords and OrdNumerals; PlaceholderSpellings
// takes the number from the index, so the order of the entries matters.
const std::array<const char*, 9> OrdWords = {"first", "second",  "third",  "fourth", "fifth",
                                             "sixth", "seventh", "eighth", "ninth"};
const std::array<const char*, 9> OrdNumerals = {"1st", "2nd", "3rd", "4th", "5th",
                                                "6th", "7th", "8th", "9th"};

// Compares the whole word, in capitals. Without a match kind is left alone, so a slot's Kind means
// something only while its IsPlaceholder is true.
bool Placeholder(std::string_view word, TSlotKind& kind) {
    if (word == "&COUNT") {
        kind = TSlotKind::Count;
    } else if (word == "&ORD") {
        kind = TSlotKind::Ord;
    } else if (word == "&PLACE") {
        kind = TSlotKind::Place;
    } else if (word == "&NUM") {
        kind = TSlotKind::Num;
    } else {
        return false;
    }
    return true;
}

// The words of a text, folded, with its placeholders.
std::vector<TPatternSlot> Slots(std::string_view text, const TCharSet& delimiters) {
    std::vector<TPatternSlot> slots;
    TWordScanner scanner(text, delimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        TPatternSlot slot;
        // The test comes before the folding: once folded, "&COUNT" would be "&count" and match no
        // placeholder name.
        slot.IsPlaceholder = Placeholder(word, slot.Kind);
        if (!slot.IsPlaceholder) {
            slot.Word = LowerCase(word);
        }
        slots.push_back(std::move(slot));
    }
    return slots;
}

// Whether the groups of a pattern spell out no more texts than the limit.
bool GroupsWithin(const TWordPattern& pattern, std::size_t limit) {
    std::size_t texts = 1;
    for (const auto& part : pattern.Parts) {
        // Parts with a single choice do not change the product. With groups of 2, 3 and 4
        // alternatives and a limit of 10 the product goes 2, 6, and the last step is refused since
        // 24 is past 10.
        if (part.size() > 1) {
            if (texts * part.size() > limit) {
                return false;
            }
            texts *= part.size();
        }
    }
    return true;
}

// Products and sums that stop growing far past any limit, so that counting
// the wordings of a key never wraps round.
constexpr std::size_t Saturated = std::size_t{1} << 60;

std::size_t Times(std::size_t a, std::size_t b) {
    // Dividing first tells whether a * b would pass the cap before the product is formed; the test
    // of b keeps a zero factor from being divided by.
    return b != 0 && a > Saturated / b ? Saturated : a * b;
}

std::size_t Plus(std::size_t a, std::size_t b) {
    // Both operands are results of these two helpers or small sizes, so neither passes 2^60 and
    // their sum cannot wrap in 64 bits before it is compared.
    return a + b > Saturated ? Saturated : a + b;
}
} // namespace

// The empty word is no numeral, and neither is a word with a sign, a decimal point or a digit
// outside ASCII.
bool IsNumeral(std::string_view word) {
    if (word.empty()) {
        return false;
    }
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool IsWordPattern(std::string_view key) {
    // The names are sought anywhere in the key, so "&COUNTRY" makes it a pattern too. That changes
    // nothing in the result: Placeholder compares whole words and leaves such a word as plain
    // text.
    for (const char* p : {"&COUNT", "&ORD", "&PLACE", "&NUM"}) {
        if (key.find(p) != std::string_view::npos) {
            return true;
        }
    }
    const std::size_t open = key.find('(');
    if (open == std::string_view::npos) {
        return false;
    }
    const std::size_t close = key.find(')', open);
    return close != std::string_view::npos &&
           key.substr(open, close - open).find('|') != std::string_view::npos;
}

namespace {
// With the blank as a delimiter, "the (big|old|) hill" becomes three parts: one run "the", the
// three runs "big", "old" and the empty one, and one run "hill". Each part pushed here has at
// least one run, which ForEachText depends on.
TWordPattern CompileGroups(std::string_view key, const TCharSet& delimiters) {
    TWordPattern pattern;
    // Plain text runs on up to the next group, brackets that hold no group
    // being text like any other; the alternatives of a group are words of
    // their own.
    std::string plain;
    const auto endPlain = [&]() {
        if (!plain.empty()) {
            pattern.Parts.push_back({Slots(plain, delimiters)});
            plain.clear();
        }
    };
    std::size_t at = 0;
    while (at < key.size()) {
        const std::size_t open = key.find('(', at);
        const std::size_t close = open == std::string_view::npos ? open : key.find(')', open);
        const std::string_view inside = close == std::string_view::npos
                                            ? std::string_view()
                                            : key.substr(open + 1, close - open - 1);
        if (close == std::string_view::npos || inside.find('|') == std::string_view::npos ||
            inside.find('(') != std::string_view::npos) {
            // Only the text up to and including the "(" is passed over, so a group further in is
            // still found. In "(a (b|c)" the first bracket becomes text and the scan then meets
            // "(b|c)" as a group.
            const std::size_t end = open == std::string_view::npos ? key.size() : open + 1;
            plain.append(key.substr(at, end - at));
            at = end;
            continue;
        }
        plain.append(key.substr(at, open - at));
        // The plain text so far has to become a part before the group does, since the order of the
        // parts is the order of the words.
        endPlain();
        std::vector<std::vector<TPatternSlot>> choices;
        // The loop ends after the piece behind the last bar, not at the bar, so "x|y|" gives three
        // choices: "x", "y" and, from the position just past the end, an empty run.
        for (std::size_t from = 0;;) {
            const std::size_t bar = inside.find('|', from);
            choices.push_back(Slots(
                inside.substr(from, bar == std::string_view::npos ? bar : bar - from), delimiters));
            if (bar == std::string_view::npos) {
                break;
            }
            from = bar + 1;
        }
        pattern.Parts.push_back(std::move(choices));
        at = close + 1;
    }
    endPlain();
    return pattern;
}
} // namespace

TWordPattern CompileWordPattern(std::string_view key, const TCharSet& delimiters) {
    if (IsWordPattern(key)) {
        return CompileGroups(key, delimiters);
    }
    TWordPattern pattern;
    pattern.Parts.push_back({Slots(key, delimiters)});
    return pattern;
}

// Numbers rise from 1 to 9, the word before the digits: "one", "1", "two", "2" and so on, 18
// spellings for a count and 18 for an ordinal. With no places given, Place has no spelling, and a
// text that holds &PLACE then yields no wording.
std::vector<TSpelling> PlaceholderSpellings(TSlotKind kind, const std::vector<TPlaceWord>& places) {
    std::vector<TSpelling> out;
    switch (kind) {
    case TSlotKind::Count:
        for (int n = 1; n <= 9; ++n) {
            out.push_back({{CountWords[static_cast<std::size_t>(n - 1)]}, n});
            out.push_back({{std::to_string(n)}, n});
        }
        break;
    case TSlotKind::Ord:
        for (int n = 1; n <= 9; ++n) {
            out.push_back({{OrdWords[static_cast<std::size_t>(n - 1)]}, n});
            out.push_back({{OrdNumerals[static_cast<std::size_t>(n - 1)]}, n});
        }
        break;
    case TSlotKind::Place:
        for (const TPlaceWord& place : places) {
            out.push_back({place.Words, place.Position});
        }
        break;
    case TSlotKind::Num:
        // A single spelling, so &NUM never multiplies the number of wordings, whatever numerals it
        // will match.
        out.push_back({{std::string(NumeralWord)}, -1});
        break;
    }
    return out;
}

namespace {
// Hands each text of a pattern, as its slots, to take in order (one choice
// of each part, the first varying slowest) until take says no more.
template <typename TTake> bool ForEachText(const TWordPattern& pattern, TTake&& take) {
    // One index per part, advanced like an odometer with the last part turning fastest: parts of 2
    // and 3 choices run 00, 01, 02, 10, 11, 12.
    std::vector<std::size_t> choice(pattern.Parts.size(), 0);
    std::vector<const TPatternSlot*> slots;
    for (bool more = true; more;) {
        slots.clear();
        for (std::size_t p = 0; p < pattern.Parts.size(); ++p) {
            for (const TPatternSlot& slot : pattern.Parts[p][choice[p]]) {
                slots.push_back(&slot);
            }
        }
        // The indexes move on before the text is handed over. That is harmless because slots
        // already points at the slots of the pattern itself, which must outlive the call.
        more = false;
        for (std::size_t p = pattern.Parts.size(); p-- > 0;) {
            if (++choice[p] < pattern.Parts[p].size()) {
                more = true;
                break;
            }
            choice[p] = 0;
        }
        // A text without words, as "(a|)(b|)" gives when both empty choices meet, is skipped and
        // not handed over; CountWordPattern subtracts these texts to match.
        if (!slots.empty() && !take(slots)) {
            return false;
        }
    }
    return true;
}

// The wordings of one text in order, the first placeholder varying slowest,
// each handed to visit until it says no more.
bool VisitText(const std::vector<const TPatternSlot*>& slots, std::size_t at,
               const std::array<std::vector<TSpelling>, 4>& spellings, TWordVariant& wording,
               const std::function<bool(const TWordVariant&)>& visit) {
    if (at == slots.size()) {
        return visit(wording);
    }
    const TPatternSlot& slot = *slots[at];
    if (!slot.IsPlaceholder) {
        wording.Words.push_back(slot.Word);
        const bool more = VisitText(slots, at + 1, spellings, wording, visit);
        // What was added is taken off again before returning, even when visit has said stop, so
        // the next spelling one level up starts from the same words.
        wording.Words.pop_back();
        return more;
    }
    for (const TSpelling& spelling : spellings[static_cast<std::size_t>(slot.Kind)]) {
        // The count of words before the insertion is the index of the placeholder's first word,
        // and also the length to cut back to, as a place name may have several words.
        const std::size_t words = wording.Words.size();
        wording.Bound.push_back({slot.Kind, static_cast<int>(words), spelling.Number});
        wording.Words.insert(wording.Words.end(), spelling.Words.begin(), spelling.Words.end());
        const bool more = VisitText(slots, at + 1, spellings, wording, visit);
        wording.Words.resize(words);
        wording.Bound.pop_back();
        if (!more) {
            return false;
        }
    }
    return true;
}
} // namespace

bool ExpandWordPattern(std::string_view key, const TCharSet& delimiters,
                       const std::vector<TPlaceWord>& places, std::size_t limit,
                       std::vector<TWordVariant>& out) {
    const TWordPattern pattern = CompileGroups(key, delimiters);
    if (!GroupsWithin(pattern, limit)) {
        return false;
    }
    std::vector<TWordVariant> variants;
    const bool within = ForEachText(pattern, [&](const std::vector<const TPatternSlot*>& slots) {
        // Starts from one empty wording that each slot extends. A placeholder replaces the list by
        // every old wording times every spelling, the old wordings in the outer loop, which keeps
        // the first placeholder varying slowest as in VisitText.
        std::vector<TWordVariant> grown(1);
        grown.front().Words.reserve(slots.size());
        for (const TPatternSlot* slot : slots) {
            if (!slot->IsPlaceholder) {
                for (TWordVariant& v : grown) {
                    v.Words.push_back(slot->Word);
                }
                continue;
            }
            const std::vector<TSpelling> spellings = PlaceholderSpellings(slot->Kind, places);
            // Checked before the list is built, so a key with many placeholders is refused without
            // first taking up the memory: two &COUNT need 18 * 18 = 324 wordings.
            if (variants.size() + grown.size() * spellings.size() > limit) {
                return false;
            }
            std::vector<TWordVariant> next;
            next.reserve(grown.size() * spellings.size());
            for (const TWordVariant& v : grown) {
                for (const TSpelling& spelling : spellings) {
                    TWordVariant w = v;
                    w.Bound.push_back(
                        {slot->Kind, static_cast<int>(w.Words.size()), spelling.Number});
                    w.Words.insert(w.Words.end(), spelling.Words.begin(), spelling.Words.end());
                    next.push_back(std::move(w));
                }
            }
            grown = std::move(next);
        }
        if (variants.size() + grown.size() > limit) {
            return false;
        }
        for (TWordVariant& v : grown) {
            variants.push_back(std::move(v));
        }
        return true;
    });
    if (!within) {
        return false;
    }
    // Reached only on success, so a refused key leaves out as it was. Wordings already in out are
    // kept and do not count towards the limit.
    if (out.empty()) {
        out = std::move(variants);
    } else {
        out.insert(out.end(), std::make_move_iterator(variants.begin()),
                   std::make_move_iterator(variants.end()));
    }
    return true;
}

bool VisitWordings(const TWordPattern& pattern,
                   const std::array<std::vector<TSpelling>, 4>& spellings,
                   const std::function<bool(const TWordVariant&)>& visit) {
    // One buffer serves all the wordings and changes after each visit, so visit must copy what it
    // wants to keep. No limit applies here; only visit can end the run early.
    TWordVariant wording;
    return ForEachText(pattern, [&](const std::vector<const TPatternSlot*>& slots) {
        return VisitText(slots, 0, spellings, wording, visit);
    });
}

bool CountWordPattern(std::string_view key, const TWordPattern& pattern, const TCharSet& delimiters,
                      const std::array<std::vector<TSpelling>, 4>& spellings, std::size_t limit,
                      std::size_t& wordings, std::size_t& characters) {
    // The same test as in ExpandWordPattern, needed for equal answers: with a limit of 3,
    // "(a|)(b|)" is refused for its 4 texts although it spells out only 3 wordings.
    if (!GroupsWithin(pattern, limit)) {
        return false;
    }
    // Each placeholder's spellings and their characters, by kind.
    std::array<std::size_t, 4> spelled{};
    std::array<std::size_t, 4> spelledCharacters{};
    for (std::size_t kind = 0; kind < spellings.size(); ++kind) {
        spelled[kind] = spellings[kind].size();
        for (const TSpelling& spelling : spellings[kind]) {
            for (const std::string& word : spelling.Words) {
                spelledCharacters[kind] += word.size() + 1;
            }
        }
    }
    // For a limit of 10, "&COUNT &PLACE" fails at the 18 spellings of &COUNT, while "&PLACE
    // &COUNT" drops to none first and succeeds with 0 wordings. A product would be 0 for both and
    // miss the difference.
    if (spelled[static_cast<std::size_t>(TSlotKind::Place)] == 0) {
        // A place with no spelling ends a wording halfway, where the limit
        // may already have been passed: spell it out to be sure.
        for (const auto& part : pattern.Parts) {
            for (const auto& run : part) {
                for (const TPatternSlot& slot : run) {
                    if (slot.IsPlaceholder && slot.Kind == TSlotKind::Place) {
                        std::vector<TWordVariant> variants;
                        if (!ExpandWordPattern(key, delimiters, {}, limit, variants)) {
                            return false;
                        }
                        wordings = variants.size();
                        characters = 0;
                        for (const TWordVariant& v : variants) {
                            for (const std::string& word : v.Words) {
                                characters += word.size() + 1;
                            }
                        }
                        return true;
                    }
                }
            }
        }
    }
    // Wordings and characters multiply out part by part; a text of no
    // words at all spells out nothing.
    std::size_t count = 1;
    std::size_t chars = 0;
    std::size_t wordless = 1;
    for (const auto& part : pattern.Parts) {
        std::size_t partCount = 0;
        std::size_t partChars = 0;
        std::size_t partWordless = 0;
        for (const auto& run : part) {
            std::size_t runCount = 1;
            std::size_t runChars = 0;
            for (const TPatternSlot& slot : run) {
                if (!slot.IsPlaceholder) {
                    // A plain word appears once in each wording of the run so far. In "&COUNT
                    // hills" the placeholder gives 18 wordings with 63 characters, and "hills"
                    // adds 6 * 18 = 108, making 171.
                    runChars = Plus(runChars, Times(slot.Word.size() + 1, runCount));
                    continue;
                }
                const std::size_t kind = static_cast<std::size_t>(slot.Kind);
                // Old characters repeat for each new spelling, and new characters for each old
                // wording. runCount must still be the old count here, so it is multiplied only
                // afterwards.
                runChars =
                    Plus(Times(runChars, spelled[kind]), Times(spelledCharacters[kind], runCount));
                runCount = Times(runCount, spelled[kind]);
            }
            partCount = Plus(partCount, runCount);
            partChars = Plus(partChars, runChars);
            partWordless += run.empty() ? 1 : 0;
        }
        // The same rule between parts, again before count changes. For "(a|)(b|)" the characters
        // go from 2 to 2 * 2 + 2 * 2 = 8, and the count from 2 to 4.
        chars = Plus(Times(chars, partCount), Times(partChars, count));
        count = Times(count, partCount);
        wordless = Times(wordless, partWordless);
    }
    // For "(a|)(b|)" this is 4 - 1 = 3. The characters need no such correction, as a text without
    // words adds none. When the limit is passed, wordings has already been written but characters
    // has not, so both count only after a return of true.
    wordings = count - wordless;
    if (wordings > limit) {
        return false;
    }
    characters = chars;
    return true;
}
