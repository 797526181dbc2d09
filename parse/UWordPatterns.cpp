#include "parse/UWordPatterns.h"

#include <array>

#include "parse/UTextOps.h"

namespace {
// The spellings of the numbers one to nine, as counts and as ordinals.
const std::array<const char*, 9> CountWords = {"one", "two",   "three", "four", "five",
                                               "six", "seven", "eight", "nine"};
const std::array<const char*, 9> OrdWords = {"first", "second",  "third",  "fourth", "fifth",
                                             "sixth", "seventh", "eighth", "ninth"};
const std::array<const char*, 9> OrdNumerals = {"1st", "2nd", "3rd", "4th", "5th",
                                                "6th", "7th", "8th", "9th"};

struct TSlot {
    bool IsPlaceholder = false;
    TSlotKind Kind = TSlotKind::Count;
    std::string Word; // folded, when no placeholder
};

bool Placeholder(std::string_view word, TSlotKind& kind) {
    if (word == "&COUNT") {
        kind = TSlotKind::Count;
    } else if (word == "&ORD") {
        kind = TSlotKind::Ord;
    } else if (word == "&PLACE") {
        kind = TSlotKind::Place;
    } else if (word == "&NUM") {
        kind = TSlotKind::Num;
    } else {
        return false;
    }
    return true;
}

// The texts the groups of alternatives spell out; false past the limit.
bool ExpandGroups(std::string_view key, std::size_t limit, std::vector<std::string>& texts) {
    texts.assign(1, std::string());
    std::size_t at = 0;
    while (at < key.size()) {
        const std::size_t open = key.find('(', at);
        const std::size_t close = open == std::string_view::npos ? open : key.find(')', open);
        const std::string_view inside = close == std::string_view::npos
                                            ? std::string_view()
                                            : key.substr(open + 1, close - open - 1);
        if (close == std::string_view::npos || inside.find('|') == std::string_view::npos ||
            inside.find('(') != std::string_view::npos) {
            // No group here: the rest up to the next bracket is plain text.
            const std::size_t end = open == std::string_view::npos ? key.size() : open + 1;
            for (std::string& text : texts) {
                text.append(key.substr(at, end - at));
            }
            at = end;
            continue;
        }
        std::vector<std::string_view> choices;
        for (std::size_t from = 0;;) {
            const std::size_t bar = inside.find('|', from);
            choices.push_back(
                inside.substr(from, bar == std::string_view::npos ? bar : bar - from));
            if (bar == std::string_view::npos) {
                break;
            }
            from = bar + 1;
        }
        for (std::string& text : texts) {
            text.append(key.substr(at, open - at));
        }
        if (texts.size() * choices.size() > limit) {
            return false;
        }
        std::vector<std::string> grown;
        grown.reserve(texts.size() * choices.size());
        for (const std::string& text : texts) {
            for (const std::string_view choice : choices) {
                // The alternatives are words of their own.
                grown.push_back(text + " " + std::string(choice) + " ");
            }
        }
        texts = std::move(grown);
        at = close + 1;
    }
    return true;
}

// Every spelling of one placeholder: its words and its number.
std::vector<std::pair<std::vector<std::string>, long long>>
Spellings(TSlotKind kind, const std::vector<TPlaceWord>& places) {
    std::vector<std::pair<std::vector<std::string>, long long>> out;
    switch (kind) {
    case TSlotKind::Count:
        for (int n = 1; n <= 9; ++n) {
            out.push_back({{CountWords[static_cast<std::size_t>(n - 1)]}, n});
            out.push_back({{std::to_string(n)}, n});
        }
        break;
    case TSlotKind::Ord:
        for (int n = 1; n <= 9; ++n) {
            out.push_back({{OrdWords[static_cast<std::size_t>(n - 1)]}, n});
            out.push_back({{OrdNumerals[static_cast<std::size_t>(n - 1)]}, n});
        }
        break;
    case TSlotKind::Place:
        for (const TPlaceWord& place : places) {
            out.push_back({place.Words, place.Position});
        }
        break;
    case TSlotKind::Num:
        out.push_back({{std::string(NumeralWord)}, -1});
        break;
    }
    return out;
}
} // namespace

bool IsNumeral(std::string_view word) {
    if (word.empty()) {
        return false;
    }
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool IsWordPattern(std::string_view key) {
    for (const char* p : {"&COUNT", "&ORD", "&PLACE", "&NUM"}) {
        if (key.find(p) != std::string_view::npos) {
            return true;
        }
    }
    const std::size_t open = key.find('(');
    if (open == std::string_view::npos) {
        return false;
    }
    const std::size_t close = key.find(')', open);
    return close != std::string_view::npos &&
           key.substr(open, close - open).find('|') != std::string_view::npos;
}

bool ExpandWordPattern(std::string_view key, const TCharSet& delimiters,
                       const std::vector<TPlaceWord>& places, std::size_t limit,
                       std::vector<TWordVariant>& out) {
    std::vector<std::string> texts;
    if (!ExpandGroups(key, limit, texts)) {
        return false;
    }
    std::vector<TWordVariant> variants;
    for (const std::string& text : texts) {
        std::vector<TSlot> slots;
        TWordScanner scanner(text, delimiters);
        std::string_view word;
        char delimiter = ' ';
        while (scanner.Next(word, delimiter)) {
            TSlot slot;
            slot.IsPlaceholder = Placeholder(word, slot.Kind);
            if (!slot.IsPlaceholder) {
                slot.Word = LowerCase(word);
            }
            slots.push_back(std::move(slot));
        }
        if (slots.empty()) {
            continue;
        }
        std::vector<TWordVariant> grown(1);
        for (const TSlot& slot : slots) {
            if (!slot.IsPlaceholder) {
                for (TWordVariant& v : grown) {
                    v.Words.push_back(slot.Word);
                }
                continue;
            }
            const auto spellings = Spellings(slot.Kind, places);
            if (variants.size() + grown.size() * spellings.size() > limit) {
                return false;
            }
            std::vector<TWordVariant> next;
            next.reserve(grown.size() * spellings.size());
            for (const TWordVariant& v : grown) {
                for (const auto& [words, number] : spellings) {
                    TWordVariant w = v;
                    w.Bound.push_back({slot.Kind, static_cast<int>(w.Words.size()), number});
                    w.Words.insert(w.Words.end(), words.begin(), words.end());
                    next.push_back(std::move(w));
                }
            }
            grown = std::move(next);
        }
        if (variants.size() + grown.size() > limit) {
            return false;
        }
        for (TWordVariant& v : grown) {
            variants.push_back(std::move(v));
        }
    }
    for (TWordVariant& v : variants) {
        out.push_back(std::move(v));
    }
    return true;
}
