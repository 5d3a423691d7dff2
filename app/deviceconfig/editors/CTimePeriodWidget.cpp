/*
 * Lays out seven day bars under an hour ruler and shares out a week's schedule and mask arrays
 * among them by day offset. The bars hold all the schedule state, and this widget just forwards to
 * them. storeBlock prefers the bytes a day was loaded with, whereas getData goes through
 * getDaySections. initTimeConfig belongs before loading, because the bars decode the masks with
 * the row bits set at that moment.
 */
#include "editors/CTimePeriodWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

#include "editors/CTimePeriodTextWidget.h"
#include "editors/CTimePeriodWeekDayWidget.h"
#include "widgets/Skin.h"

namespace {
constexpr int kFormWidth = 702;
constexpr int kFormHeight = 507;
constexpr int kDayLabelWidth = 80;
constexpr int kDayLabelHeight = 25;
constexpr int kLegendSpacerHeight = 525;
// Days after the first sit one row height lower in a taller bar, so the
// days are a row apart.
constexpr int kFirstBarHeight = 3 * CTimePeriodWeekDayWidget::kRowHeight;
// With rows of 14 pixels the first bar is 42 high and the others 56, which is 14 of top margin
// above 42 of cells.
constexpr int kBarHeight = 4 * CTimePeriodWeekDayWidget::kRowHeight;
// Kept untranslated and passed to tr() in the constructor, since static data is set up before a
// translator can be installed.
const char* const kDayNames[WeekSchedule::kDays] = {
    QT_TRANSLATE_NOOP("CTimePeriodWidget", "Sunday"),   QT_TRANSLATE_NOOP("CTimePeriodWidget", "Monday"),
    QT_TRANSLATE_NOOP("CTimePeriodWidget", "Tuesday"),  QT_TRANSLATE_NOOP("CTimePeriodWidget", "Wednesday"),
    QT_TRANSLATE_NOOP("CTimePeriodWidget", "Thursday"), QT_TRANSLATE_NOOP("CTimePeriodWidget", "Friday"),
    QT_TRANSLATE_NOOP("CTimePeriodWidget", "Saturday")};

// The icon path starts with a slash because it is appended to the skin folder.
struct Legend {
  const char* name;
  const char* text;
  const char* icon;
};
// In the order of the bar rows, top to bottom. All three entries are shown even when
// initTimeConfig reduces the rows on the bars.
const Legend kLegend[WeekSchedule::kPlanRows] = {
    {"checkBoxNormal", QT_TRANSLATE_NOOP("CTimePeriodWidget", "Normal"), "/icons/normal.png"},
    {"checkBoxDetect", QT_TRANSLATE_NOOP("CTimePeriodWidget", "Detection"), "/icons/motion.png"},
    {"checkBoxAlarm", QT_TRANSLATE_NOOP("CTimePeriodWidget", "Alarm"), "/icons/alarm.png"},
};
}  // namespace

