// One device report stream of a diagnosis page ("ping" on configuration
// type 362, "netflow" on 363): started by a configuration read whose
// UploadDataRequest carries the callback, stopped by a write of the same
// type without one.
//
// The engine starts and stops streams on its own thread after the facade
// call has returned, so a report may still come after the page asked for
// the stop, or after the page is gone. The request therefore carries a token,
// never the page's address: the callback looks the token up in a table of
// live streams and runs the handler under the table's lock, and the
// destructor takes the token out under that lock. Once a ReportStream is
// destroyed its handler runs no more; declare it after everything its
// handler touches.
//
// start, stop and the destructor on the GUI thread; the handler on the
// device SDK's callback thread.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

#include "KelmRecords.h"

class ReportStream {
 public:
  using Handler = std::function<void(const QByteArray& report)>;

  ReportStream(const char* name, int configType, Handler handler);
  ~ReportStream();
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  // Asks the engine to start or stop the stream for the device; the
  // facade's result (the answer to a stop comes as deviceConfigSaved with
  // configType()).
  int start(long deviceId);
  int stop(long deviceId);
  int configType() const { return m_type; }

  // The callback the engine gets (public for tests that play the device SDK).
  static void onReport(int32_t login, int32_t type, const char* data, uint32_t length, void* user);
  // The user pointer of the last start.
  void* token() const;

 private:
  void fill(bool withCallback);

  const char* m_name;
  int m_type;
  uintptr_t m_token;
  UploadDataRequest m_request{};
};
