// A list of texts in one config.ini value, in the form Qt's INI settings use
// for a string list, so the program and the engine read each other's lists:
// the entries joined by ", ", an entry that holds a comma, a quote, a
// backslash or outer blanks written in double quotes with \" and \\ escapes,
// and "@Invalid()" for an empty list. Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>

namespace IniTextList {
// The entries of a value; an empty or "@Invalid()" value gives none. An
// unterminated quote takes the rest of the value as its entry.
QStringList split(const QString& value);
QString join(const QStringList& entries);
}  // namespace IniTextList
