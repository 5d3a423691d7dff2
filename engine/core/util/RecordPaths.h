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
// "<folder>/Ch<channel + 1>_<device name>".
QString channelFolder(const QString& folder, int channel, const QString& deviceName);
// The file in the channel folder.
QString recordFilePath(const QString& folder, int channel, const QString& deviceName,
                       const QString& fileName);
// Every "//" made "/".
QString singleSeparators(QString path);
}  // namespace RecordPaths
