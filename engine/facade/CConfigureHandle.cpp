#include "facade/CConfigureHandle.h"

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "core/IEngineModuleFactory.h"
#include "facade/BusMessage.h"
#include "facade/CMonitorHandle.h"
#include "facade/FacadeLog.h"
#include "kelmbase/ExplicitSingleton.h"

namespace {
kelmbase::ExplicitSingleton<CConfigureHandle> g_handle;

using Tag = CallerBuffers::Tag;

// Tags of lent pointers that no answer of this facade names: they go with
// the lifetime of unanswered requests.
Tag unanswered(int32_t code, int32_t device) { return Tag{code, device, 0, 0}; }

// The live-view facade that the engine in use routes to, or null.
CMonitorHandle* monitor() {
  IEngineModuleFactory* f = engineModuleFactory();
  return f ? dynamic_cast<CMonitorHandle*>(f->facade(FacadeKind::Monitor)) : nullptr;
}

int32_t low32(int64_t v) { return static_cast<int32_t>(v & 0xffffffff); }

// Parts of the two blocks a bit-rate request stages: both answer to one
// notification 25, which names device, channel and stream only.
constexpr int32_t kRecordPart = 0;
constexpr int32_t kExtraPart = 1;
Tag bitRateTag(int32_t device, int channel, int stream, int32_t part) {
  return Tag{BusCode::GetBitRate * 2 + part, device, channel, stream};
}
}  // namespace

CConfigureHandle* CConfigureHandle::Instance() {
  return g_handle.instance([] { return new CConfigureHandle(); });
}

CConfigureHandle* CConfigureHandle::current() { return g_handle.current(); }

void CConfigureHandle::UnInstance() { g_handle.release(); }

// ---- Requests ------------------------------------------------------------------

void CConfigureHandle::getDeviceConfig(int32_t deviceId, int channel, int type, void* buffer, int size,
                                       int flag) {
  const int32_t h = m_buffers.stage(buffer, size, true);
  BusMessage::request(BusCode::GetConfig)
      .set(11, deviceId)
      .set(4, channel)
      .set(5, type)
      .set(9, h)
      .set(6, size)
      .set(7, flag)
      .post();
}

void CConfigureHandle::setDeviceConfig(int32_t deviceId, int channel, int type, const void* record,
                                       int size) {
  // The module reads the copy; notification 17 names the request by device, channel and type.
  const int32_t h = m_buffers.stage(const_cast<void*>(record), size, false,
                                    Tag{BusCode::SetConfig, deviceId, channel, type});
  BusMessage::request(BusCode::SetConfig)
      .set(11, deviceId)
      .set(4, channel)
      .set(5, type)
      .set(9, h)
      .set(6, size)
      .post();
}

void CConfigureHandle::getBitRate(int32_t deviceId, char* record, int recordChannel, int stream, int* extra) {
  const int32_t r = m_buffers.stage(record, kEncodeRecordBytes, false,
                                    bitRateTag(deviceId, recordChannel, stream, kRecordPart));
  const int32_t x = m_buffers.stage(extra, kBitRateBlockBytes, false,
                                    bitRateTag(deviceId, recordChannel, stream, kExtraPart));
  BusMessage::request(BusCode::GetBitRate)
      .set(11, deviceId)
      .set(9, r)
      .set(4, recordChannel)
      .set(5, kBitRateType)
      .set(6, stream)
      .set(10, x)
      .post();
}

void CConfigureHandle::getBitRateByFrame(int32_t deviceId, char* record, int recordChannel, char* format,
                                         int stream) {
  const int32_t r = m_buffers.stage(record, kEncodeRecordBytes, false,
                                    bitRateTag(deviceId, recordChannel, stream, kRecordPart));
  const int32_t f = m_buffers.stage(format, kVideoFormatBytes, false,
                                    bitRateTag(deviceId, recordChannel, stream, kExtraPart));
  BusMessage::request(BusCode::GetBitRateByFrame)
      .set(11, deviceId)
      .set(9, r)
      .set(4, recordChannel)
      .set(5, kBitRateByFrameType)
      .set(10, f)
      .set(6, stream)
      .post();
}

void CConfigureHandle::searchWifiDevices(int32_t deviceId, int channel, void* buffer) {
  const int32_t h = m_buffers.stage(buffer, kWifiSearchBytes, true);
  BusMessage::request(BusCode::GetConfig)
      .set(11, deviceId)
      .set(4, channel)
      .set(5, kWifiSearchType)
      .set(9, h)
      .set(6, kWifiSearchBytes)
      .post();
}

void CConfigureHandle::getChannelName(int32_t deviceId, void* buffer) {
  const int32_t h = m_buffers.stage(buffer, kChannelNamesBytes, true);
  BusMessage::request(BusCode::GetChannelNames).set(11, deviceId).set(9, h).post();
}

