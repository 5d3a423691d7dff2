#include "settings/recordplan/CRecordPlanTimeSetWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"
#include "core/services/CNorvThread.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/RunStatusFile.h"
#include "settings/recordplan/CRecordPlanDiskSetWidget.h"
#include "settings/recordplan/CRecordPlanPeriodTextWidget.h"
#include "settings/recordplan/CRecordPlanTimWeekDayWidget.h"
#include "settings/recordplan/RecordPlanCells.h"
#include "settings/recordplan/RecordPlanServiceControl.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kAllTypes = 7;
constexpr int kNormalType = 4;
constexpr int kMotionType = 2;
constexpr int kAlarmType = 1;
constexpr int kMonday = 1;
constexpr int kFriday = 5;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kDayLabelWidth = 80;
constexpr int kDayLabelHeight = 25;
constexpr int kRulerHeight = 20;
constexpr int kStripTopOffset = 14;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* style, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setMinimumSize(kButtonWidth, kButtonHeight);
  // The object name selects the style; the form's name stays reachable.
  button->setObjectName(QLatin1String(style));
  button->setAccessibleName(QLatin1String(name));
  return button;
}

void setWholeDay(Kelm_RecordPlanDay& day, int typeMask) {
  day.Periods[0].RecordType = typeMask;
  day.Periods[0].StartTime = 0;
  day.Periods[0].EndTime = RecordPlanCells::kLastSecond;
}
}  // namespace

CRecordPlanTimeSetWidget::CRecordPlanTimeSetWidget(QWidget* parent)
    : QWidget(parent), m_dataRoot(CMainIni::appDir()) {
  m_poll = new CNorvThread(this);
  setObjectName(QStringLiteral("MainWidget_PlanTimeSetWidget"));
  buildForm();
  connect(this, &CRecordPlanTimeSetWidget::setRecordStatus, this,
          &CRecordPlanTimeSetWidget::onSetRecordStatus, Qt::QueuedConnection);
  m_poll->setThreadFunc(&CRecordPlanTimeSetWidget::statusPollProc, this);
  m_stop = false;
  m_poll->start();
}

CRecordPlanTimeSetWidget::~CRecordPlanTimeSetWidget() {
  {
    std::lock_guard lock(m_stopMutex);
    m_stop = true;
  }
  m_stopWake.notify_all();
  // Until it has ended: the worker emits on this object.
  m_poll->wait();
}

