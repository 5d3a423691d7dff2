#include "CLiveDeviceActions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstring>
#include <vector>

#include "CGlobalLogic.h"
#include "CVideoColorDlg.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CChannelNameEditDlg.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// A stored channel name keeps its terminator in the 64-byte entry.
constexpr int kMaxChannelNameBytes = CLiveDeviceActions::kChannelNameBytes - 1;
constexpr int kChannelEntries =
    CLiveDeviceActions::kChannelNamesBytes / CLiveDeviceActions::kChannelNameBytes;

void toast(const QString& text) { FancyMessageBox::showMessage(text); }

QString failure(const QString& what, int result) {
  return QStringLiteral("%1 %2").arg(what, CGlobalLogic::errorString(result));
}

}  // namespace

CLiveDeviceActions::CLiveDeviceActions(QWidget* page, int firstWindow)
    : QObject(page), m_page(page), m_firstWindow(firstWindow) {
  setObjectName(QStringLiteral("LiveDeviceActions"));
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CLiveDeviceActions::onGetDevConfig);
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CLiveDeviceActions::onDeviceConfigSaved);
}

CLiveDeviceActions::~CLiveDeviceActions() { delete m_nameDialog; }

bool CLiveDeviceActions::confirm(const QString& title, const QString& text) {
  CMessageDlg prompt(nullptr, title, text, true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  return prompt.exec() == QDialog::Accepted;
}

bool CLiveDeviceActions::deviceKnown(int deviceId) {
  Kelm_DeviceInfo record{};
  return CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) > 0;
}

void CLiveDeviceActions::onRebootDevice(int deviceId) {
  if (!deviceKnown(deviceId)) return;
  if (!confirm(tr("Reboot Device"), tr("Are you sure to restart device?"))) return;
  const int result = CGlobalLogic::Instance()->rebootDevice(deviceId);
  if (result < 0) toast(CGlobalLogic::errorString(result));
}

void CLiveDeviceActions::onResetConfig(int deviceId) {
  if (!deviceKnown(deviceId)) return;
  if (!confirm(tr("Reset Device"), tr("Are you sure to restore the device?"))) return;
  const int result = m_requests.save(deviceId, kResetChannel, kResetType, QByteArray(kResetBytes, '\0'));
  if (result <= 0) toast(failure(tr("Reset Fail"), result));
}

void CLiveDeviceActions::onSynDeviceTime(int deviceId) { CGlobalLogic::Instance()->sycDeviceTime(deviceId); }

void CLiveDeviceActions::onSyncDeviceTimeByGroup(int groupId) {
  // The engine's walk lists every device whatever the group, and the entry
  // promises all of them; the ids are taken first so no request runs inside
  // the walk.
  CGlobalLogic* logic = CGlobalLogic::Instance();
  std::vector<int> devices;
  Kelm_DeviceInfo record{};
  for (int more = logic->getFirstDevice(&record, groupId); more > 0 && devices.size() < 100000;
       more = logic->getNextDevice(&record, groupId)) {
    devices.push_back(record.ID);
  }
  for (int device : devices) logic->sycDeviceTime(device);
}

void CLiveDeviceActions::onDevAlarmOut(int deviceId, int channel) {
  const int result = CGlobalLogic::Instance()->setManualAlarmOut(deviceId, channel);
  if (result < 0) toast(CGlobalLogic::errorString(result));
}

void CLiveDeviceActions::onTalk(int deviceId, int channel) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CGlobalData* data = CGlobalData::Instance();
  const int talkingDevice = data->talkDevice();
  const int talkingChannel = data->talkChannel();
  if (DeviceTalkState* running = data->deviceTalkState(talkingDevice)) {
    logic->stopTalk(talkingDevice, talkingChannel);
    running->talkOpen = false;
    data->setTalkDevice(-1);
    data->setTalkChannel(-1);
    // The same entry again only ends the talk.
    if (deviceId == talkingDevice && channel == talkingChannel) return;
  }
  DeviceTalkState* state = data->deviceTalkState(deviceId);
  if (!state) return;
  logic->startTalk(deviceId, channel);
  state->talkOpen = true;
  data->setTalkDevice(deviceId);
  data->setTalkChannel(channel);
}

void CLiveDeviceActions::onRemoveDevice(int deviceId) {
  if (deviceId < 1) return;
  if (!confirm(tr("Remove Device"), tr("Are you sure to remove the devices?"))) return;
  // Answered later, off the GUI thread: the engine waits for the logout.
  CGlobalLogic::Instance()->requestRemoveDevice(deviceId);
}

void CLiveDeviceActions::onRemoveGroup(int groupId) { CGlobalLogic::Instance()->removeGroup(groupId); }

void CLiveDeviceActions::onLoginDevice(int deviceId) { CGlobalLogic::Instance()->deviceLogin(deviceId); }

