// Lists of numbers that a phrase says of each number in turn: "when it is
// multiplied by 2, 3, 4, 5 or 6, the result has the same digits", "divisible
// by any of 1 to 9". The NumberLists section names the words around such a
// list; the builder reads the phrase once for each number, with the list as
// that one number, so that every entry written for one number reads a list
// too, and joins the clauses into one equation that holds when all do. A
// count of repeated additions ("added to itself 5 times") is such a list
// too: the multiples its sums give.
#include <algorithm>
#include <string_view>
#include <vector>

#include "parse/UEquationBuilder.h"
#include "parse/UTextOps.h"

namespace {
constexpr std::string_view ListWord = "&LIST";
// One count of repeated additions ("added to itself 5 times"): the count k
// stands for the multiples the sums give, 2 to k + 1.
constexpr std::string_view RepeatWord = "&REPEAT";
constexpr std::string_view NumberWord = "&N";
// A range ("1 to 6") spells out at most this many numbers; a longer one is
// no list of clauses anyone writes out.
constexpr long long LongestRange = 20;

bool SameWord(const std::string& a, std::string_view b) {
    return CompareText(a, std::string(b)) == 0;
}

// A whole number in figures, as a list's numbers must be ("2", "15"; not
// "2*" from "twice" nor "1.5").
bool WholeNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// One entry: the words before and after the list, and what the words of a
// match become, with one "&N" for the list. An entry without "&LIST" once
// in its key, or without "&N" once in its value, or with another
// placeholder, is no entry.
struct TListEntry {
    std::vector<std::string> Before;
    std::vector<std::string> After;
    std::vector<std::string> Value;
    bool Repeat = false; // the list is a count of additions, not numbers
};

bool PlainWord(const std::string& word) {
    return word.empty() || word[0] != '&';
}

bool ReadEntry(const std::string& key, const std::string& value, TListEntry& entry) {
    const std::vector<std::string> keyWords = BlankSeparated(key);
    auto list = std::find(keyWords.begin(), keyWords.end(), std::string(ListWord));
    if (list == keyWords.end()) {
        list = std::find(keyWords.begin(), keyWords.end(), std::string(RepeatWord));
        if (list == keyWords.end()) {
            return false;
        }
        entry.Repeat = true;
    }
    entry.Before.assign(keyWords.begin(), list);
    entry.After.assign(list + 1, keyWords.end());
    entry.Value = BlankSeparated(value);
    const auto plain = [](const std::vector<std::string>& words) {
        return std::all_of(words.begin(), words.end(), PlainWord);
    };
    return plain(entry.Before) && plain(entry.After) &&
           std::count(entry.Value.begin(), entry.Value.end(), std::string(NumberWord)) == 1 &&
           std::count_if(entry.Value.begin(), entry.Value.end(), PlainWord) + 1 ==
               static_cast<std::ptrdiff_t>(entry.Value.size());
}

bool WordsAt(const std::vector<std::string>& words, std::size_t at,
             const std::vector<std::string>& wanted) {
    if (at + wanted.size() > words.size()) {
        return false;
    }
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (!SameWord(words[at + k], wanted[k])) {
            return false;
        }
    }
    return true;
}

// A list of numbers at words[at]: a range, "&N to &N" or "&N through &N",
// spelled out; or two numbers or more side by side, the last of them
// after "and" or "or" where the phrase says so. slot is the value slot of
// the first "&N" (from 0). Returns the number of words the list takes, 0
// for none, and how many values it took.
std::size_t ListAt(const std::vector<std::string>& words, std::size_t at,
                   const std::vector<std::string>& slots, std::size_t slot,
                   std::vector<std::string>& numbers, std::size_t& taken) {
    numbers.clear();
    const auto numberAt = [&](std::size_t w, std::size_t s, long long& value) {
        return w < words.size() && words[w] == NumberWord && s < slots.size() &&
               WholeNumber(slots[s], value);
    };
    long long first = 0;
    if (!numberAt(at, slot, first)) {
        return 0;
    }
    long long last = 0;
    if (at + 2 < words.size() &&
        (SameWord(words[at + 1], "to") || SameWord(words[at + 1], "through")) &&
        numberAt(at + 2, slot + 1, last)) {
        if (last <= first || last - first >= LongestRange) {
            return 0;
        }
        for (long long n = first; n <= last; ++n) {
            numbers.push_back(std::to_string(n));
        }
        taken = 2;
        return 3;
    }
    numbers.push_back(slots[slot]);
    std::size_t w = at + 1;
    long long value = 0;
    while (w < words.size()) {
        if (numberAt(w, slot + numbers.size(), value)) {
            numbers.push_back(slots[slot + numbers.size()]);
            ++w;
        } else if ((SameWord(words[w], "and") || SameWord(words[w], "or")) &&
                   numberAt(w + 1, slot + numbers.size(), value)) {
            numbers.push_back(slots[slot + numbers.size()]);
            w += 2;
            break;
        } else {
            break;
        }
    }
    if (numbers.size() < 2) {
        numbers.clear();
        return 0;
    }
    taken = numbers.size();
    return w - at;
}

