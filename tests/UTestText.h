// Small helpers the tests share: the items of a list as plain lines, and a
// whole file as bytes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parse/UStringList.h"

using TLines = std::vector<std::string>;

inline TLines Items(const TStringList& list) {
    TLines out;
    for (int i = 0; i < list.Count(); ++i) {
        out.push_back(list[i]);
    }
    return out;
}

// The last count lines (all of them when there are fewer).
inline TLines Tail(const TLines& lines, std::size_t count) {
    return count > lines.size() ? lines
                                : TLines(lines.end() - static_cast<long>(count), lines.end());
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
