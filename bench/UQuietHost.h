// The host of the benchmarks: the silent host, except that a message box,
// which no benchmark expects, ends the run with its text.
#pragma once

#include <stdexcept>
#include <string>

#include "commands/USilentHost.h"

class TQuietHost : public TSilentHost {
public:
    void ShowMessage(const std::string& text) override { throw std::runtime_error(text); }
};