// A count of repeated additions at words[at]: one whole number k, from 1,
// that stands for the multiples 2 to k + 1. Returns the words it takes (1),
// or 0 for none.
std::size_t RepeatAt(const std::vector<std::string>& words, std::size_t at,
                     const std::vector<std::string>& slots, std::size_t slot,
                     std::vector<std::string>& numbers, std::size_t& taken) {
    numbers.clear();
    long long count = 0;
    // "three times" may come as one number that multiplies, "3*"
    std::string written = slot < slots.size() ? slots[slot] : std::string();
    if (written.size() > 1 && written.back() == '*') {
        written.pop_back();
    }
    if (at >= words.size() || words[at] != NumberWord || !WholeNumber(written, count) ||
        count < 1 || count >= LongestRange) {
        return 0;
    }
    for (long long n = 2; n <= count + 1; ++n) {
        numbers.push_back(std::to_string(n));
    }
    taken = 1;
    return 1;
}

std::string Joined(const std::vector<std::string>& words, std::string_view joint) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            text += joint;
        }
        text += word;
    }
    return text;
}

// One clause as the search reads it, as a call that is 1 where it holds:
// "L = R" as "#eq(L, R)". A text with no relation, or with a second one,
// gives nothing.
std::string AsCondition(const std::string& equation) {
    const bool ordered = equation.find_first_of("<>") != std::string::npos;
    std::size_t at = std::string::npos;
    std::size_t size = 1;
    const char* call = "#eq";
    if (!ordered) {
        at = equation.find('=');
    } else {
        for (std::size_t k = 0; k < equation.size() && at == std::string::npos; ++k) {
            const std::string_view two = std::string_view(equation).substr(k, 2);
            if (two == "<=" || two == ">=" || two == "<>") {
                at = k;
                size = 2;
                call = two == "<=" ? "#le" : two == ">=" ? "#ge" : "#ne";
            } else if (equation[k] == '<' || equation[k] == '>' || equation[k] == '=') {
                at = k;
                call = equation[k] == '<' ? "#lt" : equation[k] == '>' ? "#gt" : "#eq";
            }
        }
    }
    if (at == std::string::npos) {
        return {};
    }
    const std::string left = Trim(equation.substr(0, at));
    const std::string right = Trim(equation.substr(at + size));
    if (left.empty() || right.empty() || right.find_first_of("<>=") != std::string::npos) {
        return {};
    }
    return std::string(call) + "(" + left + ", " + right + ")";
}
} // namespace

