/*
 * Splits settings text into sections of key and value views, then answers lookups and listings
 * from them. The constructor makes one pass and copies no text, so the entries are usable only
 * while the content lives. Listing keys reads the entries directly, while reading values goes
 * through FindIndexedSection, which builds a section's hash table on the first such call and keeps
 * it. From then on the first entry of a repeated key supplies the value for its repeats too.
 */
#include "parse/UIniFile.h"

#include <algorithm>

#include "parse/UStringList.h"
#include "parse/UTextOps.h"

namespace {
bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsSpaceOrTab(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpaceOrTab(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Takes off one pair of matching quotes at most; a lone or mismatched quote mark stays in the
// value.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        return s.substr(1, s.size() - 2);
    }
    return s;
}
} // namespace

TIniFile::TIniFile(std::string_view content) : Content(content) {
    TSection* current = nullptr;
    ForEachLine(Content, [&](std::string_view rawLine) {
        const std::string_view line = TrimBlanks(rawLine);
        if (line.empty() || line.front() == ';') {
            return; // blank line or comment
        }
        // A line that opens a bracket but does not close it falls through and is tried as a
        // key=value entry.
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos) {
                const std::string_view name = TrimBlanks(line.substr(1, close - 1));
                // A repeated header continues its section.
                const auto [slot, added] = SectionIndex.emplace(name, Sections.size());
                if (added) {
                    Sections.emplace_back();
                }
                // Set again at each header, since emplace_back may move the sections and leave an
                // earlier pointer dangling.
                current = &Sections[slot->second];
                return;
            }
        }
        // The first equals sign divides the line, so a=b=c has key a and value b=c; entries ahead
        // of the first section header are dropped.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || current == nullptr) {
            return;
        }
        const std::string_view key = TrimBlanks(line.substr(0, eq));
        if (key.empty()) {
            return;
        }
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        const std::string_view value = Unquote(TrimBlanks(line.substr(eq + 1)));
        current->Entries.push_back({key, value});
    });
}

void TIniFile::IndexKeys(TSection& s) {
    s.Indexed = true;
    // A power of two at least twice the entry count: 5 entries give 16 slots. The mask can then
    // stand in for a modulo, and free slots remain, without which the probe loops here and in
    // FirstEntry might not end.
    std::size_t size = 8;
    while (size < 2 * s.Entries.size()) {
        size *= 2;
    }
    s.FirstByKey.assign(size, 0);
    s.FirstOf.resize(s.Entries.size());
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < s.Entries.size(); ++i) {
        const std::string_view key = s.Entries[i].Key;
        for (std::size_t at = TFoldedHash()(key) & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = s.FirstByKey[at];
            if (slot == 0) {
                s.FirstByKey[at] = static_cast<std::uint32_t>(i + 1);
                s.FirstOf[i] = static_cast<std::uint32_t>(i);
                break;
            }
            if (TFoldedEqual()(s.Entries[slot - 1].Key, key)) {
                s.FirstOf[i] = slot - 1; // the first of a repeated key holds
                break;
            }
        }
    }
}

// Needs a section that IndexKeys has filled: with an empty table the mask would wrap round and the
// probe would read out of bounds.
const TIniFile::TEntry* TIniFile::FirstEntry(const TSection& s, std::string_view key) {
    const std::size_t mask = s.FirstByKey.size() - 1;
    for (std::size_t at = TFoldedHash()(key) & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = s.FirstByKey[at];
        if (slot == 0) {
            return nullptr;
        }
        if (TFoldedEqual()(s.Entries[slot - 1].Key, key)) {
            return &s.Entries[slot - 1];
        }
    }
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
    const auto at = SectionIndex.find(name);
    return at == SectionIndex.end() ? nullptr : &Sections[at->second];
}

