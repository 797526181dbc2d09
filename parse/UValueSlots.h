// The values behind the placeholders of the equation builder, and putting
// them back into the equation text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The values behind one kind of placeholder, bound by position: the k-th
// placeholder of the final text gets slot k. The slots grow as values come
// in, so a phrase with many numbers loses none of them; a slot never filled
// reads as the empty text, which makes a surplus placeholder vanish.
class TValueSlots {
public:
    void Record(const std::string& value);
    // The next value recorded overwrites the last slot; the old value stays
    // readable until then. Never goes below no values.
    void Unrecord();
    // Slot k, counted from 1.
    const std::string& Slot(std::size_t k) const;
    // All the slots, and all of them replaced.
    const std::vector<std::string>& Values() const { return Slots; }
    void Assign(std::vector<std::string> values) {
        Slots = std::move(values);
        Filled = Slots.size();
    }

private:
    std::vector<std::string> Slots;
    std::size_t Filled = 0;
};

// While text holds "&" + kind exactly, the first "&" + kind (in either letter
// case when ignoreCase) is replaced by the next slot, from slot 1. Inserted
// values are searched again, as a search from the start each time would.
std::string RestoreValues(const std::string& text, char kind, bool ignoreCase,
                          const TValueSlots& slots);
