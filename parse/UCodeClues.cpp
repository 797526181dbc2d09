// Reading lock-code clues: the code at the start of a phrase, and the counts
// of right digits its statements give.
#include "parse/UCodeClues.h"

#include <algorithm>
#include <cctype>

#include "parse/UTextOps.h"

namespace {
using TRole = TCodeClueReader::TRole;

// Case and outer blanks of the value are ignored. A value not in the table gives None, which makes
// the constructor drop the entry. Count is not in the table: no entry can ask for it, and
// ReadStatements gives it to words that match no key.
TRole RoleOf(const std::string& value) {
    static const std::pair<const char*, TRole> roles[] = {{"code", TRole::Code},
                                                          {"right", TRole::Right},
                                                          {"wrong", TRole::Wrong},
                                                          {"placed", TRole::Placed},
                                                          {"misplaced", TRole::Misplaced},
                                                          {"none", TRole::NoDigit},
                                                          {"another", TRole::Another},
                                                          {"all", TRole::All},
                                                          {"skip", TRole::Skip}};
    const std::string folded = LowerCase(Trim(value));
    for (const auto& [name, role] : roles) {
        if (folded == name) {
            return role;
        }
    }
    return TRole::None;
}

std::vector<std::string> KeyWords(const std::string& key) {
    std::vector<std::string> words;
    std::string word;
    // The blank added at the end closes the last word, so no second push is needed after the loop.
    // Blanks, tabs and hyphens all part words: "in-place" gives "in" and "place".
    for (const char c : key + " ") {
        if (c == ' ' || c == '-' || c == '\t') {
            if (!word.empty()) {
                words.push_back(LowerCase(word));
                word.clear();
            }
        } else {
            word += c;
        }
    }
    return words;
}

bool AllDigits(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A colon standing alone is kept as it is, so the result is empty only for an empty word.
// ReadStatements relies on this when it drops ":" by comparison.
std::string_view WithoutColon(std::string_view word) {
    if (word.size() > 1 && word.back() == ':') {
        word.remove_suffix(1);
    }
    return word;
}

// One statement while it is read: its count, whether its digits are said to
// be right (or all wrong), and where they stand.
struct TGroup {
    bool Counted = false;
    int Count = 0;
    // Set when "all" opens the statement. Count is then 0 and means nothing; the digits are
    // counted later from the code length.
    bool All = false;
    bool Right = false;
    bool Wrong = false;
    TRole Place = TRole::None; // Placed or Misplaced
    bool Said() const { return Right || Wrong || Place != TRole::None; }
};
} // namespace

void TCodeClueReader::TCounts::Add(const TCounts& more) {
    Placed += more.Placed;
    Misplaced += more.Misplaced;
    PlacedAll += more.PlacedAll;
    MisplacedAll += more.MisplacedAll;
}

// Only a reference to numbers is kept, so that list must outlive the reader. The clue entries are
// copied into keys.
TCodeClueReader::TCodeClueReader(const TStringList& clues, const TStringList& numbers)
    : Numbers(numbers) {
    for (int i = 0; i < clues.Count(); ++i) {
        const TRole role = RoleOf(clues.ValueFromIndex(i));
        std::vector<std::string> words = KeyWords(clues.Names(i));
        if (role == TRole::None || words.empty()) {
            continue; // a role we do not know is passed over
        }
        // A single skip word is taken out before keys are matched, so it may stand in the middle
        // of a longer key. A skip phrase of several words stays among the keys and is matched in
        // its place.
        if (role == TRole::Skip && words.size() == 1) {
            SkipWords.push_back({std::move(words), role});
        } else {
            Keys.push_back({std::move(words), role});
        }
    }
    // KeyAt returns the first key that fits, so this order makes the longest one win: with both
    // "place" and "place too" listed, the second is tried first. Entries of equal length keep
    // their list order.
    std::stable_sort(Keys.begin(), Keys.end(),
                     [](const TKey& a, const TKey& b) { return a.Words.size() > b.Words.size(); });
    if (Keys.empty() && !SkipWords.empty()) {
        SkipWords.clear(); // words to pass over alone read no clue
    }
}

bool TCodeClueReader::IsSkip(const std::string& word) const {
    return std::any_of(SkipWords.begin(), SkipWords.end(),
                       [&](const TKey& k) { return k.Words.front() == word; });
}

const TCodeClueReader::TKey* TCodeClueReader::KeyAt(const std::vector<std::string>& words,
                                                    std::size_t at) const {
    for (const TKey& key : Keys) {
        // The length is tested first, since std::equal would otherwise read past the end of words.
        if (at + key.Words.size() <= words.size() &&
            std::equal(key.Words.begin(), key.Words.end(), words.begin() + static_cast<long>(at))) {
            return &key;
        }
    }
    return nullptr;
}

int TCodeClueReader::CountOf(const std::string& word) const {
    if (AllDigits(word)) {
        // The limit of two digits also keeps std::stoi from overflowing: "12" gives 12, "100"
        // gives -1.
        return word.size() <= 2 ? std::stoi(word) : -1;
    }
    const int at = Numbers.IndexOfName(word);
    if (at < 0) {
        return -1;
    }
    const std::string value = Trim(Numbers.ValueFromIndex(at));
    // The value in the list must itself be a plain numeral; an empty value, a sign or a fraction
    // gives -1.
    return AllDigits(value) && value.size() <= 2 ? std::stoi(value) : -1;
}

std::size_t TCodeClueReader::CodeAt(const std::vector<std::string>& words, std::string& digits,
                                    std::size_t most) const {
    digits.clear();
    if (Keys.empty()) {
        return 0;
    }
    // The words before the code, a colon after them passed over ("Code: 291").
    std::vector<std::string> before;
    // Only the first four words are looked at for code words, so a key that would run past the
    // fourth does not match there.
    for (std::size_t i = 0; i < words.size() && i < 4; ++i) {
        before.emplace_back(WithoutColon(words[i]));
    }
    std::size_t at = 0;
    while (at < before.size()) {
        const TKey* key = KeyAt(before, at);
        if (key == nullptr || key->Role != TRole::Code) {
            break;
        }
        at += key->Words.size();
    }
    if (at >= words.size()) {
        return 0;
    }
    const std::string_view first = WithoutColon(words[at]);
    // A code written as one word is taken whole, whatever most says. A longer word of digits fails
    // here and also in the run below, so it gives no code.
    if (AllDigits(first) && first.size() >= 2 && first.size() <= 9) {
        digits = first;
        ++at;
    } else {
        while (at < words.size() && digits.size() < most) {
            const std::string_view word = WithoutColon(words[at]);
            if (word.size() != 1 || !AllDigits(word)) {
                break;
            }
            digits += word;
            // A colon was cut off if the lengths differ. It ends the run, so "4 8 3: 1 digit"
            // gives the code 483 and leaves 1 to be read as a count.
            const bool colon = word.size() != words[at].size();
            ++at;
            if (colon) {
                break;
            }
        }
        if (digits.size() < 2 || digits.size() > 9) {
            digits.clear();
            return 0;
        }
    }
    // What only stands between the code and its statements (":", "->", "=",
    // a dash) is passed over.
    while (at < words.size() && std::none_of(words[at].begin(), words[at].end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           })) {
        ++at;
    }
    return at;
}

