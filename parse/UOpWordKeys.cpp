// The OpWords keys matched longer first.
#include "parse/UOpWordKeys.h"

#include <algorithm>

#include "parse/UTextOps.h"

// Splits each OpWords entry at its first "=", folds the keys into one shared buffer and indexes
// them. An entry's id is its position in the list. Update comes first; PresentIn then gives the
// ids a folded text holds, and LongerAmong picks from those the keys that contain a given one.
void TOpWordKeys::Update(const TStringList& opWords) {
    if (Built == opWords.Generation()) {
        return;
    }
    Built = opWords.Generation();
    const std::vector<TStringList::TItem>& items = opWords.All();
    std::size_t characters = 0;
    for (const TStringList::TItem& item : items) {
        characters += item.Text.size();
    }
    Folds.assign(characters, '\0');
    Entries.assign(items.size(), TEntry());
    std::vector<std::size_t> starts(items.size(), 0);
    std::size_t used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view entry = items[i].Text;
        const std::size_t eq = entry.find('=');
        // A skipped entry keeps its empty record, so the ids after it still match the list.
        if (eq == std::string_view::npos || eq == 0) {
            continue;
        }
        Entries[i].Name = entry.substr(0, eq);
        Entries[i].Value = entry.substr(eq + 1);
        starts[i] = used;
        LowerCaseInto(Folds.data() + used, Entries[i].Name);
        used += eq;
    }
    // Folds holds every folded key now and no longer moves.
    std::vector<std::string_view> folded(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        TEntry& e = Entries[i];
        e.Folded = std::string_view(Folds).substr(starts[i], e.Name.size());
        folded[i] = e.Folded;
    }
    Present = TLeadIndex(folded);
    Found.assign(Entries.size(), 0);
}

std::vector<int> TOpWordKeys::PresentIn(std::string_view folded) const {
    std::vector<int> present;
    Present.ForEachPresent(folded, [&](int id) {
        if (Found[Index(id)] == 0) {
            Found[Index(id)] = 1;
            present.push_back(id);
        }
    });
    std::sort(present.begin(), present.end());
    // Found has to be all zero between calls; clearing just the ids found spares a pass over every
    // entry.
    for (const int id : present) {
        Found[Index(id)] = 0;
    }
    return present;
}

std::vector<int> TOpWordKeys::LongerAmong(int id, const std::vector<int>& present) const {
    std::vector<int> longer;
    const std::string_view key = Folded(id);
    // An empty key would be found inside every other key.
    if (key.empty()) {
        return longer;
    }
    for (const int l : present) {
        const std::string_view other = Folded(l);
        // Strictly longer leaves out the key itself and its duplicates: "less than" (9) passes for
        // "less" (4), a second "less" does not.
        if (other.size() > key.size() && other.find(key) != std::string_view::npos) {
            longer.push_back(l);
        }
    }
    std::stable_sort(longer.begin(), longer.end(),
                     [&](int a, int b) { return Folded(a).size() > Folded(b).size(); });
    return longer;
}
