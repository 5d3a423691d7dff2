// Starting the program when the desktop user logs in: a desktop entry
// "<application name>.desktop" in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, or ~/.config/autostart) whose Exec line runs
// the program by its quoted absolute path. The entry counts as present only
// when its Exec value is exactly the one this program would write, so an
// entry of another copy of the program, or one edited by hand, shows as off.
// Threads: any (no shared state; the files are the user's).
#pragma once

#include <QByteArray>
#include <QString>

namespace AutoStartEntry {
// Entries longer than this are not ours; they are read as having no Exec.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The autostart folder: $XDG_CONFIG_HOME/autostart when that variable holds
// an absolute path, else ~/.config/autostart.
QString folder();
// The entry's file, or empty when the name cannot be one file name (empty,
// ".", "..", a separator or a control character).
QString filePath(const QString& appName);
// The Exec value that runs program: the path in double quotes, with the
// characters the desktop entry format gives a meaning escaped. Empty when
// program is not absolute or holds a control character (a line break would
// start a line of its own).
QString execValue(const QString& program);
// The whole entry for program, or empty when the name or the path is refused.
QByteArray entryText(const QString& appName, const QString& program);
// The Exec value of the "[Desktop Entry]" group of an entry's text; empty
// when there is none.
QString readExec(const QByteArray& entry);

// Whether the entry exists and runs program.
bool isPresent(const QString& appName, const QString& program);
// Writes the entry (the folder is made when missing; the file is replaced as
// a whole). On failure the reason goes to error and nothing is left half
// written.
bool write(const QString& appName, const QString& program, QString* error);
// Removes the entry; true when there is none afterwards.
bool remove(const QString& appName, QString* error);
}  // namespace AutoStartEntry
