// Cleaning's work with the UnNeeded and DigitNames keys: each phrase is
// read once per table to find the keys it holds, and only those act on it.
#include <algorithm>
#include <functional>
#include <queue>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
// The keys still to apply to one phrase, in list order. A key is offered
// when a scan finds it in the phrase, and only while its turn is still to
// come; the flags say which keys wait, and are all cleared again when the
// phrase is done, however it ends.
class TKeyQueue {
public:
    explicit TKeyQueue(std::vector<char>& waiting) : Waiting(waiting) {}
    ~TKeyQueue() {
        while (!Todo.empty()) {
            Waiting[static_cast<std::size_t>(Todo.top())] = 0;
            Todo.pop();
        }
    }
    TKeyQueue(const TKeyQueue&) = delete;
    TKeyQueue& operator=(const TKeyQueue&) = delete;

    void Offer(int id) {
        char& waiting = Waiting[static_cast<std::size_t>(id)];
        if (id > Current && waiting == 0) {
            waiting = 1;
            Todo.push(id);
        }
    }
    bool Next(int& id) {
        if (Todo.empty()) {
            return false;
        }
        id = Current = Todo.top();
        Todo.pop();
        Waiting[static_cast<std::size_t>(id)] = 0;
        return true;
    }

private:
    std::vector<char>& Waiting;
    std::priority_queue<int, std::vector<int>, std::greater<int>> Todo;
    int Current = -1;
};

// A change of the text can form a key only across the place it was made:
// after a change, the text within the longest key's length of each changed
// place is scanned again for the keys whose turn is still to come.
class TChangedPlaces {
public:
    void Add(std::size_t begin, std::size_t end) { Places.push_back({begin, end}); }
    bool Empty() const { return Places.empty(); }
    void Clear() { Places.clear(); }
    void Rescan(const TLeadIndex& matcher, std::string_view folded, TKeyQueue& queue) const {
        const std::size_t reach = matcher.MaxKeyLength();
        std::size_t from = 0;
        std::size_t to = 0; // the window being gathered, [from, to)
        for (const auto& [begin, end] : Places) {
            // A place past the end (the last word struck after the change)
            // holds nothing more to find.
            const std::size_t b = std::min(folded.size(), begin > reach ? begin - reach : 0);
            const std::size_t e = std::min(folded.size(), end + reach);
            if (b > to) {
                Scan(matcher, folded.substr(from, to - from), queue);
                from = b;
            }
            to = std::max(to, e);
        }
        Scan(matcher, folded.substr(from, to - from), queue);
    }

private:
    static void Scan(const TLeadIndex& matcher, std::string_view part, TKeyQueue& queue) {
        matcher.ForEachPresent(part, [&](int id) { queue.Offer(id); });
    }
    std::vector<std::pair<std::size_t, std::size_t>> Places;
};

// The three rules of one UnNeeded entry on a text and its fold, which are
// changed alike. Returns whether the text changed.
bool StrikeWord(std::string& text, std::string& folded, std::string_view w,
                TChangedPlaces& changed) {
    const std::size_t n = w.size();
    const std::size_t before = text.size();
    // A leading word loses its characters; the blank after it stays.
    if (n > 0 && folded.size() > n && folded.compare(0, n, w) == 0 && folded[n] == ' ') {
        text.erase(0, n);
        folded.erase(0, n);
    }
    // Every blank and word becomes a blank, from the left, without overlap.
    const std::string needle = " " + std::string(w);
    std::size_t at = n > 0 ? folded.find(needle) : std::string::npos;
    if (at != std::string::npos) {
        std::string newText;
        std::string newFolded;
        newText.reserve(text.size());
        newFolded.reserve(text.size());
        std::size_t from = 0;
        while (at != std::string::npos) {
            newText.append(text, from, at - from).push_back(' ');
            newFolded.append(folded, from, at - from).push_back(' ');
            changed.Add(newText.size(), newText.size());
            from = at + needle.size();
            at = folded.find(needle, from);
        }
        newText.append(text, from);
        newFolded.append(folded, from);
        text = std::move(newText);
        folded = std::move(newFolded);
    }
    // A trailing word goes with the blank before it.
    if (folded.size() >= n + 1 && folded.compare(folded.size() - n - 1, n + 1, needle) == 0) {
        text.erase(text.size() - n - 1);
        folded.erase(folded.size() - n - 1);
    }
    return text.size() != before;
}

