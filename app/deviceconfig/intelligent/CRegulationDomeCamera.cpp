#include "intelligent/CRegulationDomeCamera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "intelligent/CDomeCameraPresetPoint.h"
#include "widgets/frames/ScreenPlacement.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kSpeeds = 3;
constexpr int kLimits = 18;
constexpr int kOverTimeFirst = 10;
constexpr int kOverTimes = 20;
constexpr int kPresets = 32;
constexpr int kEntryRole = Qt::UserRole + 1;

QComboBox* numbered(QWidget* parent, const char* name, int first, int count) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  for (int i = 0; i < count; ++i) box->addItem(QString::number(first + i));
  return box;
}

// A stored index the box has: else none is shown and the stored word stays.
void showIndex(QComboBox* box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}
}  // namespace

CRegulationDomeCamera::CRegulationDomeCamera(QWidget* parent)
    : CDialogWidget(parent, tr("Regulation Dome Camera")),
      m_rule(kBytes, '\0'),
      m_mask(CDomeCameraPresetPoint::kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_RegulationDomeCamera"));
  m_preset = new CDomeCameraPresetPoint(this);
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(20, 15, 20, 15);
  grid->setSpacing(10);
  auto label = [box](const char* name, const QString& text) {
    auto* l = new QLabel(text, box);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto texts = [box](const char* name, QStringList items) {
    auto* c = new QComboBox(box);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
  };
  m_enable = new QCheckBox(tr("Enable"), box);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0);
  m_speed = texts("comboBoxTrackSpeed", {tr("quick"), tr("mid"), tr("slow")});
  grid->addWidget(label("labelTrackSpeed", tr("TrackSpeed")), 0, 3);
  grid->addWidget(m_speed, 0, 4);
  m_size = texts("comboBoxTargetSize", {tr("big"), tr("mid"), tr("small")});
  grid->addWidget(label("label", tr("TargetSize")), 1, 0);
  grid->addWidget(m_size, 1, 2);
  m_limit = numbered(box, "comboBoxChangedLimet", 1, kLimits);
  grid->addWidget(label("label_9", tr("ChangedLimet")), 1, 3);
  grid->addWidget(m_limit, 1, 4);
  m_type = texts("comboBoxType", {tr("Presetpoint tracking"), tr("cruise tracking")});
  grid->addWidget(label("label_2", tr("Type")), 2, 0);
  grid->addWidget(m_type, 2, 2);
  m_overTime = numbered(box, "comboBoxOverTime", kOverTimeFirst, kOverTimes);
  grid->addWidget(label("label_3", tr("OverTime")), 3, 0);
  grid->addWidget(m_overTime, 3, 2);
  QLabel* keepLabel = label("label_4", tr("Keep Watch"));
  m_keepWatch = numbered(box, "comboBoxKeepWatch", 1, kPresets);
  grid->addWidget(keepLabel, 3, 3);
  grid->addWidget(m_keepWatch, 3, 4);
  auto* regional = new QPushButton(tr("Regional Block"), box);
  // Styled as both skins draw a white button; tests find it by its form name.
  regional->setObjectName(QStringLiteral("WhiteToolButton"));
  regional->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("pushButton"));
  grid->addWidget(regional, 4, 0, 1, 2);
  QLabel* cruiseLabel = label("label_5", tr("Cruise line"));
  m_cruise = numbered(box, "comboBoxCruise", 1, kLineCount);
  grid->addWidget(cruiseLabel, 5, 0);
  grid->addWidget(m_cruise, 5, 2);
  QLabel* presetLabel = label("label_6", tr("Preset point"));
  m_presetBox = numbered(box, "comboBoxPreset", 1, kPresets);
  grid->addWidget(presetLabel, 6, 0);
  grid->addWidget(m_presetBox, 6, 2);
  QLabel* timeLabel = label("label_7", tr("TimeInterVal"));
  m_interval = new QLineEdit(box);
  m_interval->setObjectName(QStringLiteral("lineEditTime"));
  grid->addWidget(timeLabel, 6, 3);
  grid->addWidget(m_interval, 6, 4);
  m_model = new QStandardItemModel(0, 3, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("PresetPoint"), tr("TimeInterval")});
  m_table = new QTableView(box);
  m_table->setObjectName(QStringLiteral("tableView"));
  m_table->setModel(m_model);
  m_table->setColumnWidth(0, 40);
  m_table->setColumnWidth(1, 95);
  m_table->setColumnWidth(2, 100);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_table->setMinimumHeight(150);
  grid->addWidget(m_table, 7, 0, 2, 5);
  auto* add = new QPushButton(tr("AddPresetPoint"), box);
  add->setObjectName(QStringLiteral("pushButtonAdd"));
  auto* remove = new QPushButton(tr("DeletePRPoint"), box);
  remove->setObjectName(QStringLiteral("pushButtonDelete"));
  grid->addWidget(add, 7, 5);
  grid->addWidget(remove, 8, 5);
  auto* ok = new QPushButton(tr("OK"), box);
  auto* cancel = new QPushButton(tr("Cancel"), box);
  for (QPushButton* b : {ok, cancel}) {
    b->setMinimumSize(70, 27);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  ok->setProperty("formName", QStringLiteral("pushButtonOk"));
  cancel->setProperty("formName", QStringLiteral("pushButtonCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 9, 3, 1, 3);
  m_presetControls = {keepLabel, m_keepWatch, regional};
  m_cruiseControls = {cruiseLabel, m_cruise, presetLabel, m_presetBox, timeLabel,
                      m_interval,  m_table,  add,         remove};

  connect(m_preset, &CDomeCameraPresetPoint::savePresetPointInfo, this,
          &CRegulationDomeCamera::onSavePresetPointInfo);
  connect(m_presetBox, &QComboBox::currentIndexChanged, this,
          &CRegulationDomeCamera::onComboBoxPresetChanged);
  connect(m_type, &QComboBox::currentIndexChanged, this, &CRegulationDomeCamera::onComboBoxTypeChanged);
  connect(add, &QPushButton::clicked, this, &CRegulationDomeCamera::onAddPresetPoint);
  connect(remove, &QPushButton::clicked, this, &CRegulationDomeCamera::onDeletaDataRow);
  connect(regional, &QPushButton::clicked, this, &CRegulationDomeCamera::onOpenPresetPointSetting);
  connect(m_cruise, &QComboBox::currentIndexChanged, this, &CRegulationDomeCamera::onComboBoxCruiseChanged);
  connect(this, &CRegulationDomeCamera::updateCapturePic, m_preset,
          &CDomeCameraPresetPoint::updateCapturePic);
  connect(cancel, &QPushButton::clicked, this, &CRegulationDomeCamera::close);
  connect(ok, &QPushButton::clicked, this, &CRegulationDomeCamera::onSaveDomeConfigInfo);
  centreOnScreen(*this);
}

int CRegulationDomeCamera::word(int at) const {
  return int(RecordBytes::readInt(m_rule.constData(), kBytes, at, 4, true));
}

void CRegulationDomeCamera::setWord(int at, int value) {
  RecordBytes::writeInt(m_rule.data(), kBytes, at, 4, value);
}

void CRegulationDomeCamera::initRule(const QByteArray& rule, int target, const QByteArray& mask) {
  if (rule.size() < kBytes) return;
  m_target = target;
  m_rule = rule.left(kBytes);
  m_mask = mask.size() >= CDomeCameraPresetPoint::kBytes ? mask.left(CDomeCameraPresetPoint::kBytes)
                                                         : QByteArray(CDomeCameraPresetPoint::kBytes, '\0');
  m_enable->setChecked(word(kEnable) != 0);
  showIndex(m_speed, word(kSpeed));
  showIndex(m_size, word(kTargetSize));
  showIndex(m_limit, word(kChangeLimit) - 1);
  {
    const QSignalBlocker block(m_type);
    showIndex(m_type, word(kType));
  }
  showIndex(m_overTime, word(word(kType) == 1 ? kCruiseOverTime : kPresetOverTime) - kOverTimeFirst);
  showIndex(m_keepWatch, word(kKeepWatch) - 1);
  m_line = std::clamp(word(kCruise), 0, kLineCount - 1);
  {
    const QSignalBlocker block(m_cruise);
    m_cruise->setCurrentIndex(m_line);
  }
  {
    const QSignalBlocker block(m_presetBox);
    showIndex(m_presetBox, int(uint8_t(m_rule[entryAt(0)])) - 1);
  }
  m_interval->setText(QString::number(uint8_t(m_rule[entryAt(0) + 1])));
  showTrackingTypeControls(word(kType) != 1);
  refreshCruiseTable();
}

void CRegulationDomeCamera::showTrackingTypeControls(bool presetTracking) {
  for (QWidget* w : std::as_const(m_presetControls)) w->setVisible(presetTracking);
  for (QWidget* w : std::as_const(m_cruiseControls)) w->setVisible(!presetTracking);
}

void CRegulationDomeCamera::refreshCruiseTable() {
  m_model->removeRows(0, m_model->rowCount());
  for (int i = 0; i < kEntries; ++i) {
    const int preset = uint8_t(m_rule[entryAt(i)]);
    if (preset == 0) continue;
    QList<QStandardItem*> row;
    for (const int value : {i + 1, preset, int(uint8_t(m_rule[entryAt(i) + 1]))}) {
      auto* item = new QStandardItem(QString::number(value));
      item->setTextAlignment(Qt::AlignCenter);
      item->setData(i, kEntryRole);
      row.append(item);
    }
    m_model->appendRow(row);
  }
}

int CRegulationDomeCamera::entryOfRow(int row) const {
  const QStandardItem* item = m_model->item(row, 0);
  return item ? item->data(kEntryRole).toInt() : -1;
}

void CRegulationDomeCamera::onComboBoxTypeChanged(int index) {
  if (index < 0) return;
  showIndex(m_overTime, word(index == 0 ? kPresetOverTime : kCruiseOverTime) - kOverTimeFirst);
  showTrackingTypeControls(index == 0);
}

void CRegulationDomeCamera::onComboBoxCruiseChanged(int index) {
  if (index < 0 || index >= kLineCount) return;
  m_line = index;
  refreshCruiseTable();
}

void CRegulationDomeCamera::onComboBoxPresetChanged(int index) {
  if (index < 0) return;
  m_rule[entryAt(0)] = char(index + 1);
  refreshCruiseTable();
}

void CRegulationDomeCamera::onAddPresetPoint() {
  const int interval = m_interval->text().toInt();
  if (interval <= kMinInterval || interval >= kMaxInterval) {
    FancyMessageBox::showMessage(tr("The time interval must be more than 5 and less than 120 minutes"));
    return;
  }
  for (int i = 0; i < kEntries; ++i) {
    if (m_rule[entryAt(i)] != 0) continue;
    m_rule[entryAt(i)] = char(m_presetBox->currentIndex() + 1);
    m_rule[entryAt(i) + 1] = char(interval);
    break;
  }
  refreshCruiseTable();
}

void CRegulationDomeCamera::onDeletaDataRow() {
  const QModelIndexList selected = m_table->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  // The row's own entry, wherever empty entries lie before it.
  const int entry = entryOfRow(selected.first().row());
  if (entry < 0) return;
  for (int i = entry; i < kEntries - 1; ++i) {
    m_rule[entryAt(i)] = m_rule[entryAt(i + 1)];
    m_rule[entryAt(i) + 1] = m_rule[entryAt(i + 1) + 1];
  }
  m_rule[entryAt(kEntries - 1)] = 0;
  m_rule[entryAt(kEntries - 1) + 1] = 0;
  refreshCruiseTable();
}

void CRegulationDomeCamera::onOpenPresetPointSetting() {
  emit ptzControllOrder(kPtzGotoPreset, m_keepWatch->currentIndex() + 1, m_target,
                        m_speed->currentIndex() + 1, kPictureKind);
  m_preset->setPresetMask(m_mask.constData());
  m_preset->exec();
}

void CRegulationDomeCamera::onSavePresetPointInfo() { m_mask = m_preset->presetMask(); }

void CRegulationDomeCamera::onSaveDomeConfigInfo() {
  // A box showing no item leaves its stored word.
  const std::pair<QComboBox*, std::pair<int, int>> boxes[] = {
      {m_overTime, {m_type->currentIndex() == 0 ? kPresetOverTime : kCruiseOverTime, kOverTimeFirst}},
      {m_speed, {kSpeed, 0}},
      {m_size, {kTargetSize, 0}},
      {m_limit, {kChangeLimit, 1}},
      {m_type, {kType, 0}},
      {m_keepWatch, {kKeepWatch, 1}},
      {m_cruise, {kCruise, 0}},
  };
  for (const auto& [box, place] : boxes) {
    if (box->currentIndex() >= 0) setWord(place.first, box->currentIndex() + place.second);
  }
  setWord(kEnable, m_enable->isChecked() ? 1 : 0);
  accept();
  emit getStrRuleBCT();
}