void CLiveDeviceActions::onLogoutDevice(int deviceId) { CGlobalLogic::Instance()->deviceLogout(deviceId); }

void CLiveDeviceActions::onNetDetect(int deviceId) {
  PageRegistry::instance().openDeviceTool(DeviceToolId::NetworkDiagnosis, m_page, deviceId);
}

void CLiveDeviceActions::onConfig(int deviceId) {
  PageRegistry::instance().openDeviceTool(DeviceToolId::Configuration, m_page, deviceId);
}

void CLiveDeviceActions::onEditChannelName(int deviceId, int channel) {
  if (channel < 0 || channel >= kChannelEntries) return;
  const int result = m_requests.read(deviceId, channel, kChannelNamesType, kChannelNamesBytes);
  if (result <= 0) toast(tr("Get Channel Name Config ") + CGlobalLogic::errorString(result));
}

void CLiveDeviceActions::onSaveValumeData() {
  const LiveWindow current = m_window ? m_window() : LiveWindow{};
  if (current.packedChannel <= 0 || !m_volume) return;
  const QByteArray record = m_volume();
  if (record.size() != kVolumeBytes) return;
  m_requests.save(current.device(), current.channel(), volumeType(), record);
}

void CLiveDeviceActions::onDealWithMenuFromWnd(int nType, int deviceId, int channel, int nCommand) {
  (void)nCommand;
  switch (nType) {
    case 7: onRebootDevice(deviceId); break;
    case 8: onConfig(deviceId); break;
    case 9: onResetConfig(deviceId); break;
    case 10: onSynDeviceTime(deviceId); break;
    case 11: onLogoutDevice(deviceId); break;
    case 12: onRemoveDevice(deviceId); break;
    case 13: onTalk(deviceId, channel); break;
    case 14: onPictureSettings(deviceId, channel); break;
    default: break;
  }
}

void CLiveDeviceActions::onPictureSettings(int deviceId, int channel) {
  if (!m_pictureDialog) m_pictureDialog = new CVideoColorDlg(m_page);
  QScreen* screen = m_page ? m_page->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame = m_pictureDialog->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    m_pictureDialog->move(frame.topLeft());
  }
  if (m_pictureDialog->loadConfig(deviceId, channel) <= 0) {
    toast(tr("Get Video Color Failed"));
    return;
  }
  m_pictureDialog->exec();
}

void CLiveDeviceActions::onGetDevConfig(int deviceId, int channel, int type, const QByteArray& record,
                                        int size, int result) {
  (void)size;
  if (type != kChannelNamesType || !m_requests.takeRead(deviceId, channel, type)) return;
  renameAnswered(deviceId, channel, record, result);
}

void CLiveDeviceActions::renameAnswered(int deviceId, int channel, const QByteArray& record, int result) {
  if (result < 1) {
    toast(tr("Get Channel Name Config ") + CGlobalLogic::errorString(result));
    return;
  }
  if (record.size() != kChannelNamesBytes) {
    toast(tr("Get Channel Name Config ") + CGlobalLogic::errorString(-1));
    return;
  }
  QByteArray names = record;
  char* entry = names.data() + channel * kChannelNameBytes;
  const QString current = QString::fromUtf8(entry, int(qstrnlen(entry, kChannelNameBytes)));
  if (!m_nameDialog) m_nameDialog = new CChannelNameEditDlg(nullptr);
  m_nameDialog->setChannelName(channel, current);
  if (m_nameDialog->exec() != QDialog::Accepted) return;
  const QByteArray name = m_nameDialog->name().toUtf8();
  if (name.size() > kMaxChannelNameBytes) {
    toast(QStringLiteral("%1 %2 %3")
              .arg(tr("Channel name"), tr("Maximum character limit is"))
              .arg(kMaxChannelNameBytes));
    return;
  }
  std::memset(entry, 0, kChannelNameBytes);
  std::memcpy(entry, name.constData(), size_t(name.size()));
  const int saved = m_requests.save(deviceId, channel, kChannelNamesType, names);
  if (saved <= 0) toast(failure(tr("Edit Fail"), saved));
}

void CLiveDeviceActions::onDeviceConfigSaved(int deviceId, int channel, int type, int result) {
  if (type == kResetType) {
    if (!m_requests.takeSave(deviceId, channel, type)) return;
    if (result > 0 || result == kResetDroppedResult) {
      toast(tr("Reset Config Success,Please search or re-add the device!"));
      onLogoutDevice(deviceId);
    } else {
      toast(failure(tr("Reset Fail"), result));
    }
  } else if (type == kChannelNamesType) {
    if (!m_requests.takeSave(deviceId, channel, type)) return;
    toast(result > 0 ? tr("Edit Success!") : failure(tr("Edit Fail"), result));
  } else if (type == volumeType()) {
    if (!m_requests.takeSave(deviceId, channel, type)) return;
    toast(result > 0 ? tr("Save Success !") : QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(result));
  }
}
