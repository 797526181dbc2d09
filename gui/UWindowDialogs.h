// The window's boxes and dialogs: message boxes with OK or OK and Cancel,
// and the open-file dialogs made from the form's dialog settings.
#pragma once

#include <memory>
#include <string>

#include <QStringList>

#include "commands/UFormHost.h"

class QFileDialog;
class QMessageBox;
class QWidget;

// The "label|pattern|label|pattern" filter of a dialog setting as the
// filter list of a Qt file dialog. Each entry reads "label (patterns)";
// the dialog is told to hide that added part, so the user sees the labels
// as written.
QStringList NameFiltersOf(const std::string& filter);

// The dialog for one open-dialog setting; a typed name need not exist.
std::unique_ptr<QFileDialog> MakeOpenDialog(const TOpenDialogSettings& settings, QWidget* parent);
// A message box with one OK button, or with OK and Cancel to confirm.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, bool confirm, QWidget* parent);
