// The OpWords keys matched longer first.
#include "parse/UOpWordKeys.h"

#include <algorithm>

#include "parse/UTextOps.h"

void TOpWordKeys::Update(const TStringList& opWords) {
    if (Built == opWords.Generation()) {
        return;
    }
    Built = opWords.Generation();
    Names.clear();
    Values.clear();
    FoldedNames.clear();
    for (int i = 0; i < opWords.Count(); ++i) {
        const std::string& entry = opWords.Get(i);
        const std::size_t eq = entry.find('=');
        const bool keyed = eq != std::string::npos && eq != 0;
        Names.push_back(keyed ? entry.substr(0, eq) : std::string());
        Values.push_back(keyed ? entry.substr(eq + 1) : std::string());
        FoldedNames.push_back(LowerCase(Names.back()));
    }
    Containers.assign(Names.size(), {});
    ContainersFound.assign(Names.size(), 0);
}

const std::vector<int>& TOpWordKeys::Longer(int id) {
    std::vector<int>& longer = Containers[Index(id)];
    if (ContainersFound[Index(id)] != 0) {
        return longer;
    }
    ContainersFound[Index(id)] = 1;
    const std::string& key = FoldedNames[Index(id)];
    if (key.empty()) {
        return longer;
    }
    for (std::size_t l = 0; l < FoldedNames.size(); ++l) {
        if (FoldedNames[l].size() > key.size() && FoldedNames[l].find(key) != std::string::npos) {
            longer.push_back(static_cast<int>(l));
        }
    }
    std::stable_sort(longer.begin(), longer.end(), [&](int a, int b) {
        return FoldedNames[Index(a)].size() > FoldedNames[Index(b)].size();
    });
    return longer;
}
