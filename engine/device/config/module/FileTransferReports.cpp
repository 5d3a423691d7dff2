#include "device/config/module/FileTransferReports.h"

#include <chrono>

#include "core/EngineVocabulary.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/ConfigModuleLog.h"

namespace {
// The SDK's receive status of a complete transfer.
constexpr int32_t kReceivedComplete = 100;
// Send callback states.
constexpr int32_t kSendDone = 1;
constexpr int32_t kSendRefused = 2;
constexpr int32_t kSendLost = 3;
// The refusal code of an import the device does not take.
constexpr int32_t kImportRefusedCode = 603;
// Results of the alarm voice upload besides success.
constexpr int32_t kAlarmVoiceLost = -3;
constexpr int32_t kAlarmVoiceFailed = -1;
// Types the reports name.
constexpr int32_t kAlarmVoiceType = 346;
// How long the destructor waits for callbacks still running (they only post).
constexpr std::chrono::seconds kCallbackDrain{10};

// The live objects by user word.
std::mutex g_mutex;
std::map<void*, FileTransferReports*> g_objects;
uintptr_t g_nextWord = 0;
}  // namespace

FileTransferReports::FileTransferReports(ConfigModuleContext& context) : m_context(context) {
  std::lock_guard lock(g_mutex);
  m_userWord = reinterpret_cast<void*>(++g_nextWord);
  g_objects[m_userWord] = this;
}

FileTransferReports::~FileTransferReports() {
  {
    std::lock_guard lock(g_mutex);
    g_objects.erase(m_userWord);
  }
  m_gate.close();
  if (!m_gate.waitEmpty(kCallbackDrain))
    qCWarning(lcConfigMdl) << "a file transfer callback did not end in time";
}

template <typename Body>
void FileTransferReports::withObject(void* user, Body body) {
  FileTransferReports* self = nullptr;
  {
    std::lock_guard lock(g_mutex);
    auto it = g_objects.find(user);
    if (it == g_objects.end() || !it->second->m_gate.enter()) return;
    self = it->second;
  }
  body(*self);
  self->m_gate.leave();
}

void FileTransferReports::setImportKind(int32_t login, int32_t kind) {
  std::lock_guard lock(m_kindMutex);
  m_importKinds[login] = kind;
}

int32_t FileTransferReports::importKind(int32_t login) const {
  std::lock_guard lock(m_kindMutex);
  auto it = m_importKinds.find(login);
  return it == m_importKinds.end() ? 0 : it->second;
}

void FileTransferReports::report(int32_t login, int32_t code, int32_t channel, int32_t type, int32_t result) {
  Kelm_DeviceInfo device;
  if (!m_context.directory().deviceByLoginHandle(login, &device)) return;
  ProcessMessage m;
  m.code() = code;
  m.word(11) = device.ID;
  m.word(4) = channel;
  m.word(5) = type;
  if (code == BusCode::ConfigRead)
    m.word(7) = result;  // no buffer, size 0
  else
    m.word(6) = result;
  m_context.notifyApplication(m);
}

int32_t FileTransferReports::receivedResult(int32_t status) {
  return status == kReceivedComplete ? kTransferDone : kTransferFailed;
}

int32_t FileTransferReports::exportType(int32_t kind) {
  switch (kind) {
    case kConfigExport: return 365;
    case kCameraConfigExport: return 369;
    case kCameraLogExport: return 370;
    default: return 0;
  }
}

int32_t FileTransferReports::importResult(int32_t state, int32_t code) {
  if (state == kSendDone) return kTransferDone;
  if (state == kSendRefused && code == kImportRefusedCode) return kImportRefused;
  return kTransferFailed;
}

int32_t FileTransferReports::importType(int32_t kind) {
  switch (kind) {
    case kConfigImport: return 366;
    case kCameraConfigImport: return 368;
    default: return 0;
  }
}

int32_t FileTransferReports::alarmVoiceResult(int32_t state, int32_t code) {
  switch (state) {
    case kSendDone: return kTransferDone;
    case kSendRefused: return -code;
    case kSendLost: return kAlarmVoiceLost;
    default: return kAlarmVoiceFailed;
  }
}

void FileTransferReports::received(int32_t login, int32_t channel, int32_t kind, int32_t status, void* user) {
  withObject(user, [&](FileTransferReports& self) {
    const int32_t result = receivedResult(status);
    if (result != kTransferDone) qCInfo(lcConfigMdl) << "cbRecvMutilTransData______nRet_______" << result;
    self.report(login, BusCode::ConfigRead, channel, exportType(kind), result);
  });
}

void FileTransferReports::sent(int32_t login, int32_t state, int32_t code, int32_t, void* user) {
  withObject(user, [&](FileTransferReports& self) {
    const int32_t result = importResult(state, code);
    if (result == kTransferFailed)
      qCInfo(lcConfigMdl).nospace() << "cbSendMutilTransData______nResult_______" << state << "_____" << code
                                    << "_________";
    self.report(login, BusCode::ConfigSaved, 0, importType(self.importKind(login)), result);
  });
}

void FileTransferReports::alarmVoiceSent(int32_t login, int32_t state, int32_t code, int32_t, void* user) {
  withObject(user, [&](FileTransferReports& self) {
    self.report(login, BusCode::ConfigSaved, 0, kAlarmVoiceType, alarmVoiceResult(state, code));
  });
}
