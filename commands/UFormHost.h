// What TForm1 needs of a window: boxes, the busy cursor, the open dialogs,
// the shell's open action, a notice that the window elements changed, and
// the progress of a long command.
// The Qt window, the command line and the tests each provide one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The settings of one open-file dialog.
struct TOpenDialogSettings {
    std::string Title;
    std::string Filter; // "label|pattern|label|pattern"
    std::string InitialDir;
    std::string DefaultExt; // added to a typed name without extension
};

// The answers to the question about unsaved edits.
enum class TUnsavedChoice { Save, Discard, Cancel };

class TFormHost {
public:
    virtual ~TFormHost() = default;
    // A modal message box with one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal confirmation box with OK and Cancel; true for OK.
    virtual bool Confirm(const std::string& text) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> RunOpenDialog(const TOpenDialogSettings& dialog) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // The window elements of TForm1 changed; a real window repaints them.
    virtual void ElementsChanged() = 0;
    // A long command reports how far it got (done of total units of the
    // named task, total 0 when unknown); false asks it to stop. A window
    // shows this and keeps answering the user; others need not.
    virtual bool Progress(const std::string& /*task*/, std::int64_t /*done*/,
                          std::int64_t /*total*/) {
        return true;
    }
    // A modal box with Save, Discard and Cancel before edits would be lost.
    // A host that cannot ask keeps them.
    virtual TUnsavedChoice AskAboutUnsavedEdits(const std::string& /*text*/) {
        return TUnsavedChoice::Cancel;
    }
};
