// Word patterns of the whole-word tables: what a key spells out, and how a
// table of patterns finds its wordings in a phrase.
#include <gtest/gtest.h>

#include "UTestText.h"
#include "parse/UStringList.h"
#include "parse/UTextOps.h"
#include "parse/UWordPatterns.h"
#include "parse/UWordTable.h"

namespace {
// The separator goes in front of a word and only once something is written, so an empty list gives
// an empty string and no line ends in a space.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

// Puts each wording on one line with its bounds behind it as " |word:number", so "one digit |0:1"
// says that word 0 stands for the number 1. The limit of 100000 is far above what the keys passed
// here need, and the order of the variants is kept because the tests index into it.
TLines Spelled(const std::string& key, const std::vector<TPlaceWord>& places = {}) {
    std::vector<TWordVariant> variants;
    EXPECT_TRUE(ExpandWordPattern(key, SplitDelimiters, places, 100000, variants));
    TLines out;
    for (const TWordVariant& v : variants) {
        std::string line = Joined(v.Words);
        for (const TBound& b : v.Bound) {
            line += " |" + std::to_string(b.Word) + ":" + std::to_string(b.Number);
        }
        out.push_back(line);
    }
    return out;
}
} // namespace

TEST(WordPattern, SpellsOutEveryWordingInOrder) {
    // An empty alternative drops its word altogether and leaves no double space, and the words of
    // the key come out in lower case.
    EXPECT_EQ(Spelled("Find (a|an|) Digit"),
              (TLines{"find a digit", "find an digit", "find digit"}));
    // The hyphen parts words just as a space does, and one alternative may hold several words. The
    // last group changes fastest: "a b" is paired with "d" and with nothing before "c" has its
    // turn.
    EXPECT_EQ(Spelled("(a b|c)-(d|)"), (TLines{"a b d", "a b", "c d", "c"}));
    const TLines counts = Spelled("&COUNT digit");
    // Nine numbers with two spellings each, the word before the digit, make 18. The number n
    // therefore starts at index 2 * (n - 1), which puts "third" at 4 and "3rd" at 5 in the
    // ordinals below.
    ASSERT_EQ(counts.size(), 18u);
    EXPECT_EQ(counts.front(), "one digit |0:1");
    EXPECT_EQ(counts[1], "1 digit |0:1");
    EXPECT_EQ(counts.back(), "9 digit |0:9");
    const TLines ords = Spelled("the &ORD");
    EXPECT_EQ(ords[4], "the third |1:3");
    EXPECT_EQ(ords[5], "the 3rd |1:3");
    // A numeral cannot be spelled out, so &NUM stays in the wording as a word of its own. Its
    // number is -1 until a phrase supplies one.
    EXPECT_EQ(Spelled("x &NUM"), (TLines{"x &NUM |1:-1"}));
    // The places come from the caller, in the caller's order. A place of two words is still one
    // bound, set at its first word: "ten thousands" is at word 0 with the number 5.
    EXPECT_EQ(Spelled("&PLACE digit", {{{"ten", "thousands"}, 5}, {{"tens"}, 2}}),
              (TLines{"ten thousands digit |0:5", "tens digit |0:2"}));
    EXPECT_EQ(Spelled("&COUNT2 x").size(), 1u) << "only the placeholders themselves";
}

TEST(WordPattern, TellsPatternsFromPlainKeys) {
    // A key is a pattern when it holds a closed group with a bar in it or a placeholder in
    // capitals. Brackets without a bar, a group left open and "&count" in small letters are all
    // plain text.
    const struct {
        const char* Key;
        bool Pattern;
    } cases[] = {{"five digit", false}, {"(a)", false},     {"a (b) c", false},
                 {"(a|b)", true},       {"x &COUNT", true}, {"&count", false},
                 {"(a|b", false},       {"&NUM", true},     {"first &ORD", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsWordPattern(c.Key), c.Pattern) << c.Key;
    }
    // Brackets that hold no group are words like any other.
    EXPECT_EQ(Spelled("x (a) (b|c"), (TLines{"x (a) (b|c"}));
}

