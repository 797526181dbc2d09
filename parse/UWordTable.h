// TWordTable: a table whose keys are matched on the whole words of a phrase,
// letter case ignored, the longest key first (the digit-count phrases and
// the place names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parse/UKeyMatcher.h"
#include "parse/USentences.h"
#include "parse/UStringList.h"

class TWordTable {
public:
    // One key found in a text: the characters from its first word to its
    // last, the entry's number and its index in the list.
    struct TMatch {
        std::size_t Begin = 0;
        std::size_t End = 0;
        int Value = 0;
        int Entry = 0;
    };

    // Takes the entries of a name=value list whose value is a whole number
    // from low to high; a key's words are separated by blanks or hyphens,
    // as the split separates the words of a phrase. Rebuilds only when the
    // list changed since the last call.
    void Update(const TStringList& list, int low, int high);
    bool Empty() const { return Matcher.Empty(); }

    // The keys found over the words of text (words end at the delimiters):
    // from the left, at each word the longest key that begins there, the
    // search going on behind it. With firstOnly, the first such key only.
    std::vector<TMatch> Find(std::string_view text, const TCharSet& delimiters,
                             bool firstOnly) const;

private:
    std::uint64_t Built = ~std::uint64_t{0};
    TKeyMatcher Matcher; // over " w1 w2 ... " of each key, reversed
    std::vector<int> Values;
    std::vector<int> Entries;
    std::vector<int> WordCounts;
};
