// The command line's window stand-in and its messages.
#include "cli/UCliHost.h"

void WriteMessage(std::ostream& errors, const std::string& message) {
    // A closing line end ends the last line, it opens no new one.
    const std::string text =
        message.ends_with('\n') ? message.substr(0, message.size() - 1) : message;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        errors << "tarnwick-cli: " << text.substr(start, end - start) << '\n';
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    errors << std::flush;
}

void TCliHost::ShowMessage(const std::string& text) {
    Last = text;
    WriteMessage(Errors, text);
}

std::optional<std::string> TCliHost::RunOpenDialog(const TOpenDialogSettings&) {
    std::optional<std::string> answer = std::move(DialogAnswer);
    DialogAnswer.reset();
    return answer;
}
