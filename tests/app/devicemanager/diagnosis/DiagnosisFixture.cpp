/*
 * Replaces the config read and write entries of the fake engine table with functions that log each
 * call and report success, so a request gets no answer by itself. A test looks up the logged
 * request and then emits the matching answer or calls the stream callback. The log is shared by
 * the whole process and guarded by a mutex; SetUp empties it before the facade starts, and
 * TearDown drains pending events before the model manager and facade go.
 */
#include "DiagnosisFixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>
#include <thread>

#include "CGlobalLogic.h"
#include "FacadeServices.h"
#include "FakeEngine.h"
#include "FakeFacade.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace diagnosistest {

namespace {

std::mutex g_mutex;
std::vector<ConfigRequest> g_requests;

int keep(bool write, int device, int channel, int type, const void* buffer, int size) {
  std::lock_guard lock(g_mutex);
  // The const_cast lets reads and writes share one field. Only a read's pointer may be written
  // through, while bytes is a deep copy that outlives the caller's buffer.
  ConfigRequest r{write, device, channel, type, size, {}, const_cast<void*>(buffer)};
  if (buffer && size > 0) r.bytes = QByteArray(static_cast<const char*>(buffer), size);
  g_requests.push_back(r);
  return 1;
}

EngineApi diagnosisEngineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  api.GetDeviceConfig = [](int32_t device, int channel, int type, void* buffer, int size, int) {
    return keep(false, device, channel, type, buffer, size);
  };
  api.SetDeviceConfig = [](int32_t device, int channel, int type, const void* record, int size) {
    return keep(true, device, channel, type, record, size);
  };
  return api;
}

}  // namespace

void DiagnosisTest::SetUp() {
  WidgetTest::SetUp();
  clearRequests();
  // Static, so all tests in the process share one directory, and files left by one test are there
  // for the next.
  static QTemporaryDir data;
  m_dataDir = data.path();
  FacadeServices services;
  services.engine = diagnosisEngineApi();
  facadetest::startFakeFacade(m_dataDir, services, QStringLiteral("admin"));
  CModelManager::Instance();
  facadetest::fakeEngine().addDevice(kDevice, 0, 0, 4, 1);
  std::lock_guard lock(facadetest::fakeEngine().mutex);
  std::strcpy(facadetest::fakeEngine().devices[kDevice].Name, "Recorder/One");
}

void DiagnosisTest::TearDown() {
  settle();
  CModelManager::UnInstance();
  facadetest::stopFakeFacade();
  WidgetTest::TearDown();
}

std::vector<ConfigRequest> DiagnosisTest::requests(int type, int write) {
  std::lock_guard lock(g_mutex);
  std::vector<ConfigRequest> out;
  for (const auto& r : g_requests)
    if (r.type == type && (write < 0 || r.write == (write != 0))) out.push_back(r);
  return out;
}

void DiagnosisTest::writeBack(const ConfigRequest& read, char fill) {
  if (read.buffer && read.size > 0) std::memset(read.buffer, fill, size_t(read.size));
}

void DiagnosisTest::clearRequests() {
  std::lock_guard lock(g_mutex);
  g_requests.clear();
}

UploadDataRequest DiagnosisTest::lastStart(int type) {
  UploadDataRequest start{};
  // With no read logged, or one of another size, the result stays all zero, and report() then
  // fails on its null callback.
  const auto reads = requests(type, 0);
  if (!reads.empty() && reads.back().bytes.size() == int(sizeof start))
    std::memcpy(&start, reads.back().bytes.constData(), sizeof start);
  return start;
}

void DiagnosisTest::answerRead(int type, int result, const QByteArray& record, int device) {
  emit CGlobalLogic::Instance()->deviceConfigUpdated(device, -1, type, record, int(record.size()), result);
  settle();
}

void DiagnosisTest::answerWrite(int type, int result, int device, int channel) {
  emit CGlobalLogic::Instance()->deviceConfigSaved(device, channel, type, result);
  settle();
}

void DiagnosisTest::report(const UploadDataRequest& start, const QByteArray& json) {
  UploadDataCallback callback = start.callback;
  void* user = start.user;
  // A fatal assertion leaves only this function; the calling test runs on.
  ASSERT_NE(callback, nullptr);
  std::thread sdk([&] { callback(1, start.type, json.constData(), uint32_t(json.size()), user); });
  // The thread's lambda refers to locals of this function, so it must end before they do. Joining
  // first also means that whatever the callback queued is there for settle() to deliver.
  sdk.join();
  settle();
}

void DiagnosisTest::settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QString DiagnosisTest::lastNotice() {
  FancyMessageBox* box = FancyMessageBox::Instance();
  return box ? box->text() : QString();
}

IpcLostLogRecord dropLog(int channels) {
  IpcLostLogRecord log;
  std::memset(&log, 0, sizeof log);
  log.channelCount = channels;
  log.enabled = 1;
  return log;
}

void addCamera(IpcLostLogRecord& log, int ch, const char* address, const char* mac,
               std::initializer_list<const char*> times) {
  IpcLostLogChannel& c = log.channels[ch];
  c.channel = ch;
  c.dropCount = int(times.size());
  // Entries of all channels share one array, so each camera's run starts at the total so far:
  // after a camera with two drops (entries 0 and 1) the next starts at 2. Cameras must therefore
  // be added one after the other, within the array bounds.
  c.firstTimeIndex = log.dropTotal;
  std::snprintf(c.ipAddr, sizeof c.ipAddr, "%s", address);
  std::snprintf(c.gatewayAddr, sizeof c.gatewayAddr, "%s", "10.1.1.1");
  std::snprintf(c.macAddr, sizeof c.macAddr, "%s", mac);
  for (const char* t : times) {
    log.times[log.dropTotal].channel = ch;
    std::snprintf(log.times[log.dropTotal].time, sizeof log.times[0].time, "%s", t);
    ++log.dropTotal;
  }
}

QByteArray bytesOf(const IpcLostLogRecord& log) {
  return QByteArray(reinterpret_cast<const char*>(&log), int(sizeof log));
}

}  // namespace diagnosistest
