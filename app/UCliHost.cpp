/*
 * Prints messages and questions to the error stream, a repeated question only once per outermost
 * busy period.
 */
#include "app/UCliHost.h"

void TCliHost::ShowMessage(const std::string& text) {
    ++Messages;
    Errors << text << '\n' << std::flush;
}

bool TCliHost::Confirm(const std::string& text) {
    if (QuestionsSeen.insert(text).second) {
        Errors << text << '\n' << std::flush;
    }
    return true;
}

void TCliHost::SetBusyCursor(bool busy) {
    if (busy && BusyDepth++ == 0) {
        QuestionsSeen.clear();
    } else if (!busy && BusyDepth > 0) {
        --BusyDepth;
    }
}

std::optional<std::string> TCliHost::RunOpenDialog(const TOpenDialogSettings&) {
    // A moved-from optional still holds a value, so the reset is what makes the next dialog
    // cancel.
    std::optional<std::string> answer = std::move(DialogAnswer);
    DialogAnswer.reset();
    return answer;
}
