/*
 * Finds Qt's qtbase translation for a locale and installs it in the application.
 */
#include "gui/UQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QTranslator& translator, const QLocale& locale) {
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application keeps only the pointer, so translator must outlive its use.
    return QCoreApplication::installTranslator(&translator);
}
