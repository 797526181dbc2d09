// Sentence cleaning: the digit-count phrase, unneeded words, place names,
// digit position words, contractions, and the rebuilt word list.
#include <functional>
#include <queue>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
const char* const SixDigitPhrase = "Find a six digit number ";
const char* const FiveDigitPhrase = "Find a five digit number ";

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
    void Rescan(const TKeyMatcher& matcher, std::string_view folded, TKeyQueue& queue) const {
        const std::size_t reach = matcher.MaxKeyLength();
        std::size_t from = 0;
        std::size_t to = 0; // the window being gathered, [from, to)
        for (const auto& [begin, end] : Places) {
            const std::size_t b = begin > reach ? begin - reach : 0;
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
    static void Scan(const TKeyMatcher& matcher, std::string_view part, TKeyQueue& queue) {
        matcher.ForEachPresent(part, [&](int id) { queue.Offer(id); });
    }
    std::vector<std::pair<std::size_t, std::size_t>> Places;
};

// The three rules of one UnNeeded entry on a text and its fold, which are
// changed alike. Returns whether the text changed.
bool StrikeWord(std::string& text, std::string& folded, const std::string& w,
                TChangedPlaces& changed) {
    const std::size_t n = w.size();
    const std::size_t before = text.size();
    // A leading word loses its characters; the blank after it stays.
    if (n > 0 && folded.size() > n && folded.compare(0, n, w) == 0 && folded[n] == ' ') {
        text.erase(0, n);
        folded.erase(0, n);
    }
    // Every blank and word becomes a blank, from the left, without overlap.
    const std::string needle = " " + w;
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
} // namespace

const TParseState::TFoldedKeys& TParseState::FoldedKeys(TFoldedKeys& keys, const TStringList& list,
                                                        bool nameValue) {
    if (keys.Built == list.Generation()) {
        return keys;
    }
    keys = TFoldedKeys();
    keys.Built = list.Generation();
    for (int i = 0; i < list.Count(); ++i) {
        if (nameValue) {
            keys.Keys.push_back(LowerCase(list.Names(i)));
            keys.Values.push_back(list.ValueFromIndex(i));
            keys.FoldedValues.push_back(LowerCase(keys.Values.back()));
        } else {
            keys.Keys.push_back(LowerCase(list.Get(i)));
            if (keys.Keys.back().empty()) {
                keys.EmptyKeys.push_back(i);
            }
        }
    }
    keys.Matcher = TKeyMatcher(keys.Keys);
    keys.Waiting.assign(keys.Keys.size(), 0);
    return keys;
}

void TParseState::BringInDigitNames(int count) {
    // A position the tables leave unnamed adds nothing: the empty text would
    // sort first and take a digit as a name.
    for (int k = 1; k <= count; ++k) {
        const std::string& name = DigitVarNames[static_cast<std::size_t>(k)];
        if (!name.empty()) {
            ProblemNames.Add(name);
        }
    }
}

std::vector<std::string> TParseState::ReadDigitCount() {
    std::vector<std::string> notes;
    CountTable.Update(DigitCountWords, 2, 9);
    if (CountTable.Empty()) {
        return notes;
    }
    int count = 0;
    int from = 0;
    for (std::size_t i = 0; i < Sentences.size(); ++i) {
        if (Sentences[i].IsComment) {
            continue;
        }
        for (const TWordTable::TMatch& m :
             CountTable.Find(Sentences[i].WorkText, WordDelimiters, false)) {
            if (count == 0) {
                count = m.Value;
                from = static_cast<int>(i);
            } else if (m.Value != count) {
                notes.push_back("Sentence #" + std::to_string(i + 1) + " states " +
                                std::to_string(m.Value) + " digits; sentence #" +
                                std::to_string(from + 1) + " stated " + std::to_string(count) +
                                " first, and " + std::to_string(count) + " holds");
            }
        }
    }
    DigitCount = count;
    BringInDigitNames(count);
    return notes;
}

void TParseState::StrikeDigitCount(int index, std::string& text) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    CountTable.Update(DigitCountWords, 2, 9);
    if (CountTable.Empty()) {
        // Tables without the section know the two openings of old.
        int count = 0;
        const char* phrase = nullptr;
        if (Contains(text, SixDigitPhrase)) {
            count = 6;
            phrase = SixDigitPhrase;
        } else if (Contains(text, FiveDigitPhrase)) {
            count = 5;
            phrase = FiveDigitPhrase;
        }
        if (count != 0) {
            text = StringReplace(text, phrase, "", rfFirstOnly);
            DigitCount = count;
            BringInDigitNames(count);
            rec.Explain.push_back({"digit count", Trim(phrase), std::to_string(count)});
        }
        return;
    }
    // The count itself was read over the whole problem; here its words
    // leave the phrase, with the blank after them (or before the last).
    const std::vector<TWordTable::TMatch> found = CountTable.Find(text, WordDelimiters, true);
    if (found.empty()) {
        return;
    }
    const TWordTable::TMatch& m = found.front();
    std::string value = std::to_string(m.Value);
    if (m.Value != DigitCount) {
        value += " (not the count of the problem)";
    }
    rec.Explain.push_back({"digit count", text.substr(m.Begin, m.End - m.Begin), value});
    if (m.End < text.size()) {
        text.erase(m.Begin, m.End + 1 - m.Begin);
    } else {
        text.erase(m.Begin > 0 ? m.Begin - 1 : 0);
    }
}