// Works in two passes: the words are first cut into groups, a new one at each count, and then the
// groups are added up. The sums go to a local, and counts is written only once everything has
// passed.
bool TCodeClueReader::ReadStatements(const std::vector<std::string>& words, std::size_t from,
                                     int codeLength, TCounts& counts) const {
    // The first test must come first: the sizes are unsigned, and the subtraction would wrap if
    // from lay past the end.
    if (from > words.size() || words.size() - from > MostWords) {
        return false;
    }
    std::vector<std::string> kept;
    for (std::size_t i = from; i < words.size(); ++i) {
        // "Two are correct: one in its place ...": a colon ends no word here.
        const std::string word(WithoutColon(words[i]));
        // Keys are matched against what is kept here, so a key that contains a single skip word
        // can never match.
        if (word != ":" && !IsSkip(word)) {
            kept.push_back(word);
        }
    }
    std::vector<TGroup> groups;
    TGroup group;
    // Opens a group with this count. An open group is closed first, but only if something was said
    // of its digits; two counts in a row fail the whole reading.
    const auto count = [&](int n, bool all) {
        if (group.Counted) {
            if (!group.Said()) {
                return false; // "one two"
            }
            groups.push_back(group);
            group = {};
        }
        group.Counted = true;
        group.Count = n;
        group.All = all;
        return true;
    };
    for (std::size_t i = 0; i < kept.size();) {
        const TKey* key = KeyAt(kept, i);
        TRole role = key != nullptr ? key->Role : TRole::Count;
        // A key goes before a number: a word listed in both is read by its role, and CountOf is
        // not asked.
        const int n = key != nullptr ? 0 : CountOf(kept[i]);
        i += key != nullptr ? key->Words.size() : 1;
        switch (role) {
        case TRole::Count:
            if (n < 0 || !count(n, false)) {
                return false;
            }
            break;
        case TRole::NoDigit:
            if (!count(0, false)) {
                return false;
            }
            break;
        case TRole::Another:
            if (!count(1, false)) {
                return false;
            }
            break;
        case TRole::All:
            // After its count ("two are right but both are ..."), it speaks
            // of the digits counted.
            if (!group.Counted && !count(0, true)) {
                return false;
            }
            break;
        // What the digits are comes after how many they are.
        case TRole::Right:
        case TRole::Wrong:
            if (!group.Counted) {
                return false;
            }
            (role == TRole::Right ? group.Right : group.Wrong) = true;
            break;
        case TRole::Placed:
        case TRole::Misplaced:
            // One group has one place. "one placed misplaced" fails, while a new count in between
            // starts a group with a place of its own.
            if (!group.Counted || group.Place != TRole::None) {
                return false;
            }
            group.Place = role;
            break;
        case TRole::Skip:
            break;
        default:
            return false; // a code word inside a statement
        }
    }
    if (group.Counted || group.Said()) {
        groups.push_back(group);
    }
    if (groups.empty()) {
        return false;
    }
    TCounts read;
    // Traced for "two are right: one in its place, one elsewhere": the first group brings this to
    // 2, the next two take 1 each, and it ends at 0 with one digit placed and one misplaced.
    int unplaced = 0; // digits said to be right whose place is still to come
    for (const TGroup& g : groups) {
        if (!g.Counted || !g.Said()) {
            return false;
        }
        if (g.Wrong) {
            // "All digits are wrong": none is right. Any other count of
            // wrong digits leaves open where the right ones stand.
            if (!g.All || g.Right || g.Place != TRole::None) {
                return false;
            }
            continue;
        }
        // The All test is needed because a group opened by "all" also has a Count of 0 and must
        // not be passed over as "none".
        if (!g.All && g.Count == 0) {
            continue; // "nothing is correct", "none in its place"
        }
        if (g.Place == TRole::None) {
            // "All are right" with no place is refused, since the number of digits still to be
            // placed is not counted for it.
            if (g.All) {
                return false;
            }
            unplaced += g.Count;
            continue;
        }
        if (!g.Right && unplaced > 0) {
            // "two are right: one in its place, one elsewhere"
            if (g.All || g.Count > unplaced) {
                return false;
            }
            unplaced -= g.Count;
        } else if (unplaced > 0) {
            // A group that says "right" again brings new digits, and is refused while earlier ones
            // still wait for their place.
            return false;
        }
        // "All" adds one to its own counter, which PlacedOf or MisplacedOf later multiplies by the
        // code length.
        int& plain = g.Place == TRole::Placed ? read.Placed : read.Misplaced;
        int& all = g.Place == TRole::Placed ? read.PlacedAll : read.MisplacedAll;
        (g.All ? all : plain) += g.All ? 1 : g.Count;
    }
    if (unplaced != 0) {
        return false;
    }
    TCounts total = counts;
    total.Add(read);
    // Counts passed in by the caller are included. For a code of 3 digits, 2 placed and 1
    // misplaced pass, but 2 and 2 make 4 and are refused.
    if (total.PlacedOf(codeLength) + total.MisplacedOf(codeLength) > codeLength) {
        return false;
    }
    counts = total;
    return true;
}