TEST(WordPattern, AKeyPastTheLimitSpellsOutNothing) {
    std::vector<TWordVariant> variants;
    // Three counts would make 18 * 18 * 18 = 5832 wordings, more than the 5000 allowed. The
    // refused key must leave the list empty rather than cut off at the limit, because callers may
    // use the list without looking at the result.
    EXPECT_FALSE(ExpandWordPattern("&COUNT &COUNT &COUNT", SplitDelimiters, {}, 5000, variants));
    EXPECT_TRUE(variants.empty());
    // The limit itself is still allowed: 3 * 2 = 6 wordings are refused at 5 and accepted at 6.
    EXPECT_FALSE(ExpandWordPattern("(a|b|c) (d|e)", SplitDelimiters, {}, 5, variants));
    EXPECT_TRUE(ExpandWordPattern("(a|b|c) (d|e)", SplitDelimiters, {}, 6, variants));
    EXPECT_EQ(variants.size(), 6u);
}

TEST(WordTable, FindsPatternWordingsWithTheirNumbers) {
    TStringList list;
    // The position of a line in this list is the Entry that a match reports, so adding or moving a
    // line shifts the numbers expected below.
    list.Add("&COUNT digit=count");
    list.Add("between &NUM and &NUM=range");
    list.Add("a (five|six) digit number=long");
    list.Add("(x|y y)=" + std::string(1, 'w'));
    // Four counts make 18^4 = 104976 wordings, which is past the limit for one key. The phrase
    // ends in "one two three four" to show that none of them was kept.
    list.Add("&COUNT &COUNT &COUNT &COUNT=too many");
    TWordTable table;
    // The value of an entry is the length of its text, so "count" and "range" give 5 and "long"
    // gives 4. Returning false for "w" drops entry 3, which is why "y y" in the phrase finds
    // nothing.
    table.Update(list, [](std::string_view value, const std::vector<TBound>&, int& number) {
        number = static_cast<int>(value.size());
        return value != "w";
    });
    // "six digit" would also fit entry 0, but the match that starts at "A" has already used up
    // those words. The last numeral has 21 digits and does not fit a long long.
    const std::string text = "A six digit number between 300 and 4000, a 7 digit code, y y "
                             "between 1 and 123456789012345678901 one two three four";
    const auto found = table.Find(text, WordDelimiters, false);
    TLines seen;
    for (const auto& m : found) {
        // Begin and End are offsets into the phrase as it was passed in, so the text cut out keeps
        // its capital "A" although matching ignores case.
        std::string s = text.substr(m.Begin, m.End - m.Begin) + " #" + std::to_string(m.Entry) +
                        " =" + std::to_string(m.Value);
        for (const TBound& b : m.Bound) {
            s += " " + std::to_string(b.Number);
        }
        seen.push_back(s);
    }
    // A numeral too large for the type is reported as the largest long long instead of failing the
    // match.
    const std::string tooLong = std::to_string(std::numeric_limits<long long>::max());
    EXPECT_EQ(seen,
              (TLines{"A six digit number #2 =4", "between 300 and 4000 #1 =5 300 4000",
                      "7 digit #0 =5 7", "between 1 and 123456789012345678901 #1 =5 1 " + tooLong}))
        << "the longest wording first, a value the reader refuses and a key past the limit "
           "left out";
    // With true as the last argument the search stops at the first match.
    const auto first = table.Find(text, WordDelimiters, true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Entry, 2);
}

// However many patterns a tables file holds, the table stays within bounds:
// a pattern past them is left out, and plain keys still count.
TEST(WordTable, LeavesOutPatternsPastTheLimitOfTheTable) {
    TStringList list;
    const std::size_t each = 4096; // (a|b|c|d) six times
    // The number of such keys that fill the table by count of wordings. The loop runs up to and
    // including this number, so exactly one key more than fits is added.
    const std::size_t fit = TWordTable::MaxTableWordings / each;
    for (std::size_t k = 0; k <= fit; ++k) {
        list.Add("k" + std::to_string(k) + " (a|b|c|d) (a|b|c|d) (a|b|c|d) (a|b|c|d) (a|b|c|d) " +
                 "(a|b|c|d)=1");
    }
    // Stands behind the key that is left out, so its entry is fit + 1. Entries that are left out
    // still keep their number.
    list.Add("plain words=1");
    TWordTable table;
    table.Update(list, [](std::string_view, const std::vector<TBound>&, int& number) {
        number = 1;
        return true;
    });
    // Holds the table by reference, so the same lambda also serves after the second Update. It
    // gives -1 when nothing matches, which no entry can have.
    const auto entryFound = [&](const std::string& text) {
        const auto found = table.Find(text, WordDelimiters, true);
        return found.empty() ? -1 : found[0].Entry;
    };
    EXPECT_EQ(entryFound("k" + std::to_string(fit - 1) + " d c b a d c"),
              static_cast<int>(fit - 1));
    EXPECT_EQ(entryFound("k" + std::to_string(fit) + " d c b a d c"), -1);
    EXPECT_EQ(entryFound("some plain words"), static_cast<int>(fit + 1));

    // Long wordings reach the bound on characters first.
    TStringList longKeys;
    const std::string longWord(2000, 'x');
    for (int k = 0; k < 4; ++k) {
        longKeys.Add(longWord + std::to_string(k) + " (a|b|c|d) (a|b|c|d) (a|b|c|d) (a|b|c|d)=1");
    }
    // The update replaces what the table held, and entries count from 0 again.
    table.Update(longKeys, [](std::string_view, const std::vector<TBound>&, int& number) {
        number = 1;
        return true;
    });
    // Four groups of four give 256 wordings. Each has the long word with its digit (2001), four
    // single letters and one more character for each of the five words, 2010 in all, which is the
    // size of the long word plus 10.
    const std::size_t fitting = TWordTable::MaxTableCharacters / (256 * (longWord.size() + 10));
    // Fewer than four must fit, or the key ending in 3 would rightly be found and the last check
    // would prove nothing.
    ASSERT_LT(fitting, 4u);
    EXPECT_EQ(entryFound(longWord + std::to_string(fitting - 1) + " a b c d"),
              static_cast<int>(fitting - 1));
    EXPECT_EQ(entryFound(longWord + "3 a b c d"), -1);
}

