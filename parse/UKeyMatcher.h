// TKeyMatcher: finds which of many table keys occur in a text, or the
// longest key ending at each position, in one pass over the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An Aho-Corasick automaton over bytes: the trie of the keys with the
// edges each state has, and failure links, so that building it costs the
// characters of the keys, not states times bytes. Keys and texts are compared byte
// for byte: a caller that ignores letter case folds both first. A key is
// known by its index in the list it was built from; empty keys never match.
class TKeyMatcher {
public:
    TKeyMatcher();
    explicit TKeyMatcher(const std::vector<std::string>& keys);

    bool Empty() const { return KeyCount == 0; }
    // The length of the longest key; occurrences a change of the text can
    // form lie within this distance of the change.
    std::size_t MaxKeyLength() const { return MaxLength; }

    // Calls found(id) for each key that occurs in text: at least once per
    // key, possibly more often, in no particular order.
    template <class TFound> void ForEachPresent(std::string_view text, TFound&& found) const {
        ++Stamp;
        int state = 0;
        for (const char c : text) {
            state = Step(state, static_cast<unsigned char>(c));
            // A state whose outputs were reported in this scan has had its
            // whole chain of shorter keys reported too.
            for (int s = Own[state] < Own[state + 1] ? state : DictLink[state];
                 s > 0 && Seen[static_cast<std::size_t>(s)] != Stamp;
                 s = DictLink[static_cast<std::size_t>(s)]) {
                Seen[static_cast<std::size_t>(s)] = Stamp;
                for (int k = Own[s]; k < Own[s + 1]; ++k) {
                    found(OwnIds[static_cast<std::size_t>(k)]);
                }
            }
        }
    }

    // longest[i] becomes the id of the longest key that ends at text[i]
    // (the first such key in list order), or -1.
    void LongestEndingAt(std::string_view text, std::vector<int>& longest) const;

private:
    // The state after byte c from state: the edge of the state, or of the
    // longest suffix state that has one, or the root.
    int Step(int state, unsigned char c) const {
        while (state != 0) {
            for (int child = FirstChild[static_cast<std::size_t>(state)]; child >= 0;
                 child = Sibling[static_cast<std::size_t>(child)]) {
                if (Label[static_cast<std::size_t>(child)] == c) {
                    return child;
                }
            }
            state = Fail[static_cast<std::size_t>(state)];
        }
        return RootNext[c];
    }

    std::size_t KeyCount = 0;
    std::size_t MaxLength = 0;
    std::vector<int> RootNext;        // byte -> state after the root, 0 for none
    std::vector<int> FirstChild;      // state -> first state one byte on, or -1
    std::vector<int> Sibling;         // state -> next state of the same parent, or -1
    std::vector<unsigned char> Label; // state -> the byte that leads to it
    std::vector<int> Fail;            // state -> longest proper suffix state
    std::vector<int> Own;             // state -> range of OwnIds (one past the last state too)
    std::vector<int> OwnIds;          // the keys that end exactly at each state
    std::vector<int> DictLink;        // nearest shorter suffix state with keys, or 0
    std::vector<int> LongestId;       // longest key that is a suffix of the state, or -1
    // Scratch of ForEachPresent: the scan that last reported each state.
    mutable std::vector<std::uint32_t> Seen;
    mutable std::uint32_t Stamp = 0;
};
