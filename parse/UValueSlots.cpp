// The values behind the placeholders of the equation builder, and putting
// them back into the equation text.
#include "parse/UValueSlots.h"

#include <string_view>

#include "parse/UTextOps.h"

namespace {
std::size_t CountOf(std::string_view text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + piece.size())) {
        ++n;
    }
    return n;
}
} // namespace

void TValueSlots::Record(const std::string& value) {
    ++Filled;
    if (Filled > Slots.size()) {
        Slots.resize(Filled);
    }
    Slots[Filled - 1] = value;
}

void TValueSlots::Unrecord() {
    if (Filled > 0) {
        --Filled;
    }
}

const std::string& TValueSlots::Slot(std::size_t k) const {
    static const std::string none;
    return k >= 1 && k <= Slots.size() ? Slots[k - 1] : none;
}

// One pass instead of a search from the start per placeholder: the text
// before the first occurrence is settled and holds none, so the search goes
// on from the seam, which also catches an occurrence that a replacement forms
// with the characters around it. The exact occurrences are counted as they
// come and go, to know when to stop.
std::string RestoreValues(const std::string& text, char kind, bool ignoreCase,
                          const TValueSlots& slots) {
    const std::string exact{'&', kind};
    const auto isKind = [&](char c) {
        return ignoreCase ? LowerChar(c) == LowerChar(kind) : c == kind;
    };
    std::size_t exactLeft = CountOf(text, exact);
    if (exactLeft == 0) {
        return text;
    }
    std::string done;
    done.reserve(text.size());
    std::string rest(text.rbegin(), text.rend()); // the text still to scan, reversed
    std::size_t k = 0;
    while (exactLeft > 0) {
        bool wasExact = false;
        bool found = false;
        while (!rest.empty()) {
            if (!done.empty() && done.back() == '&' && isKind(rest.back())) {
                wasExact = rest.back() == kind;
                done.pop_back();
                rest.pop_back();
                found = true;
                break;
            }
            done.push_back(rest.back());
            rest.pop_back();
        }
        if (!found) {
            break; // cannot happen while an exact occurrence is counted
        }
        if (wasExact) {
            --exactLeft;
        }
        const std::string& value = slots.Slot(++k);
        const bool leftAmp = !done.empty() && done.back() == '&';
        const bool rightKind = !rest.empty() && rest.back() == kind;
        exactLeft += CountOf(value, exact);
        if (value.empty()) {
            exactLeft += (leftAmp && rightKind) ? 1 : 0;
        } else {
            exactLeft += (leftAmp && value.front() == kind) ? 1 : 0;
            exactLeft += (value.back() == '&' && rightKind) ? 1 : 0;
        }
        rest.append(value.rbegin(), value.rend());
    }
    done.append(rest.rbegin(), rest.rend());
    return done;
}
