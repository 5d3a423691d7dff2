#include "channel/CChannelModeConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBlockHook.h"
#include "binding/RecordBytes.h"
#include "channel/CChnDAModeWnd.h"
#include "editors/EditorForm.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "widgets/tables/LogTableLook.h"
#include "widgets/tables/ScrollBarNames.h"

namespace {

constexpr const char* kEditorName = "channelModeEditor";
constexpr int kCounts[] = {1, 2, 3, 4, 6, 8, 9, 10, 12, 16, 20, 24, 25, 32, 64};
constexpr int kFirstSwitches = 16;
constexpr int kMinColumn = 50;

struct ClassColumn {
  int entryByte;
  const char* header;
};
// Analog classes (the entry's second half) and network classes, in column order.
constexpr ClassColumn kAnalog[] = {{35, QT_TRANSLATE_NOOP("CChannelModeConfig", "AHDH")},
                                   {44, QT_TRANSLATE_NOOP("CChannelModeConfig", "1080N")},
                                   {34, QT_TRANSLATE_NOOP("CChannelModeConfig", "AHDM")},
                                   {33, QT_TRANSLATE_NOOP("CChannelModeConfig", "AHDL")},
                                   {32, QT_TRANSLATE_NOOP("CChannelModeConfig", "D1")},
                                   {37, QT_TRANSLATE_NOOP("CChannelModeConfig", "HD1")},
                                   {36, QT_TRANSLATE_NOOP("CChannelModeConfig", "CIF")},
                                   {45, QT_TRANSLATE_NOOP("CChannelModeConfig", "4M")},
                                   {46, QT_TRANSLATE_NOOP("CChannelModeConfig", "720N")},
                                   {41, QT_TRANSLATE_NOOP("CChannelModeConfig", "3M")},
                                   {42, QT_TRANSLATE_NOOP("CChannelModeConfig", "5M")},
                                   {48, QT_TRANSLATE_NOOP("CChannelModeConfig", "4K")},
                                   {49, QT_TRANSLATE_NOOP("CChannelModeConfig", "3M_N")},
                                   {50, QT_TRANSLATE_NOOP("CChannelModeConfig", "4M_N")},
                                   {51, QT_TRANSLATE_NOOP("CChannelModeConfig", "5M_N")},
                                   {52, QT_TRANSLATE_NOOP("CChannelModeConfig", "4K_N")}};
constexpr ClassColumn kNetwork[] = {{3, "1080P"}, {8, "960P"},  {2, "720P"},   {1, "960H"},  {0, "D1"},
                                    {9, "3M"},    {10, "5M"},   {12, "1080N"}, {13, "4M"},   {14, "720N"},
                                    {16, "4K"},   {17, "3M_N"}, {18, "4M_N"},  {19, "5M_N"}, {20, "4K_N"}};
constexpr int kPlaybackMax = 6;
constexpr int kPlaybackDefault = 38;

QStandardItem* countCell(int count) {
  return LogTableLook::centred(count ? QString::number(count) : QStringLiteral("."));
}

}  // namespace

RecordTable CChannelModeConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups.append(BoundGroup::editorBlock(kEditorName, 0, kSize));
  return table;
}

