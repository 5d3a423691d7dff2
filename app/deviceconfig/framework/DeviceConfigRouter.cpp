/*
 * Carries the pages' requests to the engine facade and brings the answers back to the object that
 * asked. A request queues its asker under a key before the facade is called, and takes the token
 * out again if the facade refuses. Answers arrive as facade signals in the slots below, which look
 * in the same queue, so the key built on sending has to match the one built from the answer. Reads
 * then pass a binding and a size check, while saves go on to dedicated receivers. Qualified rates
 * carry no token and follow the last encode read of their channel.
 */
#include "DeviceConfigRouter.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstring>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigRequestBuffers.h"
#include "ConfigResultTexts.h"
#include "DeviceConfigContext.h"
#include "editors/ConfigCaptureFiles.h"
#include "framework/DeviceConfigLog.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

struct SizeEntry {
  int type;
  int bytes;
};

// The exact size of each record type a read must deliver.
constexpr SizeEntry kRecordSizes[] = {
    {0, 229},      {1, 1076},     {2, 3024},     {3, 264},      {4, 84},      {5, 716},      {7, 472},
    {8, 2048},     {11, 212},     {12, 3024},    {13, 516},     {16, 216},    {17, 1720},    {18, 472},
    {19, 208},     {20, 16},      {21, 452},     {22, 4484},    {23, 1380},   {24, 232},     {26, 56},
    {27, 140},     {28, 228},     {29, 140},     {30, 2104},    {31, 144},    {32, 9064},    {33, 212},
    {34, 168},     {36, 5608},    {37, 1372},    {38, 1356},    {39, 8812},   {40, 14},      {41, 3917164},
    {42, 1413520}, {43, 3917164}, {44, 17172},   {45, 101116},  {46, 12868},  {47, 255584},  {48, 2588},
    {49, 2584},    {50, 166952},  {51, 528},     {54, 727732},  {62, 727732}, {63, 1239336}, {64, 216},
    {67, 3308},    {68, 3084},    {69, 65604},   {70, 13696},   {71, 4696},   {72, 2740},    {73, 2592},
    {74, 2600},    {76, 14180},   {252, 591112}, {302, 164628}, {340, 2},     {353, 18432},  {354, 101116},
    {355, 101116},
};

// Types with a meaning of their own in the routing.
constexpr int kTypeDdnsStatus = 9;
constexpr int kTypeDdnsSave = 10;
constexpr int kTypeWifiSearch = 22;
constexpr int kTypeClearPhoneInfo = 25;
constexpr int kTypeEmailTest = 6;
constexpr int kTypeStorage = 36;
constexpr int kTypeAlarmInput = 50;
// The range 55 to 61 is inclusive at both ends; routeSaved tests it as a whole.
constexpr int kTypeUserOperationFirst = 55;
constexpr int kTypeUserOperationLast = 61;
constexpr int kTypeDeviceUsers = 62;
constexpr int kTypeDigitalChannels = 63;
constexpr int kTypeRemoteChannel = 64;
constexpr int kTypeRemoteSearch = 65;
constexpr int kTypeModifyIp = 66;
constexpr int kTypeExportConfig = 69;
constexpr int kTypeFtpTest = 347;
constexpr int kTypeSend = 348;
constexpr int kTypeSaveNotice = 349;
constexpr int kTypeImportBackup = 366;
constexpr int kTypeEncode = 41;
// Type 69 is left out: its answer goes through the result and size checks, which these three skip.
constexpr int kExportTypes[] = {365, 369, 370};

bool isExportType(int type) {
  for (int t : kExportTypes) {
    if (t == type) return true;
  }
  return false;
}

// Answers that reach the pages although they carry another channel.
bool acceptsAnyChannel(int type, int channel) {
  return type == kTypeRemoteChannel || (type == kTypeRemoteSearch && channel == -1) || isExportType(type);
}

// A QPointer, so current() turns null by itself once the router is destroyed, even if nobody calls
// setCurrent(nullptr).
QPointer<DeviceConfigRouter> s_current;

}  // namespace

int DeviceConfigRouter::expectedSize(int type) {
  for (const SizeEntry& entry : kRecordSizes) {
    if (entry.type == type) return entry.bytes;
  }
  return 0;
}

// Matters for type 50 alone; other types get -1. With any alarm inputs on the device the answer is
// 0, whatever the channel. With none, 4 analog and 8 digital channels, channel 5 gives 1 and
// channel 2 gives -1.
int DeviceConfigRouter::inputSelector(int type, int channel, int analog, int digital, int alarmInputs) {
  if (type != kTypeAlarmInput) return -1;
  if (alarmInputs != 0) return 0;
  if (digital > 0 && channel >= analog) return 1;
  return -1;
}

