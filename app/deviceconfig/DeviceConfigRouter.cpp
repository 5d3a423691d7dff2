#include "DeviceConfigRouter.h"

#include <QCoreApplication>
#include <QDebug>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigRequestBuffers.h"
#include "ConfigResultTexts.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

struct SizeEntry {
  int type;
  int bytes;
};

// The exact size of each record type a read must deliver.
constexpr SizeEntry kRecordSizes[] = {
    {0, 229},      {1, 1076},     {2, 3024},     {3, 264},     {4, 84},      {5, 716},      {7, 472},
    {8, 2048},     {11, 212},     {12, 3024},    {13, 516},    {16, 216},    {17, 1720},    {18, 472},
    {19, 208},     {20, 16},      {21, 452},     {22, 4484},   {23, 1380},   {24, 232},     {26, 56},
    {27, 140},     {28, 228},     {29, 140},     {30, 2104},   {31, 144},    {32, 9064},    {33, 212},
    {34, 168},     {36, 5608},    {37, 1372},    {38, 1356},   {39, 8812},   {40, 14},      {41, 3917164},
    {42, 1413520}, {43, 3917164}, {44, 17172},   {45, 101116}, {46, 12868},  {47, 255584},  {48, 2588},
    {49, 2584},    {50, 166952},  {51, 528},     {54, 727732}, {62, 727732}, {63, 1239336}, {64, 216},
    {67, 3308},    {68, 3084},    {69, 65604},   {70, 13696},  {72, 2740},   {73, 2592},    {74, 2600},
    {76, 14180},   {252, 591112}, {302, 164628}, {340, 2},     {353, 18432}, {354, 101116}, {355, 101116},
};

// Types with a meaning of their own in the routing.
constexpr int kTypeDdnsStatus = 9;
constexpr int kTypeDdnsSave = 10;
constexpr int kTypeWifiSearch = 22;
constexpr int kTypeClearPhoneInfo = 25;
constexpr int kTypeEmailTest = 6;
constexpr int kTypeStorage = 36;
constexpr int kTypeAlarmInput = 50;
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

QPointer<DeviceConfigRouter> s_current;

}  // namespace

int DeviceConfigRouter::expectedSize(int type) {
  for (const SizeEntry& entry : kRecordSizes) {
    if (entry.type == type) return entry.bytes;
  }
  return 0;
}

int DeviceConfigRouter::inputSelector(int type, int channel, int analog, int digital, int alarmInputs) {
  if (type != kTypeAlarmInput) return -1;
  if (alarmInputs != 0) return 0;
  if (digital > 0 && channel >= analog) return 1;
  return -1;
}

DeviceConfigRouter::DeviceConfigRouter(QObject* parent) : QObject(parent) {
  m_confirm = [](const QString& title, const QString& text) {
    CMessageDlg dialog(nullptr, title, text, true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
    return dialog.exec() == 1;
  };
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &DeviceConfigRouter::onDeviceConfigUpdate);
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &DeviceConfigRouter::onDeviceConfigSaved);
}

DeviceConfigRouter* DeviceConfigRouter::current() { return s_current; }
void DeviceConfigRouter::setCurrent(DeviceConfigRouter* router) { s_current = router; }

void DeviceConfigRouter::setBinding(long device, int channel) {
  m_device = device;
  m_channel = channel;
}

bool DeviceConfigRouter::requestConfig(QObject* asker, int type, int size) {
  if (m_device <= 0 || size <= 0) return false;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo info{};
  if (logic->getDeviceInfo(int(m_device), &info) < 0) return false;
  const Key key{m_device, m_channel, type};
  ConfigRequestBuffers* buffers = ConfigRequestBuffers::forFacade();
  char* buffer = buffers->acquire(key, size);
  if (!buffer) {
    // Too many reads of this record unanswered: the device has stopped answering.
    failRead(type, m_device, m_channel, KELM_ERR_FAILED, asker);
    return false;
  }
  m_reads[key].push_back(asker);
  const int selector = inputSelector(type, m_channel, info.AnalogChan, info.DigitalChan, info.AlarmInputChan);
  const int sent = logic->getDeviceConfig(int(m_device), m_channel, type, buffer, size, selector);
  if (sent < 0) {
    buffers->release(key);
    take(m_reads, key);
    failRead(type, m_device, m_channel, sent, asker);
    return false;
  }
  return true;
}

bool DeviceConfigRouter::saveConfig(QObject* asker, int type, const char* record, int size) {
  return saveConfigTo(asker, type, m_channel, record, size);
}

bool DeviceConfigRouter::saveConfigTo(QObject* asker, int type, int channel, const char* record, int size) {
  if (!record || size <= 0) return false;
  const Key key{m_device, channel, type};
  m_saves[key].push_back(asker);
  const int sent = CGlobalLogic::Instance()->setDeviceConfig(int(m_device), channel, type, record, size);
  if (sent < 0) {
    take(m_saves, key);
    emit notifySaveConfigResult(type, sent, asker);
    return false;
  }
  return true;
}