CChannelModeConfig::CChannelModeConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CChannelModeConfig"));
  setWindowTitle(QStringLiteral("CChannelModeConfig"));
  resize(630, 662);
  initConfigBuffer(kType, &m_record, kSize);

  auto* outer = new QGridLayout(this);
  outer->setSpacing(10);
  outer->setContentsMargins(30, 40, 20, 20);
  auto* captions = new QHBoxLayout;
  captions->setSpacing(10);
  captions->addStretch();
  m_virtualLabel = new QLabel(tr("VirtualChannel"), this);
  m_virtualLabel->setObjectName(QStringLiteral("labelVirtualChannel"));
  m_space = new QWidget(this);
  m_space->setObjectName(QStringLiteral("widgetSpace"));
  m_space->setMinimumWidth(200);
  m_space->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_netLabel = new QLabel(tr("NetChannel"), this);
  m_netLabel->setObjectName(QStringLiteral("labelNetChannel"));
  for (QWidget* w : {static_cast<QWidget*>(m_virtualLabel), m_space, static_cast<QWidget*>(m_netLabel)}) {
    w->setMinimumHeight(25);
    captions->addWidget(w);
  }
  captions->addStretch();
  outer->addLayout(captions, 0, 0, 1, 6);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewChannelMode"));
  m_table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  m_table->setMaximumWidth(800);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_model = new QStandardItemModel(this);
  outer->addWidget(m_table, 1, 0, 1, 6);
  const auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setMinimumHeight(25);
    return l;
  };
  m_playback = label("labelPlayback", tr("PlayBackMaxSupport"));
  m_playbackNum = label("labelPlsybackNum", QString());
  m_playbackDefault = label("labelPlaybackDefault", tr("PlaybackDefault"));
  m_playbackDefaultNum = label("labelPlaybackDefaultNum", QString());
  outer->addWidget(m_playback, 2, 0);
  outer->addWidget(m_playbackNum, 2, 1);
  outer->addWidget(m_playbackDefault, 2, 3);
  outer->addWidget(m_playbackDefaultNum, 2, 4);
  m_custom = new QCheckBox(tr("ModuleCustom"), this);
  m_custom->setObjectName(QStringLiteral("checkBoxCustom"));
  outer->addWidget(m_custom, 3, 0, 1, 2);
  m_radioFrame = new QFrame(this);
  m_radioFrame->setMinimumHeight(35);
  m_radioFrame->setFrameShape(QFrame::StyledPanel);
  m_radioFrame->setFrameShadow(QFrame::Raised);
  auto* radios = new QHBoxLayout(m_radioFrame);
  radios->setSpacing(6);
  m_counts = new QButtonGroup(this);
  m_counts->setExclusive(true);
  for (int count : kCounts) {
    auto* radio = new QRadioButton(QString::number(count), m_radioFrame);
    radio->setObjectName(QStringLiteral("radioBtn%1").arg(count));
    m_counts->addButton(radio, count);
    radios->addWidget(radio);
  }
  radios->addStretch();
  // The count 1 is the page's own to check, never the operator's.
  m_counts->button(1)->setEnabled(false);
  outer->addWidget(m_radioFrame, 4, 0, 1, 7);
  m_moduleFrame = new QFrame(this);
  m_moduleFrame->setObjectName(QStringLiteral("moduleFrame"));
  m_moduleFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_moduleFrame->setMinimumHeight(200);
  m_moduleFrame->setFrameShape(QFrame::StyledPanel);
  m_moduleFrame->setStyleSheet(
      QStringLiteral("#moduleFrame{border:2px solid rgb(120,120,120);border-radius:0px;}"));
  outer->addWidget(m_moduleFrame, 5, 0, 1, 5);
  outer->setColumnStretch(6, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addStretch();
  QToolButton* made[3] = {};
  const std::pair<const char*, QString> named[] = {
      {"toolButtonApply", tr("Apply")}, {"toolButtonOK", tr("OK")}, {"toolButtonCancel", tr("Cancel")}};
  for (int i = 0; i < 3; ++i) {
    made[i] =
        EditorForm::whiteToolButton(this, QLatin1String(named[i].first), named[i].second, QSize(80, 35));
    buttons->addWidget(made[i]);
  }
  outer->addLayout(buttons, 6, 0, 1, 7);
  made[0]->hide();
  m_radioFrame->setObjectName(QStringLiteral("NormalFrame"));

  for (int i = 1; i <= kFirstSwitches; ++i) makeWindow(i)->hide();
  new RecordBlockHook(
      QLatin1String(kEditorName), nullptr,
      [this](char* record, int size) {
        if (size == kSize) storeForm(record);
      },
      this);
  bindRecord(recordTable());

  connect(m_table, &QTableView::clicked, this, &CChannelModeConfig::onClickedDevicesTable);
  connect(made[0], &QToolButton::clicked, this, &CChannelModeConfig::onApply);
  connect(made[1], &QToolButton::clicked, this, &CChannelModeConfig::onOK);
  connect(made[2], &QToolButton::clicked, this, &CChannelModeConfig::returnToMainPanel);
  connect(m_counts, &QButtonGroup::idClicked, this, &CChannelModeConfig::onButtonGroupClicked);
  connect(m_custom, &QCheckBox::clicked, this, &CChannelModeConfig::onCheckBoxCustomClicked);
}

