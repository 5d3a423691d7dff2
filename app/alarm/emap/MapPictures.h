// The user's map pictures, data/users/<user>/maps/: a new map's picture is
// copied in under the map's name, and a removed map's picture is deleted.
//
// Pictures come from the operator's disk and their paths from map.xml,
// which a person may have edited: a picture is checked (a known image
// format, at most kMaxPixels and kMaxBytes) before it is copied or decoded,
// an existing file is never overwritten, and only files inside the maps
// folder are ever deleted.
//
// Threads: GUI thread only.
#pragma once

#include <QPixmap>
#include <QString>

class MapPictures {
 public:
  enum class CopyResult { Copied, Exists, NotAnImage, TooLarge, Failed };

  // A map picture is a floor plan or a site photo; a 16k × 16k picture is
  // far beyond any of them and already costs 1 GiB decoded.
  static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;
  static constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

  explicit MapPictures(const QString& folder) : m_folder(folder) {}

  QString folder() const { return m_folder; }
  // folder + "/" + name + the source's extension (from its last ".").
  QString targetPath(const QString& name, const QString& source) const;
  // Copies source to targetPath(name, source) after checking it; target is
  // the path written (also for Exists).
  CopyResult copyIn(const QString& source, const QString& name, QString* target) const;
  // Deletes path when it lies inside the folder; false otherwise or when it
  // could not be deleted.
  bool removeInside(const QString& path) const;
  bool isInside(const QString& path) const;

  // Checks and decodes a picture; a null pixmap when the file is missing,
  // not an image or too large.
  static QPixmap load(const QString& path);
  // Whether path names a picture of a known format within the limits.
  static CopyResult check(const QString& path);

 private:
  QString m_folder;
};
