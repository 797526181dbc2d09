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

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