namespace {
// Splits a plain key with the same delimiters and lower case as the pattern expansion, so both
// kinds of key can be compared with a phrase in one way.
std::vector<std::string> KeyWords(std::string_view key) {
    std::vector<std::string> words;
    TWordScanner scanner(key, SplitDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        words.push_back(LowerCase(word));
    }
    return words;
}

// The table as first built: every wording of every key spelled out, each
// phrase position tried against all that begin with its word. The table
// matches the keys' parts directly and must find exactly what this finds.
std::vector<TWordTable::TMatch> FindBySpelling(const TStringList& list,
                                               const TWordTable::TReader& read,
                                               const std::vector<TPlaceWord>& places,
                                               std::string_view text, bool& empty) {
    // One wording of one entry. A pattern adds as many of these as it has accepted wordings, all
    // with the same Entry but each with its own value and bounds.
    struct TKey {
        std::vector<std::string> Words;
        int Value;
        int Entry;
        std::vector<TBound> Bound;
    };
    std::vector<TKey> keys;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& entry = list.Get(i);
        const std::size_t eq = entry.find('=');
        const std::string key = entry.substr(0, eq);
        std::vector<TWordVariant> variants;
        if (IsWordPattern(key)) {
            // A key past the limit is left out whole.
            ExpandWordPattern(key, SplitDelimiters, places, TWordTable::MaxWordings, variants);
        } else {
            variants.push_back({KeyWords(key), {}});
        }
        for (TWordVariant& v : variants) {
            int number = 0;
            // The reader is asked once for each wording, so it can refuse "3 digit" and still
            // accept "4 digit" of the same key. A wording whose groups all came out empty has no
            // words and is skipped, since it would match without moving on.
            if (!v.Words.empty() && read(entry.substr(eq + 1), v.Bound, number)) {
                keys.push_back({v.Words, number, i, v.Bound});
            }
        }
    }
    empty = keys.empty();
    std::vector<std::string> folded;
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    TWordScanner scanner(text, WordDelimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        // The scanner returns views into the text, so the distance between the pointers is the
        // offset of the word.
        begins.push_back(static_cast<std::size_t>(word.data() - text.data()));
        ends.push_back(begins.back() + word.size());
        // Numerals are folded to one mark here. Their digits are read from the text again where a
        // wording needs them as written.
        folded.push_back(IsNumeral(word) ? "#" : LowerCase(word));
    }
    std::vector<TWordTable::TMatch> found;
    // The loop head does not advance k. The body moves it by one word after a miss and by the
    // length of the wording after a match, so matches never overlap.
    for (std::size_t k = 0; k < folded.size();) {
        const TKey* best = nullptr;
        // Only a longer wording replaces the best one so far. Among wordings of equal length the
        // first stays, in the order of the list and then of the expansion, and the table must
        // settle ties the same way.
        for (const TKey& key : keys) {
            if (key.Words.size() > folded.size() - k ||
                (best != nullptr && key.Words.size() <= best->Words.size())) {
                continue;
            }
            // A wording with &NUM reads every numeral of the phrase as that
            // word; one without it reads numerals as written.
            const bool numerals =
                std::any_of(key.Bound.begin(), key.Bound.end(),
                            [](const TBound& b) { return b.Kind == TSlotKind::Num; });
            bool match = true;
            for (std::size_t w = 0; w < key.Words.size() && match; ++w) {
                const std::string& phrase = folded[k + w];
                const std::string written =
                    LowerCase(text.substr(begins[k + w], ends[k + w] - begins[k + w]));
                // Next to &NUM a numeral written in the key can never match: "3 &NUM" does not
                // find "3 12", because the phrase shows "#" for the 3. Without &NUM, "3 digit" is
                // compared letter for letter and does match.
                match = numerals ? (key.Words[w] == NumeralWord
                                        ? phrase == "#"
                                        : phrase != "#" && phrase == key.Words[w])
                                 : written == key.Words[w];
            }
            if (match) {
                best = &key;
            }
        }
        if (best == nullptr) {
            ++k;
            continue;
        }
        TWordTable::TMatch m{
            begins[k], ends[k + best->Words.size() - 1], best->Value, best->Entry, {}};
        // Each bound is copied, so the stored wording keeps its -1 for later matches. Word counts
        // from the start of the wording, so k is added to reach the numeral in the phrase.
        for (TBound b : best->Bound) {
            if (b.Kind == TSlotKind::Num) {
                const std::size_t at = k + static_cast<std::size_t>(b.Word);
                b.Number = std::stoll(std::string(text.substr(begins[at], ends[at] - begins[at])));
            }
            m.Bound.push_back(b);
        }
        found.push_back(m);
        k += best->Words.size();
    }
    return found;
}

