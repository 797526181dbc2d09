// Small helpers the tests share: the items of a list as plain lines, lines
// joined and cut, a whole file as bytes, the display lines of a solution,
// and the problem files of a directory as the backtest lists them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "parse/UStringList.h"
#include "parse/UTextOps.h"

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

inline TLines Concat(std::initializer_list<TLines> parts) {
    TLines all;
    for (const TLines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines the search writes for a solution: its heading, then each name
// with its digit (digit k of the number for the k-th name).
inline TLines SolutionLines(int number, const std::string& digits,
                            const TLines& names = {"AA", "BB", "CC", "DD", "EE", "FF"}) {
    TLines lines{"", "--------------------", "Solution #" + std::to_string(number)};
    for (std::size_t i = 0; i < digits.size() && i < names.size(); ++i) {
        lines.push_back(names[i] + "=" + digits[i]);
    }
    return lines;
}

// The "*.txt" entries of a directory (the extension in any letter case), in
// name order, as the backtest takes them.
inline TLines ProblemListing(const std::string& dir) {
    TLines names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (EndsText(name, ".txt")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A backtest's result line: a file name, two spaces and the verdict.
inline bool IsBacktestResultLine(const std::string& line) {
    return line.ends_with("  Solved") || line.ends_with("  Not Solved") ||
           line.find("  Wrong answer, expected ") != std::string::npos ||
           (line.find("  Solved, but sentence #") != std::string::npos &&
            (line.ends_with(" could not be evaluated") || line.ends_with(" was not read")));
}
