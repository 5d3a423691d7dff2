#include "system/CDSTSettingDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <iterator>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"

namespace {

constexpr int kFields = 6;
constexpr int kLabelWidth = 70;
constexpr int kRadioWidth = 80;
constexpr int kWideComboWidth = 80;  // month and weekday boxes
constexpr int kComboHeight = 25;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kLastWeekday = 6;
constexpr int kLastOccurrence = 5;
// Where a point with no valid date shows: 1 May (begin) and 1 October (end)
// of this year.
constexpr int kBeginFallbackMonth = 5;
constexpr int kEndFallbackMonth = 10;

const char* const kMonths[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "January"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "February"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "March"),     QT_TRANSLATE_NOOP("CDSTSettingDlg", "April"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "May"),       QT_TRANSLATE_NOOP("CDSTSettingDlg", "June"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "July"),      QT_TRANSLATE_NOOP("CDSTSettingDlg", "August"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "September"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "October"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "November"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "December"),
};
const char* const kOccurrences[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "First"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Second"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Third"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Fourth"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Last"),
};
const char* const kWeekdays[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Sunday"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "Monday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Tuesday"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "Wednesday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Thursday"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Friday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Saturday"),
};

QComboBox* makeCombo(QWidget* parent, const QString& name, const char* const* texts, int count, int first) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setMaximumHeight(kComboHeight);
  for (int i = 0; i < count; ++i) box->addItem(CDSTSettingDlg::tr(texts[i]), first + i);
  return box;
}

}  // namespace

DstTimeInfo DstTimeInfo::read(const char* block, int size) {
  DstTimeInfo p;
  if (!RecordBytes::fits(size, 0, kBytes) || !block) return p;
  int32_t* words[kFields] = {&p.year, &p.month, &p.week, &p.day, &p.hour, &p.minute};
  for (int i = 0; i < kFields; ++i) *words[i] = int32_t(RecordBytes::readInt(block, size, 4 * i, 4, true));
  return p;
}

void DstTimeInfo::write(char* block, int size) const {
  if (!RecordBytes::fits(size, 0, kBytes) || !block) return;
  const int32_t words[kFields] = {year, month, week, day, hour, minute};
  for (int i = 0; i < kFields; ++i) RecordBytes::writeInt(block, size, 4 * i, 4, words[i]);
}

CDSTSettingDlg::CDSTSettingDlg(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_CDSTSettingDlg"));
  setWindowTitle(tr("DST Setting"));
  resize(kWidth, kHeight);
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(6);
  // The top margin leaves room for the painted title band.
  outer->setContentsMargins(10, 50, 10, 20);

  auto row = [outer] {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addStretch();
    outer->addLayout(line);
    return line;
  };
  QHBoxLayout* modes = row();
  m_week = new QRadioButton(tr("Week"), this);
  m_week->setObjectName(QStringLiteral("radioButtonWeek"));
  m_date = new QRadioButton(tr("Date"), this);
  m_date->setObjectName(QStringLiteral("radioButtonDate"));
  for (QRadioButton* radio : {m_week, m_date}) {
    radio->setMinimumWidth(kRadioWidth);
    modes->addWidget(radio);
  }
  modes->addStretch();

  const std::pair<const char*, const char*> rows[] = {{"label", QT_TR_NOOP("Begin")},
                                                      {"label_2", QT_TR_NOOP("End")}};
  for (int r = 0; r < 2; ++r) {
    QHBoxLayout* line = row();
    auto* label = new QLabel(tr(rows[r].second), this);
    label->setObjectName(QLatin1String(rows[r].first));
    label->setFixedWidth(kLabelWidth);
    line->addWidget(label);
    Row fields = makeRow(r == 0 ? "Begin" : "End");
    for (QWidget* w : std::initializer_list<QWidget*>{fields.month, fields.index, fields.weekday, fields.date,
                                                      fields.time})
      line->addWidget(w);
    line->addStretch();
    (r == 0 ? m_begin : m_end) = fields;
  }

  QHBoxLayout* buttons = row();
  auto* ok = new QToolButton(this);
  ok->setText(tr("OK"));
  auto* cancel = new QToolButton(this);
  cancel->setText(tr("Cancel"));
  // The style names both buttons alike; their form names stay as a property.
  const std::pair<QToolButton*, const char*> named[] = {{ok, "toolButtonOK"}, {cancel, "toolButtonCancel"}};
  for (const auto& [button, name] : named) {
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(name));
    buttons->addWidget(button);
  }
  buttons->addStretch();

  connect(ok, &QToolButton::clicked, this, &QDialog::accept);
  connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
  connect(m_week, &QRadioButton::toggled, this, &CDSTSettingDlg::onSelectWeek);
}