void CConfigureHandle::getDecoderStatus(int32_t deviceId, void* buffer) {
  const int32_t h = m_buffers.stage(buffer, kDecoderStatusBytes, true);
  BusMessage::request(BusCode::GetDecoderStatus).set(11, deviceId).set(9, h).post();
}

int CConfigureHandle::getOemDeviceStatus(int32_t deviceId) {
  BusMessage::request(BusCode::GetOemStatus).set(11, deviceId).post();
  return 1;
}

int CConfigureHandle::getConfigByFunction(int32_t deviceId, int channel, int code, void* record, int subId,
                                          int count, const char* text) {
  return byFunction(BusCode::GetConfigByFunction, deviceId, channel, code, record, subId, count, text);
}

int CConfigureHandle::setConfigByFunction(int32_t deviceId, int channel, int code, void* record, int subId,
                                          int count, const char* text) {
  return byFunction(BusCode::SetConfigByFunction, deviceId, channel, code, record, subId, count, text);
}

int CConfigureHandle::byFunction(int32_t request, int32_t deviceId, int channel, int code, void* record,
                                 int subId, int count, const char* text) {
  BusMessage m = BusMessage::request(request);
  // The text is a file path: cut short it would name another file.
  if (text && !m.longText(text)) {
    qCWarning(lcFacade) << "CConfigureHandle::byFunction: text too long for device" << deviceId << "function"
                        << code;
    return KELM_ERR_BAD_ARGUMENT;
  }
  const int32_t h = m_buffers.lend(record, Tag{request, deviceId, channel, code});
  m.set(11, deviceId).set(4, channel).set(5, code).set(9, h).set(6, subId).set(7, count);
  m.post();
  return 1;
}

void CConfigureHandle::queryDeviceLog(int32_t deviceId, int reserved, int logType, int64_t begin, int64_t end,
                                      int page) {
  BusMessage::request(BusCode::QueryDeviceLog)
      .set(11, deviceId)
      .set(4, reserved)
      .set(5, logType)
      .set(12, low32(begin))
      .set(13, low32(end))
      .set(6, page)
      .post();
}

void CConfigureHandle::exportDeviceLog(int32_t deviceId, int reserved, int logType, int64_t begin,
                                       int64_t end, DeviceLogExportCallback callback, void* user) {
  BusMessage::request(BusCode::ExportDeviceLog)
      .set(11, deviceId)
      .set(4, reserved)
      .set(5, logType)
      .set(12, low32(begin))
      .set(13, low32(end))
      .set(9,
           m_buffers.lend(reinterpret_cast<void*>(callback), unanswered(BusCode::ExportDeviceLog, deviceId)))
      .set(10, m_buffers.lend(user, unanswered(BusCode::ExportDeviceLog, deviceId)))
      .post();
}

int CConfigureHandle::startUpgrade(int32_t deviceId, const char* filePath, int value, int mode) {
  BusMessage m = BusMessage::request(BusCode::StartUpgrade);
  // A path cut short would name another file.
  if (!m.longText(filePath)) {
    qCWarning(lcFacade) << "CConfigureHandle::startUpgrade: no file path or one too long for device"
                        << deviceId;
    return -1;
  }
  m.set(11, deviceId).set(4, value).set(5, mode).post();
  return 1;
}

int CConfigureHandle::startBatchUpgrade(const char* filePath, int value, const int32_t* deviceIds,
                                        int count) {
  const auto first = m_batch.start(QByteArray(filePath ? filePath : ""), value, deviceIds, count);
  if (!first) return -1;
  return startUpgrade(first->deviceId, filePath, value, kBatchMode);
}

int CConfigureHandle::setFishEyeMode(int32_t deviceId, int channel, int mode) {
  BusMessage::request(BusCode::SetFishEyeMode).set(11, deviceId).set(4, channel).set(5, mode).post();
  return 1;
}

// The login module works on copies taken here and answers with notification
// 39, which ends the copy: the caller's record may go once the call returns.
// A null record stages nothing (handle 0), which the module answers with -1.
int CConfigureHandle::getAutoAddress(int32_t deviceId, Kelm_LanDeviceInfo* record) {
  const int32_t h = m_buffers.stage(record, sizeof *record, false, Tag{BusCode::AutoAddress, deviceId, 0, 0});
  BusMessage::notification(BusCode::AutoAddress).set(11, deviceId).set(9, h).post();
  return 1;
}

int CConfigureHandle::modifyDeviceIp(int32_t deviceId, LanAddressConfig* config, int flag) {
  const int32_t code = flag != 0 ? BusCode::ModifyAddressV2 : BusCode::ModifyAddress;
  const int32_t h = m_buffers.stage(config, sizeof *config, false, Tag{code, deviceId, 0, 0});
  BusMessage::notification(code).set(11, deviceId).set(9, h).post();
  return 1;
}

void CConfigureHandle::deviceLogin(int32_t deviceId) {
  if (CMonitorHandle* m = monitor()) m->requestDeviceLogin(deviceId);
}

