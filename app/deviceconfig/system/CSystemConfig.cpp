#include "system/CSystemConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "framework/PageButton.h"
#include "system/CDSTSettingDlg.h"
#include "system/GeneralConfigRecord.h"

namespace {

namespace R = GeneralConfigRecord;

constexpr int kDesignedWidth = 706;
constexpr int kDesignedHeight = 504;
constexpr int kRowHeight = 25;
constexpr int kTimeZoneWidth = 280;
constexpr int kComboMaxWidth = 120;
constexpr int kDateTimeWidth = 150;
constexpr int kSettingWidth = 80;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kCheckedState = 2;  // Qt::Checked as stateChanged reports it

int64_t timeZoneToForm(int64_t minutes) { return R::timeZoneItemFromRecord(minutes); }
int64_t timeZoneToRecord(int64_t item) { return R::timeZoneRecordFromItem(item); }

QDialog* makeDstDialog(QWidget* parent) { return new CDSTSettingDlg(parent); }

}  // namespace

RecordTable CSystemConfig::recordTable() {
  RecordItemList languages;
  languages.countAt = R::kLanguageCount;
  languages.firstAt = R::kLanguageNames;
  languages.stride = R::kNameBytes;
  languages.capacity = R::kLanguageRoom;
  languages.valueOf = R::languageIndex;
  languages.context = "CSystemConfig";
  RecordItemList standards = languages;
  standards.countAt = R::kVideoStandardCount;
  standards.firstAt = R::kVideoStandardNames;
  standards.capacity = R::kVideoStandardRoom;
  standards.valueOf = nullptr;

  RecordTable table;
  table.type = R::kType;
  table.size = R::kSize;
  table.perChannel = false;
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::combo("comboBoxTimeZone", R::kTimeZone, true)
                                .converted(timeZoneToForm, timeZoneToRecord)
                                .gated({FieldGate::RecordByte, R::kTimeZoneOffered}),
                            BoundField::date("dateEditDate", R::kDate).liveField(),
                            BoundField::time("timeEditTime", R::kTime).liveField(),
                            BoundField::onOff("checkBoxDST", R::kDstEnabled),
                            BoundField::combo("comboBoxDateFormat", R::kDateFormat),
                            BoundField::combo("comboBoxDateSeparator", R::kDateSeparator),
                            BoundField::combo("comboBoxTimeFormat", R::kTimeFormat),
                            BoundField::combo("comboBoxLanguage", R::kLanguage, true)
                                .listedIn(languages)
                                .firstItemWhenUnlisted(),
                            BoundField::combo("comboBoxOprWhenDiskFull", R::kDiskFullAction),
                            BoundField::combo("comboBoxVideoStandard", R::kVideoStandard).listedIn(standards),
                            BoundField::integer("lineEditStandbyTime", R::kStandbyMinutes, FieldKind::Int32)
                                .range(0, R::kStandbyMaximum, nullptr),
                        }),
      BoundGroup::subForm("toolButtonDSTSetting", R::kDstBegin, CDSTSettingDlg::kBlockBytes, makeDstDialog),
  };
  table.minimumChanged = 10;
  return table;
}

