// Qt's own texts (the buttons of boxes, the file dialogs) in the language
// of the desktop, so that a dialog speaks one language.
#pragma once

class QLocale;
class QTranslator;

// Loads Qt's translations for the locale into translator and installs it;
// false (and nothing installed) when none are there for it.
bool InstallQtTranslations(QTranslator& translator, const QLocale& locale);
