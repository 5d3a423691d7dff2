#include "editors/CAlarmPeriod.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "editors/CAlarmPeriodWeekDayWidget.h"
#include "editors/CTimePeriodTextWidget.h"

namespace {
constexpr int kWeekWidth = 550;
constexpr int kWeekHeight = 250;
constexpr int kDayLabelWidth = 80;
constexpr int kDayRowHeight = 25;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
const char* const kDayNames[WeekSchedule::kDays] = {
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Sunday"),   QT_TRANSLATE_NOOP("CAlarmPeriod", "Monday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Tuesday"),  QT_TRANSLATE_NOOP("CAlarmPeriod", "Wednesday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Thursday"), QT_TRANSLATE_NOOP("CAlarmPeriod", "Friday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Saturday")};
}  // namespace

CAlarmPeriod::CAlarmPeriod(QWidget* parent)
    : CDialogWidget(parent, tr("TimePeriod")),
      m_working(WeekSchedule::kWeekBytes, '\0'),
      m_kept(WeekSchedule::kWeekBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_PeriodSettingDlg"));
  setFixedSize(kWidth, kHeight);
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  auto* grid = new QGridLayout(box);
  grid->setObjectName(QStringLiteral("gridLayout_3"));
  grid->setContentsMargins(20, 50, 20, 20);

  auto* week = new QWidget(box);
  week->setObjectName(QStringLiteral("timeWidget"));
  week->setFixedSize(kWeekWidth, kWeekHeight);
  auto* weekGrid = new QGridLayout(week);
  weekGrid->setVerticalSpacing(0);
  auto* planLabel = new QLabel(tr("Week Plan"), week);
  planLabel->setFixedSize(kDayLabelWidth, CTimePeriodTextWidget::kHeight);
  weekGrid->addWidget(planLabel, 0, 0);
  weekGrid->addWidget(new CTimePeriodTextWidget(week), 0, 1);
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    auto* name = new QLabel(tr(kDayNames[day]), week);
    name->setFixedSize(kDayLabelWidth, kDayRowHeight);
    auto* bar = new CAlarmPeriodWeekDayWidget(week);
    bar->setObjectName(QStringLiteral("dayBar%1").arg(day));
    bar->setFixedHeight(CAlarmPeriodWeekDayWidget::kRowHeight);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    weekGrid->addWidget(name, day + 1, 0);
    weekGrid->addWidget(bar, day + 1, 1);
    m_days.append(bar);
  }
  grid->addWidget(week, 0, 0, 1, 1);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QToolButton(box);
  ok->setText(tr("OK"));
  auto* cancel = new QToolButton(box);
  cancel->setText(tr("Cancel"));
  for (QToolButton* button : {ok, cancel}) {
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  // The style names both buttons alike; tests tell them apart by these.
  ok->setProperty("role", QStringLiteral("toolButtonOK"));
  cancel->setProperty("role", QStringLiteral("toolButtonCancel"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 0);
  connect(ok, &QToolButton::clicked, this, &CAlarmPeriod::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CAlarmPeriod::onbtnCancel);
  addContentWidget(box);
}

void CAlarmPeriod::setAlarmPeriod(const char* week, int) {
  if (week) {
    m_working = QByteArray(week, WeekSchedule::kWeekBytes);
  } else {
    m_working.fill('\0');
  }
  m_kept = m_working;
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    m_days[day]->setDaySections(m_working.constData() + day * WeekSchedule::kDayBytes);
  }
}

void CAlarmPeriod::onbtnOK() {
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    m_days[day]->getDaySections(m_working.data() + day * WeekSchedule::kDayBytes);
  }
  accept();
  emit getAlarmPeriod();
}

void CAlarmPeriod::onbtnCancel() {
  m_working = m_kept;
  close();
}
