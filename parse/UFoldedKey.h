// Hashing and comparing texts with ASCII letter case ignored, so that maps
// can be keyed by views into text without folded copies of every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "parse/UTextOps.h"

struct TFoldedHash {
    // Eight bytes at a time, folded as LowerWord folds them, mixed by
    // multiplication.
    std::size_t operator()(std::string_view text) const {
        std::uint64_t hash = 0x9e3779b97f4a7c15ULL ^ text.size();
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            hash = (hash ^ LowerWord(word)) * 0xff51afd7ed558ccdULL;
            hash ^= hash >> 32;
        }
        if (at < text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, text.size() - at);
            hash = (hash ^ LowerWord(word)) * 0xff51afd7ed558ccdULL;
            hash ^= hash >> 32;
        }
        hash *= 0xc4ceb9fe1a85ec53ULL;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

struct TFoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (LowerChar(a[i]) != LowerChar(b[i])) {
                return false;
            }
        }
        return true;
    }
};