// The same entry as whole words. With oneBlank it goes with the blank
// after it (or the one before it, at the end), so one blank stays where it
// stood; without, the blanks around it stay, as the rules above leave
// them. A phrase that is nothing but the entry keeps it.
bool StrikeWholeWord(std::string& text, std::string& folded, std::string_view w, bool oneBlank,
                     TChangedPlaces& changed) {
    const std::size_t n = w.size();
    if (n == 0 || folded.size() <= n) {
        return false;
    }
    std::string newText;
    std::string newFolded;
    std::size_t from = 0;
    bool struck = false;
    for (std::size_t at = folded.find(w); at != std::string::npos;) {
        const bool starts = at == 0 || folded[at - 1] == ' ';
        const bool ends = at + n == folded.size() || folded[at + n] == ' ';
        if (!starts || !ends) {
            at = folded.find(w, at + 1);
            continue;
        }
        std::size_t begin = at;
        std::size_t end = at + n;
        if (end == folded.size()) {
            if (begin > from) {
                --begin; // the last word goes with the blank before it
            }
        } else if (oneBlank) {
            ++end;
        }
        if (!struck) {
            newText.reserve(text.size());
            newFolded.reserve(text.size());
            struck = true;
        }
        newText.append(text, from, begin - from);
        newFolded.append(folded, from, begin - from);
        changed.Add(newText.size(), newText.size());
        from = end;
        at = folded.find(w, end);
    }
    if (!struck) {
        return false;
    }
    newText.append(text, from);
    newFolded.append(folded, from);
    text = std::move(newText);
    folded = std::move(newFolded);
    return true;
}
} // namespace

const TParseState::TFoldedKeys& TParseState::FoldedKeys(TFoldedKeys& keys, const TStringList& list,
                                                        bool nameValue) {
    if (keys.Built == list.Generation()) {
        return keys;
    }
    keys.Built = list.Generation();
    keys.EmptyKeys.clear();
    // Each key, and with nameValue each value, folded into one buffer that
    // does not move once filled; the values as written view the list.
    const std::vector<TStringList::TItem>& items = list.All();
    std::size_t characters = 0;
    for (const TStringList::TItem& item : items) {
        characters += item.Text.size();
    }
    keys.Folds.assign(characters, '\0');
    std::vector<std::size_t> keyAt(items.size());
    std::vector<std::size_t> keyLength(items.size());
    std::vector<std::size_t> valueAt(items.size());
    std::size_t used = 0;
    keys.Keys.assign(items.size(), {});
    keys.Values.assign(nameValue ? items.size() : 0, {});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view text = items[i].Text;
        std::string_view key = text;
        if (nameValue) {
            const std::size_t eq = text.find('=');
            key = eq == std::string_view::npos ? std::string_view() : text.substr(0, eq);
            keys.Values[i] =
                eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
        } else if (key.empty()) {
            keys.EmptyKeys.push_back(static_cast<int>(i));
        }
        keyAt[i] = used;
        LowerCaseInto(keys.Folds.data() + used, key);
        used += key.size();
        keyLength[i] = key.size();
        if (nameValue) {
            valueAt[i] = used;
            LowerCaseInto(keys.Folds.data() + used, keys.Values[i]);
            used += keys.Values[i].size();
        }
    }
    const std::string_view folds(keys.Folds);
    keys.FoldedValues.assign(nameValue ? items.size() : 0, {});
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.Keys[i] = folds.substr(keyAt[i], keyLength[i]);
        if (nameValue) {
            keys.FoldedValues[i] = folds.substr(valueAt[i], keys.Values[i].size());
        }
    }
    keys.Matcher = TLeadIndex(keys.Keys);
    keys.Waiting.assign(keys.Keys.size(), 0);
    return keys;
}

