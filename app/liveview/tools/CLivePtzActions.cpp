#include "CLivePtzActions.h"

#include <QWidget>

#include "CGlobalLogic.h"
#include "CPointPresetDialog.h"
#include "CPointTourDialog.h"
#include "CTourDialog.h"
#include "PtzCommandTable.h"
#include "PtzRecords.h"
#include "devicetree/ptz/PtzControlCode.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// Unread entries of a list read stay -1.
constexpr char kUnreadFill = char(0xFF);
}  // namespace

CLivePtzActions::CLivePtzActions(QWidget* page)
    : QObject(page),
      m_speed(kPtzDefaultSpeed),
      m_presetDialog(new CPointPresetDialog(page)),
      m_routeDialog(new CPointTourDialog(page)),
      m_tourDialog(new CTourDialog(page)) {
  setObjectName(QStringLiteral("LivePtzActions"));
  for (QWidget* dialog : {static_cast<QWidget*>(m_presetDialog), static_cast<QWidget*>(m_routeDialog),
                          static_cast<QWidget*>(m_tourDialog)}) {
    dialog->hide();
  }
  connect(m_presetDialog, &CPointPresetDialog::ptzControl, this, &CLivePtzActions::onPTZControl);
  connect(m_tourDialog, &CTourDialog::ptzControl, this, &CLivePtzActions::onPTZControl);
  connect(m_tourDialog, &CTourDialog::cruiseControl, this, &CLivePtzActions::onCruiseControl);
  connect(m_routeDialog, &CPointTourDialog::saveTour, this, &CLivePtzActions::onSaveTour);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CLivePtzActions::onGetDevConfig);
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CLivePtzActions::onDeviceConfigSaved);
}

LiveWindow CLivePtzActions::current() const { return m_window ? m_window() : LiveWindow{}; }

void CLivePtzActions::onPTZControl(int code, int value) {
  if (code == PtzSpeed) {
    m_speed = value;
    return;
  }
  const std::optional<PtzCommand> command = ptzCommandFor(code, value);
  if (!command) return;
  CGlobalLogic::Instance()->sendPTZCommand(current().window, command->command, m_speed, command->value);
}

void CLivePtzActions::onCruiseControl(int code, int a, int b, int c) {
  onPTZControl(code, packCruiseValue(a, b, c));
}

void CLivePtzActions::readPresets(Target target) {
  m_target = target;
  const LiveWindow window = current();
  m_requests.read(window.device(), window.channel(), PtzRecords::kPresetListType,
                  PtzRecords::kPresetListBytes, kUnreadFill);
}

void CLivePtzActions::onShowPresetEditWidget() { readPresets(PresetList); }

void CLivePtzActions::onShowTourEditWidget() { readPresets(RouteEditor); }

void CLivePtzActions::onStartTour(bool start) {
  if (!start) {
    onPTZControl(PtzStopTour, 0);
    return;
  }
  m_target = TourList;
  const LiveWindow window = current();
  m_requests.read(window.device(), window.channel(), PtzRecords::kTourType, PtzRecords::kTourListBytes,
                  kUnreadFill);
}

void CLivePtzActions::onSaveTour(int deviceId, int channel, const QByteArray& record) {
  const int result = m_requests.save(deviceId, channel, PtzRecords::kTourType, record);
  if (result <= 0)
    FancyMessageBox::showMessage(
        QStringLiteral("%1 %2").arg(tr("Save Fail"), CGlobalLogic::errorString(result)));
}

void CLivePtzActions::onGetDevConfig(int deviceId, int channel, int type, const QByteArray& record, int size,
                                     int result) {
  if (type != PtzRecords::kPresetListType && type != PtzRecords::kTourType) return;
  if (!m_requests.takeRead(deviceId, channel, type) || result < 1) return;
  if (type == PtzRecords::kPresetListType) {
    if (size != PtzRecords::kPresetListBytes || record.size() != size) return;
    if (m_target == PresetList) {
      m_presetDialog->setPresets(record);
      m_presetDialog->show();
    } else if (m_target == RouteEditor) {
      m_routeDialog->setPresets(record);
      m_routeDialog->setChannel(deviceId, channel);
      m_routeDialog->show();
    }
  } else {
    if (size != PtzRecords::kTourListBytes || record.size() != size) return;
    m_tourDialog->setTours(record);
    m_tourDialog->show();
  }
}

void CLivePtzActions::onDeviceConfigSaved(int deviceId, int channel, int type, int result) {
  if (type != PtzRecords::kTourType || !m_requests.takeSave(deviceId, channel, type)) return;
  FancyMessageBox::showMessage(
      result > 0 ? tr("Save Tour Success !")
                 : QStringLiteral("%1 %2").arg(tr("Save Fail"), CGlobalLogic::errorString(result)));
}
