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
    const std::size_t count = Names.size();
    Containers.assign(count, {});
    for (std::size_t e = 0; e < count; ++e) {
        const std::string& key = FoldedNames[e];
        if (key.empty()) {
            continue;
        }
        std::vector<int>& longer = Containers[e];
        for (std::size_t l = 0; l < count; ++l) {
            if (FoldedNames[l].size() > key.size() &&
                FoldedNames[l].find(key) != std::string::npos) {
                longer.push_back(static_cast<int>(l));
            }
        }
        std::stable_sort(longer.begin(), longer.end(), [&](int a, int b) {
            return FoldedNames[Index(a)].size() > FoldedNames[Index(b)].size();
        });
    }
}