bool CChannelModeConfig::capability(int byte) const {
  return DeviceConfigContext::instance().capability(byte);
}

int CChannelModeConfig::modeCount() const {
  return int(std::clamp<int64_t>(RecordBytes::readInt(m_record, kSize, kModeCount, 4, true), 0, kMaxModes));
}

int CChannelModeConfig::rowMax() const {
  return int(
      std::clamp<int64_t>(RecordBytes::readInt(m_record, kSize, kCustomRowMax, 4, true), -1, kMaxModes - 1));
}

const char* CChannelModeConfig::customRow(int row) const {
  if (row < 0 || row > rowMax()) return nullptr;
  return m_record + kCustomRows + size_t(row) * kRowBytes;
}

int CChannelModeConfig::rowWord(int row, int at) const {
  const char* r = customRow(row);
  return r ? int(RecordBytes::readInt(r, kRowBytes, at, 4, true)) : 0;
}

int CChannelModeConfig::windowCount(int row) const {
  return std::clamp(rowWord(row, kRowWindowCount), 0, kMaxChannels);
}

CChnDAModeWnd* CChannelModeConfig::makeWindow(int index) {
  auto* window = new CChnDAModeWnd(m_moduleFrame, index);
  window->setObjectName(QStringLiteral("channelWindow%1").arg(index));
  connect(window, &CChnDAModeWnd::updateChannelMode, this, &CChannelModeConfig::onUpdateChannelMode);
  m_windows.insert(index, window);
  return window;
}

int CChannelModeConfig::typeOf(int index) const {
  const CChnDAModeWnd* w = m_windows.value(index);
  return w ? w->daType() : 0;
}

void CChannelModeConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update ChannelModeConfig";
  m_virtualLabel->show();
  m_space->show();
  m_netLabel->show();
  const int64_t current = RecordBytes::readInt(m_record, kSize, kCurrentMode, 4, true);
  if (current < 0 || current >= kMaxModes) RecordBytes::writeInt(m_record, kSize, kCurrentMode, 4, 0);
  m_chosenChannelCount = 0;
  buildModeTable();
  showPlaybackNumbers(int(RecordBytes::readInt(m_record, kSize, kCurrentMode, 4, true)));
  const bool custom = capability(kCapCustom);
  m_moduleFrame->setVisible(custom);
  m_custom->setVisible(custom);
  m_radioFrame->setVisible(custom);
  m_custom->setChecked(m_record[kCustomEnabled] != 0);
  if (custom) restoreCustomSettings();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CChannelModeConfig::buildModeTable() {
  m_headers.clear();
  const int modes = modeCount();
  const auto present = [&](const ClassColumn& c) {
    for (int m = 0; m < modes; ++m)
      if (m_record[kModes + m * kModeBytes + c.entryByte] != 0) return true;
    return false;
  };
  QVector<const ClassColumn*> analog, network;
  for (const ClassColumn& c : kAnalog)
    if (present(c)) analog.append(&c);
  for (const ClassColumn& c : kNetwork)
    if (present(c)) network.append(&c);
  // One column picks the mode, and says so; the network block follows the
  // analog one directly (a column of its own between them stayed empty).
  if (!analog.isEmpty() || !network.isEmpty()) m_headers << tr("Mode");
  for (const ClassColumn* c : analog) m_headers << tr(c->header);
  for (const ClassColumn* c : network) m_headers << QLatin1String(c->header);
  m_model->clear();
  m_model->setHorizontalHeaderLabels(m_headers);
  nameScrollBars(*m_table);
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The columns share the width the table shows them in, each at least
  // kMinColumn: sharing the table's outer width made them a frame wider than
  // that, and the bar showed under columns that fit.
  m_table->horizontalHeader()->setMinimumSectionSize(kMinColumn);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  if (!analog.isEmpty() && network.isEmpty()) {
    m_space->hide();
    m_netLabel->hide();
  } else if (analog.isEmpty() && !network.isEmpty()) {
    m_virtualLabel->hide();
    m_space->hide();
  }
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSectionsClickable(false);
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  const int current = int(RecordBytes::readInt(m_record, kSize, kCurrentMode, 4, true));
  for (int m = 0; m < modes; ++m) {
    const char* entry = m_record + kModes + m * kModeBytes;
    QList<QStandardItem*> row;
    const auto checkCell = [&](bool checkable) {
      auto* item = new QStandardItem(QString());
      item->setEditable(false);
      if (checkable) {
        item->setCheckable(true);
        item->setCheckState(m == current ? Qt::Checked : Qt::Unchecked);
      }
      row.append(item);
    };
    if (!analog.isEmpty() || !network.isEmpty()) checkCell(true);
    for (const ClassColumn* c : analog) row.append(countCell(uint8_t(entry[c->entryByte])));
    for (const ClassColumn* c : network) row.append(countCell(uint8_t(entry[c->entryByte])));
    m_model->appendRow(row);
  }
}

