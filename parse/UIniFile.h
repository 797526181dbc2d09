// Reader of the tables-file format: sections in brackets, key=value entries,
// keys and section names without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "parse/UFoldedKey.h"

class TIniFile {
public:
    // The key list of a section is read through a buffer of this many bytes
    // (each key and the list end take a zero byte); a value through 2,048.
    static constexpr std::size_t KeyBufferSize = 16384;
    static constexpr std::size_t ValueBufferSize = 2048;

    // Parses the bytes of a whole file. The reader views the content and
    // keeps no copy of it: the content must outlive the reader.
    explicit TIniFile(std::string_view content);
    explicit TIniFile(const char* content) : TIniFile(std::string_view(content)) {}
    explicit TIniFile(std::string&&) = delete;
    // The entries point into the content.
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    // The keys of a section in file order, repeated keys included, as many as
    // fit the key buffer (the last one possibly cut short).
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;
    // All the keys of a section, for the sections the key buffer never
    // applied to.
    std::vector<std::string> ReadAllSectionKeys(std::string_view section) const;
    // The value of the first entry of the section with that key, empty when
    // absent, cut to ValueBufferSize - 1 characters.
    std::string ReadValue(std::string_view section, std::string_view key) const;
    // Each key as ReadSectionKeys (or, with whole, ReadAllSectionKeys) lists
    // it, paired with ReadValue of that key: the same as reading them in
    // turn, in one pass over the section.
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section,
                                                                       bool whole) const;

    // One listed entry of a section, as views into the content: the key as
    // ReadSectionKeys (or ReadAllSectionKeys) lists it, the value ReadValue
    // gives for that key, and the listed entry that first has the key in
    // any letter case (the entry's own index when none before it does).
    struct TListedEntry {
        std::string_view Key;
        std::string_view Value;
        std::uint32_t First = 0;
    };
    // The entries of ReadSectionValues without a copy of any text.
    std::vector<TListedEntry> ReadListedEntries(std::string_view section, bool whole) const;
    // The keys of ReadSectionKeys (or, with whole, ReadAllSectionKeys) as
    // views into the content.
    std::vector<std::string_view> ReadKeyViews(std::string_view section, bool whole) const;

private:
    // Views into Content.
    struct TEntry {
        std::string_view Key;
        std::string_view Value;
    };
    using TKeyIndex = std::unordered_map<std::string_view, std::size_t, TFoldedHash, TFoldedEqual>;
    struct TSection {
        std::vector<TEntry> Entries;
        // The first entry of each folded key, so that reading every value
        // of a long section stays linear: a table open by folded hash,
        // each slot an entry's index plus one, 0 for none.
        std::vector<std::uint32_t> FirstByKey;
        // For each entry, the first entry of its folded key.
        std::vector<std::uint32_t> FirstOf;
        // Whether the two above are built: only the sections whose values
        // are read need them.
        bool Indexed = false;
    };
    static void IndexKeys(TSection& s);
    static const TEntry* FirstEntry(const TSection& s, std::string_view key);
    const TSection* FindSection(std::string_view name) const;
    // The section with its keys indexed, or null.
    const TSection* FindIndexedSection(std::string_view name) const;
    // The first entry of key's value in the section, cut to the value buffer.
    static std::string_view FirstValue(const TSection& s, std::string_view key);

    std::string_view Content;
    // Indexed on first use (see TSection::Indexed).
    mutable std::vector<TSection> Sections;
    // Sections by folded name, so that a file of many sections reads in
    // linear time.
    TKeyIndex SectionIndex;
};
