// The OpWords keys matched longer first.
#include "parse/UOpWordKeys.h"

#include <algorithm>
#include <cstring>

#include "parse/UTextOps.h"

std::uint32_t TOpWordKeys::LeadOf(const char* text) {
    std::uint32_t lead = 0;
    std::memcpy(&lead, text, Lead);
    return lead;
}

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
        if (eq == std::string_view::npos || eq == 0) {
            continue;
        }
        Entries[i].Name = entry.substr(0, eq);
        Entries[i].Value = entry.substr(eq + 1);
        starts[i] = used;
        char* out = Folds.data() + used;
        for (std::size_t k = 0; k < eq; ++k) {
            out[k] = LowerChar(entry[k]);
        }
        used += eq;
    }
    // Folds holds every folded key now and no longer moves.
    std::size_t indexed = 0;
    ShortIds.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        TEntry& e = Entries[i];
        e.Folded = std::string_view(Folds).substr(starts[i], e.Name.size());
        if (e.Folded.size() >= Lead) {
            e.LeadBytes = LeadOf(e.Folded.data());
            ++indexed;
        } else if (!e.Folded.empty()) {
            ShortIds.push_back(static_cast<std::uint32_t>(i));
        }
    }
    unsigned bits = 4;
    while ((std::size_t{1} << bits) < 2 * indexed) {
        ++bits;
    }
    Shift = 32 - bits;
    BucketStart.assign((std::size_t{1} << bits) + 1, 0);
    for (const TEntry& e : Entries) {
        if (e.Folded.size() >= Lead) {
            ++BucketStart[BucketOf(e.LeadBytes) + 1];
        }
    }
    for (std::size_t b = 1; b < BucketStart.size(); ++b) {
        BucketStart[b] += BucketStart[b - 1];
    }
    BucketIds.assign(indexed, 0);
    std::vector<std::uint32_t> filled(BucketStart.begin(), BucketStart.end() - 1);
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        if (Entries[i].Folded.size() >= Lead) {
            BucketIds[filled[BucketOf(Entries[i].LeadBytes)]++] = static_cast<std::uint32_t>(i);
        }
    }
    Found.assign(Entries.size(), 0);
}

std::vector<int> TOpWordKeys::PresentIn(std::string_view folded) const {
    std::vector<int> present;
    const auto add = [&](std::uint32_t id) {
        if (Found[id] == 0) {
            Found[id] = 1;
            present.push_back(static_cast<int>(id));
        }
    };
    for (const std::uint32_t id : ShortIds) {
        if (folded.find(Entries[id].Folded) != std::string_view::npos) {
            add(id);
        }
    }
    for (std::size_t at = 0; at + Lead <= folded.size(); ++at) {
        const std::uint32_t lead = LeadOf(folded.data() + at);
        const std::uint32_t bucket = BucketOf(lead);
        const std::string_view rest = folded.substr(at);
        for (std::uint32_t k = BucketStart[bucket]; k < BucketStart[bucket + 1]; ++k) {
            const TEntry& e = Entries[BucketIds[k]];
            if (e.LeadBytes == lead && e.Folded.size() <= rest.size() &&
                rest.substr(Lead, e.Folded.size() - Lead) == e.Folded.substr(Lead)) {
                add(BucketIds[k]);
            }
        }
    }
    std::sort(present.begin(), present.end());
    for (const int id : present) {
        Found[Index(id)] = 0;
    }
    return present;
}

std::vector<int> TOpWordKeys::LongerAmong(int id, const std::vector<int>& present) const {
    std::vector<int> longer;
    const std::string_view key = Folded(id);
    if (key.empty()) {
        return longer;
    }
    for (const int l : present) {
        const std::string_view other = Folded(l);
        if (other.size() > key.size() && other.find(key) != std::string_view::npos) {
            longer.push_back(l);
        }
    }
    std::stable_sort(longer.begin(), longer.end(),
                     [&](int a, int b) { return Folded(a).size() > Folded(b).size(); });
    return longer;
}
