// Device configuration files of the batch dialog and the other tools page:
// reading one for an import (refused before anything is sent when it cannot
// be read, is empty or does not fit the transfer record) and writing an
// export under a name of its own ("Cfg_<device>_<yyyyMMddhhmm>_.cfg", "_2",
// "_3"... before the ending when that name is taken), the device's text made
// safe as a file name. GUI thread.
#pragma once

#include <QDateTime>
#include <QString>

#include "KelmRecords.h"

namespace ConfigTransferFile {
enum class ReadResult { Ok, Unreadable, Empty, TooLarge };

// Fills record.data and record.length from the file; the rest stays zero.
ReadResult read(const QString& path, DEVICEIMPORTANDEXPORT_CONFIG& record);
// The notice for a refused import file.
QString refusal(ReadResult result);
// A path in folder that names no existing file.
QString exportPath(const QString& folder, const QString& deviceName, const QDateTime& when);
// "Cfg_" + the text made safe + "_" + when as "yyyyMMddhhmm", or "Cfg_" +
// when alone for an empty text ("." and ".." too).
QString exportStem(const QString& deviceText, const QDateTime& when);
// Writes the bytes to a new file; false when it cannot be written whole.
bool write(const QString& path, const char* data, int length);
}  // namespace ConfigTransferFile
