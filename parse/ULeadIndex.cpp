/*
 * Sorts the non-empty keys by counting into one hash table per lead length, in key order within a
 * bucket; a length without keys keeps an empty Start, which the scan skips.
 */
#include "parse/ULeadIndex.h"

#include <algorithm>

TLeadIndex::TLeadIndex(const std::vector<std::string_view>& keys)
    : Keys(keys), Leads(keys.size(), 0) {
    std::array<std::size_t, Lead> indexed{};
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const std::string_view key = Keys[i];
        // A length of 0 would index before the start of indexed below.
        if (key.empty()) {
            continue;
        }
        ++KeyCount;
        MaxLength = std::max(MaxLength, key.size());
        Leads[i] = LeadOf(key.data(), LeadLength(key.size()));
        ++indexed[LeadLength(key.size()) - 1];
    }
    for (std::size_t length = 1; length <= Lead; ++length) {
        const std::size_t count = indexed[length - 1];
        if (count == 0) {
            continue;
        }
        TBuckets& table = ByLead[length - 1];
        // At least 16 buckets and two per key: 9 keys give 32 buckets and a Shift of 27.
        unsigned bits = 4;
        while ((std::size_t{1} << bits) < 2 * count) {
            ++bits;
        }
        table.Shift = 32 - bits;
        table.Start.assign((std::size_t{1} << bits) + 1, 0);
        const auto inTable = [&](std::size_t i) {
            return !Keys[i].empty() && LeadLength(Keys[i].size()) == length;
        };
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            if (inTable(i)) {
                // Counted one place up, so that the sums turn bucket sizes 2, 0, 1 into starts 0,
                // 2, 2, 3.
                ++table.Start[table.BucketOf(Leads[i]) + 1];
            }
        }
        for (std::size_t b = 1; b < table.Start.size(); ++b) {
            table.Start[b] += table.Start[b - 1];
        }
        table.Ids.assign(count, 0);
        // Write positions advance in a copy, since the scan needs Start unchanged.
        std::vector<std::uint32_t> filled(table.Start.begin(), table.Start.end() - 1);
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            if (inTable(i)) {
                table.Ids[filled[table.BucketOf(Leads[i])]++] = static_cast<std::uint32_t>(i);
            }
        }
    }
}
