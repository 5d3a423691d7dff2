#include "device/config/module/ConfigTypeRequests.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/ConfigModuleLog.h"
#include "device/config/module/ConfigTypeTable.h"

using configtype::Copy;
using configtype::TypeCall;

namespace {
constexpr int kRefused = -1;
// Word 6 of a bit-rate block is set on every answer; word 7 marks the extra
// stream's block when the extra record's word 7 asks for it.
constexpr size_t kAnsweredWord = 6;
constexpr size_t kExtraStreamWord = 7;
constexpr int32_t kExtraStream = 1;
}  // namespace

ConfigTypeRequests::ConfigTypeRequests(ConfigModuleContext& context)
    : m_context(context), m_transfers(context) {
  for (size_t s = 0; s < m_streamBlocks.size(); ++s)
    m_streamHandles[s] = HandleTable::instance().add(m_streamBlocks[s].data());
}

ConfigTypeRequests::~ConfigTypeRequests() {
  for (int32_t h : m_streamHandles) HandleTable::instance().remove(h);
}

int ConfigTypeRequests::handle(const ProcessMessage& request) {
  switch (request.code()) {
    case BusCode::GetConfig: return getDeviceConfig(request);
    case BusCode::SetConfig: return setDeviceConfig(request);
    case BusCode::GetBitRate:
    case BusCode::GetBitRateByFrame: return getBitRate(request);
    default: return kRefused;
  }
}

int32_t ConfigTypeRequests::runRoute(CDeviceConfigSession& session, const ProcessMessage& request,
                                     const TypeRoute& row, bool read, uint8_t* buffer,
                                     std::vector<uint8_t>* engineRecord) {
  TypeCall call{session, m_context, m_transfers, row};
  call.device = request.word(11);
  call.channel = request.word(4);
  call.type = request.word(5);
  call.flag = read ? request.word(7) : 0;
  call.sizeWord = request.word(6);
  const uint32_t held = uint32_t(std::max(call.sizeWord, 0));
  const Copy copy = read ? row.readCopy : row.writeCopy;
  const configtype::Route route = read ? row.read : row.write;

  if (copy == Copy::CallerSize) {
    call.record = buffer;
    call.recordSize = held;
    return route(call);
  }
  if (copy == Copy::Direct && held >= row.size) {
    call.record = buffer;
    call.recordSize = held;
    return route(call);
  }
  // An engine record of the row's size: zeroed for Staged and Cleared, the
  // caller's bytes for a write and for a Direct read of a short buffer.
  std::vector<uint8_t> work(row.size, 0);
  const uint32_t shared = std::min(held, row.size);
  if (!read || copy == Copy::Direct) std::memcpy(work.data(), buffer, shared);
  call.record = work.data();
  call.recordSize = row.size;
  const int32_t result = route(call);
  if (read) {
    std::memcpy(buffer, work.data(), shared);
    if (copy == Copy::Cleared && held > row.size) std::memset(buffer + row.size, 0, held - row.size);
  }
  if (engineRecord) *engineRecord = std::move(work);
  return result;
}

int ConfigTypeRequests::getDeviceConfig(const ProcessMessage& request) {
  const int32_t handle = request.word(9);
  auto* buffer = HandleTable::instance().getAs<uint8_t>(handle);
  // No buffer: no answer at all, the page asks again.
  if (!buffer) return kRefused;
  CDeviceConfigSession* session = m_context.session(request.word(11));
  if (!session) {
    m_context.reply(request, 0);
    return 0;
  }
  const TypeRoute* row = configtype::findRoute(request.word(5));
  int32_t result = 0;
  std::vector<uint8_t> record;
  const bool routed = row && row->read;
  if (routed) result = runRoute(*session, request, *row, true, buffer, &record);

  if (!routed || row->readReport == configtype::kReportAlways || result < 0) {
    ProcessMessage m;
    m.code() = BusCode::ConfigRead;
    m.word(11) = request.word(11);
    m.word(4) = request.word(4);
    m.word(5) = request.word(5);
    m.word(9) = handle;
    m.word(6) = request.word(6);
    m.word(7) = result;
    m_context.notifyApplication(m);
  }
  // The blocks come from the whole record, however much of it the caller holds.
  if (routed && row->bitRateBlocks && record.size() >= kEncodeRecordBytes)
    reportBitRateBlocks(*session, request, record.data());
  m_context.reply(request, 0);
  return 0;
}