CDSTSettingDlg::Row CDSTSettingDlg::makeRow(const char* suffix) {
  const QString s = QLatin1String(suffix);
  Row row;
  row.month = makeCombo(this, QStringLiteral("comboBoxMonth") + s, kMonths, std::size(kMonths), 1);
  row.month->setMinimumWidth(kWideComboWidth);
  row.index = makeCombo(this, QStringLiteral("comboBoxIndex") + s, kOccurrences, std::size(kOccurrences), 1);
  row.weekday = makeCombo(this, QStringLiteral("comboBoxWeek") + s, kWeekdays, std::size(kWeekdays), 0);
  row.weekday->setMinimumWidth(kWideComboWidth);
  row.date = new QDateEdit(this);
  row.date->setObjectName(QStringLiteral("dateEdit") + s);
  row.time = new QTimeEdit(this);
  row.time->setObjectName(QStringLiteral("timeEdit") + s);
  row.time->setDisplayFormat(QStringLiteral("hh:mm"));
  return row;
}

void CDSTSettingDlg::showRow(const Row& row, const DstTimeInfo& point, bool byWeek, int fallbackMonth) {
  row.date->setVisible(!byWeek);
  for (QComboBox* box : {row.month, row.index, row.weekday}) box->setVisible(byWeek);
  // A weekday out of range (a device's garbage) shows as the nearest one.
  if (byWeek) row.weekday->setCurrentIndex(std::clamp<int32_t>(point.day, 0, kLastWeekday));
  const QDate date(point.year, point.month, point.day == 0 ? 1 : point.day);
  row.date->setDate(date.isValid() ? date : QDate(QDate::currentDate().year(), fallbackMonth, 1));
}

void CDSTSettingDlg::setDstTime(const DstTimeInfo* begin, const DstTimeInfo* end) {
  if (!begin || !end) return;
  m_storedBegin = *begin;
  m_storedEnd = *end;
  const bool byWeek = m_storedBegin.week != 0;
  // Checked quietly: the rows are filled below, once.
  m_week->blockSignals(true);
  (byWeek ? m_week : m_date)->setChecked(true);
  m_week->blockSignals(false);
  for (const RowPoint& r : rows()) {
    // A month outside 1-12 selects nothing; an occurrence shows as the nearest one.
    r.row->month->setCurrentIndex(r.point->month >= 1 && r.point->month <= 12 ? r.point->month - 1 : -1);
    if (byWeek) r.row->index->setCurrentIndex(std::clamp<int32_t>(r.point->week, 1, kLastOccurrence) - 1);
    showRow(*r.row, *r.point, byWeek, r.fallbackMonth);
    const QTime time(r.point->hour, r.point->minute, 0);
    r.row->time->setTime(time.isValid() ? time : QTime(0, 0));
  }
}

void CDSTSettingDlg::getDstTime(DstTimeInfo* begin, DstTimeInfo* end) const {
  if (!begin || !end) return;
  *begin = m_storedBegin;
  *end = m_storedEnd;
}

void CDSTSettingDlg::onSelectWeek(bool week) {
  for (const RowPoint& r : rows()) {
    showRow(*r.row, *r.point, week, r.fallbackMonth);
    // A point that had no month takes the one its date shows, so a save by
    // week never stores month 0.
    if (week && r.row->month->currentIndex() < 0)
      r.row->month->setCurrentIndex(r.row->date->date().month() - 1);
  }
}

std::array<CDSTSettingDlg::RowPoint, 2> CDSTSettingDlg::rows() const {
  return {RowPoint{&m_begin, &m_storedBegin, kBeginFallbackMonth},
          RowPoint{&m_end, &m_storedEnd, kEndFallbackMonth}};
}

DstTimeInfo CDSTSettingDlg::pointFromForm(const Row& row) const {
  const bool byWeek = m_week->isChecked();
  const QDate date = row.date->date();
  DstTimeInfo p;
  p.year = date.year();
  p.hour = row.time->time().hour();
  p.minute = row.time->time().minute();
  if (byWeek) {
    p.month = row.month->currentIndex() >= 0 ? row.month->currentIndex() + 1 : date.month();
    p.week = std::max(row.index->currentIndex(), 0) + 1;
    p.day = std::max(row.weekday->currentIndex(), 0);
  } else {
    p.month = date.month();
    p.week = 0;
    p.day = date.day();
  }
  return p;
}

void CDSTSettingDlg::onSaveConfig() {
  m_storedBegin = pointFromForm(m_begin);
  m_storedEnd = pointFromForm(m_end);
  accept();
}

void CDSTSettingDlg::loadBlock(const char* block, int size) {
  if (size < kBlockBytes) return;
  const DstTimeInfo begin = DstTimeInfo::read(block, size);
  const DstTimeInfo end = DstTimeInfo::read(block + DstTimeInfo::kBytes, size - DstTimeInfo::kBytes);
  setDstTime(&begin, &end);
}

void CDSTSettingDlg::storeBlock(char* block, int size) const {
  if (size < kBlockBytes) return;
  pointFromForm(m_begin).write(block, size);
  pointFromForm(m_end).write(block + DstTimeInfo::kBytes, size - DstTimeInfo::kBytes);
}