void CChannelModeConfig::showPlaybackNumbers(int row) {
  m_selectedRow = row;
  const bool inside = row >= 0 && row < kMaxModes;
  const int p = inside ? uint8_t(m_record[kModes + row * kModeBytes + kPlaybackMax]) : 0;
  const int d = inside ? uint8_t(m_record[kModes + row * kModeBytes + kPlaybackDefault]) : 0;
  const bool shown = m_record[kPlaybackInfo] != 0 && p != 0;
  m_playback->setVisible(shown);
  m_playbackNum->setVisible(shown);
  m_playbackDefault->setVisible(shown && d != p);
  m_playbackDefaultNum->setVisible(shown && d != p);
  m_playbackNum->setText(QString::number(p));
  m_playbackDefaultNum->setText(QString::number(d));
}

void CChannelModeConfig::onClickedDevicesTable(const QModelIndex& index) {
  if (!index.isValid() || !m_model->item(index.row(), 0)) return;
  for (int r = 0; r < m_model->rowCount(); ++r)
    if (QStandardItem* item = m_model->item(r, 0)) item->setCheckState(Qt::Unchecked);
  m_model->item(index.row(), 0)->setCheckState(Qt::Checked);
  m_table->setCurrentIndex(index);
  showPlaybackNumbers(index.row());
  if (binder()) binder()->noteEdit();
  if (!capability(kCapCustom)) return;
  if (m_selectedRow == RecordBytes::readInt(m_record, kSize, kCurrentMode, 4, true) &&
      m_record[kCustomEnabled] != 0) {
    restoreCustomSettings();
    return;
  }
  m_custom->setEnabled(true);
  m_custom->setChecked(false);
  onCheckBoxCustomClicked();
  const bool exclusive = m_counts->exclusive();
  m_counts->setExclusive(false);
  for (QAbstractButton* b : m_counts->buttons()) b->setChecked(false);
  m_counts->setExclusive(exclusive);
  updateCountButtons(m_selectedRow);
  QAbstractButton* largest = nullptr;
  for (int count : kCounts)
    if (!m_counts->button(count)->isHidden()) largest = m_counts->button(count);
  if (largest) {
    largest->setChecked(true);
    onButtonGroupClicked(m_counts->id(largest));
  }
  m_moduleFrame->setVisible(largest != nullptr);
  m_custom->setVisible(largest != nullptr);
  m_radioFrame->setVisible(largest != nullptr);
}

void CChannelModeConfig::onCheckBoxCustomClicked() {
  m_radioFrame->setEnabled(m_custom->isChecked());
  m_moduleFrame->setEnabled(m_custom->isChecked());
  if (binder()) binder()->noteEdit();
}

void CChannelModeConfig::updateCountButtons(int row) {
  const char* r = customRow(row);
  if (!r) return;
  m_countButtonsShown = false;
  for (int count : kCounts) {
    const bool allowed = r[count - 1] == 1;
    m_counts->button(count)->setVisible(allowed);
    m_countButtonsShown = m_countButtonsShown || allowed;
  }
  m_custom->setVisible(m_countButtonsShown);
  m_radioFrame->setVisible(m_countButtonsShown);
  m_moduleFrame->setVisible(m_countButtonsShown);
}

