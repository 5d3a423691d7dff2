#include "CRecordSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"
#include "KelmClient.h"
#include "core/services/CNorvThread.h"
#include "core/services/DriveSource.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kLastSecondOfDay = 86399;

int secondsOf(const QTime& time) { return time.hour() * 3600 + time.minute() * 60 + time.second(); }

QTime timeOf(int seconds) {
  seconds = qBound(0, seconds, kLastSecondOfDay);
  return QTime(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, int minWidth, int minHeight) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("WhiteToolButton"));
  button->setAccessibleName(QLatin1String(name));
  button->setText(text);
  button->setMinimumSize(minWidth, minHeight);
  return button;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int step) {
  auto* box = named(new QSpinBox(parent), name);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setMaximumWidth(60);
  box->setSingleStep(step);
  return box;
}

}  // namespace

CRecordSettings::CRecordSettings(QWidget* parent)
    : CLoadingWidget(parent), m_drives(DriveSource::current()), m_worker(new CNorvThread(this)) {
  buildForm();
  setObjectName(QStringLiteral("MainWidget_CRecordSettingsWidget"));

  m_storage.applyLimits(findChild<QLabel*>(QStringLiteral("labelReseveSpace")),
                        findChild<QLabel*>(QStringLiteral("labelPacketTime")), tr("minute"));
  m_windows->view()->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_windows->view()->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  initDisks();

  connect(this, &CRecordSettings::SaveSucess, this, &CRecordSettings::onSaveSucess);
  connect(this, &CRecordSettings::SaveError, this, &CRecordSettings::onSaveError);
  connect(this, &CRecordSettings::enableAllWindows, this, &CRecordSettings::onEnableAllWindow);
  connect(this, &CRecordSettings::runFinished, this, &CRecordSettings::onRunFinished, Qt::QueuedConnection);
  m_worker->setThreadFunc(&CRecordSettings::threadProc, this);
  emit hideLoading();
}

CRecordSettings::~CRecordSettings() {
  // The run uses the page's job and result: it ends before they go.
  m_worker->wait();
  m_storage.removeDiskBoxes();
}