DeviceConfigRouter::DeviceConfigRouter(QObject* parent) : QObject(parent) {
  // The default question is a modal dialog, where a return of 1 counts as yes and anything else as
  // no. setConfirm replaces it, for instance where no dialog can be shown.
  m_confirm = [](const QString& title, const QString& text) {
    CMessageDlg dialog(nullptr, title, text, true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
    return dialog.exec() == 1;
  };
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &DeviceConfigRouter::onDeviceConfigUpdate);
  // The signal is overloaded, so the four-int form has to be picked by name.
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &DeviceConfigRouter::onDeviceConfigSaved);
  connect(logic, &CGlobalLogic::capturePictureByDeviceConfig, this, &DeviceConfigRouter::onCapturePicture);
  connect(logic, &CGlobalLogic::deviceConfigGetEncodeBitRateValue, this, &DeviceConfigRouter::onBitRateValue);
  connect(logic, &CGlobalLogic::getQualifiedRate, this, &DeviceConfigRouter::onQualifiedRate);
}

DeviceConfigRouter* DeviceConfigRouter::current() { return s_current; }
void DeviceConfigRouter::setCurrent(DeviceConfigRouter* router) { s_current = router; }

// Leaves waiting tokens alone. A read answered after the binding moved still gives back its token
// and buffer and is then dropped, while a save's answer still reaches its asker.
void DeviceConfigRouter::setBinding(long device, int channel) {
  m_device = device;
  m_channel = channel;
}

// The device test comes first so that the facade is not asked about device 0 or a negative one.
bool DeviceConfigRouter::boundDeviceKnown() const {
  Kelm_DeviceInfo info{};
  return m_device > 0 && CGlobalLogic::Instance()->getDeviceInfo(int(m_device), &info) >= 0;
}

bool DeviceConfigRouter::requestConfig(QObject* asker, int type, int size, int selector) {
  return sendRead(asker, type, m_channel, size, 0, selector);
}

// The tag is what lets the answer through later: it names channel -1, which would fail the binding
// check while, say, channel 2 is bound.
bool DeviceConfigRouter::requestWholeConfig(QObject* asker, int type, int size, int selector) {
  return sendRead(asker, type, DeviceConfigContext::kWholeDevice, size, kWholeRead, selector);
}

// The default channel is INT_MIN and not -1, because -1 is a real value here: the device itself.
// The request's length becomes the size of the read.
bool DeviceConfigRouter::requestFilled(QObject* asker, int type, const QByteArray& request, int channel) {
  return sendRead(asker, type, channel == kBoundChannel ? m_channel : channel, int(request.size()), 0,
                  kRouterSelector, &request);
}

// False has two meanings for the asker. Without a usable device or size nothing is emitted; when
// the buffers are full or the engine refuses, failRead has already told the asker before this
// returns. The token is pushed before the engine call so that it is in place however soon the
// answer comes.
bool DeviceConfigRouter::sendRead(QObject* asker, int type, int channel, int size, int tag, int selector,
                                  const QByteArray* request) {
  if (m_device <= 0 || size <= 0) return false;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo info{};
  if (logic->getDeviceInfo(int(m_device), &info) < 0) return false;
  const Key key{m_device, channel, type};
  ConfigRequestBuffers* buffers = ConfigRequestBuffers::forFacade();
  char* buffer = buffers->acquire(key, size);
  if (!buffer) {
    // Too many reads of this record unanswered: the device has stopped answering.
    failRead(type, m_device, channel, KELM_ERR_FAILED, asker);
    return false;
  }
  // The copy fits because requestFilled, which supplies request, passes its length as size, and
  // the buffer was acquired with that size.
  if (request) std::memcpy(buffer, request->constData(), size_t(size));
  // Has to be settled before the push, since a search's token keeps the final selector: a search
  // sent with the default is stored as -1, the local list.
  if (selector == kRouterSelector)
    selector = inputSelector(type, channel, info.AnalogChan, info.DigitalChan, info.AlarmInputChan);
  // A search's answer is told apart by the search it answers (the local
  // list or a protocol's device list), which the token keeps.
  m_reads.push(key, asker, type == kTypeRemoteSearch ? selector : tag);
  const int sent = logic->getDeviceConfig(int(m_device), channel, type, buffer, size, selector);
  if (sent < 0) {
    buffers->release(key);
    m_reads.cancel(key);
    failRead(type, m_device, channel, sent, asker);
    return false;
  }
  return true;
}

