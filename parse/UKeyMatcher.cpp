/*
 * Builds an automaton that finds many keys in one pass over a text, and uses it to report the
 * longest key ending at each byte. The constructor works in stages that depend on each other: the
 * trie, then the range of keys each state owns, then the failure and dictionary links, which need
 * both. State 0 is the root, and most of the vectors are indexed by state number.
 */
#include "parse/UKeyMatcher.h"

#include <algorithm>

// Leaves a root-only automaton in which each byte leads back to state 0, so a scan works and finds
// nothing.
TKeyMatcher::TKeyMatcher()
    : RootNext(256, 0), FirstChild(1, -1), Sibling(1, -1), Label(1, 0), Fail(1, 0), Own(2, 0),
      DictLink(1, 0), LongestId(1, -1), Seen(1, 0) {}

TKeyMatcher::TKeyMatcher(const std::vector<std::string>& keys) : TKeyMatcher() {
    std::size_t characters = 0;
    for (const std::string& key : keys) {
        characters += key.size();
    }
    // The trie has at most one state per key character plus the root, so these three do not
    // reallocate while it grows.
    FirstChild.reserve(characters + 1);
    Sibling.reserve(characters + 1);
    Label.reserve(characters + 1);

    // The trie of the keys, and the state each key ends at.
    std::vector<int> endState(keys.size(), -1);
    for (std::size_t id = 0; id < keys.size(); ++id) {
        const std::string& key = keys[id];
        if (key.empty()) {
            continue;
        }
        ++KeyCount;
        MaxLength = std::max(MaxLength, key.size());
        int state = 0;
        for (const char ch : key) {
            const unsigned char c = static_cast<unsigned char>(ch);
            int next = -1;
            if (state == 0) {
                next = RootNext[c] != 0 ? RootNext[c] : -1;
            } else {
                for (int child = FirstChild[static_cast<std::size_t>(state)]; child >= 0;
                     child = Sibling[static_cast<std::size_t>(child)]) {
                    if (Label[static_cast<std::size_t>(child)] == c) {
                        next = child;
                        break;
                    }
                }
            }
            if (next < 0) {
                next = static_cast<int>(Label.size());
                FirstChild.push_back(-1);
                Label.push_back(c);
                // Children of the root are reached through RootNext alone and are not chained as
                // siblings.
                if (state == 0) {
                    Sibling.push_back(-1);
                    RootNext[c] = next;
                } else {
                    Sibling.push_back(FirstChild[static_cast<std::size_t>(state)]);
                    FirstChild[static_cast<std::size_t>(state)] = next;
                }
            }
            state = next;
        }
        endState[id] = state;
    }

    // The keys of each state, in list order.
    const std::size_t states = Label.size();
    Own.assign(states + 1, 0);
    // Counts go one place up so that the running sum turns them into range starts. Keys ab, b, ab
    // make states a=1, ab=2, b=3 and Own 0 0 0 2 3: state 2 owns OwnIds[0] and [1], state 3 owns
    // OwnIds[2].
    for (const int state : endState) {
        if (state >= 0) {
            ++Own[static_cast<std::size_t>(state) + 1];
        }
    }
    for (std::size_t s = 0; s < states; ++s) {
        Own[s + 1] += Own[s];
    }
    OwnIds.assign(static_cast<std::size_t>(Own[states]), 0);
    std::vector<int> filled(Own.begin(), Own.end() - 1);
    for (std::size_t id = 0; id < keys.size(); ++id) {
        if (endState[id] >= 0) {
            OwnIds[static_cast<std::size_t>(filled[static_cast<std::size_t>(endState[id])]++)] =
                static_cast<int>(id);
        }
    }
    Fail.assign(states, 0);
    DictLink.assign(states, 0);
    LongestId.assign(states, -1);
    Seen.assign(states, 0);

    // Breadth first, so that the links of shorter states are complete
    // before the longer ones need them.
    const auto hasKeys = [&](int s) { return Own[static_cast<std::size_t>(s)] < Own[s + 1]; };
    std::vector<int> queue;
    queue.reserve(states);
    for (const int child : RootNext) {
        if (child != 0) {
            queue.push_back(child);
        }
    }
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const int u = queue[at];
        const std::size_t uu = static_cast<std::size_t>(u);
        const int f = Fail[uu];
        DictLink[uu] = hasKeys(f) ? f : DictLink[static_cast<std::size_t>(f)];
        // A key ending here spans the whole state, so it is longer than those on the failure path;
        // among equal keys the lowest id wins.
        LongestId[uu] = hasKeys(u) ? OwnIds[static_cast<std::size_t>(Own[uu])]
                                   : LongestId[static_cast<std::size_t>(f)];
        for (int child = FirstChild[uu]; child >= 0;
             child = Sibling[static_cast<std::size_t>(child)]) {
            // f is shorter than u, so Step follows only failure links that are already set.
            Fail[static_cast<std::size_t>(child)] = Step(f, Label[static_cast<std::size_t>(child)]);
            queue.push_back(child);
        }
    }
}

// With keys ab and b, the text cab yields -1, -1, 0: at the last byte ab wins over b.
void TKeyMatcher::LongestEndingAt(std::string_view text, std::vector<int>& longest) const {
    longest.resize(text.size());
    int state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        state = Step(state, static_cast<unsigned char>(text[i]));
        longest[i] = LongestId[static_cast<std::size_t>(state)];
    }
}