// Writes every field of every match into one string, so a single comparison covers offsets, entry,
// value and bounds, and a failure prints both sides in full.
std::string Shown(const std::vector<TWordTable::TMatch>& found) {
    std::string out;
    for (const auto& m : found) {
        out += std::to_string(m.Begin) + "-" + std::to_string(m.End) + " #" +
               std::to_string(m.Entry) + "=" + std::to_string(m.Value);
        for (const TBound& b : m.Bound) {
            out += " " + std::to_string(static_cast<int>(b.Kind)) + "@" + std::to_string(b.Word) +
                   ":" + std::to_string(b.Number);
        }
        out += "; ";
    }
    return out;
}
} // namespace

// Random keys of groups, placeholders, numerals and repeated words, over
// phrases of the same few words: the table finds what spelling every key
// out finds, wording for wording, ties and refused wordings included.
TEST(WordTable, FindsWhatSpellingEveryKeyOutFinds) {
    // Several pieces overlap on purpose of the comparison: "one" is also a count, "units digit" is
    // both a place and a group, and the empty alternatives can make a whole key vanish.
    const char* const pieces[] = {"a",
                                  "b",
                                  "digit",
                                  "3",
                                  "12",
                                  "one",
                                  "first",
                                  "tens",
                                  "units",
                                  "(a|b|)",
                                  "(a b|b)",
                                  "(3|three|)",
                                  "&COUNT",
                                  "&ORD",
                                  "&NUM",
                                  "&PLACE",
                                  "(&NUM|&COUNT)",
                                  "(&PLACE|units digit)",
                                  "(digit|)"};
    const char* const words[] = {"a",     "b",     "digit",     "3",   "12",
                                 "one",   "three", "first",     "1st", "tens",
                                 "units", "ten",   "thousands", "9",   "x"};
    TStringList placeList;
    placeList.Add("units=1");
    placeList.Add("tens=2");
    placeList.Add("ten thousands=5");
    placeList.Add("units digit=1");
    // Has no counterpart in the list of places below: a line whose key is a pattern must not
    // become a place. The other four lines have to agree with that list.
    placeList.Add("(a|b)=3");
    const std::vector<TPlaceWord> places = {
        {{"units"}, 1}, {{"tens"}, 2}, {{"ten", "thousands"}, 5}, {{"units", "digit"}, 1}};
    // Refuses some wordings by their numbers, and one entry's value outright.
    const TWordTable::TReader read = [](std::string_view value, const std::vector<TBound>& bound,
                                        int& number) {
        // The result depends on the kind, number and order of the bounds, so a table that mixes
        // any of them up shows a different value. Without bounds the lengths 1 to 3 are never a
        // multiple of 5, and only "no" is refused.
        number = static_cast<int>(value.size());
        for (const TBound& b : bound) {
            number = number * 7 + static_cast<int>(b.Number) + 3 * static_cast<int>(b.Kind);
        }
        return value != "no" && number % 5 != 0;
    };
    // The fixed start makes the rounds repeatable, so a failure can be run again. The arithmetic
    // is unsigned because it is meant to wrap, and the upper bits are used because the low bits of
    // such a generator repeat quickly.
    unsigned seed = 12345;
    const auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 300; ++round) {
        TStringList list;
        const unsigned keyCount = 1 + next(6);
        for (unsigned k = 0; k < keyCount; ++k) {
            std::string key;
            const unsigned length = 1 + next(4);
            for (unsigned p = 0; p < length; ++p) {
                key += (p == 0         ? ""
                        : next(4) == 0 ? "-"
                                       : " ") +
                       std::string(pieces[next(std::size(pieces))]);
            }
            list.Add(key + "=" + (next(8) == 0 ? "no" : std::string(1 + next(3), 'v')));
        }
        TWordTable table;
        table.Update(list, read, &placeList);
        for (int phrase = 0; phrase < 20; ++phrase) {
            std::string text;
            const unsigned length = 1 + next(8);
            for (unsigned w = 0; w < length; ++w) {
                text += (w == 0         ? ""
                         : next(5) == 0 ? ", "
                                        : " ") +
                        std::string(words[next(std::size(words))]);
            }
            bool empty = false;
            const auto expected = FindBySpelling(list, read, places, text, empty);
            std::string keys;
            for (int k = 0; k < list.Count(); ++k) {
                keys += list.Get(k) + "; ";
            }
            // Compares whether any wording survived at all. A difference here ends the test, while
            // a differing match below is reported and the rounds go on.
            ASSERT_EQ(table.Empty(), empty) << keys;
            EXPECT_EQ(Shown(table.Find(text, WordDelimiters, false)), Shown(expected))
                << "keys: " << keys << "\nphrase: " << text;
        }
    }
}