bool DeviceConfigRouter::saveConfig(QObject* asker, int type, const char* record, int size) {
  return saveConfigTo(asker, type, m_channel, record, size);
}

// No buffer is held here, as the engine copies the record during the call. A refused save is
// reported to its asker but does not pass through routeSaved, which handles answers from the
// device.
bool DeviceConfigRouter::saveConfigTo(QObject* asker, int type, int channel, const char* record, int size) {
  if (!record || size <= 0) return false;
  const Key key{m_device, channel, type};
  m_saves.push(key, asker);
  const int sent = CGlobalLogic::Instance()->setDeviceConfig(int(m_device), channel, type, record, size);
  if (sent < 0) {
    m_saves.cancel(key);
    emit notifySaveConfigResult(type, sent, asker);
    return false;
  }
  return true;
}

bool DeviceConfigRouter::requestCapture(QObject* asker, int rule) {
  if (!boundDeviceKnown()) return false;
  // The device itself has no picture: its first channel stands for it.
  const int channel = m_channel < 0 ? 0 : m_channel;
  // The key takes the adjusted channel, the same one the facade gets. With -1 in it, the picture
  // reported for channel 0 would find no token.
  const Key key{m_device, channel, 0};
  m_captures.push(key, asker, rule);
  // Into the configuration-capture folder: the region and rule editors
  // delete the pictures they are given, and only there.
  if (!CGlobalLogic::Instance()->captureByChannel(int(m_device), channel, 0, 0,
                                                  ConfigCaptureFiles::newPath())) {
    m_captures.cancel(key);
    return false;
  }
  return true;
}

// Checks the device before moving anything, so an unknown one gets no PTZ command. The returned
// value speaks for the capture, not for the move.
bool DeviceConfigRouter::movePtzAndCapture(QObject* asker, int command, int parameter, int speed, int rule) {
  if (!boundDeviceKnown()) return false;
  // The move goes to the bound device's channel, never to a window a page names.
  CGlobalLogic::Instance()->sendPTZCtrl(int(m_device), m_channel < 0 ? 0 : m_channel, command, parameter,
                                        speed);
  return requestCapture(asker, rule);
}

bool DeviceConfigRouter::requestBitRate(QObject* asker, char* record, int recordChannel, int stream,
                                        int* block) {
  if (!boundDeviceKnown() || !record) return false;
  // The key holds the record's channel, not the bound one, and the stream in the place of a type.
  // The facade gets both channels, and onBitRateValue looks the answer up by record channel and
  // stream.
  const Key key{m_device, recordChannel, stream};
  m_bitRates.push(key, asker);
  if (CGlobalLogic::Instance()->getDeviceEncodeConfigBitRateValue(int(m_device), m_channel, record,
                                                                  recordChannel, stream, block) < 0) {
    m_bitRates.cancel(key);
    return false;
  }
  return true;
}

bool DeviceConfigRouter::requestBitRateByFrame(QObject* asker, char* record, int recordChannel, char* format,
                                               int stream, int* block) {
  if (!boundDeviceKnown() || !record) return false;
  const Key key{m_device, recordChannel, stream};
  // Shares its queue and key form with requestBitRate, because both kinds of query are answered
  // through onBitRateValue.
  m_bitRates.push(key, asker);
  if (CGlobalLogic::Instance()->getDeviceEncodeConfigBitRateValueByFrameChanged(
          int(m_device), m_channel, record, recordChannel, format, stream, block) < 0) {
    m_bitRates.cancel(key);
    return false;
  }
  return true;
}

// The buffer belongs to the caller and is passed straight on; none is acquired from
// ConfigRequestBuffers, which is why the answer releases none for this type. The answer comes back
// as an ordinary read of type 22.
bool DeviceConfigRouter::searchWifi(QObject* asker, void* buffer) {
  if (!boundDeviceKnown() || !buffer) return false;
  const Key key{m_device, m_channel, kTypeWifiSearch};
  m_reads.push(key, asker);
  if (CGlobalLogic::Instance()->searchWifiDevices(int(m_device), m_channel, buffer) < 0) {
    m_reads.cancel(key);
    return false;
  }
  return true;
}

