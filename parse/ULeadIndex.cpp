#include "parse/ULeadIndex.h"

#include <algorithm>

TLeadIndex::TLeadIndex(const std::vector<std::string_view>& keys)
    : Keys(keys), Leads(keys.size(), 0) {
    std::size_t indexed = 0;
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const std::string_view key = Keys[i];
        if (key.empty()) {
            continue;
        }
        ++KeyCount;
        MaxLength = std::max(MaxLength, key.size());
        if (key.size() >= Lead) {
            Leads[i] = LeadOf(key.data());
            ++indexed;
        } else {
            ShortIds.push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (indexed == 0) {
        return;
    }
    unsigned bits = 4;
    while ((std::size_t{1} << bits) < 2 * indexed) {
        ++bits;
    }
    Shift = 32 - bits;
    BucketStart.assign((std::size_t{1} << bits) + 1, 0);
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        if (Keys[i].size() >= Lead) {
            ++BucketStart[BucketOf(Leads[i]) + 1];
        }
    }
    for (std::size_t b = 1; b < BucketStart.size(); ++b) {
        BucketStart[b] += BucketStart[b - 1];
    }
    BucketIds.assign(indexed, 0);
    std::vector<std::uint32_t> filled(BucketStart.begin(), BucketStart.end() - 1);
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        if (Keys[i].size() >= Lead) {
            BucketIds[filled[BucketOf(Leads[i])]++] = static_cast<std::uint32_t>(i);
        }
    }
}