void CChannelModeConfig::onButtonGroupClicked(int id) {
  if (id < 1 || id > kMaxChannels) return;
  m_chosenChannelCount = id;
  SetChannelMode(id);
  RefushAllChannelMode();
  if (binder()) binder()->noteEdit();
}

void CChannelModeConfig::SetChannelMode(int nChnNum) {
  // No mode chosen: no row to lay the channels out by.
  if (!customRow(m_selectedRow)) return;
  for (CChnDAModeWnd* w : std::as_const(m_windows)) w->hide();
  const int windows = windowCount(m_selectedRow);
  for (int i = int(m_windows.size()) + 1; i <= windows; ++i) makeWindow(i);
  const int maxAnalog = rowWord(m_selectedRow, kRowMaxAnalog);
  for (int i = 1; i <= windows; ++i) m_windows[i]->setDaType(i <= maxAnalog ? 1 : 0);
  layoutChannelWindows(nChnNum);
  for (CChnDAModeWnd* w : std::as_const(m_windows)) w->setDAStatus(w->daType() == 1);
}

void CChannelModeConfig::layoutChannelWindows(int count) {
  delete m_grid;
  m_grid = new QGridLayout(m_moduleFrame);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(0);
  const auto place = [&](int index, int row, int column, int rows = 1, int columns = 1) {
    if (CChnDAModeWnd* w = m_windows.value(index)) m_grid->addWidget(w, row, column, rows, columns);
  };
  switch (count) {
    case 2:
    case 3:
      for (int i = 1; i <= count; ++i) place(i, 0, i - 1);
      break;
    case 5:
      for (int i = 1; i <= 4; ++i) place(i, 0, i - 1);
      place(5, 1, 0, 1, 4);
      break;
    case 6:
      place(1, 0, 0, 2, 2);
      place(2, 0, 2);
      place(3, 1, 2);
      place(4, 2, 2);
      place(5, 2, 1);
      place(6, 2, 0);
      break;
    case 8:
      place(1, 0, 0, 3, 3);
      for (int i = 2; i <= 5; ++i) place(i, i - 2, 3);
      place(6, 3, 2);
      place(7, 3, 1);
      place(8, 3, 0);
      break;
    case 20:
      place(1, 0, 0, 3, 3);
      place(2, 0, 3, 3, 3);
      for (int i = 3; i <= 20; ++i) place(i, 3 + (i - 3) / 6, (i - 3) % 6);
      break;
    default: {
      const int columns = std::max(1, int(std::sqrt(double(count))));
      for (int i = 0; i < count; ++i) place(i + 1, i / columns, i % columns);
      break;
    }
  }
}

void CChannelModeConfig::RefushAllChannelMode() {
  m_analogChannelCount = 0;
  for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
    if (it.key() <= m_chosenChannelCount && it.value()->daType() == 1) ++m_analogChannelCount;
  for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
    if (it.key() > m_chosenChannelCount) {
      it.value()->hide();
      continue;
    }
    it.value()->show();
    RefushChannelMode(it.key());
  }
}

void CChannelModeConfig::RefushChannelMode(int nChm) {
  if (nChm < 1 || nChm > int(m_windows.size())) return;
  CChnDAModeWnd* w = m_windows[nChm];
  w->setSwitchVisible(CheckChannelModule(nChm) && m_countButtonsShown);
  const bool analog = w->daType() == 1;
  const QString prefix = analog ? (capability(kCapXpoe) ? tr("XPOE") : tr("A")) : tr("D");
  const int number = w->daType() != 0 ? nChm : nChm - m_analogChannelCount;
  w->setChannelText(QStringLiteral("%1%2").arg(prefix).arg(number));
}

