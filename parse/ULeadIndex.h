// TLeadIndex: finds which of many keys occur in a text by the first bytes of
// each key, so that building it costs a few steps a key and a scan costs
// the keys that begin like the text at each position, not every key.
#pragma once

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
        for (const std::uint32_t id : ShortIds) {
            if (text.find(Keys[id]) != std::string_view::npos) {
                found(static_cast<int>(id));
            }
        }
        if (BucketStart.empty()) {
            return;
        }
        for (std::size_t at = 0; at + Lead <= text.size(); ++at) {
            const std::uint32_t lead = LeadOf(text.data() + at);
            const std::uint32_t bucket = BucketOf(lead);
            for (std::uint32_t k = BucketStart[bucket]; k < BucketStart[bucket + 1]; ++k) {
                const std::uint32_t id = BucketIds[k];
                const std::string_view key = Keys[id];
                if (Leads[id] == lead && key.size() <= text.size() - at &&
                    std::memcmp(text.data() + at + Lead, key.data() + Lead, key.size() - Lead) ==
                        0) {
                    found(static_cast<int>(id));
                }
            }
        }
    }

private:
    // Keys of at least this many bytes are indexed by their first bytes;
    // shorter ones are looked for one by one.
    static constexpr std::size_t Lead = 4;
    static std::uint32_t LeadOf(const char* text) {
        std::uint32_t lead = 0;
        std::memcpy(&lead, text, Lead);
        return lead;
    }
    std::uint32_t BucketOf(std::uint32_t lead) const { return (lead * 0x9e3779b1U) >> Shift; }

    std::size_t KeyCount = 0;
    std::size_t MaxLength = 0;
    std::vector<std::string_view> Keys;
    std::vector<std::uint32_t> Leads; // by key: its first bytes, for the long ones
    // The long keys by bucket of their first bytes: the ids of bucket b are
    // BucketIds[BucketStart[b] .. BucketStart[b + 1]).
    unsigned Shift = 32;
    std::vector<std::uint32_t> BucketStart;
    std::vector<std::uint32_t> BucketIds;
    std::vector<std::uint32_t> ShortIds;
};
