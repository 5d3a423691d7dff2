// The user interface language names of config.ini (Local/language) and the
// locale each one formats dates and times with.
#pragma once

#include <QLocale>
#include <QString>

namespace LanguageLocale {
// Exact, case-sensitive match of the name; every unknown name (a system
// locale name included) gives English. The country is always "any".
QLocale toLocale(const QString& languageName);
}  // namespace LanguageLocale
