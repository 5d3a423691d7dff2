/*
 * Edits one channel's entry in a record that covers the whole device: plain settings through bound
 * form fields, parking spaces through the dialog m_spaces. The constructor builds the widgets and
 * binds them by the names in recordTable(). onUpdateConfig() then loads the entry's parameters
 * into the dialog, onUpdateCapturePic() opens it on a picture, and takeSpaces() copies its spaces
 * back into the entry. The entry follows the channel bound in DeviceConfigContext, and a channel
 * outside the record has none.
 */
#include "intelligent/CCarParkingConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "intelligent/CDistrictSetDisplay.h"

namespace {

constexpr int kEnabledState = 2;  // Qt::Checked as stateChanged reports it
constexpr const char* kFormName = "formName";
// The parameters the dialog edits: the rectangles and the number of spaces.
constexpr int kRectsAt = CDistrictSetDisplay::kRects;
// One past the last rectangle byte, so kRectsEnd - kRectsAt is the length takeSpaces() copies.
constexpr int kRectsEnd =
    CDistrictSetDisplay::kRects + CDistrictSetDisplay::kBoxes * CDistrictSetDisplay::kRectBytes;
constexpr int kSpacesAt = CDistrictSetDisplay::kSpaces;

// Left alone by the enable box.
const char* const kSpared[] = {"checkBoxEnable", "btnOK", "btnApply", "btnCancel"};

// The order is that of the combo box's items, so moving a text changes the index it has. With
// fewer texts than kProvinces the rest would be null and show as empty items.
const char* const kProvinceTexts[CCarParkingConfig::kProvinces] = {
    "全国", "京", "津", "沪", "渝", "琼", "皖", "粤", "冀", "豫", "云", "辽",
    "黑",   "湘", "鲁", "新", "苏", "浙", "赣", "鄂", "桂", "甘", "晋", "蒙",
    "陕",   "吉", "闽", "贵", "青", "藏", "川", "宁", "警", "港", "澳", "学"};

// Gives -1 for a channel outside 0 to kEntries - 1. The record table and entry() both use this
// function, so the form fields and the spaces land in the same entry.
int entryOfChannel(const DeviceConfigContext& context) {
  return context.channel >= 0 && context.channel < CCarParkingConfig::kEntries ? context.channel : -1;
}

// The property goes first because the page's buttons share one object name, "WhiteToolButton"; the
// enable box has no such property and is matched by its object name.
bool spared(const QWidget* widget) {
  const QVariant name = widget->property(kFormName);
  const QString formName = name.isValid() ? name.toString() : widget->objectName();
  for (const char* s : kSpared) {
    if (formName == QLatin1String(s)) return true;
  }
  return false;
}

}  // namespace

QStringList CCarParkingConfig::provinces() {
  QStringList list;
  for (const char* p : kProvinceTexts) list << QString::fromUtf8(p);
  return list;
}

RecordTable CCarParkingConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.readWhole = true;
  // Field offsets count from the start of an entry: for channel 2 the enable flag lies at 2 *
  // kEntryBytes + kEnable, the byte that entry() plus kEnable also reaches.
  table.groups = {
      BoundGroup::channelEntries(0, kEntryBytes, kEntries,
                                 {
                                     BoundField::onOff("checkBoxEnable", kEnable, 1),
                                     BoundField::onOff("checkBoxSaveLog", kSaveLog, 1),
                                     BoundField::combo("comboBoxCity", kCity),
                                     BoundField::combo("comboBoxProvince", kProvince),
                                     // Any text may be typed; one that is no number saves 0.
                                     BoundField::integer("lineEditMax", kMaxPlate, FieldKind::Int32)
                                         .range(INT32_MIN, INT32_MAX, nullptr),
                                     BoundField::integer("lineEditMin", kMinPlate, FieldKind::Int32)
                                         .range(INT32_MIN, INT32_MAX, nullptr),
                                 },
                                 &entryOfChannel)};
  table.minimumChanged = 4;
  return table;
}

