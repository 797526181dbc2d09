// A stand-in window for tests: records every box and dialog, answers
// confirmations and dialogs from queues, and never blocks.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "commands/UFormHost.h"

class TScriptedHost : public TFormHost {
public:
    std::vector<std::string> Messages;                    // every message box text, in order
    std::vector<std::string> Confirmations;               // every confirmation box text
    std::deque<bool> ConfirmAnswers;                      // true = OK; OK when the queue is empty
    std::deque<std::optional<std::string>> DialogAnswers; // cancel when empty
    std::vector<TOpenDialogSettings> Dialogs;             // the settings of every dialog shown
    std::vector<std::string> OpenedUrls;
    int BusyDepth = 0; // hourglass requests not yet undone
    int BusyShown = 0; // times the hourglass was asked for
    int ChangeNotices = 0;
    std::vector<std::string> ProgressTasks; // the task of every progress report
    int StopAtProgress = -1;                // the progress report (from 0) answered Stop; -1: never
    std::vector<std::string> UnsavedQuestions; // every question about unsaved edits
    std::deque<TUnsavedChoice> UnsavedAnswers; // Cancel when empty

    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    bool Confirm(const std::string& text) override {
        Confirmations.push_back(text);
        if (ConfirmAnswers.empty()) {
            return true;
        }
        const bool answer = ConfirmAnswers.front();
        ConfirmAnswers.pop_front();
        return answer;
    }
    void SetBusyCursor(bool busy) override {
        BusyDepth += busy ? 1 : -1;
        BusyShown += busy ? 1 : 0;
    }
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings& dialog) override {
        Dialogs.push_back(dialog);
        if (DialogAnswers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = DialogAnswers.front();
        DialogAnswers.pop_front();
        return answer;
    }
    void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }
    void ElementsChanged() override { ++ChangeNotices; }
    TUnsavedChoice AskAboutUnsavedEdits(const std::string& text) override {
        UnsavedQuestions.push_back(text);
        if (UnsavedAnswers.empty()) {
            return TUnsavedChoice::Cancel;
        }
        const TUnsavedChoice answer = UnsavedAnswers.front();
        UnsavedAnswers.pop_front();
        return answer;
    }
    bool Progress(const std::string& task, std::int64_t, std::int64_t) override {
        ProgressTasks.push_back(task);
        return static_cast<int>(ProgressTasks.size()) - 1 != StopAtProgress;
    }
};
