// What a backup of a user folder holds, in one place for the backup page that
// writes it and the restore tool that puts it back: the settings files at the
// folder's top level and the map pictures under maps/.
#pragma once

#include <QString>
#include <QStringList>

namespace BackupContents {

// Name filters of the settings files and of the map pictures.
QStringList settingsPatterns();
QStringList mapPicturePatterns();

// Whether a file name is of a kind the backup holds (suffix, any case).
bool isSettingsFile(const QString& name);
bool isMapPicture(const QString& name);

}  // namespace BackupContents