void CRecordSettings::buildForm() {
  resize(909, 595);
  setFocusPolicy(Qt::ClickFocus);
  auto* main = named(new QGridLayout(this), "gridLayout_5");

  auto* storage = new QGroupBox(tr("Storage Setting"), this);
  storage->setObjectName(QStringLiteral("ButtonPanelGroup"));
  storage->setAccessibleName(QStringLiteral("groupBox"));
  auto* storageGrid = new QGridLayout(storage);
  auto* disks = named(new QGroupBox(storage), "gridGroupBox");
  disks->setStyleSheet(QStringLiteral("QGroupBox{border:0px;}"));
  m_storage.diskGrid = named(new QGridLayout(disks), "gridLayout");
  m_storage.diskGrid->setContentsMargins(9, 15, 9, 9);
  storageGrid->addWidget(disks, 0, 0, 1, 4);
  // The record path row of the form is not offered: drives are chosen above.
  auto* pathRow = new QHBoxLayout;
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{named(new QLabel(tr("Record Path"), storage), "labelRecordPath"),
                                       named(new QLineEdit(storage), "lineEditRecordPaths"),
                                       named(new QPushButton(tr("Browse"), storage), "pushButtonBrowse"),
                                       named(new QPushButton(tr("Goto"), storage), "pushButtonGoto")}) {
    pathRow->addWidget(hidden);
    hidden->hide();
  }
  storageGrid->addLayout(pathRow, 1, 0, 1, 4);
  storageGrid->addWidget(named(new QLabel(tr("Disk Reserve Space:"), storage), "label"), 2, 0);
  m_storage.leaveSpace = spinBox(storage, "m_sbLeaveSpace", 1);
  storageGrid->addWidget(m_storage.leaveSpace, 2, 1);
  storageGrid->addWidget(named(new QLabel(storage), "labelReseveSpace"), 2, 2);
  storageGrid->addWidget(named(new QLabel(tr("File Packet Time:"), storage), "label_2"), 3, 0);
  m_storage.packageTime = spinBox(storage, "m_sbPackageTime", 5);
  storageGrid->addWidget(m_storage.packageTime, 3, 1);
  storageGrid->addWidget(named(new QLabel(storage), "labelPacketTime"), 3, 2);
  storageGrid->addWidget(named(new QLabel(tr("When the storage space is full"), storage), "label_4"), 4, 0);
  m_storage.stopRec = named(new QRadioButton(tr("Stop recording"), storage), "m_rbStopRec");
  m_storage.recover = named(new QRadioButton(tr("Overwrite"), storage), "m_rbRecover");
  auto* full = new QButtonGroup(this);
  full->addButton(m_storage.stopRec);
  full->addButton(m_storage.recover);
  storageGrid->addWidget(m_storage.stopRec, 4, 1);
  storageGrid->addWidget(m_storage.recover, 4, 2);
  storageGrid->setColumnStretch(3, 1);
  main->addWidget(storage, 0, 0);

  // The week editor carries the day flags into the next Apply; it is not shown.
  auto* week = new QGroupBox(tr("Record Planing"), this);
  week->setObjectName(QStringLiteral("ButtonPanelGroup"));
  week->setAccessibleName(QStringLiteral("groupBox_2"));
  auto* weekLayout = new QVBoxLayout(week);
  m_everyDay = named(new QCheckBox(tr("RePlanEveryday"), week), "m_ckbEveryDay");
  weekLayout->addWidget(m_everyDay);
  m_weekFrame = named(new QFrame(week), "m_weekFrame");
  auto* dayGrid = new QGridLayout(m_weekFrame);
  const char* const dayNames[] = {"m_ckbMonday", "m_ckbTuesday",  "m_ckbWednesday", "m_ckbThursday",
                                  "m_ckbFriday", "m_ckbSaturday", "m_ckbSunday"};
  const QString dayTexts[] = {tr("RePlanMonday"),   tr("RePlanTuesday"), tr("RePlanWednesday"),
                              tr("RePlanThursday"), tr("RePlanFriday"),  tr("RePlanSaturday"),
                              tr("RePlanSunday")};
  for (int i = 0; i < 7; ++i) {
    m_dayBoxes[i] = named(new QCheckBox(dayTexts[i], m_weekFrame), dayNames[i]);
    dayGrid->addWidget(m_dayBoxes[i], 0, i);
  }
  weekLayout->addWidget(m_weekFrame);
  main->addWidget(week, 1, 0);
  week->hide();

  auto* plan = new QGroupBox(tr("Record Setting"), this);
  plan->setObjectName(QStringLiteral("ButtonPanelGroup"));
  plan->setAccessibleName(QStringLiteral("groupBox_3"));
  auto* planLayout = new QVBoxLayout(plan);
  auto* windowRow = new QHBoxLayout;
  auto* windowLabel = named(new QLabel(tr("Windows"), plan), "label_3");
  windowLabel->setMargin(10);
  windowRow->addWidget(windowLabel);
  m_windows = named(new QComboBox(plan), "comboBoxWindow");
  m_windows->setMinimumWidth(100);
  windowRow->addWidget(m_windows);
  windowRow->addStretch();
  planLayout->addLayout(windowRow);
  m_enable = named(new QCheckBox(tr("Enable Record"), plan), "m_ckbEnable");
  planLayout->addWidget(m_enable);
  auto* spanRow = new QHBoxLayout;
  spanRow->addWidget(named(new QLabel(tr("Time Span:"), plan), "label_6"));
  m_start = named(new QTimeEdit(plan), "m_teStart");
  m_start->setContextMenuPolicy(Qt::NoContextMenu);
  m_start->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  m_end = named(new QTimeEdit(plan), "m_teEnd");
  m_end->setContextMenuPolicy(Qt::NoContextMenu);
  m_end->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  spanRow->addWidget(m_start);
  spanRow->addWidget(named(new QLabel(tr("To"), plan), "label_5"));
  spanRow->addWidget(m_end);
  auto* copy = toolButton(plan, "m_btnCopy", tr("Copy Plan"), 60, 26);
  auto* paste = toolButton(plan, "m_btnPaste", tr("Paste Plan"), 60, 26);
  auto* copyAll = toolButton(plan, "m_btnCopyALL", tr("Copy To Others"), 60, 26);
  for (QToolButton* hidden : {copy, paste, copyAll}) {
    spanRow->addWidget(hidden);
    hidden->hide();
  }
  spanRow->addStretch();
  planLayout->addLayout(spanRow);
  planLayout->addStretch();
  main->addWidget(plan, 2, 0);

  auto* buttons = new QHBoxLayout;
  auto* apply = toolButton(this, "m_btnApply", tr("Apply"), 70, 35);
  auto* restore = toolButton(this, "m_btnDefault", tr("Restore Default"), 60, 35);
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(restore);
  buttons->addStretch();
  main->addLayout(buttons, 3, 0);
  main->setRowStretch(2, 1);

  connect(m_windows, &QComboBox::currentIndexChanged, this, &CRecordSettings::onCurrentWindow);
  connect(apply, &QToolButton::clicked, this, &CRecordSettings::onApply);
  connect(copy, &QToolButton::clicked, this, &CRecordSettings::onCopy);
  connect(paste, &QToolButton::clicked, this, &CRecordSettings::onPaste);
  connect(copyAll, &QToolButton::clicked, this, &CRecordSettings::onCopyAll);
  connect(restore, &QToolButton::clicked, this, &CRecordSettings::onDefault);
  connect(m_everyDay, &QCheckBox::stateChanged, this, &CRecordSettings::onCheckEveryDay);
}