bool CChannelModeConfig::CheckChannelModule(int n) {
  const int count = m_chosenChannelCount;
  if (n < 1 || n > count) return false;
  const int maxAnalog = rowWord(m_selectedRow, kRowMaxAnalog);
  const int maxDigital = rowWord(m_selectedRow, kRowMaxDigital);
  if (maxAnalog == 0 || maxDigital == 0) return false;
  bool r = true;
  if (count == 1) return true;
  if (n > 1 && n < count) {
    r = m_windows.contains(n - 1) && m_windows.contains(n + 1) && typeOf(n - 1) != typeOf(n + 1);
  } else if (n == count) {
    if (typeOf(count - 1) == 0) {
      r = false;
    } else if (typeOf(count) != typeOf(count - 1)) {
      r = true;
    } else {
      for (int k = count - 2; k >= 2 && r; --k) r = typeOf(k) == typeOf(count - 1);
    }
  } else {  // n == 1
    if (typeOf(2) == 1) {
      r = false;
    } else if (typeOf(1) != typeOf(2)) {
      r = true;
    } else {
      for (int k = 3; k <= count - 1 && r; ++k) r = typeOf(k) == typeOf(2);
    }
  }
  int analog = 0, digital = 0;
  for (int i = 1; i <= count; ++i) (typeOf(i) == 1 ? analog : digital)++;
  if (typeOf(n) == 1 && digital >= maxDigital) return false;
  if (typeOf(n) == 0 && analog >= maxAnalog) return false;
  return r;
}

void CChannelModeConfig::ChangeChannelMode(int nChm) {
  if (nChm < 1 || nChm > m_chosenChannelCount || !m_windows.contains(nChm)) return;
  m_windows[nChm]->setDaType(1 - m_windows[nChm]->daType());
}

void CChannelModeConfig::onUpdateChannelMode(int nId) {
  ChangeChannelMode(nId);
  RefushAllChannelMode();
  if (binder()) binder()->noteEdit();
}

void CChannelModeConfig::restoreCustomSettings() {
  m_custom->setChecked(m_record[kCustomEnabled] != 0);
  const int count = int(RecordBytes::readInt(m_record, kSize, kCustomChannelCount, 4, true));
  onCheckBoxCustomClicked();
  updateCountButtons(m_selectedRow);
  onButtonGroupClicked(count);
  for (int i = 1; i <= kMaxChannels; ++i) {
    if (CChnDAModeWnd* w = m_windows.value(i)) {
      const auto type = static_cast<signed char>(m_record[kChannelTypes + i - 1]);
      w->setDaType(type);
      w->setDAStatus(type != 0);
    }
  }
  const bool exclusive = m_counts->exclusive();
  m_counts->setExclusive(false);
  for (QAbstractButton* b : m_counts->buttons()) b->setChecked(false);
  m_counts->setExclusive(exclusive);
  if (QAbstractButton* b = m_counts->button(count)) {
    b->setChecked(true);
    RefushAllChannelMode();
  }
}

void CChannelModeConfig::storeForm(char* record) const {
  for (int r = 0; r < m_model->rowCount(); ++r) {
    const QStandardItem* item = m_model->item(r, 0);
    if (item && item->checkState() == Qt::Checked) {
      RecordBytes::writeInt(record, kSize, kCurrentMode, 4, r);
      break;
    }
  }
  if ((record[kCustomEnabled] != 0) != m_custom->isChecked())
    record[kCustomEnabled] = m_custom->isChecked() ? 1 : 0;
  // No count applied since the load: the stored layout stays as it is.
  if (m_chosenChannelCount < 1) return;
  const int saved = windowCount(0);
  for (int c = 1; c <= saved; ++c)
    if (const CChnDAModeWnd* w = m_windows.value(c)) record[kChannelTypes + c - 1] = char(w->daType());
  RecordBytes::writeInt(record, kSize, kCustomChannelCount, 4, m_chosenChannelCount);
}

void CChannelModeConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

QVector<QWidget*> CChannelModeConfig::chooseAnotherMode(QWidget* page) {
  auto* p = qobject_cast<CChannelModeConfig*>(page);
  if (!p || p->m_model->rowCount() < 2) return {};
  int checked = 0;
  for (int r = 0; r < p->m_model->rowCount(); ++r)
    if (p->m_model->item(r, 0) && p->m_model->item(r, 0)->checkState() == Qt::Checked) checked = r;
  p->onClickedDevicesTable(p->m_model->index((checked + 1) % p->m_model->rowCount(), 0));
  return {p->m_table};
}
