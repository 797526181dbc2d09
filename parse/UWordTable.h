// TWordTable: a table whose keys are matched on the whole words of a phrase,
// letter case ignored, the longest key first (the digit-count wordings, the
// place names and the count hints). A key may be a word pattern (see
// UWordPatterns.h), which stands for every wording it spells out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parse/USentences.h"
#include "parse/UStringList.h"
#include "parse/UWordPatterns.h"

class TWordTable {
public:
    // One key found in a text: the characters from its first word to its
    // last, the number its wording carries, the entry's index in the list,
    // and its placeholders in the order the key writes them, with their
    // numbers (a numeral too long to hold is the highest number).
    struct TMatch {
        std::size_t Begin = 0;
        std::size_t End = 0;
        int Value = 0;
        int Entry = 0;
        std::vector<TBound> Bound;
    };

    // Reads one wording of an entry, given the entry's value and the
    // wording's placeholders: false leaves the wording out, true keeps it
    // with the number its matches carry.
    using TReader =
        std::function<bool(std::string_view value, const std::vector<TBound>& bound, int& number)>;

    // Takes the entries of a name=value list whose wordings the reader
    // keeps; a key's words are separated by blanks or hyphens, as the split
    // separates the words of a phrase, and a key may be a pattern. &PLACE
    // stands for the plain place names of places (a key that is no pattern
    // and the whole number of its position from 1 to 9). Rebuilds only when
    // a list changed since the last call.
    void Update(const TStringList& list, const TReader& read, const TStringList* places = nullptr);
    bool Empty() const { return !Kept; }

    // The keys found over the words of text (words end at the delimiters):
    // from the left, at each word the longest key that begins there (of two
    // as long, the first in list order), the search going on behind it.
    // With firstOnly, the first such key only.
    std::vector<TMatch> Find(std::string_view text, const TCharSet& delimiters,
                             bool firstOnly) const;

    // How many wordings a pattern may spell out; a key that would spell out
    // more is left out whole.
    static constexpr std::size_t MaxWordings = 4096;
    // How many wordings the patterns of one table may spell out in all; a
    // pattern past that is left out whole, so that no tables file can make
    // the matcher grow past reason.
    static constexpr std::size_t MaxTableWordings = 32768;
    // The same for the characters of those wordings: a pattern spells out
    // no more text in all than a section of about a megabyte would hold.
    static constexpr std::size_t MaxTableCharacters = std::size_t{1} << 20;

    // Why Update leaves a pattern entry out whole.
    enum class TLeftOutReason {
        TooManyWordings, // it alone spells out more than MaxWordings
        TableFull,       // it would take its table past MaxTableWordings or
                         // MaxTableCharacters
    };
    struct TLeftOut {
        int Entry = 0; // its index in the list
        TLeftOutReason Reason = TLeftOutReason::TooManyWordings;
    };
    // The pattern entries of a list that Update leaves out whole for these
    // limits, in list order, whatever a reader would keep; places as for
    // Update.
    static std::vector<TLeftOut> LeftOutEntries(const TStringList& list,
                                                const TStringList* places = nullptr);

private:
    // Whether a pattern fits the limits with the wordings and characters
    // its table has spelled out so far, which it then adds to.
    static bool FitsLimits(std::string_view key, const TWordPattern& pattern,
                           const std::array<std::vector<TSpelling>, 4>& spelled,
                           std::size_t& wordings, std::size_t& characters,
                           TLeftOutReason& reason);

    // One entry kept: its key's parts, and for a key with no placeholder
    // the reading of its one wording, known at once.
    struct TForm {
        int Entry = 0;
        TWordPattern Pattern;
        std::string Value;
        bool Placeholders = false;
        bool PlainKept = false;
        int PlainValue = 0;
    };
    // A wording of an entry found at a word: how many words it takes, and
    // the choices and spellings that make it, to rank it as the order of
    // the wordings does.
    struct TCandidate {
        std::size_t Words;
        int Form;
        std::vector<int> Choices;
        std::vector<int> Spellings;
        std::vector<TBound> Bound;
    };
    class TWalk;

    std::uint64_t Built = ~std::uint64_t{0};
    std::uint64_t PlacesBuilt = ~std::uint64_t{0};
    TReader Read;
    std::vector<TForm> Forms;
    // The spellings of each kind of placeholder.
    std::array<std::vector<TSpelling>, 4> Spelled;
    // The entries by the words their wordings may begin with (&NUM for a
    // numeral), each list in list order: a phrase costs the entries that
    // may begin at its words, not a pass over the whole table, and no
    // pattern is spelled out.
    std::unordered_map<std::string, std::vector<int>> ByFirstWord;
    bool Kept = false; // some wording is kept
};
