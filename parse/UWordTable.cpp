#include "parse/UWordTable.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "parse/UTextOps.h"

namespace {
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
    Keys.clear();
    KeyWords.clear();
    ByFirstWord.clear();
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
            ByFirstWord[v.Words.front()].push_back(static_cast<int>(Keys.size()));
            Keys.push_back({number, i, static_cast<int>(v.Words.size()), std::move(v.Bound)});
            KeyWords.push_back(std::move(v.Words));
        }
    }
}

std::vector<TWordTable::TMatch> TWordTable::Find(std::string_view text, const TCharSet& delimiters,
                                                 bool firstOnly) const {
    std::vector<TMatch> found;
    if (Keys.empty()) {
        return found;
    }
    // Where each word of text begins and ends, and the word folded; with
    // keys that hold &NUM, a second form has each numeral as that word.
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    std::vector<std::string> folded;
    std::vector<std::string> classed;
    TWordScanner scanner(text, delimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        const std::size_t begin = static_cast<std::size_t>(word.data() - text.data());
        begins.push_back(begin);
        ends.push_back(begin + word.size());
        folded.push_back(LowerCase(word));
        if (HasNumerals) {
            classed.push_back(IsNumeral(word) ? std::string(NumeralWord) : folded.back());
        }
    }
    // The longest key whose words all match, in one form, the words from k
    // on; of two as long, the first in list order.
    const auto longestAt = [&](std::size_t k) {
        int best = -1;
        for (const std::vector<std::string>* form : {&folded, &classed}) {
            if (form->empty()) {
                continue;
            }
            const auto at = ByFirstWord.find((*form)[k]);
            if (at == ByFirstWord.end()) {
                continue;
            }
            for (const int id : at->second) {
                const std::vector<std::string>& words = KeyWords[static_cast<std::size_t>(id)];
                if (words.size() > form->size() - k ||
                    !std::equal(words.begin() + 1, words.end(),
                                form->begin() + static_cast<std::ptrdiff_t>(k) + 1)) {
                    continue;
                }
                const int count = Keys[static_cast<std::size_t>(id)].Words;
                if (best < 0 || count > Keys[static_cast<std::size_t>(best)].Words ||
                    (count == Keys[static_cast<std::size_t>(best)].Words && id < best)) {
                    best = id;
                }
            }
        }
        return best;
    };
    for (std::size_t k = 0; k < begins.size();) {
        const int key = longestAt(k);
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
