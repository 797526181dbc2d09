#include "parse/UWordTable.h"

#include <algorithm>
#include <charconv>

#include "parse/UTextOps.h"

namespace {
// A text as " w1 w2 ... wn ": folded words, one blank before and after
// each, so that a key in the same form matches only on whole words.
std::string Spaced(std::string_view text, const TCharSet& delimiters, int& words) {
    std::string out(" ");
    words = 0;
    TWordScanner scanner(text, delimiters);
    std::string_view word;
    char delimiter = ' ';
    while (scanner.Next(word, delimiter)) {
        for (const char c : word) {
            out.push_back(LowerChar(c));
        }
        out.push_back(' ');
        ++words;
    }
    return out;
}

bool WholeNumber(std::string_view text, int low, int high, int& value) {
    const std::string_view digits = text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value >= low &&
           value <= high;
}
} // namespace

void TWordTable::Update(const TStringList& list, int low, int high) {
    if (Built == list.Generation()) {
        return;
    }
    Built = list.Generation();
    std::vector<std::string> keys;
    Values.clear();
    Entries.clear();
    WordCounts.clear();
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& entry = list.Get(i);
        const std::size_t eq = entry.find('=');
        int value = 0;
        if (eq == std::string::npos ||
            !WholeNumber(Trim(std::string_view(entry).substr(eq + 1)), low, high, value)) {
            continue;
        }
        int words = 0;
        std::string key = Spaced(std::string_view(entry).substr(0, eq), SplitDelimiters, words);
        if (words == 0) {
            continue;
        }
        std::reverse(key.begin(), key.end());
        keys.push_back(std::move(key));
        Values.push_back(value);
        Entries.push_back(i);
        WordCounts.push_back(words);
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
    // spaced form.
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    std::vector<std::size_t> spacedAt;
    std::string spaced(" ");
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
    }
    // Reversed, the longest key ending at a blank is the longest key of the
    // forward text beginning at it.
    std::reverse(spaced.begin(), spaced.end());
    std::vector<int> longest;
    Matcher.LongestEndingAt(spaced, longest);
    const std::size_t last = spaced.size() - 1;
    for (std::size_t k = 0; k < begins.size();) {
        const int key = longest[last - (spacedAt[k] - 1)];
        if (key < 0) {
            ++k;
            continue;
        }
        const std::size_t id = static_cast<std::size_t>(key);
        const std::size_t lastWord = k + static_cast<std::size_t>(WordCounts[id]) - 1;
        found.push_back({begins[k], ends[lastWord], Values[id], Entries[id]});
        if (firstOnly) {
            break;
        }
        k = lastWord + 1;
    }
    return found;
}
