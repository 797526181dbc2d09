// TCliHost: the window stand-in of the command line. Boxes become lines on
// the error stream, questions are answered OK, and the open dialog is
// answered with a path given on the command line.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "app/UFormHost.h"

class TCliHost : public TFormHost {
public:
    explicit TCliHost(std::ostream& errors) : Errors(errors) {}

    // Writes the text as one line, carriage returns and all.
    void ShowMessage(const std::string& text) override;
    // Answers OK. A search asks the same question for candidate after
    // candidate, so each text is written only the first time in a search.
    bool Confirm(const std::string& text) override;
    // The hourglass marks a search; a new one starts with no texts seen.
    void SetBusyCursor(bool busy) override;
    // Answers with the path set by AnswerNextDialog, once; then cancels.
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings& dialog) override;
    void OpenUrl(const std::string&) override {}
    void ElementsChanged() override {}

    void AnswerNextDialog(std::string path) { DialogAnswer = std::move(path); }
    // Message boxes shown so far. Once the tables are loaded, a command
    // shows one only from its boundary, when a fault has ended it.
    int MessageCount() const { return Messages; }

private:
    std::ostream& Errors;
    int Messages = 0;
    int BusyDepth = 0;
    std::set<std::string> QuestionsSeen;
    std::optional<std::string> DialogAnswer;
};
