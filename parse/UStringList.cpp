#include "parse/UStringList.h"

#include "parse/UFoldedKey.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_map>

#include "parse/UTextOps.h"

TListIndexError::TListIndexError(std::int64_t index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

void TStringList::Touch() {
    // One counter for all lists, so that a list assigned from another never
    // meets a generation that was built from different texts.
    static std::atomic<std::uint64_t> last{0};
    Stamp = ++last;
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw TListIndexError(index);
    }
}

const std::string& TStringList::Get(int index) const {
    CheckIndex(index);
    return Items[static_cast<std::size_t>(index)].Text;
}

void TStringList::Put(int index, const std::string& text) {
    CheckIndex(index);
    Items[static_cast<std::size_t>(index)].Text = text;
    Touch();
}

std::int64_t TStringList::GetObject(int index) const {
    CheckIndex(index);
    return Items[static_cast<std::size_t>(index)].Object;
}

void TStringList::PutObject(int index, std::int64_t object) {
    CheckIndex(index);
    Items[static_cast<std::size_t>(index)].Object = object;
}

int TStringList::Add(const std::string& text, std::int64_t object) {
    Touch();
    if (!Sorted) {
        Items.push_back({text, object});
        return Count() - 1;
    }
    int index = 0;
    if (Find(text, index)) {
        return -1;
    }
    Items.insert(Items.begin() + index, TItem{text, object});
    return index;
}

void TStringList::Insert(int index, const std::string& text, std::int64_t object) {
    if (index < 0 || index > Count()) {
        throw TListIndexError(index);
    }
    Items.insert(Items.begin() + index, TItem{text, object});
    Touch();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Items.erase(Items.begin() + index);
    Touch();
}

void TStringList::Assign(std::vector<TItem> items) {
    if (Sorted) {
        Clear();
        for (const TItem& item : items) {
            Add(item.Text, item.Object);
        }
        return;
    }
    Items = std::move(items);
    Touch();
}

void TStringList::Sort() {
    Touch();
    if (Items.size() < 2) {
        return;
    }
    // The order of CompareText, found first on the folded first eight bytes
    // of each text taken as one number (zeros past the end), which orders
    // two texts whenever those bytes differ, and only on a tie by the whole
    // texts; the items are then moved once into place.
    struct TKey {
        std::uint64_t Prefix;
        std::size_t Item;
    };
    std::vector<TKey> keys;
    keys.reserve(Items.size());
    for (const TItem& item : Items) {
        std::uint64_t prefix = 0;
        const std::size_t n = std::min<std::size_t>(item.Text.size(), 8);
        for (std::size_t i = 0; i < n; ++i) {
            prefix |= std::uint64_t{static_cast<unsigned char>(LowerChar(item.Text[i]))}
                      << (56 - 8 * i);
        }
        keys.push_back({prefix, keys.size()});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const TKey& a, const TKey& b) {
        if (a.Prefix != b.Prefix) {
            return a.Prefix < b.Prefix;
        }
        return CompareText(Items[a.Item].Text, Items[b.Item].Text) < 0;
    });
    std::vector<TItem> sorted;
    sorted.reserve(Items.size());
    for (const TKey& key : keys) {
        sorted.push_back(std::move(Items[key.Item]));
    }
    Items = std::move(sorted);
}

bool TStringList::Find(std::string_view text, int& index) const {
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareText(Items[static_cast<std::size_t>(mid)].Text, text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true; // keep going left to the first equal item
            }
        }
    }
    index = low;
    return found;
}

int TStringList::IndexOf(std::string_view text) const {
    if (Sorted) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (SameText(Items[static_cast<std::size_t>(i)].Text, text)) {
            return i;
        }
    }
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& text = Items[static_cast<std::size_t>(i)].Text;
        const std::size_t eq = text.find('=');
        if (eq != std::string::npos && SameText(std::string_view(text).substr(0, eq), name)) {
            return i;
        }
    }
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& text = Get(index);
    const std::size_t eq = text.find('=');
    return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& text = Get(index);
    const std::size_t eq = text.find('=');
    return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

std::string TStringList::Value(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) {
            Delete(index);
        }
        return;
    }
    if (index >= 0) {
        Put(index, name + "=" + value);
    } else {
        Items.push_back({name + "=" + value, 0});
        Touch();
    }
}

void TStringList::MergeValues(
    const std::vector<std::pair<std::string_view, std::string_view>>& pairs) {
    // The items by folded name (the first of a name, as IndexOfName finds
    // it), keyed by views into the items' texts or into pairs, which stay
    // put meanwhile; a deleted item leaves a gap that is closed at the end.
    // Room for every pair first, so that no item moves while a view holds it.
    std::vector<std::optional<TItem>> items;
    items.reserve(Items.size() + pairs.size());
    items.assign(Items.begin(), Items.end());
    std::unordered_map<std::string_view, std::size_t, TFoldedHash, TFoldedEqual> byName;
    byName.reserve(items.size() + pairs.size());
    bool repeatedNames = false; // only in a list filled by hand
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& text = items[i]->Text;
        const std::size_t eq = text.find('=');
        if (eq != std::string::npos &&
            !byName.emplace(std::string_view(text).substr(0, eq), i).second) {
            repeatedNames = true;
        }
    }
    for (const auto& [name, value] : pairs) {
        const auto at = byName.find(name);
        if (value.empty()) {
            if (at != byName.end()) {
                items[at->second].reset();
                byName.erase(at);
                // A later item of the same name is the first one now.
                for (std::size_t i = 0; repeatedNames && i < items.size(); ++i) {
                    if (!items[i]) {
                        continue;
                    }
                    const std::string& text = items[i]->Text;
                    const std::size_t eq = text.find('=');
                    if (eq != std::string::npos &&
                        SameText(std::string_view(text).substr(0, eq), name)) {
                        byName.emplace(std::string_view(name), i);
                        break;
                    }
                }
            }
            continue;
        }
        if (at != byName.end()) {
            // The key may view the text being replaced: key it by name instead.
            const std::size_t index = at->second;
            byName.erase(at);
            byName.emplace(std::string_view(name), index);
            items[index]->Text = std::string(name) + "=" + std::string(value);
        } else {
            byName.emplace(std::string_view(name), items.size());
            items.push_back(TItem{std::string(name) + "=" + std::string(value), 0});
        }
    }
    Items.clear();
    Items.reserve(items.size());
    for (std::optional<TItem>& item : items) {
        if (item) {
            Items.push_back(std::move(*item));
        }
    }
    Touch();
}