std::string TParseState::StrikeUnNeeded(int index, std::string text) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // Unneeded words match on characters: an entry also eats the start of a
    // longer word, which the tables are written to live with.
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
        if (StrikeWord(text, folded, keys.Keys[static_cast<std::size_t>(id)], changed)) {
            rec.Explain.push_back({"unneeded", UnNeeded.Get(id), ""});
        }
        if (!changed.Empty()) {
            changed.Rescan(keys.Matcher, folded, queue);
        }
    }
    return text;
}

std::string TParseState::ReplacePlaceNames(int index, std::string text) {
    PlaceTable.Update(PlaceNames, 1, 9);
    if (PlaceTable.Empty() || DigitCount < 1 || DigitCount > 9) {
        return text;
    }
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    // Positions count from the right; a place the number does not have, or
    // a position the tables leave unnamed, keeps its words.
    struct TPlace {
        std::size_t Begin, End;
        const std::string* Name;
    };
    std::vector<TPlace> places;
    std::size_t size = text.size();
    for (const TWordTable::TMatch& m : PlaceTable.Find(text, WordDelimiters, false)) {
        if (m.Value > DigitCount) {
            continue;
        }
        const std::string& name = DigitVarNames[static_cast<std::size_t>(DigitCount + 1 - m.Value)];
        if (name.empty()) {
            continue;
        }
        places.push_back({m.Begin, m.End, &name});
        size = size - (m.End - m.Begin) + name.size();
    }
    if (places.empty()) {
        return text;
    }
    AddTableGrowth(index, text.size(), size, "PlaceNames");
    std::string out;
    out.reserve(size);
    std::size_t from = 0;
    for (const TPlace& p : places) {
        rec.Explain.push_back({"place name", text.substr(p.Begin, p.End - p.Begin), *p.Name});
        out.append(text, from, p.Begin - from).append(*p.Name);
        from = p.End;
    }
    out.append(text, from);
    return out;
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
        const std::string& name = keys.Keys[k];
        const std::string& value = keys.Values[k];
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
        rec.Explain.push_back({"digit name", DigitNames.Names(id), value});
        changed.Rescan(keys.Matcher, folded, queue);
    }
    return text;
}

void TParseState::CleanSentence(int index) {
    TSentenceRec& rec = Sentences.at(static_cast<std::size_t>(index));
    std::string text = rec.WorkText;

    if (!text.empty() && WordDelimiters.Has(text.back())) {
        text.pop_back();
    }
    StrikeDigitCount(index, text);
    text = Trim(StrikeUnNeeded(index, std::move(text)));
    text = ReplacePlaceNames(index, std::move(text));
    text = ReplaceDigitNames(index, std::move(text));

    text = StringReplace(text, "she'll", "she will", rfReplaceAll);
    text = StringReplace(text, "he'll", "he will", rfReplaceAll);

    RebuildRecord(rec, text, true);
}