CCarParkingConfig::CCarParkingConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfig_PARKING_LOT_DETECT"));
  initConfigBuffer(kType, &m_record, kSize);
  // A child window of the page: it goes with the page.
  m_spaces = new CDistrictSetDisplay(this);

  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(30);
  grid->setContentsMargins(30, 40, 30, 30);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto sized = [](QWidget* w) {
    w->setMinimumSize(100, 25);
    w->setMaximumWidth(110);
    return w;
  };
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setProperty(kFormName, QLatin1String(name));
    b->setMinimumSize(80, 35);
    return b;
  };
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0);
  QPushButton* set = button("btnSet", tr("Drawing  parking  recognition area"));
  grid->addWidget(set, 0, 2, 1, 3);
  auto* province = new QComboBox(this);
  province->setObjectName(QStringLiteral("comboBoxProvince"));
  province->addItems(provinces());
  m_city = new QComboBox(this);
  m_city->setObjectName(QStringLiteral("comboBoxCity"));
  // The index is the letter's distance from A: 0 shows A, 2 shows C.
  for (int c = 0; c < kCities; ++c) m_city->addItem(QString(QChar('A' + c)));
  grid->addWidget(label("label", tr("Province")), 1, 0);
  grid->addWidget(sized(province), 1, 1);
  grid->addWidget(label("label_2", tr("City")), 1, 2);
  grid->addWidget(sized(m_city), 1, 3);
  auto* max = new QLineEdit(this);
  max->setObjectName(QStringLiteral("lineEditMax"));
  auto* min = new QLineEdit(this);
  min->setObjectName(QStringLiteral("lineEditMin"));
  grid->addWidget(label("label_3", tr("Max license plate")), 2, 0);
  grid->addWidget(sized(max), 2, 1);
  grid->addWidget(label("label_4", tr("Min license plate")), 2, 2);
  grid->addWidget(sized(min), 2, 3, 1, 2);
  // The empty column 5 takes the spare width, so the fields keep to the left; the button row spans
  // it as well.
  grid->setColumnStretch(5, 1);
  auto* saveLog = new QCheckBox(tr("Save Log"), this);
  saveLog->setObjectName(QStringLiteral("checkBoxSaveLog"));
  grid->addWidget(saveLog, 3, 0);
  // Nothing sits in row 4, whose stretch pushes the buttons to the bottom.
  grid->setRowStretch(4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch();
  QPushButton* apply = button("btnApply", tr("Apply"));
  QPushButton* ok = button("btnOK", tr("OK"));
  QPushButton* cancel = button("btnCancel", tr("Cancel"));
  for (QPushButton* b : {apply, ok, cancel}) buttons->addWidget(b);
  grid->addLayout(buttons, 5, 0, 1, 6);

  // Stands after the widgets because each one that recordTable() names has to exist by then.
  bindRecord(recordTable());
  connect(m_enable, &QCheckBox::stateChanged, this, &CCarParkingConfig::onCheckEnabledChanged);
  connect(ok, &QPushButton::clicked, this, &CCarParkingConfig::onOK);
  connect(cancel, &QPushButton::clicked, this, &CCarParkingConfig::returnToMainPanel);
  connect(apply, &QPushButton::clicked, this, &CCarParkingConfig::onApply);
  connect(set, &QPushButton::clicked, this, &CCarParkingConfig::onAreaSet);
}

// Looks up the bound channel on each call and gives null when it has no entry. A pointer does not
// mean that a record was read, so callers that depend on one ask holdsRecord() too.
char* CCarParkingConfig::entry() const {
  const int e = entryOfChannel(DeviceConfigContext::instance());
  return e >= 0 ? m_record + e * kEntryBytes : nullptr;
}

void CCarParkingConfig::onCheckEnabledChanged(int state) {
  // Without a record read the base keeps the form locked; a channel without
  // an entry stays read-only.
  if (!holdsRecord() || !entry()) return;
  // The buttons are direct children although they sit in a nested layout, since each is created
  // with the page as its parent. isWindow() leaves the spaces dialog out. "btnSet" is not spared,
  // so the area can be drawn only while the box is on; a partly checked state counts as off.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && !spared(child)) child->setEnabled(state == kEnabledState);
  }
  // The city letter is shown, never chosen here.
  m_city->setEnabled(false);
}

void CCarParkingConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // The record is read for the whole device; the bound channel picks the entry.
  if (nType != kType || lDeviceID != context.deviceId) return;
  (void)nChannel;
  qCDebug(lcDeviceConfig) << "update CCarParkingConfig";
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_city->setEnabled(false);
  // From here on the entry is read from m_record, not from pConfig.
  const char* e = entry();
  if (!e) {
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // Here the enable box, OK and Apply are turned off too, unlike in onCheckEnabledChanged(). A
      // widget without the property gives an empty name and so does not match.
      if (!child->isWindow() && child->property(kFormName).toString() != QLatin1String("btnCancel"))
        child->setEnabled(false);
    }
    return;
  }
  // completeRecord() copies the dialog's spaces even if it was never opened, so it has to hold
  // this entry's parameters from the start.
  m_spaces->initPlateInfo(e + kParams, QString());
  // Called directly because stateChanged comes only on a change: a box that was off and loads as
  // off would send nothing, and the fields would keep their former state.
  onCheckEnabledChanged(e[kEnable] != 0 ? kEnabledState : 0);
}

void CCarParkingConfig::onUpdateCapturePic(const QString& path) {
  // A picture for a hidden page, or while the dialog is open, is dropped.
  char* e = entry();
  if (!isVisible() || m_spaces->isVisible() || !e || !holdsRecord()) return;
  // e was fetched before exec() starts its own event loop, so the spaces go to the entry the
  // dialog was opened for, even if another channel is bound meanwhile.
  m_spaces->initPlateInfo(e + kParams, path);
  if (m_spaces->exec() != QDialog::Accepted) return;
  takeSpaces(e);
  // recordTable() has no field for the spaces, so the edit is reported to the binder by hand.
  if (binder()) binder()->noteEdit();
}

// e must not be null; both callers check it first.
void CCarParkingConfig::takeSpaces(char* e) const {
  // The dialog's spaces; the page's own parameter fields are the form's.
  char params[CDistrictSetDisplay::kParamBytes];
  m_spaces->getPlateInfo(params);
  // The offsets count from the parameter block, so kParams is added on the entry's side only.
  // Other bytes of params are not copied, which keeps the plate limits set through the form.
  std::memcpy(e + kParams + kRectsAt, params + kRectsAt, size_t(kRectsEnd - kRectsAt));
  std::memcpy(e + kParams + kSpacesAt, params + kSpacesAt, 4);
}

bool CCarParkingConfig::completeRecord(char* record, int size) {
  (void)record;
  (void)size;
  char* e = entry();
  // Without an entry there is nowhere to put the spaces; nothing is written and the caller gets
  // false.
  if (!e) return false;
  takeSpaces(e);
  return true;
}

// The signal follows the save call unconditionally, so the page is left whatever the save came to.
void CCarParkingConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}