void CRecordSettings::initDisks() {
  m_storage.buildDiskBoxes(this, *m_drives, QLatin1String(RecordDrives::kLocalRecordFolder));
}

void CRecordSettings::showEvent(QShowEvent* event) {
  // The overlay belongs to runs only, not to every show.
  QWidget::showEvent(event);
  if (event->type() != QEvent::Show) return;
  if (m_running) {
    m_refillAfterRun = true;
    return;
  }
  loadRecordSettings();
  initWindows();
}

void CRecordSettings::loadRecordSettings() {
  LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
  CGlobalLogic::Instance()->getRecordSettings(&settings);
  m_storage.show(settings);
}

void CRecordSettings::initWindows() {
  const QSignalBlocker block(m_windows);
  m_windows->clear();
  m_windows->addItem(tr("All"), RecordSettingsRun::kAllWindows);
  for (int window = 0; window < KELM_WND_LIVE_COUNT; ++window)
    m_windows->addItem(QString::number(window + 1), window);
  m_windows->setCurrentIndex(0);
  onCurrentWindow(0);
}

void CRecordSettings::onUpdateDevices() {
  if (isVisible() && !m_running) initWindows();
}

void CRecordSettings::onCurrentWindow(int index) {
  if (index < 0 || m_running) return;
  m_currentKey = m_windows->itemData(index).toInt();
  const int asked = m_currentKey == RecordSettingsRun::kAllWindows ? 0 : m_currentKey;
  WindowRecordPlan& plan = RecordSettingsRun::entry(m_plans, m_currentKey);
  WindowRecordPlan stored = plan;
  if (CGlobalLogic::Instance()->getRecordPlan(asked, &stored) == 1) {
    plan = stored;
    // The "All" entry shows window 0's plan but stays the "All" entry.
    plan.Wnd = m_currentKey == RecordSettingsRun::kAllWindows ? RecordSettingsRun::kAllWindows : asked;
  }

  if (m_currentKey == RecordSettingsRun::kAllWindows) {
    bool all = int(m_plans.size()) == KELM_WND_LIVE_COUNT + 1;
    for (const auto& held : m_plans) all = all && held.second.Enable;
    m_enable->setChecked(all);
  } else {
    m_enable->setChecked(plan.Enable != 0);
  }
  m_start->setTime(timeOf(plan.Begin));
  m_end->setTime(timeOf(plan.End));
  if (plan.bDaysWeek) {
    m_everyDay->setChecked(true);
    onCheckEveryDay(Qt::Checked);
  } else {
    m_everyDay->setChecked(false);
    const uint8_t flags[] = {plan.bMon, plan.bTue, plan.bWedn, plan.bThur, plan.bFri, plan.bSat, plan.bSun};
    for (int i = 0; i < 7; ++i) m_dayBoxes[i]->setChecked(flags[i] != 0);
    onAddWeek();
  }
}

void CRecordSettings::onCheckEveryDay(int state) {
  m_weekFrame->setEnabled(state == 0);
  if (state != 0)
    for (QCheckBox* day : m_dayBoxes) day->setChecked(true);
}

