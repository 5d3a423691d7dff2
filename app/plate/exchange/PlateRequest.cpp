/*
 * Carries one record at a time between a plate widget and the engine, and lets through only the
 * answer that belongs to the request in flight. read() and write() both go through send(), which
 * copies the record to scratch memory, calls the facade and, where an answer is due, notes kind,
 * sub-id and start time. The constructor has already tied the function's facade signals to
 * onAnswer(), which checks each answer against those notes, closes the request, copies a read's
 * data back and emits. isOpen() combines the open flag with the clock, so an unanswered request
 * expires without a timer.
 */
#include "PlateRequest.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cstring>

#include "CGlobalLogic.h"
#include "PlateRecords.h"
#include "ReadScratch.h"

Q_LOGGING_CATEGORY(lcPlate, "norv.plate")

namespace {

using Signal = void (CGlobalLogic::*)(int, int, int, int);

// One pointer type serves the whole table because the facade's signals share the signature (int,
// int, int, int).
struct AnswerSignals {
  int function;
  Signal read;   // null: the facade emits no read answer for the function
  Signal write;  // null: no write answer
};

// The facade's answer signals by function id; a function or kind missing here
// is never answered.
const AnswerSignals kAnswers[] = {
    {plate::kLightControl, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLightControl,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLightControl},
    {plate::kLedSet, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedSetConfig,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedSetConfig},
    {plate::kRecognizeMode, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRRecognizeMode,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRRecognizeMode},
    {plate::kListMode, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteListMode,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRBlackWhiteListMode},
    {plate::kAutoGate, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAutoControlGateConfig,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAutoControlGateConfig},
    {plate::kListOperation, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig,
     nullptr},
    {plate::kLedShow, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedShowConfig,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedShowConfig},
    {plate::kEntryExit, &CGlobalLogic::updateGetDeviceConfigByFunction_LPREntryExitSetConfig,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPREntryExitSetConfig},
    {plate::kOpenGate, nullptr, &CGlobalLogic::updateSetDeviceConfigByFunction_LPROpenGateConfig},
    {plate::kAreaSet, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAreaSetConfig,
     &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAreaSetConfig},
};

// Null means the function is not in the table. The constructor then connects nothing and
// answered() is false, so such a request never becomes open.
const AnswerSignals* answersOf(int function) {
  for (const AnswerSignals& a : kAnswers) {
    if (a.function == function) return &a;
  }
  return nullptr;
}

}  // namespace

// Each object hears the facade's answers for its function whoever asked, and onAnswer() sorts them
// out. The kind is bound in the lambda because the signal arguments do not carry it. Passing this
// as context ends the connections with the object.
PlateRequest::PlateRequest(int function, void* record, int recordBytes, QObject* parent, Clock clock)
    : QObject(parent),
      m_function(function),
      m_record(record),
      m_recordBytes(recordBytes),
      m_clock(std::move(clock)) {
  const AnswerSignals* a = answersOf(function);
  if (!a) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (a->read) {
    connect(logic, a->read, this, [this](int device, int channel, int code, int result) {
      onAnswer(Kind::Read, device, channel, code, result);
    });
  }
  if (a->write) {
    connect(logic, a->write, this, [this](int device, int channel, int code, int result) {
      onAnswer(Kind::Write, device, channel, code, result);
    });
  }
}

// Does not close an open request. onAnswer() compares with the target as it is now, so after a
// change the former camera's answer no longer matches and the object stays busy until
// kAnswerWindow has passed.
void PlateRequest::setTarget(long device, int channel) {
  m_device = device;
  m_channel = channel;
}

PlateRequest::Sent PlateRequest::read(int subId, int count, const QByteArray& text) {
  return send(Kind::Read, subId, count, text);
}

PlateRequest::Sent PlateRequest::write(int subId, int count, const QByteArray& text) {
  return send(Kind::Write, subId, count, text);
}