// Emits two signals in a fixed order: first the engine's code for the message, then an empty
// record with result 0, which ends the asker's wait. A refusal with -4 thus arrives as -4 in the
// first and as 0 in the second.
void DeviceConfigRouter::failRead(int type, long device, int channel, int result, QObject* asker) {
  emit notifyUpdateConfigResult(type, result, asker);
  emit updateConfig(type, device, channel, QByteArray(), 0, asker);
}

// The order of steps matters. Token and buffer are given back before the binding is checked, so
// answers for a binding already left do not use up the places of their key. After that come the
// types that want the raw result, then the result check, the size check and the signal for the
// type.
void DeviceConfigRouter::onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record,
                                              int size, int result) {
  qCDebug(lcDeviceConfig) << "CDeviceConfigWidget----->>> before";
  const ConfigAskerQueue::Taken taken =
      m_reads.take(Key{device, channel, type}, acceptsAnyChannel(type, channel));
  // The qualified rates that follow an encode record belong to the page that read it.
  if (type == kTypeEncode && taken.found) {
    // Noted before the result is looked at, so a failed encode read also makes its asker the
    // reader for this channel.
    m_encodeReaders[{device, channel}] = taken.asker;
  } else if (type == kTypeEncode) {
    // An encode record nobody here asked for clears the reader; otherwise the rates that follow it
    // would go to the page that read an earlier one.
    m_encodeReaders.erase({device, channel});
  }
  // Asked by nobody here: no page and no receiver is told.
  if (!taken.found) return;
  // The engine is done with this read's buffer, whatever becomes of the answer.
  if (type != kTypeWifiSearch) ConfigRequestBuffers::forFacade()->release(taken.key);
  QObject* asker = taken.asker;
  // A whole record holds the bound channel's entry whichever channel is bound.
  const bool whole = taken.tag == kWholeRead && channel == DeviceConfigContext::kWholeDevice;
  // Bound to channel 1, an answer for channel 0 stops here without a signal, unless it is a
  // whole-device read or a type that accepts any channel.
  if (device != m_device || (channel != m_channel && !whole && !acceptsAnyChannel(type, channel))) return;
  // This type and the export types leave before the success test, so their receivers see the
  // engine's result as it came, failures included.
  if (type == kTypeDdnsStatus) {
    emit updateDDNSStatus(device, channel, type, record, result, asker);
    return;
  }
  if (isExportType(type)) {
    emit updateDeviceExportConfig(device, channel, type, record, result, asker);
    return;
  }
  // Zero counts as a failure. Alarm inputs are the exception, where -1 is also accepted as an
  // answer with a record.
  const bool success = result > 0 || (type == kTypeAlarmInput && result == -1);
  if (!success) {
    failRead(type, device, channel, result, asker);
    return;
  }
  if (record.isNull()) return;
  if (type == kTypeRemoteSearch) {
    // Either list may come; the asker checks the bytes for the search it made.
    emit updateDigRemoteChannelSearchDevice(device, channel, type, record, result, taken.tag, asker);
    return;
  }
  const int expected = expectedSize(type);
  const int length = int(record.size());
  // Type 2 needs 3024 both as the record's length and as the reported size. A type without a row,
  // such as 14, passes when the two agree, whatever the number. Pages may lay a fixed structure
  // over the bytes, so a change to a record's layout needs its row changed too.
  if ((expected > 0 && (length != expected || size != expected)) || (expected == 0 && length != size)) {
    qWarning() << "DeviceConfigRouter: record of type" << type << "has" << length << "bytes, expected"
               << (expected > 0 ? expected : size);
    failRead(type, device, channel, KELM_ERR_FAILED, asker);
    return;
  }
  // The cases that return have a signal of their own and skip updateConfig. Type 69 breaks
  // instead, so its asker gets the export signal and then the general one.
  switch (type) {
    case kTypeWifiSearch: emit getSeviceWifiDevices(record, asker); return;
    case kTypeDeviceUsers: emit updateUserManagerInfo(device, channel, type, record, result, asker); return;
    case kTypeRemoteChannel:
      emit updateDigRemoteChannelConfig(device, channel, type, record, result, asker);
      return;
    case kTypeExportConfig:
      emit updateDeviceExportConfig(device, channel, type, record, result, asker);
      break;
    default: break;
  }
  // The result is reduced to 1 here; the engine's own positive value is not passed on.
  emit updateConfig(type, device, channel, record, 1, asker);
}

