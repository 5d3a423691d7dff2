// One export of a device's log into a CSV file, fed by the engine.
//
// The engine reads the device's pages on one of its own threads and calls
// deviceLogExportCallback once per entry (result: the entry's page size, 1
// or more), then with an end value: kEmpty (the range held nothing) before
// kDone, or kFailed when a page could not be read. The user pointer is this
// export, never the page that started it: each export has its own file,
// line counter, failure flag, converter and texts, so two exports running
// at once do not share a line.
//
// Exports stay registered from start() until their end value, so a callback
// only ever reaches a live export; one that the engine never ends (its
// device vanished before the request was read) is released at exit.
// The owner learns the outcome through its report, called on the engine
// thread (owners queue it to themselves); an owner that goes away first
// detaches itself and hears nothing.
//
// Threads: start and detach on the GUI thread, the callback on an engine
// thread; each export's state is under its own mutex.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

#include "KelmRecords.h"
#include "core/logs/LogCsvFile.h"

class DeviceLogExport {
 public:
  // End values of the engine's export.
  static constexpr int kEmpty = -100;
  static constexpr int kDone = -200;
  static constexpr int kFailed = -300;
  // Our own end value: every entry arrived but the file lost some of them.
  static constexpr int kFileFailed = -400;

  // An export's end value and its file; any thread.
  using Report = std::function<void(int result, const QString& path)>;
  struct Setup {
    const void* owner = nullptr;  // the key detach() names
    Report report;
    QString path;
    QStringList header;             // the first line's fields (empty: header())
    const char* context = nullptr;  // the entries' texts' translation context
  };

  // Opens the file with its header and registers the export; the pointer
  // to hand the engine as its user pointer (the file may have failed: the
  // export still runs and ends as kFileFailed).
  static DeviceLogExport* start(Setup setup);
  // Forgets an export that the engine refused or was never asked to begin.
  static void abandon(DeviceLogExport* exportJob);
  // The owner is going: none of its exports reports to it any more.
  static void detach(const void* owner);

  explicit DeviceLogExport(Setup setup);
  const QString& path() const { return m_setup.path; }
  // Whether the file was created with its header.
  bool fileReady();

  // The notice of an end value (empty for none): success, an empty range,
  // or a failure naming the file; translated in context.
  static QString endText(int result, const QString& path, const char* context);

  // The file of an export begun now, in the log export folder:
  // "Device_Log_<LogExportClock::stamp()>.csv", numbered when another
  // export begun within the same second holds that name (its file is made
  // by start(), on the GUI thread too). GUI thread.
  static QString newPath();

  // The log viewer's header line: No., Time, User Name, Type, Remark.
  static QStringList header();

 private:
  friend void deviceLogExportCallback(const Kelm_LogInfo* entry, int result, void* user);
  // One call of the engine; true when it was the export's end.
  bool onResult(const Kelm_LogInfo* entry, int result);

  std::mutex m_mutex;
  Setup m_setup;  // owner and report cleared once detached
  LogCsvFile m_file;
  int m_lines = 0;
};

// The engine's export callback (any engine thread).
void deviceLogExportCallback(const Kelm_LogInfo* entry, int result, void* user);
