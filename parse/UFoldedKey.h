// Hashing and comparing texts with ASCII letter case ignored, so that maps
// can be keyed by views into text without folded copies of every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parse/UTextOps.h"

struct TFoldedHash {
    std::size_t operator()(std::string_view text) const {
        std::uint64_t hash = 14695981039346656037ULL; // FNV-1a over the folded bytes
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(LowerChar(c))) * 1099511628211ULL;
        }
        return static_cast<std::size_t>(hash);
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