// The limits of a table count what a key would spell out without spelling
// it out: the count and its characters agree with the spelled-out wordings,
// and a key is refused exactly where spelling it out refuses it.
TEST(WordPattern, CountsWhatItWouldSpellOut) {
    const std::vector<TPlaceWord> places = {{{"ten", "thousands"}, 5}, {{"tens"}, 2}};
    const char* const keys[] = {"&COUNT digit",         "(a|b|) (c|) x",        "(|) (a|)",
                                "&PLACE (digit|) &ORD", "(&NUM|&COUNT) (a b|)", "x (a) (b|c",
                                "&COUNT &COUNT &COUNT", "(a|b|c) (d|e) &NUM",   "&PLACE &PLACE"};
    // The smallest limit is exactly met by "(a|b|c) (d|e) &NUM" with its 6 wordings, and three
    // counts with 5832 exceed even the largest.
    for (const std::size_t limit : {std::size_t{6}, std::size_t{400}, std::size_t{4096}}) {
        // The second pass has no places, so that a placeholder without spellings is also counted
        // as it is spelled out.
        for (const auto& placeList : {places, std::vector<TPlaceWord>{}}) {
            for (const char* key : keys) {
                std::vector<TWordVariant> variants;
                const bool spelled =
                    ExpandWordPattern(key, SplitDelimiters, placeList, limit, variants);
                std::size_t characters = 0;
                for (const TWordVariant& v : variants) {
                    for (const std::string& word : v.Words) {
                        // Each word counts one character more than its length, so "one digit"
                        // counts 4 + 6 = 10.
                        characters += word.size() + 1;
                    }
                }
                std::size_t countedWordings = 0;
                std::size_t countedCharacters = 0;
                const TWordPattern pattern = CompileWordPattern(key, SplitDelimiters);
                // Indexed by the value of the slot kind, so the four kinds must stay within 0 to
                // 3. A further kind needs a larger array and a place in the loop below.
                std::array<std::vector<TSpelling>, 4> spellings;
                for (const TSlotKind kind :
                     {TSlotKind::Count, TSlotKind::Ord, TSlotKind::Place, TSlotKind::Num}) {
                    spellings[static_cast<std::size_t>(kind)] =
                        PlaceholderSpellings(kind, placeList);
                }
                EXPECT_EQ(CountWordPattern(key, pattern, SplitDelimiters, spellings, limit,
                                           countedWordings, countedCharacters),
                          spelled)
                    << key << " within " << limit;
                // A refused key has no wordings to compare with, so there only the refusal itself
                // has to agree.
                if (spelled) {
                    EXPECT_EQ(countedWordings, variants.size()) << key;
                    EXPECT_EQ(countedCharacters, characters) << key;
                }
            }
        }
    }
}