void DeviceConfigRouter::onDeviceConfigSaved(int device, int channel, int type, int result) {
  const ConfigAskerQueue::Taken taken = m_saves.take(Key{device, channel, type});
  // A save nobody here sent (another program's, another device's) changes nothing.
  if (!taken.found) return;
  // The asker hears the plain result before any dedicated receiver, message box or restart
  // question, which may hold up the code below until it is closed.
  emit notifySaveConfigResult(type, result, taken.asker);
  routeSaved(device, channel, type, result, taken.asker);
}

// Follows one chain, in which the first matching branch wins. Types in the first five branches end
// there; the rest go through a second chain, whose last branch is the restart question.
void DeviceConfigRouter::routeSaved(int device, int channel, int type, int result, QObject* asker) {
  if (type == kTypeClearPhoneInfo) {
    emit updateNetPMSClearPhoneInfoNum(result, asker);
  } else if (type == kTypeSend) {
    // A failed result shows nothing here; the asker already has it from notifySaveConfigResult.
    if (result > 0) FancyMessageBox::showMessage(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Send Success")));
  } else if (type == kTypeSaveNotice) {
    if (result > 0) FancyMessageBox::showMessage(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Save Success")));
  } else if (type == kTypeEmailTest) {
    emit updateNetEmailTestResult(device, channel, result, asker);
  } else if (type == kTypeFtpTest) {
    emit updateNetFtpTestResult(device, channel, result, asker);
  } else {
    // Not part of the chain below, so a user operation goes on: type 57 with result -100 emits its
    // own signal and then asks for a restart.
    if (type >= kTypeUserOperationFirst && type <= kTypeUserOperationLast) {
      emit updateUserManagerResult(device, channel, type, result, asker);
    }
    if (type == kTypeDdnsSave) {
      emit updateDDNSStatus(device, channel, type, QByteArray(), result, asker);
    } else if (type == kTypeModifyIp) {
      emit updateDigitalChannelModifyDeviceIP(device, channel, type, result, asker);
    } else if (type == ConfigResultTexts::kTypeOutputMode && result == ConfigResultTexts::kResultTooLong) {
      FancyMessageBox::showMessage(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "channel name is too long")));
    } else if (type == kTypeStorage) {
      emit updateSaveOpertionStorageInfoResult(device, channel, type, result, asker);
    } else if (type == kTypeExportConfig || type == kTypeImportBackup ||
               type == ConfigResultTexts::kTypeImportConfig) {
      emit updateDeviceImportConfigResult(device, channel, type, result, asker);
    } else if (type == kTypeDigitalChannels && result > 0) {
      // Asks for fresh decoder states once the digital channels were saved. A result that is not
      // positive skips this branch, so -100 for type 63 still reaches the restart question.
      if (CModelManager* models = CModelManager::Instance()) models->requestDecoderStatus(device, 0);
    } else if (result == ConfigResultTexts::kResultRebootNeeded) {
      askRestart(device);
    }
  }
}

// The window number is ignored, and the lookup uses kind 0 as in requestCapture. A picture without
// a token, taken for some other part of the program, is passed over.
void DeviceConfigRouter::onCapturePicture(int device, int channel, int, const QString& path) {
  // The rule travels with the token.
  const ConfigAskerQueue::Taken taken = m_captures.take(Key{device, channel, 0}, false);
  if (taken.found) emit captureTaken(path, taken.tag, taken.asker);
}

void DeviceConfigRouter::onBitRateValue(int device, int channel, int stream, const QByteArray& block,
                                        int result) {
  const ConfigAskerQueue::Taken taken = m_bitRates.take(Key{device, channel, stream}, false);
  if (taken.found) emit bitRateValue(stream, block, result, taken.asker);
}

// The reader stays in the map after a signal, since one encode record can be followed by rates for
// several streams. It is held by QPointer, so a page closed meanwhile is named as null.
void DeviceConfigRouter::onQualifiedRate(int device, int channel, int stream, const QByteArray& block) {
  const auto reader = m_encodeReaders.find({device, channel});
  if (reader == m_encodeReaders.end()) return;
  emit qualifiedRate(stream, block, reader->second);
}

// Takes the device that answered, which need not be the bound one any more. The text joins the
// save label, the error text of -100, a comma and the question.
bool DeviceConfigRouter::askRestart(int device) {
  const QString text = tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Save Config")) +
                       CGlobalLogic::errorString(ConfigResultTexts::kResultRebootNeeded) + QLatin1Char(',') +
                       tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Whether to restart immediately?"));
  // Without a confirm hook the answer is no, so a device is never rebooted unasked.
  if (!m_confirm || !m_confirm(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Reboot Device")), text))
    return false;
  CGlobalLogic::Instance()->rebootDevice(device);
  return true;
}