CSystemConfig::CSystemConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CSystemConfig"));
  initConfigBuffer(R::kType, &m_record, R::kSize);
  resize(kDesignedWidth, kDesignedHeight);

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(20, 20, 20, 20);
  auto label = [this, grid](int row, const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    grid->addWidget(l, row, 0);
    return l;
  };
  auto combo = [this](const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setFixedHeight(kRowHeight);
    box->setMaximumWidth(kComboMaxWidth);
    return box;
  };

  label(0, "labelTimeZone", tr("TimeZone"));
  m_timeZone = combo("comboBoxTimeZone");
  m_timeZone->setMaximumWidth(QWIDGETSIZE_MAX);
  m_timeZone->setMinimumWidth(kTimeZoneWidth);
  grid->addWidget(m_timeZone, 0, 1, 1, 3);

  label(1, "label_2", tr("System Time"));
  m_date = new QDateEdit(this);
  m_date->setObjectName(QStringLiteral("dateEditDate"));
  m_date->setFixedWidth(kDateTimeWidth);
  grid->addWidget(m_date, 1, 1, 1, 2);
  m_time = new QTimeEdit(this);
  m_time->setObjectName(QStringLiteral("timeEditTime"));
  m_time->setFixedWidth(kDateTimeWidth);
  m_time->setDisplayFormat(tr("hh:mm:ss"));
  grid->addWidget(m_time, 1, 3);
  m_dst = new QCheckBox(tr("DST"), this);
  m_dst->setObjectName(QStringLiteral("checkBoxDST"));
  grid->addWidget(m_dst, 1, 4);
  m_dstSetting = new QToolButton(this);
  m_dstSetting->setText(tr("Setting"));
  m_dstSetting->setFixedSize(kSettingWidth, kRowHeight);
  grid->addWidget(m_dstSetting, 1, 6);
  grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 7);

  struct FixedCombo {
    int row;
    const char* label;
    const char* labelText;
    const char* name;
    QStringList items;
  };
  const FixedCombo fixed[] = {
      {2,
       "label_3",
       QT_TR_NOOP("Date Format"),
       "comboBoxDateFormat",
       {tr("YYMMDD"), tr("MMDDYY"), tr("DDMMYY")}},
      {3,
       "label_4",
       QT_TR_NOOP("Date Separator"),
       "comboBoxDateSeparator",
       {QStringLiteral("."), QStringLiteral("-"), QStringLiteral("/")}},
      {4, "label_5", QT_TR_NOOP("Time Format"), "comboBoxTimeFormat", {tr("24H"), tr("12H")}},
      {5, "label_6", QT_TR_NOOP("Language"), "comboBoxLanguage", {}},
      {6,
       "label_7",
       QT_TR_NOOP("Operation When Disk Full"),
       "comboBoxOprWhenDiskFull",
       {tr("StopRecord"), tr("OverWrite")}},
      {7, "label_8", QT_TR_NOOP("Video Standard"), "comboBoxVideoStandard", {}},
  };
  for (const FixedCombo& f : fixed) {
    label(f.row, f.label, tr(f.labelText));
    QComboBox* box = combo(f.name);
    box->addItems(f.items);
    grid->addWidget(box, f.row, 1, 1, 2);
  }
  for (int i = 0; i < R::kTimeZones; ++i) m_timeZone->addItem(tr(R::timeZoneText(i)), R::timeZoneValue(i));

  label(8, "label_9", tr("Standby Time"));
  QHBoxLayout* standbyRow = PageButton::rowFor(grid);
  auto* standby = new QLineEdit(this);
  standby->setObjectName(QStringLiteral("lineEditStandbyTime"));
  standby->setMaximumWidth(kComboMaxWidth);
  standby->setValidator(new QIntValidator(0, R::kStandbyMaximum, standby));
  auto* minutes = new QLabel(tr("Minutes"), this);
  minutes->setObjectName(QStringLiteral("label_10"));
  standbyRow->addWidget(standby);
  standbyRow->addWidget(minutes);
  standbyRow->addStretch();
  grid->addLayout(standbyRow, 8, 1, 1, 3);
  grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 8);

  QHBoxLayout* buttons = PageButton::rowFor(grid);
  buttons->setContentsMargins(0, 0, 20, 0);
  buttons->addStretch();
  auto* apply = new QToolButton(this);
  apply->setText(tr("Apply"));
  auto* ok = new QToolButton(this);
  ok->setText(tr("OK"));
  auto* cancel = new QToolButton(this);
  cancel->setText(tr("Cancel"));
  for (QToolButton* b : {apply, ok, cancel}) {
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 10, 0, 1, 9);

  // The style names the four buttons alike; their form names stay as a
  // property, which the table, the enable rule and tests go by.
  const std::pair<QToolButton*, const char*> named[] = {{apply, "toolButtonApply"},
                                                        {ok, "toolButtonOK"},
                                                        {cancel, "toolButtonCancel"},
                                                        {m_dstSetting, "toolButtonDSTSetting"}};
  for (const auto& [button, name] : named) {
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(name));
  }

  bindRecord(recordTable());
  connect(ok, &QToolButton::clicked, this, &CSystemConfig::onOK);
  // Cancel saves nothing.
  connect(cancel, &QToolButton::clicked, this, &CSystemConfig::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CSystemConfig::onApply);
  connect(m_dst, &QCheckBox::stateChanged, this, &CSystemConfig::onEnableDst);
  connect(binder(), &ConfigRecordBinder::subFormOpening, this, &CSystemConfig::onDstDialogOpening);

  // The clock runs for as long as the page lives, shown or not.
  m_clock = new QTimer(this);
  m_clock->setInterval(kClockTickMs);
  connect(m_clock, &QTimer::timeout, this, &CSystemConfig::onUpdateDateTime);
  m_clock->start();
}

void CSystemConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != R::kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "updateSystemConfig";
  // A failed read leaves only Cancel (and Setting, below) usable: the base locks the rest.
  if (nResult != 0) offerDevicesZone();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  findChild<QLabel*>(QStringLiteral("labelTimeZone"))->setVisible(!m_timeZone->isHidden());
  m_dstSetting->setEnabled(RecordBytes::readInt(m_record, R::kSize, R::kDstEnabled, 4, true) != 0);
}

void CSystemConfig::offerDevicesZone() {
  // Only the last record's zone is offered beyond the list.
  while (m_timeZone->count() > R::kTimeZones) m_timeZone->removeItem(m_timeZone->count() - 1);
  const int64_t item =
      R::timeZoneItemFromRecord(RecordBytes::readInt(m_record, R::kSize, R::kTimeZone, 4, true));
  const QString text = R::timeZoneTextOf(item);
  if (!text.isEmpty() && m_timeZone->findData(int(item)) < 0) m_timeZone->addItem(text, int(item));
}

void CSystemConfig::onOK() {
  onApply();
  emit returnToMainPanel();
}

void CSystemConfig::onEnableDst(int state) { m_dstSetting->setEnabled(state == kCheckedState); }

void CSystemConfig::onUpdateDateTime() {
  if (m_time->hasFocus()) return;
  // Date and time move on together: after 23:59:59 comes the next day, so
  // a save around midnight never sets the device a day back. The shown time
  // is the device's: counted without this machine's daylight-saving gaps.
  const QDateTime next = QDateTime(m_date->date(), m_time->time(), Qt::UTC).addSecs(1);
  if (!next.isValid()) return;
  m_date->setDate(next.date());
  m_time->setTime(next.time());
}

void CSystemConfig::onDstDialogOpening() {
  // The points take the record's year; this stays even when the dialog is cancelled.
  const int64_t year = RecordBytes::readInt(m_record, R::kSize, R::kDate, 4, true);
  RecordBytes::writeInt(m_record, R::kSize, R::kDstEnd, 4, year);
  RecordBytes::writeInt(m_record, R::kSize, R::kDstBegin, 4, year);
}
