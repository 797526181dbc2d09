/*
 * Keeps a few values under fixed keys in the QSettings passed to the constructor, which may be
 * null: reads then give empty results and writes do nothing. Paths go through NameToStore on the
 * way in and NameFromStore on the way out. The recent list is changed by reading it whole, editing
 * the copy and writing it back through SetRecentFiles. Setters end with sync(), so a change is
 * written out at once and not left for the event loop.
 */
#include "gui/UWindowSettings.h"

#include <algorithm>

#include <QSettings>
#include <QVariant>

namespace {
// File names are bytes, and need not be valid in the locale's encoding: the
// settings keep the bytes themselves, so that every name comes back as it
// was.
QVariant NameToStore(const std::string& path) {
    return QByteArray::fromStdString(path);
}
// A key that was never set gives an invalid QVariant, which becomes an empty string here; callers
// take that as "no path".
std::string NameFromStore(const QVariant& path) {
    return path.toByteArray().toStdString();
}

// The keys outlive the run: renaming one loses the folder saved under it. A new TDialogKind needs
// its own case, or it falls through to the null key.
QString FolderKey(TDialogKind dialog) {
    switch (dialog) {
    case TDialogKind::Problem:
        return QStringLiteral("folders/problem");
    case TDialogKind::Tables:
        return QStringLiteral("folders/tables");
    case TDialogKind::Save:
        return QStringLiteral("folders/save");
    case TDialogKind::Backtest:
        return QStringLiteral("folders/backtest");
    }
    return {};
}

const QString GeometryKey = QStringLiteral("window/geometry");
const QString RecentKey = QStringLiteral("files/recent");
const QString TablesKey = QStringLiteral("files/lastTables");
} // namespace

QByteArray TWindowSettings::Geometry() const {
    return Store != nullptr ? Store->value(GeometryKey).toByteArray() : QByteArray();
}

void TWindowSettings::SetGeometry(const QByteArray& geometry) {
    if (Store != nullptr) {
        Store->setValue(GeometryKey, geometry);
        Store->sync();
    }
}

std::string TWindowSettings::LastFolder(TDialogKind dialog) const {
    return Store != nullptr ? NameFromStore(Store->value(FolderKey(dialog))) : std::string();
}

void TWindowSettings::SetLastFolder(TDialogKind dialog, const std::string& folder) {
    if (Store != nullptr) {
        Store->setValue(FolderKey(dialog), NameToStore(folder));
        Store->sync();
    }
}

std::vector<std::string> TWindowSettings::RecentFiles() const {
    std::vector<std::string> paths;
    if (Store == nullptr) {
        return paths;
    }
    for (const QVariant& path : Store->value(RecentKey).toList()) {
        // Empty entries are skipped without using up a place, and a longer stored list is cut to
        // its first MaxRecentFiles usable names.
        if (static_cast<int>(paths.size()) < MaxRecentFiles && !NameFromStore(path).empty()) {
            paths.push_back(NameFromStore(path));
        }
    }
    return paths;
}

void TWindowSettings::SetRecentFiles(const std::vector<std::string>& paths) {
    if (Store == nullptr) {
        return;
    }
    QVariantList list;
    for (const std::string& path : paths) {
        // AddRecentFile can hand over nine paths when the list was full; the ninth, the oldest, is
        // dropped here.
        if (list.size() < MaxRecentFiles) {
            list << NameToStore(path);
        }
    }
    Store->setValue(RecentKey, list);
    Store->sync();
}

void TWindowSettings::AddRecentFile(const std::string& path) {
    std::vector<std::string> paths = RecentFiles();
    // Erasing first keeps a path from appearing twice: adding C to A, B, C gives C, A, B.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    SetRecentFiles(paths);
}

void TWindowSettings::RemoveRecentFile(const std::string& path) {
    std::vector<std::string> paths = RecentFiles();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    SetRecentFiles(paths);
}

void TWindowSettings::ClearRecentFiles() {
    SetRecentFiles({});
}

std::optional<std::string> TWindowSettings::LastTables() const {
    if (Store == nullptr || !Store->contains(TablesKey)) {
        return std::nullopt;
    }
    const std::string path = NameFromStore(Store->value(TablesKey));
    // A stored empty path counts as none, just like a missing key.
    return path.empty() ? std::nullopt : std::optional<std::string>(path);
}

void TWindowSettings::SetLastTables(const std::optional<std::string>& path) {
    if (Store == nullptr) {
        return;
    }
    if (path) {
        Store->setValue(TablesKey, NameToStore(*path));
    } else {
        Store->remove(TablesKey);
    }
    Store->sync();
}
