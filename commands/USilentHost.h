// A host with no window: boxes are not shown, confirmations answer OK and
// dialogs are cancelled. For running commands where nobody watches, such as
// the trial reads of the puzzle writer.
#pragma once

#include <optional>
#include <string>

#include "commands/UFormHost.h"

class TSilentHost : public TFormHost {
public:
    void ShowMessage(const std::string&) override {}
    bool Confirm(const std::string&) override { return true; }
    void SetBusyCursor(bool) override {}
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings&) override {
        return std::nullopt;
    }
    void OpenUrl(const std::string&) override {}
    void ElementsChanged() override {}
};
