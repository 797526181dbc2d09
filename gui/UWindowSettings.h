// What the window remembers from one run to the next: its geometry, the
// last folder of each dialog, the recent problem files and the last tables
// file loaded. Kept in a QSettings the program gives; without one (as in
// most tests) nothing is kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

class QSettings;

// The dialogs whose folder is remembered.
enum class TDialogKind { Problem, Tables, Save, Backtest };

class TWindowSettings {
public:
    static constexpr int MaxRecentFiles = 8;

    explicit TWindowSettings(QSettings* store) : Store(store) {}

    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);

    // The folder the dialog last took a file from; empty when none.
    std::string LastFolder(TDialogKind dialog) const;
    void SetLastFolder(TDialogKind dialog, const std::string& folder);

    // The problem files opened or saved, most recent first, at most
    // MaxRecentFiles.
    std::vector<std::string> RecentFiles() const;
    void AddRecentFile(const std::string& path);
    void RemoveRecentFile(const std::string& path);
    void ClearRecentFiles();

    // The tables file loaded last besides the shipped one, if any.
    std::optional<std::string> LastTables() const;
    void SetLastTables(const std::optional<std::string>& path);

private:
    void SetRecentFiles(const std::vector<std::string>& paths);
    QSettings* Store;
};
