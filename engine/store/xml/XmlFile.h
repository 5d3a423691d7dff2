// The file side of the engine's XML stores: a checked read and an atomic
// write, with the result codes that every XML store shares.
//
// Reading takes the whole file (at most kMaxFileBytes), parses it with
// tinyxml2 and never changes it: a file that is damaged (cannot be read, too
// large, not well-formed XML) is reported to the error log and kept as it is.
// Writing prints the document into memory, writes it to a temporary file
// beside the target, flushes it to the disk and renames it over the target,
// so a crash leaves either the old file or the new one, never half of one.
// A write over a file that this helper refused as damaged first moves that
// file aside (<name>.damaged-<time>), so a save after a failed load never
// destroys what a person could still recover from it.
//
// Threads: an XmlFile belongs to one store and is used under that store's
// lock; the functions touch only the paths given.
#pragma once

#include <tinyxml2.h>

#include <QString>

// Results of the XML stores' load and save.
namespace XmlResult {
constexpr int kDone = 0;
constexpr int kNoPath = -101;            // no path given (or kept, for save)
constexpr int kFileFailed = -102;        // file missing, unreadable, damaged, or not written
constexpr int kNoRoot = -201;            // the root element is missing
constexpr int kMissingAttribute = -202;  // a required attribute is missing (backup, scheme, drives)
constexpr int kMissingNumber = -401;     // a required numeric attribute is missing
constexpr int kMissingText = -402;       // a required text attribute is missing
constexpr int kNotFound = -1;            // lookups: nothing matches, or nothing given
}  // namespace XmlResult

class XmlFile {
 public:
  // The stores keep at most a few thousand small elements; a file far larger
  // than any they write is not theirs and is refused before it is parsed.
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

  enum class ReadStatus { Ok, Missing, Unreadable, TooLarge, Malformed };

  // Reads and parses path into doc. Anything but Ok leaves doc empty and the
  // file untouched; a present file that is refused is also reported.
  ReadStatus read(const QString& path, tinyxml2::XMLDocument& doc);
  // Parses bytes of a file (the same checks as read, without the file).
  static ReadStatus parse(const char* data, size_t size, tinyxml2::XMLDocument& doc);
  // Writes doc to path atomically; false (reported) when it was not written.
  bool write(const QString& path, const tinyxml2::XMLDocument& doc);

  // Text of the last failure of read or write (for logs and tests).
  QString lastError() const { return m_lastError; }

  // A new document holding the declaration <?xml version="1.0" encoding="UTF-8"?>.
  static void startDocument(tinyxml2::XMLDocument& doc);

 private:
  void fail(const QString& text);
  // Moves a file that read refused out of the way; false when it could not.
  bool keepDamaged(const QString& path);

  QString m_lastError;
  QString m_refusedPath;  // the last path refused as damaged, until written
};