std::size_t TCodeClueReader::ReadClue(const std::vector<std::string>& words, std::string& digits,
                                      TCounts& counts, bool& alone) const {
    const std::size_t taken = CodeAt(words, digits);
    alone = taken > 0 && taken == words.size();
    // A code alone is a success with counts untouched; ReadStatements would return false for it,
    // as there is no statement.
    if (taken == 0 || alone ||
        ReadStatements(words, taken, static_cast<int>(digits.size()), counts)) {
        return taken;
    }
    std::string shorter;
    // "6 2 0 8 2 digits are right ..." first gives 62082, and its statements then lack a count.
    // The second try stops at 6208 and leaves 2 as the count. The failed first try left counts
    // unchanged, so it can be passed in again.
    const std::size_t again = digits.size() > 2 ? CodeAt(words, shorter, digits.size() - 1) : 0;
    // The lengths differ by one only if a run was cut short. A code in one word such as "291"
    // comes back whole, so it is not tried twice.
    if (again > 0 && shorter.size() + 1 == digits.size() &&
        ReadStatements(words, again, static_cast<int>(shorter.size()), counts)) {
        digits = shorter;
        return again;
    }
    digits.clear();
    return 0;
}

std::string CodeArguments(std::string_view digits) {
    std::string text;
    for (const char d : digits) {
        // The text is empty only at the first digit, so no comma leads or trails; BuildCodeClue
        // appends the result straight after the digit variables.
        text += (text.empty() ? "" : ", ") + std::string(1, d);
    }
    return text;
}
