// TOpWordKeys: the OpWords keys of a tables file whose OpWords match the
// longer key first, folded once, each with the longer entries whose keys
// hold it, so that a longer entry is not shadowed by a shorter one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parse/UStringList.h"

class TOpWordKeys {
public:
    // Rebuilds from the list only when it changed since the last call.
    void Update(const TStringList& opWords);

    std::size_t Count() const { return Names.size(); }
    // As written; empty for an entry without a key before its "=", which
    // never acts.
    const std::string& Name(int id) const { return Names[Index(id)]; }
    const std::string& Value(int id) const { return Values[Index(id)]; }
    const std::string& Folded(int id) const { return FoldedNames[Index(id)]; }
    // The entries whose folded keys hold this one's and are longer, the
    // longest first (the first in the file among keys of one length); found
    // on the first asking, as a problem asks for few of them.
    const std::vector<int>& Longer(int id);

private:
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }

    std::uint64_t Built = ~std::uint64_t{0};
    std::vector<std::string> Names;
    std::vector<std::string> Values;
    std::vector<std::string> FoldedNames;
    std::vector<std::vector<int>> Containers;
    std::vector<char> ContainersFound;
};
