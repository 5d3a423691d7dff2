// One CSV file of a log export, written as the log viewer's exports have
// always been read: GBK text, every field in double quotes (a quote inside a
// field doubled), commas between fields, CR LF after each line.
//
// The file stays open for the whole export and every failure (the file
// would not open, a write or the final flush failed) is remembered, so the
// export can say it failed instead of reporting success over a cut or
// missing file. A character that GBK cannot hold is written as "?".
//
// Lines are gathered in UTF-8 and converted and written a block at a time;
// ASCII, most of a log, goes through unchanged (GBK keeps it as it is).
//
// Threads: one thread at a time (an export's owner serialises its calls);
// each file has its own converter, so two exports never share one.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>
#include <string_view>

class LogCsvFile {
 public:
  LogCsvFile() = default;
  ~LogCsvFile();
  LogCsvFile(const LogCsvFile&) = delete;
  LogCsvFile& operator=(const LogCsvFile&) = delete;

  // Creates (or empties) the file; false, and failed() from then on, when
  // it cannot be opened or the converter is missing.
  bool open(const QString& path);
  // One line of fields; false when the file is not open or a write
  // failed so far (a failure may show only at a later line or the close).
  bool writeLine(const QStringList& fields);
  // The same, a field at a time in UTF-8 (large exports build their lines
  // without a QString): the fields of one line, then its end.
  void addField(std::string_view utf8);
  bool endLine();
  // Flushes and closes; false when anything of the export was lost.
  bool close();

  bool failed() const { return m_failed; }
  const QString& path() const { return m_path; }

  // The bytes of one line as the file holds them (tests, benchmarks).
  static std::string lineBytes(const QStringList& fields);

  // Where an open file's bytes go: the stream of the path, created or
  // emptied ("wb"), unless a test puts a disk of its own there (a full one).
  // Set before any export opens its file; read by open() on any thread.
  using Opener = std::FILE* (*)(const char* path);
  static void setOpener(Opener opener);  // nullptr: the path's own stream

 private:
  // Converts and writes the gathered lines.
  void writePending();

  QString m_path;
  std::FILE* m_file = nullptr;
  void* m_converter = nullptr;  // iconv_t
  bool m_failed = false;
  bool m_lineStarted = false;
  std::string m_pending;  // UTF-8 lines not yet written
  std::string m_buffer;   // their GBK form
};
