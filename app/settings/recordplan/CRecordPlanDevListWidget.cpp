/*
 * Shows the record plan's channels in a device tree and keeps m_plan, a copy of the plan's
 * records, in step with the engine's store. A channel to be added passes the checks in
 * onAddDeviceToRecordPlan, becomes a record in addPlanChannel and goes to the store through
 * CGlobalLogic. The copy is refreshed only by reloadPlanDevices, so lookups answer with the state
 * of the last reload.
 */
#include "settings/recordplan/CRecordPlanDevListWidget.h"

#include <QGridLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kTreeWidth = 220;
constexpr int kListUsage = 10;

template <size_t N>
void copyField(char (&to)[N], const char* from, size_t fromSize) {
  // The source may fill its whole field without a terminator, so the search for its end stops at
  // fromSize. The target always gets one: ten characters copied into a char[8] leave the first
  // seven and a zero in to[7].
  const size_t n = std::min(N - 1, strnlen(from, fromSize));
  std::memcpy(to, from, n);
  to[n] = '\0';
}
}  // namespace

CRecordPlanDevListWidget::CRecordPlanDevListWidget(QWidget* parent)
    : QWidget(parent), m_plan(size_t(KELM_MAX_PLAN_CHANNELS)) {
  setObjectName(QStringLiteral("RecordPlanDevListWidget"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_tree = new CDeviceTreeWidget(this, kListUsage);
  m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_tree->setFixedWidth(kTreeWidth);
  layout->addWidget(m_tree, 0, 0, 2, 1);
  connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CRecordPlanDevListWidget::selectChannel);
  // This connection runs the other way from its neighbours: the widget's own signal tells the tree
  // which channel to make current.
  connect(this, &CRecordPlanDevListWidget::emitSelectDeviceChannel, m_tree,
          &CDeviceTreeWidget::onSelectDeviceChannel);
  connect(m_tree, &CDeviceTreeWidget::emitShowSubWidget, this, &CRecordPlanDevListWidget::emitShowSubWidget);
  connect(m_tree, &CDeviceTreeWidget::emitDelDeviceFromRecordPlan, this,
          &CRecordPlanDevListWidget::emitDelDeviceFromRecordPlan);
  connect(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoved, this,
          &CRecordPlanDevListWidget::onDeviceRemoved);
}

QList<CRecordPlanDevListWidget::Channel> CRecordPlanDevListWidget::checkedChannels() const {
  QList<Channel> out;
  for (const auto& c : m_tree->selectedChannels()) out.append({c.first, c.second});
  return out;
}

bool CRecordPlanDevListWidget::findPlanDevice(Kelm_RecordPlanDevice* record, int deviceId,
                                              int channel) const {
  // A linear search of the whole copy, unused entries included, which is why a reload marks those
  // with -1. The record may be null when only the answer matters, and it stays untouched when
  // nothing matches.
  for (const Kelm_RecordPlanDevice& entry : m_plan) {
    if (entry.DeviceID != deviceId || entry.RecordChannel != channel) continue;
    if (record) *record = entry;
    return true;
  }
  return false;
}

int CRecordPlanDevListWidget::reloadPlanDevices(bool rebuild) {
  std::memset(m_plan.data(), 0, m_plan.size() * sizeof(Kelm_RecordPlanDevice));
  // The call gets a bare pointer, so m_plan keeps the full KELM_MAX_PLAN_CHANNELS size from the
  // constructor and is never shrunk to the count.
  const int count = CGlobalLogic::Instance()->getAllRecordPlanDevices(m_plan.data(), 0, rebuild);
  // Entries past the records read match no channel, not even device 0's
  // channel 0.
  for (size_t i = size_t(std::max(count, 0)); i < m_plan.size(); ++i)
    m_plan[i].DeviceID = m_plan[i].RecordChannel = -1;
  if (count > 0 && rebuild) {
    // Sent only after the copy is complete, so a receiver that calls findPlanDevice for this
    // channel finds its record.
    emit emitSelectDeviceChannel(m_plan[0].DeviceID, m_plan[0].RecordChannel);
    return 0;
  }
  // Reached by a plain reload and by a rebuild that found nothing, so the value can be zero, or
  // negative when the read returned that.
  return count;
}

void CRecordPlanDevListWidget::onAddDeviceToRecordPlan(int deviceId, int channel, QString /*name*/) {
  Kelm_DeviceInfo device;
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0) return;
  if (device.LoginHandle < 1) {
    FancyMessageBox::showMessage(tr("Device is  not login,.And can not add."));
    return;
  }
  // The limit is also the number of entries in m_plan, so a plan within it fits the copy.
  if (m_tree->recordPlanChannelCount() >= KELM_MAX_PLAN_CHANNELS) {
    FancyMessageBox::showMessage(tr("Max record plan channel number."));
    return;
  }
  if (m_tree->isRecordPlanChannel(deviceId, channel)) {
    FancyMessageBox::showMessage(tr("This device's id has added."));
    return;
  }
  // The name comes from the model's plan tree; the one sent with the signal is ignored, and the
  // picker sends it empty.
  const QString channelName = CModelManager::Instance()->channelName(deviceId, channel, RecordPlanTree);
  Kelm_RecordPlanDevice record;
  // Only a stored record leads to a reload; after a refusal the list and the copy stay as they
  // were.
  if (addPlanChannel(deviceId, channel, channelName, &record) > 0) reloadPlanDevices(true);
}

int CRecordPlanDevListWidget::addPlanChannel(int deviceId, int channel, const QString& channelName,
                                             Kelm_RecordPlanDevice* record) {
  Kelm_DeviceInfo device;
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) < 1) return 0;
  Kelm_RecordPlanDevice plan;
  // Clears the whole record first, so that the bytes behind each short text and the fields not set
  // below reach the store as zeros.
  std::memset(&plan, 0, sizeof plan);
  // The record takes its own copy of the device's address and login data, so later changes to the
  // device do not reach a plan record by themselves.
  plan.DeviceID = device.ID;
  copyField(plan.Name, device.Name, sizeof device.Name);
  copyField(plan.Address, device.Address, sizeof device.Address);
  plan.Port = device.Port;
  copyField(plan.CloudID, device.CloudID, sizeof device.CloudID);
  copyField(plan.MAC, device.MAC, sizeof device.MAC);
  copyField(plan.UserName, device.UserName, sizeof device.UserName);
  copyField(plan.Password, device.Password, sizeof device.Password);
  plan.RecordChannel = channel;
  LogRecordText::toField(channelName, plan.ChannelName, sizeof plan.ChannelName);
  plan.StreamType = CMainIni::streamType();
  plan.DeviceType = device.DeviceType;
  plan.LoginType = device.LoginType;
  plan.VendorType = device.Vendor;
  plan.RecordLen = kRecordLen;
  plan.AlarmRecordLen = kAlarmRecordLen;
  const int stored = CGlobalLogic::Instance()->addRecordPlanDevice(plan);
  // Both local copies of the password are wiped, and only after the store has taken the record.
  // The record handed back to the caller therefore has an empty password.
  std::memset(plan.Password, 0, sizeof plan.Password);
  std::memset(device.Password, 0, sizeof device.Password);
  if (record) *record = plan;
  return stored > 0 ? 1 : -1;
}

// The removed device is not looked up in the plan: whatever it was, the records are read again and
// the list is rebuilt.
void CRecordPlanDevListWidget::onDeviceRemoved(Kelm_DeviceInfo /*device*/) { reloadPlanDevices(true); }
