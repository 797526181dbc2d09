// TCliHost: the window stand-in of the command line. Message boxes become
// lines on the error stream, questions are answered OK, and the open dialog
// is answered with a path given on the command line. Every message the
// command line writes goes through WriteMessage.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "commands/UFormHost.h"

// Writes the text on the stream as a message of tarnwick-cli: each of its
// lines after "tarnwick-cli: ".
void WriteMessage(std::ostream& errors, const std::string& text);

class TCliHost : public TFormHost {
public:
    explicit TCliHost(std::ostream& errors) : Errors(errors) {}

    // Writes the text as a message, carriage returns and all.
    void ShowMessage(const std::string& text) override;
    // Answers OK and writes nothing: the only question is about an equation
    // side that cannot be evaluated, and the command line reports those
    // from the command's result, once each, naming the sentence.
    bool Confirm(const std::string&) override { return true; }
    void SetBusyCursor(bool) override {}
    // Answers with the path set by AnswerNextDialog, once; then cancels.
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings& dialog) override;
    void OpenUrl(const std::string&) override {}
    void ElementsChanged() override {}

    void AnswerNextDialog(std::string path) { DialogAnswer = std::move(path); }
    // The text of the last message written; empty when there was none.
    const std::string& LastMessage() const { return Last; }

private:
    std::ostream& Errors;
    std::optional<std::string> DialogAnswer;
    std::string Last;
};