// Though const, this writes to the mutable section on first use, so a first value read counts as a
// modification where threads share a reader.
const TIniFile::TSection* TIniFile::FindIndexedSection(std::string_view name) const {
    const auto at = SectionIndex.find(name);
    if (at == SectionIndex.end()) {
        return nullptr;
    }
    TSection& s = Sections[at->second];
    if (!s.Indexed) {
        IndexKeys(s);
    }
    return &s;
}

std::vector<std::string_view> TIniFile::ReadKeyViews(std::string_view section, bool whole) const {
    std::vector<std::string_view> keys;
    const TSection* s = FindSection(section);
    if (s == nullptr) {
        return keys;
    }
    if (whole) {
        keys.reserve(s->Entries.size());
        for (const TEntry& e : s->Entries) {
            keys.push_back(e.Key);
        }
        return keys;
    }
    std::size_t used = 0; // bytes of the buffer taken by whole keys and their zeros
    for (const TEntry& e : s->Entries) {
        // A key needs its own zero byte, and the list end one more.
        if (used + e.Key.size() + 2 <= KeyBufferSize) {
            keys.push_back(e.Key);
            used += e.Key.size() + 1;
            continue;
        }
        // With 16380 bytes used, a key of 2 characters still fits whole, and one of 5 is cut to 2.
        // The test also guards the unsigned subtraction, as used can reach 16383.
        if (used + 2 < KeyBufferSize) {
            keys.push_back(e.Key.substr(0, KeyBufferSize - used - 2));
        }
        // Listing ends at the first key that does not fit, even if a shorter one follows.
        break;
    }
    return keys;
}

std::vector<std::string> TIniFile::ReadSectionKeys(std::string_view section) const {
    const std::vector<std::string_view> views = ReadKeyViews(section, false);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> TIniFile::ReadAllSectionKeys(std::string_view section) const {
    const std::vector<std::string_view> views = ReadKeyViews(section, true);
    return std::vector<std::string>(views.begin(), views.end());
}

// An absent key and an empty value both give an empty view; longer values are cut to 2047
// characters.
std::string_view TIniFile::FirstValue(const TSection& s, std::string_view key) {
    const TEntry* first = FirstEntry(s, key);
    return first == nullptr ? std::string_view() : first->Value.substr(0, ValueBufferSize - 1);
}

std::string TIniFile::ReadValue(std::string_view section, std::string_view key) const {
    const TSection* s = FindIndexedSection(section);
    return s == nullptr ? std::string() : std::string(FirstValue(*s, key));
}

std::vector<TIniFile::TListedEntry> TIniFile::ReadListedEntries(std::string_view section,
                                                                bool whole) const {
    std::vector<TListedEntry> listed;
    const TSection* s = FindIndexedSection(section);
    if (s == nullptr) {
        return listed;
    }
    const std::vector<std::string_view> keys = ReadKeyViews(section, whole);
    listed.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto self = static_cast<std::uint32_t>(i);
        // keys[i] was taken from Entries[i], so equal lengths mean the key is whole and FirstOf
        // answers without another hash lookup.
        if (keys[i].size() == s->Entries[i].Key.size()) {
            const std::uint32_t first = s->FirstOf[i];
            listed.push_back(
                {keys[i], s->Entries[first].Value.substr(0, ValueBufferSize - 1), first});
            continue;
        }
        // Only the last key may be cut short by the key buffer; it is then
        // looked up as it stands, and may be the key of an entry before it,
        // of one past the buffer, or of none.
        const TEntry* first = FirstEntry(*s, keys[i]);
        const auto at =
            first == nullptr ? self : static_cast<std::uint32_t>(first - s->Entries.data());
        // First is capped at the entry's own index: a cut key at index 3 that matches entry 7
        // takes the value of entry 7 but reports 3.
        listed.push_back({keys[i], FirstValue(*s, keys[i]), std::min(at, self)});
    }
    return listed;
}

std::vector<std::pair<std::string, std::string>>
TIniFile::ReadSectionValues(std::string_view section, bool whole) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const TListedEntry& e : ReadListedEntries(section, whole)) {
        pairs.emplace_back(e.Key, e.Value);
    }
    return pairs;
}
