// The host of the benchmarks: no window, confirmations answer OK, dialogs
// are cancelled, and a message box, which no benchmark expects, ends the
// run with its text.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "commands/UFormHost.h"

class TQuietHost : public TFormHost {
public:
    void ShowMessage(const std::string& text) override { throw std::runtime_error(text); }
    bool Confirm(const std::string&) override { return true; }
    void SetBusyCursor(bool) override {}
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings&) override {
        return std::nullopt;
    }
    void OpenUrl(const std::string&) override {}
    void ElementsChanged() override {}
};
