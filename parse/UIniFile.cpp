#include "parse/UIniFile.h"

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
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos) {
                const std::string_view name = TrimBlanks(line.substr(1, close - 1));
                // A repeated header continues its section.
                const auto [slot, added] = SectionIndex.emplace(name, Sections.size());
                if (added) {
                    Sections.emplace_back();
                }
                current = &Sections[slot->second];
                return;
            }
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || current == nullptr) {
            return;
        }
        const std::string_view key = TrimBlanks(line.substr(0, eq));
        if (key.empty()) {
            return;
        }
        const std::string_view value = Unquote(TrimBlanks(line.substr(eq + 1)));
        current->Entries.push_back({key, value});
    });
    for (TSection& s : Sections) {
        IndexKeys(s);
    }
}

void TIniFile::IndexKeys(TSection& s) {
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

std::vector<std::string> TIniFile::ReadSectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    const TSection* s = FindSection(section);
    if (s == nullptr) {
        return keys;
    }
    std::size_t used = 0; // bytes of the buffer taken by whole keys and their zeros
    for (const TEntry& e : s->Entries) {
        // A key needs its own zero byte, and the list end one more.
        if (used + e.Key.size() + 2 <= KeyBufferSize) {
            keys.emplace_back(e.Key);
            used += e.Key.size() + 1;
            continue;
        }
        if (used + 2 < KeyBufferSize) {
            keys.emplace_back(e.Key.substr(0, KeyBufferSize - used - 2));
        }
        break;
    }
    return keys;
}

std::vector<std::string> TIniFile::ReadAllSectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const TSection* s = FindSection(section)) {
        keys.reserve(s->Entries.size());
        for (const TEntry& e : s->Entries) {
            keys.emplace_back(e.Key);
        }
    }
    return keys;
}

std::string TIniFile::FirstValue(const TSection& s, std::string_view key) {
    const TEntry* first = FirstEntry(s, key);
    return first == nullptr ? std::string()
                            : std::string(first->Value.substr(0, ValueBufferSize - 1));
}

std::string TIniFile::ReadValue(std::string_view section, std::string_view key) const {
    const TSection* s = FindSection(section);
    return s == nullptr ? std::string() : FirstValue(*s, key);
}

std::vector<std::pair<std::string, std::string>>
TIniFile::ReadSectionValues(std::string_view section, bool whole) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    const TSection* s = FindSection(section);
    if (s == nullptr) {
        return pairs;
    }
    std::vector<std::string> keys = whole ? ReadAllSectionKeys(section) : ReadSectionKeys(section);
    pairs.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The keys are the section's own in order; only the last may be cut
        // short by the key buffer, and is then looked up as it stands.
        std::string value =
            keys[i].size() == s->Entries[i].Key.size()
                ? std::string(s->Entries[s->FirstOf[i]].Value.substr(0, ValueBufferSize - 1))
                : FirstValue(*s, keys[i]);
        pairs.emplace_back(std::move(keys[i]), std::move(value));
    }
    return pairs;
}
