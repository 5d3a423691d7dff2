/*
 * Derives the language names from file names alone; no translation file is opened.
 */
#include "TranslationLanguages.h"

#include <QDir>

#include "kelmconf/KelmPaths.h"

namespace TranslationLanguages {

QStringList fromFolder(const QString& folder) {
  QStringList names;
  const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
  for (QString file : files) {
    // The toolkit's own catalogues sit beside ours and name no language of the program.
    if (file.contains(QStringLiteral("_Qt")) || file.contains(QStringLiteral("qt_"), Qt::CaseInsensitive))
      continue;
    if (!file.contains(QStringLiteral(".qm"))) continue;
    // "German.qm" gives "German". A file named just ".qm" leaves an empty name, which is skipped
    // below like a duplicate.
    file.remove(QStringLiteral(".qm"));
    if (file.isEmpty() || names.contains(file)) continue;
    names << file;
  }
  // Keeps the list from ever being empty, even for a missing folder.
  if (!names.contains(QLatin1String(kEnglish))) names << QLatin1String(kEnglish);
  return names;
}

QString programFolder() { return KelmPaths::resourceDir() + QStringLiteral("/translations/"); }

}  // namespace TranslationLanguages
