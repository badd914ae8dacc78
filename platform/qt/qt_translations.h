#pragma once
// Qt's own texts (the system buttons Yes, No, Abort, Retry, Ignore, ...)
// in the reader's language, from the translations the system has for Qt.
// Every program of the kit installs them once, at its start.
#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace kobri {

// The translator installed (owned by app), or nullptr when the system has
// no translation of Qt for the locale (the texts stay in English).
QTranslator* InstallQtTranslations(QCoreApplication& app,
                                   const QLocale& locale = QLocale::system());

}  // namespace kobri