std::string TParseState::StrikeUnNeeded(int index, std::string text) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // Unneeded words match on characters unless the tables ask for whole
    // words: an entry then also eats the start of a longer word, which old
    // tables are written to live with.
    if (PlainCleaning && UnNeededWholeWords) {
        std::string folded = LowerCase(text);
        TChangedPlaces unused;
        for (int i = 0; i < UnNeeded.Count(); ++i) {
            if (StrikeWholeWord(text, folded, LowerCase(UnNeeded.Get(i)), UnNeededOneBlank,
                                unused)) {
                rec.Explain.push_back({"unneeded", UnNeeded.Get(i), ""});
            }
        }
        return text;
    }
    if (PlainCleaning) {
        for (int i = 0; i < UnNeeded.Count(); ++i) {
            const std::string& w = UnNeeded.Get(i);
            const std::size_t before = text.size();
            if (StartsText(text, w + " ")) {
                text.erase(0, w.size());
            }
            text = StringReplace(text, " " + w, " ", rfReplaceAll | rfIgnoreCase);
            if (EndsText(text, " " + w)) {
                text.erase(text.size() - (w.size() + 1));
            }
            if (text.size() != before) {
                rec.Explain.push_back({"unneeded", w, ""});
            }
        }
        return text;
    }
    TFoldedKeys& keys = UnNeededKeys;
    FoldedKeys(keys, UnNeeded, false);
    if (keys.Keys.empty()) {
        return text;
    }
    std::string folded = LowerCase(text);
    TKeyQueue queue(keys.Waiting);
    for (const int id : keys.EmptyKeys) {
        queue.Offer(id);
    }
    keys.Matcher.ForEachPresent(folded, [&](int id) { queue.Offer(id); });
    TChangedPlaces changed;
    for (int id = 0; queue.Next(id);) {
        changed.Clear();
        const std::string_view w = keys.Keys[static_cast<std::size_t>(id)];
        if (UnNeededWholeWords ? StrikeWholeWord(text, folded, w, UnNeededOneBlank, changed)
                               : StrikeWord(text, folded, w, changed)) {
            rec.Explain.push_back({"unneeded", UnNeeded.Get(id), ""});
        }
        if (!changed.Empty()) {
            changed.Rescan(keys.Matcher, folded, queue);
        }
    }
    return text;
}

std::string TParseState::ReplaceDigitNames(int index, std::string text) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    if (PlainCleaning) {
        for (int i = 0; i < DigitNames.Count(); ++i) {
            const std::string name = DigitNames.Names(i);
            const bool found = PosText(name, text) > 0;
            text = ReplaceTableValue(index, text, name, DigitNames.ValueFromIndex(i), "DigitNames");
            if (found) {
                rec.Explain.push_back({"digit name", name, DigitNames.ValueFromIndex(i)});
            }
        }
        return text;
    }
    TFoldedKeys& keys = DigitNameKeys;
    FoldedKeys(keys, DigitNames, true);
    if (keys.Matcher.Empty()) {
        return text;
    }
    std::string folded = LowerCase(text);
    TKeyQueue queue(keys.Waiting);
    keys.Matcher.ForEachPresent(folded, [&](int id) { queue.Offer(id); });
    TChangedPlaces changed;
    for (int id = 0; queue.Next(id);) {
        const std::size_t k = static_cast<std::size_t>(id);
        const std::string_view name = keys.Keys[k];
        const std::string_view value = keys.Values[k];
        std::size_t occurrences = 0;
        for (std::size_t at = folded.find(name); at != std::string::npos;
             at = folded.find(name, at + name.size())) {
            ++occurrences;
        }
        if (occurrences == 0) {
            continue;
        }
        if (value.size() > name.size()) {
            AddTableGrowth(index, text.size(),
                           text.size() + occurrences * (value.size() - name.size()), "DigitNames");
        }
        // Each occurrence gives way to the value; the value is not searched
        // for this name again, but the names after it may find it.
        std::string newText;
        std::string newFolded;
        newText.reserve(text.size() - occurrences * name.size() + occurrences * value.size());
        newFolded.reserve(newText.capacity());
        changed.Clear();
        std::size_t from = 0;
        for (std::size_t at = folded.find(name); at != std::string::npos;
             at = folded.find(name, from)) {
            newText.append(text, from, at - from);
            newFolded.append(folded, from, at - from);
            const std::size_t begin = newText.size();
            newText.append(value);
            newFolded.append(keys.FoldedValues[k]);
            changed.Add(begin, newText.size());
            from = at + name.size();
        }
        newText.append(text, from);
        newFolded.append(folded, from);
        text = std::move(newText);
        folded = std::move(newFolded);
        rec.Explain.push_back({"digit name", DigitNames.Names(id), std::string(value)});
        changed.Rescan(keys.Matcher, folded, queue);
    }
    return text;
}
