// TCachedBuild: a matcher or reader built from table lists and kept until
// one of the lists changes, so that each problem costs its own words, not
// the building of the same matchers again.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A copy starts empty and builds its own on first use: what is built may
// hold references to the lists it was built from, which a copy must not
// share.
template <class T> class TCachedBuild {
public:
    TCachedBuild() = default;
    TCachedBuild(const TCachedBuild&) {}
    TCachedBuild& operator=(const TCachedBuild&) {
        Value.reset();
        Stamps.clear();
        return *this;
    }

    // The value built from the lists, as T(lists...), built anew only when
    // a list's generation is no longer the one it was built from.
    template <class... TLists> const T& Get(const TLists&... lists) {
        const std::array<std::uint64_t, sizeof...(TLists)> stamps{lists.Generation()...};
        if (!Value || !std::equal(stamps.begin(), stamps.end(), Stamps.begin(), Stamps.end())) {
            Value.reset();
            Value.emplace(lists...);
            Stamps.assign(stamps.begin(), stamps.end());
        }
        return *Value;
    }

private:
    std::optional<T> Value;
    std::vector<std::uint64_t> Stamps;
};
