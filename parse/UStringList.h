// TStringList: the ordered, case-insensitive list of text items that every
// word table, word list and name list of the program is made of.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/UTextOps.h" // CompareText and SameText, the order of every list

// Raised for an index outside the list; ends the running command.
class TListIndexError : public std::out_of_range {
public:
    explicit TListIndexError(std::int64_t index);
};

class TStringList {
public:
    struct TItem {
        std::string Text;
        std::int64_t Object = 0; // the one attached value of the item
    };

    TStringList() = default;
    // A sorted list stays sorted on Add and ignores a text already present.
    explicit TStringList(bool sortedIgnoringDuplicates) : Sorted(sortedIgnoringDuplicates) {}

    int Count() const { return static_cast<int>(Items.size()); }
    bool Empty() const { return Items.empty(); }

    const std::string& Get(int index) const;
    const std::string& operator[](int index) const { return Get(index); }
    void Put(int index, const std::string& text);
    std::int64_t GetObject(int index) const;
    void PutObject(int index, std::int64_t object);

    // Appends, or in a sorted list inserts in order; returns the position, or
    // -1 when a sorted list already holds the text (in any letter case).
    int Add(const std::string& text, std::int64_t object = 0);
    void Insert(int index, const std::string& text, std::int64_t object = 0);
    void Delete(int index);
    void Clear() {
        Items.clear();
        Touch();
    }
    void Reserve(int count) { Items.reserve(static_cast<std::size_t>(count)); }
    // The list becomes the items, as Clear and Add of each in turn would
    // make it.
    void Assign(std::vector<TItem> items);
    void Sort();

    // Binary search; the list must be in CompareText order. Returns whether
    // the text was found and, in index, its position or the insertion point.
    bool Find(std::string_view text, int& index) const;
    int IndexOf(std::string_view text) const;

    // name=value access: an item's name is its text before the first "=".
    int IndexOfName(std::string_view name) const;
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Value(std::string_view name) const;
    // An empty value deletes the item of that name; otherwise the item is
    // replaced in place or appended.
    void SetValue(const std::string& name, const std::string& value);
    // SetValue for each pair in turn, in time linear in the list and the
    // pairs.
    void MergeValues(const std::vector<std::pair<std::string_view, std::string_view>>& pairs);

    bool IsSorted() const { return Sorted; }
    const std::vector<TItem>& All() const { return Items; }

    // Changes with every change of the texts, and no two lists share one:
    // what is derived from a list (folded keys, a matcher) is rebuilt when
    // the list's generation is no longer the one it was built from.
    std::uint64_t Generation() const { return Stamp; }

private:
    void CheckIndex(int index) const;
    void Touch();

    std::vector<TItem> Items;
    bool Sorted = false;
    std::uint64_t Stamp = 0; // 0 only while the list has never changed: empty
};