DeviceConfigRouter::Taken DeviceConfigRouter::take(Pending& pending, const Key& key) {
  auto it = pending.find(key);
  if (it == pending.end()) {
    // Answers that name another channel than the request (remote channels,
    // exports): the oldest request of the device and type.
    for (auto candidate = pending.begin(); candidate != pending.end(); ++candidate) {
      if (std::get<0>(candidate->first) == std::get<0>(key) &&
          std::get<2>(candidate->first) == std::get<2>(key)) {
        it = candidate;
        break;
      }
    }
  }
  Taken taken;
  if (it == pending.end()) return taken;
  taken.found = true;
  taken.key = it->first;
  taken.asker = it->second.front();
  it->second.pop_front();
  if (it->second.empty()) pending.erase(it);
  return taken;
}

void DeviceConfigRouter::failRead(int type, long device, int channel, int result, QObject* asker) {
  emit notifyUpdateConfigResult(type, result, asker);
  emit updateConfig(type, device, channel, QByteArray(), 0, asker);
}

void DeviceConfigRouter::onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record,
                                              int size, int result) {
  qDebug() << "CDeviceConfigWidget----->>> before";
  const Taken taken = take(m_reads, Key{device, channel, type});
  // The engine is done with this read's buffer, whatever becomes of the answer.
  if (taken.found) ConfigRequestBuffers::forFacade()->release(taken.key);
  const bool asked = taken.found;
  QObject* asker = taken.asker;
  if (device != m_device || (channel != m_channel && !acceptsAnyChannel(type, channel))) return;
  if (type == kTypeDdnsStatus) {
    emit updateDDNSStatus(device, channel, type, record, result);
    return;
  }
  if (isExportType(type)) {
    emit updateDeviceExportConfig(device, channel, type, record, result);
    return;
  }
  const bool success = result > 0 || (type == kTypeAlarmInput && result == -1);
  if (!success) {
    failRead(type, device, channel, result, asker);
    return;
  }
  if (record.isNull()) return;
  const int expected = expectedSize(type);
  const int length = int(record.size());
  if ((expected > 0 && (length != expected || size != expected)) || (expected == 0 && length != size)) {
    qWarning() << "DeviceConfigRouter: record of type" << type << "has" << length << "bytes, expected"
               << (expected > 0 ? expected : size);
    failRead(type, device, channel, KELM_ERR_FAILED, asker);
    return;
  }
  switch (type) {
    case kTypeWifiSearch: emit getSeviceWifiDevices(record); return;
    case kTypeDeviceUsers: emit updateUserManagerInfo(device, channel, type, record, result); return;
    case kTypeRemoteChannel: emit updateDigRemoteChannelConfig(device, channel, type, record, result); return;
    case kTypeRemoteSearch:
      emit updateDigRemoteChannelSearchDevice(device, channel, type, record, result, length);
      return;
    case kTypeExportConfig: emit updateDeviceExportConfig(device, channel, type, record, result); break;
    default: break;
  }
  if (asked) emit updateConfig(type, device, channel, record, 1, asker);
}

void DeviceConfigRouter::onDeviceConfigSaved(int device, int channel, int type, int result) {
  const Taken taken = take(m_saves, Key{device, channel, type});
  emit notifySaveConfigResult(type, result, taken.found ? taken.asker : nullptr);
  if (type == kTypeClearPhoneInfo) {
    emit updateNetPMSClearPhoneInfoNum(result);
  } else if (type == kTypeSend) {
    if (result > 0) FancyMessageBox::showMessage(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Send Success")));
  } else if (type == kTypeSaveNotice) {
    if (result > 0) FancyMessageBox::showMessage(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Save Success")));
  } else if (type == kTypeEmailTest) {
    emit updateNetEmailTestResult(device, channel, result);
  } else if (type == kTypeFtpTest) {
    emit updateNetFtpTestResult(device, channel, result);
  } else {
    if (type >= kTypeUserOperationFirst && type <= kTypeUserOperationLast) {
      emit updateUserManagerResult(device, channel, type, result);
    }
    if (type == kTypeDdnsSave) {
      emit updateDDNSStatus(device, channel, type, QByteArray(), result);
    } else if (type == kTypeModifyIp) {
      emit updateDigitalChannelModifyDeviceIP(device, channel, type, result);
    } else if (type == ConfigResultTexts::kTypeOutputMode && result == ConfigResultTexts::kResultTooLong) {
      FancyMessageBox::showMessage(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "channel name is too long")));
    } else if (type == kTypeStorage) {
      emit updateSaveOpertionStorageInfoResult(device, channel, type, result);
    } else if (type == kTypeExportConfig || type == kTypeImportBackup ||
               type == ConfigResultTexts::kTypeImportConfig) {
      emit updateDeviceImportConfigResult(device, channel, type, result);
    } else if (type == kTypeDigitalChannels && result > 0) {
      if (CModelManager* models = CModelManager::Instance()) models->requestDecoderStatus(device, 0);
    } else if (result == ConfigResultTexts::kResultRebootNeeded) {
      askRestart(device);
    }
  }
}

void DeviceConfigRouter::askRestart(int device) {
  const QString text = tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Save Config")) +
                       CGlobalLogic::errorString(ConfigResultTexts::kResultRebootNeeded) + QLatin1Char(',') +
                       tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Whether to restart immediately?"));
  if (m_confirm && m_confirm(tr(QT_TRANSLATE_NOOP("DeviceConfigRouter", "Reboot Device")), text)) {
    CGlobalLogic::Instance()->rebootDevice(device);
  }
}