int ConfigTypeRequests::setDeviceConfig(const ProcessMessage& request) {
  auto* buffer = HandleTable::instance().getAs<uint8_t>(request.word(9));
  if (!buffer) return kRefused;
  CDeviceConfigSession* session = m_context.session(request.word(11));
  if (!session) {
    m_context.reply(request, 0);
    return 0;
  }
  const TypeRoute* row = configtype::findRoute(request.word(5));
  int32_t result = kNotSupported;
  const bool routed = row && row->write;
  if (routed) result = runRoute(*session, request, *row, false, buffer, nullptr);

  if (!routed || row->writeReport == configtype::kReportAlways || result < 0) {
    ProcessMessage m;
    m.code() = BusCode::ConfigSaved;
    m.word(11) = request.word(11);
    m.word(4) = request.word(4);
    m.word(5) = request.word(5);
    m.word(6) = result;
    m_context.notifyApplication(m);
  }
  m_context.reply(request, 0);
  return 0;
}

void ConfigTypeRequests::reportBitRateBlocks(CDeviceConfigSession& session, const ProcessMessage& request,
                                             const uint8_t* encode) {
  const auto* record = reinterpret_cast<const ENCODE_CONFIG_INFO*>(encode);
  for (int32_t stream = 0; stream < int32_t(m_streamBlocks.size()); ++stream) {
    auto& block = m_streamBlocks[size_t(stream)];
    block.fill(0);
    session.GetCodeStreamValue(record, request.word(4), stream, block.data());
    ProcessMessage m;
    m.code() = BusCode::QualifiedRate;
    m.word(11) = request.word(11);
    m.word(4) = request.word(4);
    m.word(5) = configtype::kEncodeType;
    m.word(6) = stream;
    m.word(9) = m_streamHandles[size_t(stream)];
    m_context.notifyApplication(m);
  }
}

int ConfigTypeRequests::getBitRate(const ProcessMessage& request) {
  // Word 9: the encode record (staged whole); word 10: the extra stream's
  // block (265) or the video format (266).
  const auto* encode = HandleTable::instance().getAs<ENCODE_CONFIG_INFO>(request.word(9));
  const void* second = HandleTable::instance().get(request.word(10));
  if (!encode) return kRefused;
  CDeviceConfigSession* session = m_context.session(request.word(11));
  if (!session) {
    m_context.reply(request, 0);
    return 0;
  }
  const int32_t channel = request.word(4);
  const int32_t stream = request.word(6);
  int32_t blockHandle = 0;
  auto* block = reinterpret_cast<int32_t*>(m_bitRateValues.make(kBitRateBlockBytes, &blockHandle));
  int32_t result = 0;
  if (request.code() == BusCode::GetBitRate) {
    const auto* extra = static_cast<const int32_t*>(second);
    if (stream == kExtraStream && extra && extra[kExtraStreamWord] == 1) block[kExtraStreamWord] = 1;
    result = session->GetCodeStreamValue(encode, channel, stream, block);
  } else {
    result =
        session->FrameChange(encode, channel, static_cast<const SDK_VIDEO_FORMAT*>(second), stream, block);
  }
  block[kAnsweredWord] = 1;
  ProcessMessage m;
  m.code() = BusCode::EncodeBitRate;
  m.word(11) = request.word(11);
  m.word(4) = channel;
  m.word(5) = stream;
  m.word(9) = blockHandle;
  m.word(6) = result;
  m_context.notifyApplication(m);
  m_context.reply(request, 0);
  return 0;
}
