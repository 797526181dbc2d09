// TOpWordKeys: the OpWords keys of a tables file whose OpWords match the
// longer key first, folded once, with an index that finds the keys a text
// holds without trying every key on it, and the longer keys that hold a
// key, so that a longer entry is not shadowed by a shorter one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parse/ULeadIndex.h"
#include "parse/UStringList.h"

class TOpWordKeys {
public:
    TOpWordKeys() = default;
    // A copy builds its own on first use: the names view the texts of the
    // list they were built from.
    TOpWordKeys(const TOpWordKeys&) {}
    TOpWordKeys& operator=(const TOpWordKeys&) {
        Built = ~std::uint64_t{0};
        Entries.clear();
        return *this;
    }

    // Rebuilds from the list only when it changed since the last call. What
    // the keys give stays valid while the list is unchanged.
    void Update(const TStringList& opWords);

    std::size_t Count() const { return Entries.size(); }
    // As written; empty for an entry without a key before its "=", which
    // never acts.
    std::string_view Name(int id) const { return Entries[Index(id)].Name; }
    std::string_view Value(int id) const { return Entries[Index(id)].Value; }
    std::string_view Folded(int id) const { return Entries[Index(id)].Folded; }

    // The entries whose folded keys occur in the folded text, in list
    // order.
    std::vector<int> PresentIn(std::string_view folded) const;
    // Of the entries present (as PresentIn gives them), those whose folded
    // keys hold this one's and are longer, the longest first (the first in
    // the list among keys of one length).
    std::vector<int> LongerAmong(int id, const std::vector<int>& present) const;

private:
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }

    struct TEntry {
        std::string_view Name;
        std::string_view Value;
        std::string_view Folded; // into Folds
    };
    std::uint64_t Built = ~std::uint64_t{0};
    std::string Folds;
    std::vector<TEntry> Entries;
    TLeadIndex Present;
    // Scratch of PresentIn: which entries were found.
    mutable std::vector<char> Found;
};
