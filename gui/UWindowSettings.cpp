#include "gui/UWindowSettings.h"

#include <algorithm>

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {
// File names are bytes; the settings file keeps them as the local 8-bit
// encoding decodes them, so that every name comes back as it was.
QString NameToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string NameFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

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
    return Store != nullptr ? NameFromQt(Store->value(FolderKey(dialog)).toString())
                            : std::string();
}

void TWindowSettings::SetLastFolder(TDialogKind dialog, const std::string& folder) {
    if (Store != nullptr) {
        Store->setValue(FolderKey(dialog), NameToQt(folder));
        Store->sync();
    }
}

std::vector<std::string> TWindowSettings::RecentFiles() const {
    std::vector<std::string> paths;
    if (Store == nullptr) {
        return paths;
    }
    for (const QString& path : Store->value(RecentKey).toStringList()) {
        if (!path.isEmpty() && static_cast<int>(paths.size()) < MaxRecentFiles) {
            paths.push_back(NameFromQt(path));
        }
    }
    return paths;
}

void TWindowSettings::SetRecentFiles(const std::vector<std::string>& paths) {
    if (Store == nullptr) {
        return;
    }
    QStringList list;
    for (const std::string& path : paths) {
        if (list.size() < MaxRecentFiles) {
            list << NameToQt(path);
        }
    }
    Store->setValue(RecentKey, list);
    Store->sync();
}

void TWindowSettings::AddRecentFile(const std::string& path) {
    std::vector<std::string> paths = RecentFiles();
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
    const std::string path = NameFromQt(Store->value(TablesKey).toString());
    return path.empty() ? std::nullopt : std::optional<std::string>(path);
}

void TWindowSettings::SetLastTables(const std::optional<std::string>& path) {
    if (Store == nullptr) {
        return;
    }
    if (path) {
        Store->setValue(TablesKey, NameToQt(*path));
    } else {
        Store->remove(TablesKey);
    }
    Store->sync();
}
