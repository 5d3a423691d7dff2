#include "MapPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "kelmconf/PathSanitizer.h"

QString MapPictures::targetPath(const QString& name, const QString& source) const {
  const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
  const QString extension = dot > slash ? source.mid(dot) : QString();
  return m_folder + QLatin1Char('/') + name + extension;
}

MapPictures::CopyResult MapPictures::check(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return CopyResult::Failed;
  if (info.size() > kMaxBytes) return CopyResult::TooLarge;
  QImageReader reader(path);
  if (!reader.canRead()) return CopyResult::NotAnImage;
  const QSize size = reader.size();
  if (!size.isValid()) return CopyResult::NotAnImage;
  if (qint64(size.width()) * size.height() > kMaxPixels) return CopyResult::TooLarge;
  return CopyResult::Copied;
}

MapPictures::CopyResult MapPictures::copyIn(const QString& source, const QString& name,
                                            QString* target) const {
  const QString path = targetPath(name, source);
  if (target) *target = path;
  if (QFileInfo::exists(path)) return CopyResult::Exists;
  const CopyResult checked = check(source);
  if (checked != CopyResult::Copied) return checked;
  QDir().mkpath(m_folder);
  // The name becomes one file name inside the folder and nothing else.
  if (!PathSanitizer::isSafeComponent(name) || !isInside(path)) return CopyResult::Failed;
  return QFile::copy(source, path) ? CopyResult::Copied : CopyResult::Failed;
}

bool MapPictures::isInside(const QString& path) const {
  if (m_folder.isEmpty() || path.isEmpty()) return false;
  const QString folder = QFileInfo(m_folder).canonicalFilePath();
  if (folder.isEmpty()) return false;
  // The file's folder, resolved, must be the maps folder itself.
  const QFileInfo file(path);
  const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
  return parent == folder && !file.fileName().isEmpty() && file.fileName() != QLatin1String("..") &&
         file.fileName() != QLatin1String(".");
}

bool MapPictures::removeInside(const QString& path) const {
  if (!isInside(path)) return false;
  const QFileInfo file(path);
  // A link inside the folder could point anywhere; only plain files go.
  if (file.isSymLink() || !file.isFile()) return false;
  return QFile::remove(path);
}

QPixmap MapPictures::load(const QString& path) {
  if (check(path) != CopyResult::Copied) return QPixmap();
  QImageReader reader(path);
  QImage image;
  if (!reader.read(&image)) return QPixmap();
  return QPixmap::fromImage(image);
}