QString CRecordPlanTimeSetWidget::dayName(int day) {
  static const char* const kNames[kDays] = {
      QT_TR_NOOP("Sunday"),   QT_TR_NOOP("Monday"), QT_TR_NOOP("Tuesday"), QT_TR_NOOP("Wednesday"),
      QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"), QT_TR_NOOP("Saturday")};
  if (day < 0 || day >= kDays) return QString();
  return QCoreApplication::translate("CRecordPlanTimeSetWidget", kNames[day]);
}

void CRecordPlanTimeSetWidget::buildForm() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(20);

  auto* top = new QHBoxLayout;
  top->setSpacing(20);
  auto* label = new QLabel(tr("Reocrd Time:"), this);
  label->setObjectName(QStringLiteral("labelReocrdTime"));
  m_allDay = checkBox(this, "checkBoxAllDay", tr("All Day"));
  m_workDay = checkBox(this, "checkBoxWorkDay", tr("Work Day"));
  m_custom = checkBox(this, "checkBoxCustom", tr("Custom"));
  m_normal = checkBox(this, "checkBoxNormal", tr("Normal"));
  m_motion = checkBox(this, "checkBoxMotion", tr("Smart alert"));
  m_alarm = checkBox(this, "checkBoxAlarm", tr("Alarm"));
  top->addWidget(label);
  top->addWidget(m_allDay);
  top->addWidget(m_workDay);
  top->addWidget(m_custom);
  top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  top->addWidget(m_normal);
  top->addWidget(m_motion);
  top->addWidget(m_alarm);
  layout->addLayout(top);

  auto* period = new QFrame(this);
  period->setObjectName(QStringLiteral("widgetPeriod"));
  period->setFrameShape(QFrame::StyledPanel);
  period->setFrameShadow(QFrame::Raised);
  period->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* grid = new QGridLayout(period);
  grid->setVerticalSpacing(0);
  auto* weekLabel = new QLabel(tr("Week Plan"), period);
  weekLabel->setFixedSize(kDayLabelWidth, kRulerHeight);
  auto* ruler = new CRecordPlanPeriodTextWidget(period);
  ruler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ruler->setFixedHeight(kRulerHeight);
  grid->addWidget(weekLabel, 0, 0);
  grid->addWidget(ruler, 0, 1);
  const double scale = CMainIni::uiScale();
  for (int day = 0; day < kDays; ++day) {
    auto* name = new QLabel(dayName(day), period);
    name->setFixedSize(kDayLabelWidth, kDayLabelHeight);
    auto* strip = new CRecordPlanTimWeekDayWidget(day, period);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int offset = day == 0 ? 0 : int(kStripTopOffset * scale);
    strip->setTopOffset(offset);
    strip->setFixedHeight(int(RecordPlanCells::kRows * CRecordPlanTimWeekDayWidget::kRowHeight * scale) +
                          offset);
    strip->setDayPlan(&m_loadedPlan.Days[day]);
    m_days[size_t(day)] = strip;
    grid->addWidget(name, day + 1, 0);
    grid->addWidget(strip, day + 1, 1);
    connect(strip, &CRecordPlanTimWeekDayWidget::leftClickWeekDayWidget, this,
            &CRecordPlanTimeSetWidget::onLeftClickTimeWeekDayWidget);
  }
  layout->addWidget(period);

  auto* buttons = new QGridLayout;
  buttons->setSpacing(6);
  buttons->addItem(new QSpacerItem(288, 18, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
  QToolButton* advance = toolButton(this, "toolButtonAdvance", "WhiteToolButton", tr("Advance"));
  QToolButton* defaults = toolButton(this, "toolButtonDefault", "WhiteToolButton", tr("Default"));
  QToolButton* save = toolButton(this, "toolButtonSave", "WhiteToolButton", tr("Save"));
  m_run = toolButton(this, "toolButtonRun", "NormalToolButton", tr("Run"));
  buttons->addWidget(advance, 0, 1);
  buttons->addWidget(defaults, 0, 2);
  buttons->addWidget(save, 0, 4);
  buttons->addWidget(m_run, 0, 5);
  layout->addLayout(buttons);

  connect(m_allDay, &QCheckBox::clicked, this, &CRecordPlanTimeSetWidget::onBtnRecordAllDay);
  connect(m_workDay, &QCheckBox::clicked, this, &CRecordPlanTimeSetWidget::onBtnRecordWorkDay);
  connect(m_custom, &QCheckBox::clicked, this, &CRecordPlanTimeSetWidget::onBtnRecordCustom);
  connect(defaults, &QToolButton::clicked, this, &CRecordPlanTimeSetWidget::onBtnDefault);
  connect(save, &QToolButton::clicked, this, &CRecordPlanTimeSetWidget::onBtnSave);
  connect(advance, &QToolButton::clicked, this, &CRecordPlanTimeSetWidget::onAdvance);
  connect(m_run, &QToolButton::clicked, this, &CRecordPlanTimeSetWidget::onBtnRunRecordPlan);
  connect(m_normal, &QCheckBox::clicked, this, &CRecordPlanTimeSetWidget::onBtnChkNormal);
  connect(m_motion, &QCheckBox::clicked, this, &CRecordPlanTimeSetWidget::onBtnChkMotion);
  connect(m_alarm, &QCheckBox::clicked, this, &CRecordPlanTimeSetWidget::onBtnChkAlarm);
}

void CRecordPlanTimeSetWidget::refreshDays(bool reload) {
  for (int day = 0; day < kDays; ++day) {
    m_days[size_t(day)]->setRecordModeAndTypes(m_recordMode, m_typeMask);
    if (reload) m_days[size_t(day)]->setDayPlan(&m_workingPlan.Days[day]);
  }
}

void CRecordPlanTimeSetWidget::loadChannelPlan(Kelm_RecordPlanDevice device) {
  m_recordMode = device.RecordMode;
  m_typeMask = device.RecordType;
  if (m_recordMode <= 0 || m_typeMask <= 0) {
    // Never saved: the whole week, every type.
    m_recordMode = 1;
    m_typeMask = kAllTypes;
    std::memset(&m_loadedPlan, 0, sizeof m_loadedPlan);
    for (auto& day : m_loadedPlan.Days) setWholeDay(day, kAllTypes);
  } else if (CGlobalLogic::Instance()->getRecordPlanTimeByIDandChannel(&m_loadedPlan, device.DeviceID,
                                                                       device.RecordChannel) == 0) {
    std::memset(&m_loadedPlan, 0, sizeof m_loadedPlan);
    m_loadedPlan.DeviceID = device.DeviceID;
    m_loadedPlan.Channel = device.RecordChannel;
  }
  m_allDay->setChecked(m_recordMode == 1);
  m_workDay->setChecked(m_recordMode == 2);
  m_custom->setChecked(m_recordMode == 3);
  m_normal->setChecked(m_typeMask & kNormalType);
  m_motion->setChecked(m_typeMask & kMotionType);
  m_alarm->setChecked(m_typeMask & kAlarmType);
  m_workingPlan = m_loadedPlan;
  refreshDays(true);
}

void CRecordPlanTimeSetWidget::setMode(int mode) {
  m_recordMode = mode;
  QCheckBox* boxes[] = {m_allDay, m_workDay, m_custom};
  // The boxes choose one mode: the clicked one stays ticked, as its mode is
  // the one the plan now follows, even when it was ticked before the click.
  QCheckBox* own = boxes[mode - 1];
  for (QCheckBox* box : boxes) box->setChecked(box == own);
}

void CRecordPlanTimeSetWidget::fillWholeDays(int firstDay, int lastDay) {
  std::memset(&m_workingPlan, 0, sizeof m_workingPlan);
  for (int day = firstDay; day <= lastDay; ++day) setWholeDay(m_workingPlan.Days[day], m_typeMask);
  refreshDays(true);
}

void CRecordPlanTimeSetWidget::onBtnRecordAllDay() {
  setMode(1);
  fillWholeDays(0, kDays - 1);
}

void CRecordPlanTimeSetWidget::onBtnRecordWorkDay() {
  setMode(2);
  fillWholeDays(kMonday, kFriday);
}

void CRecordPlanTimeSetWidget::onBtnRecordCustom() {
  setMode(3);
  fillWholeDays(0, kDays - 1);
}

void CRecordPlanTimeSetWidget::onLeftClickTimeWeekDayWidget() {
  m_recordMode = 3;
  m_custom->setChecked(true);
  m_workDay->setChecked(false);
  m_allDay->setChecked(false);
  refreshDays(false);
}

void CRecordPlanTimeSetWidget::onTypeBox(QCheckBox* box, int bit) {
  if (box->isChecked())
    m_typeMask |= bit;
  else
    m_typeMask &= ~bit;
  if (m_recordMode == 3) {
    // Painted cells stay; only the rows a drag may change follow the mask.
    refreshDays(false);
    return;
  }
  for (auto& day : m_workingPlan.Days) day.Periods[0].RecordType = m_typeMask;
  refreshDays(true);
}

void CRecordPlanTimeSetWidget::onBtnChkNormal() { onTypeBox(m_normal, kNormalType); }
void CRecordPlanTimeSetWidget::onBtnChkMotion() { onTypeBox(m_motion, kMotionType); }
void CRecordPlanTimeSetWidget::onBtnChkAlarm() { onTypeBox(m_alarm, kAlarmType); }

void CRecordPlanTimeSetWidget::onBtnDefault() {
  m_allDay->setChecked(true);
  m_workDay->setChecked(false);
  m_custom->setChecked(false);
  m_recordMode = 1;
  m_normal->setChecked(true);
  m_motion->setChecked(false);
  m_alarm->setChecked(false);
  m_typeMask = kNormalType;
  for (auto& day : m_workingPlan.Days) {
    setWholeDay(day, kNormalType);
    for (int p = 1; p < KELM_PLAN_PERIODS; ++p) day.Periods[p] = Kelm_RecordPlanPeriod{0, 0, 0};
  }
  refreshDays(true);
  emit saveRecordPlanTime(DefaultKind, m_workingPlan);
}

void CRecordPlanTimeSetWidget::onBtnSave() {
  if (m_running) {
    FancyMessageBox::showMessage(tr("Please Stop RecordPlan first"));
    return;
  }
  Kelm_RecordPlanTime plan = m_workingPlan;
  for (int day = 0; day < kDays; ++day) {
    // A day the six periods cannot hold is refused, not emptied.
    if (m_days[size_t(day)]->getDayPlan(&plan.Days[day]) < 0) {
      FancyMessageBox::showMessage(QStringLiteral("%1: %2").arg(tr("Section Limit"), dayName(day)));
      return;
    }
  }
  m_workingPlan = plan;
  emit saveRecordPlanTime(SaveKind, m_workingPlan);
}

void CRecordPlanTimeSetWidget::onAdvance() {
  CRecordPlanDiskSetWidget dialog(nullptr);
  dialog.exec();
}

void CRecordPlanTimeSetWidget::onBtnRunRecordPlan() {
  RecordPlanServiceControl control(m_dataRoot, m_serviceProgram);
  if (m_running) {
    if (!control.requestStop()) FancyMessageBox::showMessage(tr("Failed!"));
    return;
  }
  Kelm_UserInfo user{};
  CGlobalLogic::Instance()->getLoginedUser(&user);
  const QString name = QString::fromLocal8Bit(user.Name, int(strnlen(user.Name, sizeof user.Name)));
  const QString password =
      QString::fromLocal8Bit(user.Password, int(strnlen(user.Password, sizeof user.Password)));
  std::memset(user.Password, 0, sizeof user.Password);
  switch (control.start(name, password)) {
    case RecordPlanServiceControl::Start::Started: break;
    case RecordPlanServiceControl::Start::Missing:
      FancyMessageBox::showMessage(tr("The record plan service is missing"));
      break;
    case RecordPlanServiceControl::Start::Failed:
      FancyMessageBox::showMessage(tr("The record plan service can not start"));
      break;
  }
}

void CRecordPlanTimeSetWidget::onSetRecordStatus(int /*unused*/, int status) {
  m_running = RunStatusFile::isRunning(status);
  m_run->setText(m_running ? tr("Stop") : tr("Run"));
}

int CRecordPlanTimeSetWidget::statusPollProc(void* editor) {
  static_cast<CRecordPlanTimeSetWidget*>(editor)->pollStatus();
  return 0;
}

void CRecordPlanTimeSetWidget::pollStatus() {
  const RunStatusFile file(m_dataRoot);
  // Only a change reaches the GUI thread: the state mostly stands still.
  int last = -1;
  std::unique_lock lock(m_stopMutex);
  while (!m_stop) {
    lock.unlock();
    if (const int status = file.read(); status != last) {
      last = status;
      emit setRecordStatus(0, status);
    }
    lock.lock();
    m_stopWake.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return m_stop.load(); });
  }
}
