#include "parse/UKeyMatcher.h"

#include <algorithm>
#include <deque>

TKeyMatcher::TKeyMatcher()
    : Classes(256, 0), Next(1, 0), Own(2, 0), DictLink(1, 0), LongestId(1, -1), Seen(1, 0) {}

TKeyMatcher::TKeyMatcher(const std::vector<std::string>& keys) : Classes(256, 0) {
    // Only bytes that occur in some key need a column of their own.
    for (const std::string& key : keys) {
        for (const char c : key) {
            std::uint16_t& column = Classes[static_cast<unsigned char>(c)];
            if (column == 0) {
                column = static_cast<std::uint16_t>(ClassCount++);
            }
        }
    }

    // The trie of the keys; -1 marks a missing edge until the links fill it.
    Next.assign(ClassCount, -1);
    std::vector<std::vector<int>> ends(1);
    for (std::size_t id = 0; id < keys.size(); ++id) {
        const std::string& key = keys[id];
        if (key.empty()) {
            continue;
        }
        ++KeyCount;
        MaxLength = std::max(MaxLength, key.size());
        int state = 0;
        for (const char c : key) {
            const std::size_t at = Row(state) + Classes[static_cast<unsigned char>(c)];
            if (Next[at] < 0) {
                Next[at] = static_cast<int>(ends.size());
                ends.emplace_back();
                Next.resize(Next.size() + ClassCount, -1);
            }
            state = Next[at];
        }
        ends[static_cast<std::size_t>(state)].push_back(static_cast<int>(id));
    }

    const std::size_t states = ends.size();
    Own.assign(states + 1, 0);
    for (std::size_t s = 0; s < states; ++s) {
        Own[s + 1] = Own[s] + static_cast<int>(ends[s].size());
        OwnIds.insert(OwnIds.end(), ends[s].begin(), ends[s].end());
    }
    DictLink.assign(states, 0);
    LongestId.assign(states, -1);
    Seen.assign(states, 0);

    // Breadth first, so that a state's suffix link is complete before its
    // children need it; every missing edge takes the edge of the link.
    std::vector<int> link(states, 0);
    std::deque<int> queue;
    for (std::size_t c = 0; c < ClassCount; ++c) {
        int& to = Next[c];
        if (to < 0) {
            to = 0;
        } else {
            queue.push_back(to);
        }
    }
    const auto hasKeys = [&](int s) { return Own[static_cast<std::size_t>(s)] < Own[s + 1]; };
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        const std::size_t uu = static_cast<std::size_t>(u);
        const int f = link[uu];
        DictLink[uu] = hasKeys(f) ? f : DictLink[static_cast<std::size_t>(f)];
        LongestId[uu] = hasKeys(u) ? OwnIds[static_cast<std::size_t>(Own[uu])]
                                   : LongestId[static_cast<std::size_t>(f)];
        for (std::size_t c = 0; c < ClassCount; ++c) {
            int& to = Next[Row(u) + c];
            if (to < 0) {
                to = Next[Row(f) + c];
            } else {
                link[static_cast<std::size_t>(to)] = Next[Row(f) + c];
                queue.push_back(to);
            }
        }
    }
}

void TKeyMatcher::LongestEndingAt(std::string_view text, std::vector<int>& longest) const {
    longest.resize(text.size());
    int state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        state = Next[Row(state) + Classes[static_cast<unsigned char>(text[i])]];
        longest[i] = LongestId[static_cast<std::size_t>(state)];
    }
}
