// The diagnosis pages over the real facade and model manager on the fake
// engine table: every configuration read and write is kept with a copy of
// its buffer, the facade's answers are emitted as the engine's delivery
// would, and reports reach a page's stream through the callback and token
// its start request carried, from a thread of their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>
#include <vector>

#include "KelmRecords.h"
#include "WidgetTestSupport.h"

namespace diagnosistest {

struct ConfigRequest {
  bool write = false;
  int device = 0;
  int channel = 0;
  int type = 0;
  int size = 0;
  QByteArray bytes;        // the buffer as the engine got it
  void* buffer = nullptr;  // the caller's pointer the engine was handed
};

class DiagnosisTest : public widgettest::WidgetTest {
 protected:
  static constexpr int kDevice = 7;

  void SetUp() override;
  void TearDown() override;

  // Requests of a type (reads, writes or both) since the last clear.
  static std::vector<ConfigRequest> requests(int type, int write = -1);
  static void clearRequests();
  // The UploadDataRequest of the last start of a stream type.
  static UploadDataRequest lastStart(int type);

  // The engine's answers, as the facade delivers them.
  static void answerRead(int type, int result, const QByteArray& record = {}, int device = kDevice);
  static void answerWrite(int type, int result, int device = kDevice, int channel = -1);
  // One report of the stream whose start carried this request, sent from
  // another thread as the device SDK does; waits until it was handed over.
  static void report(const UploadDataRequest& start, const QByteArray& json);
  // The engine copying a read's answer back into the buffer the read was
  // handed (the write-back it makes while the caller may still wait).
  static void writeBack(const ConfigRequest& read, char fill);
  // Lets queued signals arrive.
  static void settle();
  static QString lastNotice();

  QString m_dataDir;
};

// A drop log record with the given channel count, logging on.
IpcLostLogRecord dropLog(int channels);
// Puts a camera on channel ch with its drops (one running entry index).
void addCamera(IpcLostLogRecord& log, int ch, const char* address, const char* mac,
               std::initializer_list<const char*> times);
QByteArray bytesOf(const IpcLostLogRecord& log);

}  // namespace diagnosistest