void CConfigureHandle::deviceLogout(int32_t deviceId) {
  if (CMonitorHandle* m = monitor()) m->logoutDevice(deviceId);
}

// ---- Answers -------------------------------------------------------------------

void CConfigureHandle::onReply(const ClientEvent& request, const ClientEvent& reply) {
  // Requests 279-285 have no sender in this engine: a reply to them changes nothing.
  (void)request;
  (void)reply;
}

void CConfigureHandle::onNotify(const ClientEvent& e) {
  using namespace BusCode;
  const int device = e.word(11);
  switch (e.code()) {
    case ConfigRead: {
      const CallerBuffers::Answer a = m_buffers.answer(e.word(9));
      CClientCore::postAppEvent(AppEvents::ConfigRead, device, e.word(4), e.word(5),
                                reinterpret_cast<intptr_t>(a.pointer), e.word(6), e.word(7));
      return;
    }
    case ConfigSaved:
      m_buffers.releaseOldest(Tag{SetConfig, device, e.word(4), e.word(5)});
      CClientCore::postAppEvent(AppEvents::ConfigSaved, device, e.word(4), e.word(5), e.word(6), 0, 0);
      return;
    case QualifiedRate: {
      const CallerBuffers::Answer a = m_buffers.answer(e.word(9));
      CClientCore::postAppEvent(AppEvents::QualifiedRate, device, e.word(4), e.word(5),
                                reinterpret_cast<intptr_t>(a.pointer), 0, e.word(6));
      return;
    }
    case ChannelNames:
    case DecoderStatus: {
      const CallerBuffers::Answer a = m_buffers.answer(e.word(9));
      const AppEvent ev = e.code() == ChannelNames ? AppEvents::ChannelNames : AppEvents::DecoderStatus;
      CClientCore::postAppEvent(ev, device, 0, e.word(4), reinterpret_cast<intptr_t>(a.pointer), 0, 0);
      return;
    }
    case FisheyeEnable:
      CClientCore::postAppEvent(AppEvents::FisheyeEnable, device, e.word(6), e.word(4), 0, 0, e.word(5));
      return;
    case OemDeviceStatus:
      CClientCore::postAppEvent(AppEvents::OemDeviceStatus, device, -1, e.word(4), 0, 0, 0);
      return;
    case ConfigByFunctionRead:
    case ConfigByFunctionSaved: {
      // Code 7's answer names word 6 of its request in place of the channel;
      // that request's handle goes with the lifetime of unanswered ones.
      const int32_t request = e.code() == ConfigByFunctionRead ? GetConfigByFunction : SetConfigByFunction;
      m_buffers.releaseOldest(Tag{request, device, e.word(4), e.word(5)});
      const AppEvent ev = e.code() == ConfigByFunctionRead ? AppEvents::ConfigByFunctionRead
                                                           : AppEvents::ConfigByFunctionSaved;
      CClientCore::postAppEvent(ev, device, e.word(4), e.word(5), 0, 0, e.word(6));
      return;
    }
    case EncodeBitRate: {
      const CallerBuffers::Answer a = m_buffers.answer(e.word(9));
      m_buffers.releaseOldest(bitRateTag(device, e.word(4), e.word(5), kRecordPart));
      m_buffers.releaseOldest(bitRateTag(device, e.word(4), e.word(5), kExtraPart));
      CClientCore::postAppEvent(AppEvents::EncodeBitRate, device, e.word(4), e.word(5),
                                reinterpret_cast<intptr_t>(a.pointer), 0, e.word(6));
      return;
    }
    case AddressAnswer: {
      // The suggestion's event points at the filled copy, valid during the
      // callback; an address change reports its result alone.
      const CallerBuffers::Answer a = m_buffers.answer(e.word(9));
      if (e.word(4) == AutoAddress)
        CClientCore::postAppEvent(AppEvents::AutoAddressAsked, device, 0, e.word(5),
                                  reinterpret_cast<intptr_t>(a.pointer), 0, 0);
      else
        CClientCore::postAppEvent(AppEvents::AddressModified, device, 0, e.word(5), 0, 0, 0);
      return;
    }
    case UpgradeProgress: nextBatchUpgrade(); return;
    case ReleaseConfigSession: BusMessage::request(ReleaseDeviceSession).set(11, device).post(); return;
    default: return;
  }
}

void CConfigureHandle::nextBatchUpgrade() {
  const auto step = m_batch.next();
  if (!step) {
    // The end of the batch: device -1, batch mode, progress 0, no state or
    // error (zero words, not text addresses the program would read as
    // numbers), upgrade handle -1.
    CClientCore::postAppEvent(AppEvents::UpgradeProgress, -1, kBatchMode, 0, 0, 0, -1);
    return;
  }
  startUpgrade(step->deviceId, step->filePath.constData(), step->value, kBatchMode);
}
