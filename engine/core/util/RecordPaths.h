// Where a local record file of a device channel lies: "<record folder>/
// Ch<channel + 1>_<device name>/<file>". The device name (typed by a user or
// imported from a cloud account) and the file name become single path
// components only after sanitising (PathSanitizer), so a record path never
// leaves its record folder. The monitor module writes its files there and
// the live-view facade finds them there from the module's notice. Doubled
// separators are made single. Any thread.
#pragma once

#include <QString>

namespace RecordPaths {
// Whether a record folder may take files: an absolute path. An empty folder
// would put the channel folders at the file system's root, a relative one
// wherever the process happens to run.
bool isUsableFolder(const QString& folder);
// "<folder>/Ch<channel + 1>_<device name>".
QString channelFolder(const QString& folder, int channel, const QString& deviceName);
// The file in the channel folder.
QString recordFilePath(const QString& folder, int channel, const QString& deviceName,
                       const QString& fileName);
// Every "//" made "/".
QString singleSeparators(QString path);

// A record file as its record-file notice names it: "<channel folder's
// name>/<file>", relative to the base folder. It keeps the folder the file
// was written in, so a device renamed while it records still leads to its
// file.
QString noticePath(const QString& channelFolder, const QString& fileName);
// The file that a notice path names under folder; empty unless the notice
// path is exactly two safe components (it never leaves the folder).
QString pathFromNotice(const QString& folder, const QString& noticePath);
}  // namespace RecordPaths
