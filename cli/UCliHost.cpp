#include "cli/UCliHost.h"

void TCliHost::ShowMessage(const std::string& text) {
    Errors << text << '\n' << std::flush;
}

std::optional<std::string> TCliHost::RunOpenDialog(const TOpenDialogSettings&) {
    std::optional<std::string> answer = std::move(DialogAnswer);
    DialogAnswer.reset();
    return answer;
}
