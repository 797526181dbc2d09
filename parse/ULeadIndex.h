// TLeadIndex: finds which of many keys occur in a text by the first bytes of
// each key, so that building it costs a few steps a key and a scan costs
// the keys that begin like the text at each position, not every key.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class TLeadIndex {
public:
    TLeadIndex() = default;
    // Keys and texts are compared byte for byte (a caller that ignores
    // letter case folds both first); a key is known by its index in keys,
    // and an empty key never occurs. The index views the keys, which must
    // outlive it unchanged.
    explicit TLeadIndex(const std::vector<std::string_view>& keys);

    bool Empty() const { return KeyCount == 0; }
    // The length of the longest key: occurrences a change of the text can
    // form lie within this distance of the change.
    std::size_t MaxKeyLength() const { return MaxLength; }

    // Calls found(id) for each key that occurs in text: at least once per
    // key, possibly more often, in no particular order.
    template <class TFound> void ForEachPresent(std::string_view text, TFound&& found) const {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const std::size_t left = text.size() - at;
            for (std::size_t length = 1; length <= Lead && length <= left; ++length) {
                const TBuckets& table = ByLead[length - 1];
                if (table.Start.empty()) {
                    continue;
                }
                const std::uint32_t lead = LeadOf(text.data() + at, length);
                const std::uint32_t bucket = table.BucketOf(lead);
                for (std::uint32_t k = table.Start[bucket]; k < table.Start[bucket + 1]; ++k) {
                    const std::uint32_t id = table.Ids[k];
                    const std::string_view key = Keys[id];
                    if (Leads[id] == lead && key.size() <= left &&
                        std::memcmp(text.data() + at + length, key.data() + length,
                                    key.size() - length) == 0) {
                        found(static_cast<int>(id));
                    }
                }
            }
        }
    }

private:
    // Keys are indexed by their first bytes, at most this many: a key
    // shorter than that by all of its bytes, in a table of its length.
    static constexpr std::size_t Lead = 4;
    static std::size_t LeadLength(std::size_t keyLength) {
        return keyLength < Lead ? keyLength : Lead;
    }
    static std::uint32_t LeadOf(const char* text, std::size_t length) {
        std::uint32_t lead = 0;
        std::memcpy(&lead, text, length);
        return lead;
    }

    // The keys of one lead length by bucket of their first bytes: the ids
    // of bucket b are Ids[Start[b] .. Start[b + 1]).
    struct TBuckets {
        unsigned Shift = 32;
        std::vector<std::uint32_t> Start;
        std::vector<std::uint32_t> Ids;
        std::uint32_t BucketOf(std::uint32_t lead) const { return (lead * 0x9e3779b1U) >> Shift; }
    };

    std::size_t KeyCount = 0;
    std::size_t MaxLength = 0;
    std::vector<std::string_view> Keys;
    std::vector<std::uint32_t> Leads; // by key: its first bytes
    std::array<TBuckets, Lead> ByLead; // by lead length, 1 to Lead
};
