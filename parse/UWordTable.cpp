#include "parse/UWordTable.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "parse/UTextOps.h"

namespace {
// The words of a key as one text " w1 w2 ... wn ", reversed, so that a key
// in this form matches only on whole words of a text in the same form.
std::string Reversed(const std::vector<std::string>& words) {
    std::string out(" ");
    for (const std::string& word : words) {
        out.append(word).push_back(' ');
    }
    std::reverse(out.begin(), out.end());
    return out;
}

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
        if (eq == std::string::npos || IsWordPattern(std::string_view(entry).substr(0, eq)) ||
            !WholeNumber(Trim(std::string_view(entry).substr(eq + 1)), 1, 9, position)) {
            continue;
        }
        TPlaceWord place{{}, static_cast<int>(position)};
        TWordScanner scanner(std::string_view(entry).substr(0, eq), SplitDelimiters);
        std::string_view word;
        char delimiter = ' ';
        while (scanner.Next(word, delimiter)) {
            place.Words.push_back(LowerCase(word));
        }
        if (!place.Words.empty()) {
            out.push_back(std::move(place));
        }
    }
    return out;
}
} // namespace

void TWordTable::Update(const TStringList& list, const TReader& read, const TStringList* places) {
    const std::uint64_t placesStamp = places == nullptr ? 0 : places->Generation();
    if (Built == list.Generation() && PlacesBuilt == placesStamp) {
        return;
    }
    Built = list.Generation();
    PlacesBuilt = placesStamp;
    const std::vector<TPlaceWord> placeWords = PlaceWords(places);
    std::vector<std::string> keys;
    Keys.clear();
    HasNumerals = false;
    std::vector<TWordVariant> variants;
    std::size_t spelled = 0; // wordings of the patterns so far, and their characters
    std::size_t spelledCharacters = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& entry = list.Get(i);
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string_view key = std::string_view(entry).substr(0, eq);
        const std::string_view value = std::string_view(entry).substr(eq + 1);
        variants.clear();
        if (IsWordPattern(key)) {
            if (!ExpandWordPattern(key, SplitDelimiters, placeWords, MaxWordings, variants) ||
                spelled + variants.size() > MaxTableWordings) {
                continue;
            }
            std::size_t characters = 0;
            for (const TWordVariant& v : variants) {
                for (const std::string& word : v.Words) {
                    characters += word.size() + 1;
                }
            }
            if (spelledCharacters + characters > MaxTableCharacters) {
                continue;
            }
            spelled += variants.size();
            spelledCharacters += characters;
        } else {
            TWordVariant plain;
            TWordScanner scanner(key, SplitDelimiters);
            std::string_view word;
            char delimiter = ' ';
            while (scanner.Next(word, delimiter)) {
                plain.Words.push_back(LowerCase(word));
            }
            variants.push_back(std::move(plain));
        }
        for (TWordVariant& v : variants) {
            int number = 0;
            if (v.Words.empty() || !read(value, v.Bound, number)) {
                continue;
            }
            for (const TBound& b : v.Bound) {
                HasNumerals = HasNumerals || b.Kind == TSlotKind::Num;
            }
            keys.push_back(Reversed(v.Words));
            Keys.push_back({number, i, static_cast<int>(v.Words.size()), std::move(v.Bound)});
        }
    }
    Matcher = TKeyMatcher(keys);
}

std::vector<TWordTable::TMatch> TWordTable::Find(std::string_view text, const TCharSet& delimiters,
                                                 bool firstOnly) const {
    std::vector<TMatch> found;
    if (Matcher.Empty()) {
        return found;
    }
    // Where each word of text begins and ends, and where it begins in the
    // spaced form; with keys that hold &NUM, a second spaced form has each
    // numeral as that word.
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    std::vector<std::size_t> spacedAt;
    std::vector<std::size_t> classAt;
    std::string spaced(" ");
    std::string classed(" ");
    TWordScanner scanner(text, delimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        const std::size_t begin = static_cast<std::size_t>(word.data() - text.data());
        begins.push_back(begin);
        ends.push_back(begin + word.size());
        spacedAt.push_back(spaced.size());
        for (const char c : word) {
            spaced.push_back(LowerChar(c));
        }
        spaced.push_back(' ');
        if (HasNumerals) {
            classAt.push_back(classed.size());
            if (IsNumeral(word)) {
                classed.append(NumeralWord);
            } else {
                for (const char c : word) {
                    classed.push_back(LowerChar(c));
                }
            }
            classed.push_back(' ');
        }
    }
    // Reversed, the longest key ending at a blank is the longest key of the
    // forward text beginning at it.
    std::reverse(spaced.begin(), spaced.end());
    std::vector<int> longest;
    Matcher.LongestEndingAt(spaced, longest);
    std::vector<int> longestClassed;
    if (HasNumerals) {
        std::reverse(classed.begin(), classed.end());
        Matcher.LongestEndingAt(classed, longestClassed);
    }
    const std::size_t last = spaced.size() - 1;
    const std::size_t lastClassed = classed.size() - 1;
    for (std::size_t k = 0; k < begins.size();) {
        int key = longest[last - (spacedAt[k] - 1)];
        if (HasNumerals) {
            const int other = longestClassed[lastClassed - (classAt[k] - 1)];
            if (other >= 0 && (key < 0 ||
                               Keys[static_cast<std::size_t>(other)].Words >
                                   Keys[static_cast<std::size_t>(key)].Words ||
                               (Keys[static_cast<std::size_t>(other)].Words ==
                                    Keys[static_cast<std::size_t>(key)].Words &&
                                other < key))) {
                key = other;
            }
        }
        if (key < 0) {
            ++k;
            continue;
        }
        const TKey& info = Keys[static_cast<std::size_t>(key)];
        const std::size_t lastWord = k + static_cast<std::size_t>(info.Words) - 1;
        TMatch m{begins[k], ends[lastWord], info.Value, info.Entry, {}};
        for (const TBound& b : info.Bound) {
            long long number = b.Number;
            if (b.Kind == TSlotKind::Num) {
                const std::size_t at = k + static_cast<std::size_t>(b.Word);
                const std::string_view numeral = text.substr(begins[at], ends[at] - begins[at]);
                if (!WholeNumber(numeral, 0, 999999999999999999LL, number)) {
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
