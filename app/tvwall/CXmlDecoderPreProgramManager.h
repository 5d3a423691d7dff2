// The TV-wall schemes of the logged-in user, in memory and in the file
// DecoderXml.xml (a PPRPROGRAM root, one PROGRAM per scheme with its WND
// decoders, then GLOBAL with the next scheme id).
//
// The file is outside input: every number must be a whole decimal in range
// (a bad one counts as missing), names must be valid UTF-8, and the file may
// be at most kMaxFileBytes. A file that could not be read whole is copied
// aside, byte for byte, as "<file>.bad-<time>" before anything can overwrite
// it, and the schemes that could be read stay loaded. Saves write a
// temporary file and rename it over the old one, so a failed save leaves the
// previous file as it was.
//
// Threads: GUI thread. The mutex guards the look-ups and the insertions that
// the page's name dialog may race with; the page and the scene walk the map
// directly.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "tvwall/PreProgramInfo.h"

class CXmlDecoderPreProgramManager {
 public:
  // Result codes.
  static constexpr int kOk = 0;
  static constexpr int kBadParam = -101;
  static constexpr int kFileFailed = -102;
  static constexpr int kNoRoot = -201;
  static constexpr int kBadNumber = -401;
  static constexpr int kBadText = -402;

  // 255 schemes of 64 decoders take about 2 MB; anything much larger is not
  // a file this program wrote.
  static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
  // Wall coordinates beyond this are not a layout (the wall is 2000 x 1000).
  static constexpr int kMaxCoordinate = 1000000;

  using SchemeMap = std::map<int, std::unique_ptr<PreProgramInfo>>;

  CXmlDecoderPreProgramManager();
  virtual ~CXmlDecoderPreProgramManager();

  // Clears, remembers the path and reads the file. A missing file gives
  // kFileFailed and no copy; a damaged one its first error code, a copy
  // aside (keptAsidePath) and the schemes that could be read.
  int loadFromFile(const QString& path);
  // Writes every scheme to the remembered path.
  int saveToFile();
  // Parses text into the map without clearing it first.
  int loadFromString(const QByteArray& xml);
  // The document, terminated, into buffer; kFileFailed when it does not fit.
  int saveToString(char* buffer, int size);
  QByteArray documentText() const;

  void clear();
  PreProgramInfo* findByName(const QString& name);
  PreProgramInfo* findById(int id);
  bool hasName(const QString& name);
  // A new empty scheme named name, or "name n" with the first free n; null
  // once the ids are used up.
  PreProgramInfo* addPreProgram(const QString& name);
  // Deletes the scheme and saves the file; false for an unknown id.
  bool removePreProgram(int id);

  const SchemeMap& preProgramMap() const { return m_schemes; }
  int nextId() const { return m_nextId; }
  QString filePath() const { return m_path; }
  QString lastError() const { return m_lastError; }
  // Where the last load copied a damaged file; empty when it did not.
  QString keptAsidePath() const { return m_keptAside; }

  // The clock that names the copies of damaged files (tests fix it).
  void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

 private:
  int parseDocument(const QByteArray& xml);
  int saveLocked();
  void keepAside(const QByteArray& bytes);

  QMutex m_mutex;
  QString m_path;
  SchemeMap m_schemes;
  int m_nextId = 1;
  QString m_lastError;
  QString m_keptAside;
  std::function<QDateTime()> m_now;
};