void CRecordSettings::onAddWeek() {
  if (m_weekFrame->isHidden()) m_weekFrame->show();
}

void CRecordSettings::onApply() {
  if (m_running) return;
  const int begin = secondsOf(m_start->time());
  const int end = secondsOf(m_end->time());
  if (begin >= end) {
    CMessageBox::information(
        QApplication::activeWindow(), tr("Prompt"),
        tr("the start time is larger than or equal to the end time,please select the right time!"));
    return;
  }
  RecordSettingsRun::Job job;
  job.mode = RecordSettingsRun::Mode::Apply;
  job.currentKey = m_currentKey;
  job.begin = begin;
  job.end = end;
  job.everyDay = m_everyDay->isChecked();
  for (int i = 0; i < 7; ++i) job.days[size_t(i)] = m_dayBoxes[i]->isChecked();
  job.enable = m_enable->checkState() != Qt::Unchecked;
  job.leaveSpaceMb = m_storage.leaveSpace->value();
  job.packageMinutes = m_storage.packageTime->value();
  job.overwrite = m_storage.recover->isChecked();
  job.checkedRoots = m_storage.checkedRoots();
  startRun(std::move(job));
}

void CRecordSettings::onDefault() {
  if (m_running) return;
  const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                           tr("Do you want to delete the record plan?"), tr("Yes"), tr("No"));
  if (answer != 0) return;
  RecordSettingsRun::Job job;
  job.mode = RecordSettingsRun::Mode::RestoreDefault;
  startRun(std::move(job));
}

void CRecordSettings::startRun(RecordSettingsRun::Job job) {
  job.plans = m_plans;
  job.drives = m_drives;
  m_runMode = job.mode;
  m_job = std::move(job);
  m_running = true;
  m_worker->start();
  emit enableAllWindows(false);
  FancyMessageBox::showMessage(tr("Please Wait"));
}

int CRecordSettings::threadProc(void* user) {
  auto* page = static_cast<CRecordSettings*>(user);
  if (!page) return 0;
  page->m_result = RecordSettingsRun::run(std::move(page->m_job));
  emit page->runFinished();
  return 0;
}

void CRecordSettings::onRunFinished() {
  m_worker->wait();
  m_running = false;
  const bool restored = m_runMode == RecordSettingsRun::Mode::RestoreDefault;
  m_plans = std::move(m_result.plans);
  const bool ok = m_result.ok;
  const QString error = m_result.error;
  m_result = {};
  if (m_refillAfterRun) {
    m_refillAfterRun = false;
    loadRecordSettings();
    initWindows();
  } else if (restored) {
    onCurrentWindow(m_windows->currentIndex());
    loadRecordSettings();
    m_enable->setChecked(false);
    m_start->setTime(QTime(0, 0, 0));
    m_end->setTime(QTime(23, 59, 59));
  }
  if (!ok) emit SaveError(error);
  emit enableAllWindows(true);
  if (ok) emit SaveSucess();
}

void CRecordSettings::onCopy() {
  const auto held = m_plans.find(m_currentKey);
  if (held == m_plans.end()) return;
  m_clipboard = {true,
                 held->second.Wnd,
                 held->second.Enable,
                 held->second.DaysOfWeek,
                 held->second.Begin,
                 held->second.End};
}

void CRecordSettings::onPaste() {
  if (!m_clipboard.has) {
    FancyMessageBox::showMessage(tr("Please select a plan to copy first!"));
    return;
  }
  const auto held = m_plans.find(m_currentKey);
  if (held != m_plans.end()) {
    held->second.Enable = m_clipboard.enable;
    held->second.DaysOfWeek = m_clipboard.daysOfWeek;
    held->second.Begin = m_clipboard.begin;
    held->second.End = m_clipboard.end;
  }
  onCurrentWindow(m_windows->currentIndex());
}

void CRecordSettings::onCopyAll() {}

void CRecordSettings::onSaveSucess() { FancyMessageBox::showMessage(tr("Success!")); }

void CRecordSettings::onSaveError(QString text) { FancyMessageBox::showMessage(text); }

void CRecordSettings::onEnableAllWindow(bool enable) {
  setEnabled(enable);
  if (enable)
    emit hideLoading();
  else
    emit showLoading();
}