CTimePeriodWidget::CTimePeriodWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CTimePeriodWidget"));
  resize(kFormWidth, kFormHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);

  auto* week = new QFrame(this);
  week->setObjectName(QStringLiteral("timeWidget"));
  week->setFrameShape(QFrame::StyledPanel);
  week->setFrameShadow(QFrame::Raised);
  auto* weekGrid = new QGridLayout(week);
  weekGrid->setVerticalSpacing(0);
  auto* planLabel = new QLabel(tr("Week Plan"), week);
  planLabel->setFixedSize(kDayLabelWidth, CTimePeriodTextWidget::kHeight);
  weekGrid->addWidget(planLabel, 0, 0);
  // The ruler and the bars share column 1 and so get the same width, which keeps the hours above
  // their cells.
  auto* ruler = new CTimePeriodTextWidget(week);
  ruler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  weekGrid->addWidget(ruler, 0, 1);
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    auto* name = new QLabel(tr(kDayNames[day]), week);
    name->setFixedSize(kDayLabelWidth, kDayLabelHeight);
    auto* bar = new CTimePeriodWeekDayWidget(day, week);
    bar->setObjectName(QStringLiteral("dayBar%1").arg(day));
    bar->setTopMargin(day == 0 ? 0 : CTimePeriodWeekDayWidget::kRowHeight);
    bar->setFixedHeight(day == 0 ? kFirstBarHeight : kBarHeight);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    weekGrid->addWidget(name, day + 1, 0);
    weekGrid->addWidget(bar, day + 1, 1);
    // Appended in day order, so the index in m_days is also the day's index in the arrays.
    m_days.append(bar);
  }
  grid->addWidget(week, 0, 0, 4, 1);

  for (int r = 0; r < WeekSchedule::kPlanRows; ++r) {
    auto* box = new QCheckBox(tr(kLegend[r].text), this);
    box->setObjectName(QLatin1String(kLegend[r].name));
    // A colour key, not a choice: the indicator is the row's colour whatever the state.
    const QString icon = skinPath() + QLatin1String(kLegend[r].icon);
    box->setStyleSheet(QStringLiteral("QCheckBox{spacing:5px;}"
                                      "QCheckBox::indicator:unchecked,QCheckBox::indicator:checked,"
                                      "QCheckBox::indicator:checked:disabled{image:url(%1);}")
                           .arg(icon));
    grid->addWidget(box, r, 1);
  }
  // Takes the spare height in the fourth row, which keeps the three legend boxes together at the
  // top beside the week frame.
  grid->addItem(new QSpacerItem(20, kLegendSpacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
}

void CTimePeriodWidget::initData(const char* timeSection, const char* typeMask) {
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    // One missing array empties the whole week, since sections without masks could not be assigned
    // to rows. Otherwise Monday, day 1, starts at byte 168 of the schedule and byte 24 of the
    // masks.
    const bool given = timeSection && typeMask;
    m_days[day]->setDaySections(given ? timeSection + day * WeekSchedule::kDayBytes : nullptr,
                                given ? typeMask + day * WeekSchedule::kDayMaskBytes : nullptr);
  }
}

// Either array may be null and is then skipped, so the sections or the masks can be fetched alone.
void CTimePeriodWidget::getData(char* timeSection, char* typeMask) const {
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    m_days[day]->getDaySections(timeSection ? timeSection + day * WeekSchedule::kDayBytes : nullptr,
                                typeMask ? typeMask + day * WeekSchedule::kDayMaskBytes : nullptr);
  }
}

void CTimePeriodWidget::initTimeConfig(int nShowCount, const int* nBit) {
  for (CTimePeriodWeekDayWidget* bar : m_days)
    bar->setRowConfig(nShowCount, CTimePeriodWeekDayWidget::kSectionLimit, nBit);
}

void CTimePeriodWidget::loadBlock(const char* block, int size) {
  // A block under 1176 + 168 = 1344 bytes is ignored, and the bars keep the week they show.
  if (!block || size < kBlockBytes) return;
  initData(block, block + WeekSchedule::kWeekBytes);
}

void CTimePeriodWidget::storeBlock(char* block, int size) const {
  if (!block || size < kBlockBytes) return;
  for (int day = 0; day < WeekSchedule::kDays; ++day) {
    char* sections = block + day * WeekSchedule::kDayBytes;
    // The masks follow the whole schedule, so Monday's begin at 1176 + 24 = 1200.
    char* masks = block + WeekSchedule::kWeekBytes + day * WeekSchedule::kDayMaskBytes;
    // The loaded bytes go back first, as encoding from cells could move times to half-hour
    // boundaries and make an untouched plan look changed. The cells serve days that were edited or
    // loaded empty.
    if (!m_days[day]->writeUnedited(sections, masks)) m_days[day]->getDaySections(sections, masks);
  }
}