bool TEquationBuilder::WrittenAsDecimal(const std::vector<std::string>& numbers,
                                        std::size_t taken) const {
    // A range spells out numbers that the phrase did not write.
    if (taken != numbers.size()) {
        return false;
    }
    const std::string& raw = State.Sentences.at(static_cast<std::size_t>(Index)).RawText;
    for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
        if (raw.find(numbers[k] + "." + numbers[k + 1]) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool TEquationBuilder::FoldNumberList() {
    std::vector<std::string> words = BlankSeparated(Text);
    // A list takes two numbers, a count of additions one.
    const auto numberWords = std::count(words.begin(), words.end(), std::string(NumberWord));
    if (numberWords < 1) {
        return false;
    }
    const std::vector<std::string> slots = NumberValues.Values();
    // At each word from the left, the entry whose words cover the most.
    std::size_t bestStart = 0;
    std::size_t bestEnd = 0;
    std::size_t bestSlot = 0;
    std::size_t bestTaken = 0;
    const TListEntry* best = nullptr;
    std::vector<std::string> bestNumbers;
    std::vector<TListEntry> entries;
    for (int e = 0; e < State.NumberLists.Count(); ++e) {
        const std::string name = State.NumberLists.Names(e);
        // With one number only a count of additions can match: the other
        // entries are not even read.
        if (numberWords < 2 && name.find(RepeatWord) == std::string::npos) {
            continue;
        }
        TListEntry entry;
        if (ReadEntry(name, State.NumberLists.ValueFromIndex(e), entry) &&
            (entry.Repeat || numberWords >= 2)) {
            entries.push_back(std::move(entry));
        }
    }
    std::size_t slot = 0; // the value slot of the next "&N"
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < words.size() && best == nullptr; ++at) {
        for (const TListEntry& entry : entries) {
            if (!WordsAt(words, at, entry.Before)) {
                continue;
            }
            const std::size_t list = at + entry.Before.size();
            std::size_t taken = 0;
            const std::size_t length =
                entry.Repeat ? RepeatAt(words, list, slots, slot, numbers, taken)
                             : ListAt(words, list, slots, slot, numbers, taken);
            if (length == 0 || !WordsAt(words, list + length, entry.After)) {
                continue;
            }
            const std::size_t end = list + length + entry.After.size();
            if (WrittenAsDecimal(numbers, taken)) {
                continue;
            }
            if (best == nullptr || end > bestEnd) {
                best = &entry;
                bestStart = at;
                bestEnd = end;
                bestSlot = slot;
                bestTaken = taken;
                bestNumbers = numbers;
            }
        }
        slot += words[at] == NumberWord ? 1 : 0;
    }
    if (best == nullptr) {
        return false;
    }
    const std::string matched =
        Joined(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(bestStart),
                                        words.begin() + static_cast<std::ptrdiff_t>(bestEnd)),
               " ");
    std::vector<std::string> rewritten(words.begin(),
                                       words.begin() + static_cast<std::ptrdiff_t>(bestStart));
    rewritten.insert(rewritten.end(), best->Value.begin(), best->Value.end());
    rewritten.insert(rewritten.end(), words.begin() + static_cast<std::ptrdiff_t>(bestEnd),
                     words.end());
    Text = Joined(rewritten, " ");
    std::vector<std::string> values = slots;
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(bestSlot),
                 values.begin() + static_cast<std::ptrdiff_t>(bestSlot + bestTaken));
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(bestSlot), bestNumbers.front());
    NumberValues.Assign(std::move(values));
    ListSlot = bestSlot + 1;
    ListNumbers = std::move(bestNumbers);
    Explained.push_back(
        {"list", matched,
         Joined(best->Value, " ") + ", once for each of " + Joined(ListNumbers, ", ")});
    return true;
}

std::string TEquationBuilder::BuildOncePerNumber() {
    const std::string folded = Text;
    const std::vector<std::string> numbers = NumberValues.Values();
    const std::vector<std::string> names = NameValues.Values();
    const std::vector<std::string> denominators = DenominatorValues.Values();
    const std::size_t explained = Explained.size();
    std::vector<std::string> clauses;
    std::string first;
    for (std::size_t k = 0; k < ListNumbers.size(); ++k) {
        Text = folded;
        std::vector<std::string> values = numbers;
        values[ListSlot - 1] = ListNumbers[k];
        NumberValues.Assign(std::move(values));
        NameValues.Assign(names);
        DenominatorValues.Assign(denominators);
        PendingOp = ' ';
        KeptTerm.clear();
        const std::size_t mark = Explained.size();
        const std::string equation = ApplyEntries();
        if (k == 0) {
            first = equation;
        } else {
            // explain shows the entries once, as they acted for the first
            Explained.resize(mark);
        }
        const std::string clause = AsCondition(Trim(equation));
        if (clause.empty()) {
            clauses.clear();
            break;
        }
        clauses.push_back(clause);
    }
    const bool each =
        !clauses.empty() && std::any_of(clauses.begin(), clauses.end(),
                                        [&](const std::string& c) { return c != clauses.front(); });
    if (!each) {
        if (!clauses.empty()) {
            return first; // the list changed nothing: one clause says it
        }
        NameValues.Assign(names);
        DenominatorValues.Assign(denominators);
        PendingOp = ' ';
        KeptTerm.clear();
        Explained.resize(explained);
        Explained.push_back({"list", "no clause for each number", "read as written"});
        return {};
    }
    std::string joined = "#all(" + Joined(clauses, ", ") + ") = 1";
    State.AddTableGrowth(Index, first.size(), joined.size(), "NumberLists");
    return joined;
}