// The comparison is strict: a request sent at second 0 is still open at 29 s and no longer at 30
// s. m_open may stay true after that, so test this method and not the flag.
bool PlateRequest::isOpen() const { return m_open && m_clock() - m_since < kAnswerWindow; }

bool PlateRequest::answered(Kind kind) const {
  const AnswerSignals* a = answersOf(m_function);
  return a && (kind == Kind::Read ? a->read : a->write) != nullptr;
}

// Order matters here: the busy test comes first, then the text test, and only then is the scratch
// replaced, because onAnswer() still needs the scratch of an open request.
PlateRequest::Sent PlateRequest::send(Kind kind, int subId, int count, const QByteArray& text) {
  if (isOpen()) {
    qCInfo(lcPlate) << "PlateRequest::send: function" << m_function << "still open for device" << m_device;
    return Sent::Busy;
  }
  // If the flag is still set here, its request ran out of time without an answer.
  m_open = false;
  // A cut path would name another file.
  if (text.size() > plate::kMaxRequestText || text.contains('\0')) return Sent::TextTooLong;
  // The scratch outlives any answer this request takes (kAnswerWindow).
  static_assert(readscratch::kLifetime > kAnswerWindow);
  m_scratch = m_record ? readscratch::copyOf(m_record, m_recordBytes) : nullptr;
  m_scratchBytes = m_scratch ? m_recordBytes : 0;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const int device = int(m_device);
  // A record without a size is never handed over (a widget's fault).
  const int taken =
      m_record && !m_scratch ? -1
      : kind == Kind::Read
          ? logic->getDeviceConfigByFunction(device, m_channel, m_function, m_scratch, subId, count, text)
          : logic->setDeviceConfigByFunction(device, m_channel, m_function, m_scratch, subId, count, text);
  // Zero and negative results both count as refusal, including the -1 set above when no scratch
  // copy could be made.
  if (taken <= 0) {
    // Nothing is in flight; the widget hears the failure as an answer.
    qCWarning(lcPlate) << "PlateRequest::send: function" << m_function << "refused for device" << m_device
                       << taken;
    const auto signal = kind == Kind::Read ? &PlateRequest::readAnswered : &PlateRequest::writeAnswered;
    // Queued, so the caller first gets Refused back from read() or write() and its slot runs later
    // from the event loop, not inside this call. With this as context the call is dropped if the
    // object is deleted before then.
    QMetaObject::invokeMethod(
        this, [this, signal, taken] { emit(this->*signal)(taken); }, Qt::QueuedConnection);
    return Sent::Refused;
  }
  // A request the facade never answers holds the record only while the
  // engine reads it; none of them is sent again with other contents.
  if (!answered(kind)) return Sent::Yes;
  // Noted only after the facade took the request. The answer is a queued signal, so it cannot be
  // handled before these fields are set.
  m_open = true;
  m_openKind = kind;
  m_openSubId = subId;
  m_since = m_clock();
  return Sent::Yes;
}

void PlateRequest::onAnswer(Kind kind, int device, int channelOrSubId, int function, int result) {
  if (!isOpen() || kind != m_openKind || function != m_function || device != int(m_device)) return;
  // For the list operation the second argument is the sub-id: a request sent with subId 3 on
  // channel 0 accepts 3 there and ignores 0.
  const int expected = m_function == plate::kListOperation ? m_openSubId : m_channel;
  if (channelOrSubId != expected) return;
  // Closed before emitting, so that a slot may start the next request at once; otherwise its
  // read() or write() would return Busy.
  m_open = false;
  if (kind == Kind::Read) {
    // setRecord() may have swapped the record since the send, so the smaller size limits the copy:
    // 64 bytes sent and a 40-byte record now copies 40. The copy does not depend on result, and it
    // overwrites whatever was put in the record while the read was open.
    if (m_record && m_scratch)
      std::memcpy(m_record, m_scratch, size_t(std::min(m_recordBytes, m_scratchBytes)));
    emit readAnswered(result);
  } else {
    emit writeAnswered(result);
  }
}
