#include "core/services/AlarmSoundFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/services/ServicesLog.h"

int AlarmSoundFiles::install(const QString& programSounds, const QString& language, const QString& target) {
  QDir source(programSounds + QLatin1Char('/') + language);
  if (!source.exists()) source.setPath(programSounds + QLatin1Char('/') + QLatin1String(kDefaultLanguage));
  const QStringList tones = source.entryList({QStringLiteral("*.wav")}, QDir::Files);
  if (tones.isEmpty()) {
    qCWarning(lcServices) << "AlarmSoundFiles: the program brings no alarm tones in" << source.path();
    return 0;
  }
  // The program's own folder: nothing to copy.
  if (QFileInfo(source.path()).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return 0;
  if (!QDir().mkpath(target)) {
    qCWarning(lcServices) << "AlarmSoundFiles: cannot make" << target;
    return -1;
  }
  int copied = 0;
  bool failed = false;
  for (const QString& tone : tones) {
    const QString file = QDir(target).filePath(tone);
    if (QFileInfo::exists(file)) continue;
    if (QFile::copy(source.filePath(tone), file)) {
      ++copied;
    } else {
      qCWarning(lcServices) << "AlarmSoundFiles: cannot copy" << tone << "to" << target;
      failed = true;
    }
  }
  return failed ? -1 : copied;
}
