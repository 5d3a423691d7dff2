#include "record/CRecordConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CTimePeriodWidget.h"
#include "editors/ScheduleModes.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kLabelWidth = 100;
constexpr int kRowHeight = 22;
constexpr int kEditWidth = 80;
constexpr int kChooserHeight = 25;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kScheduleMinimumHeight = 300;

}  // namespace

RecordTable CRecordConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnableReduce", kRedundancy, 1),
              BoundField::onOff("checkBoxEnableSD", kToSd, 1).gated({FieldGate::RecordByte, kHasSd}),
              BoundField::onOff("checkBoxEnableUSB", kToUsb, 1).gated({FieldGate::RecordByte, kHasUsb}),
              // Empty counts as 0; OK refuses that, Apply sends it.
              BoundField::integer("lineEditRecordLen", kRecordLength, FieldKind::Int32)
                  .range(0, kMaxRecordLength, nullptr),
              BoundField::integer("lineEditPreRecord", kPreRecord, FieldKind::Int32)
                  .range(0, kMaxPreRecord, nullptr),
              BoundField::integer("radioButtonAuto", kMode, FieldKind::ButtonGroupId),
          }),
      BoundGroup::editorBlock("timeWidget", kSchedule, CTimePeriodWidget::kBlockBytes),
  };
  // SD and USB are shown only where the device has them.
  table.minimumChanged = 4;
  return table;
}

CRecordConfig::CRecordConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CRecordConfig"));
  setWindowTitle(tr("CRecordConfig"));
  setFocusPolicy(Qt::WheelFocus);
  resize(888, 675);
  initConfigBuffer(kType, &m_record, kSize);

  auto named = [this](QWidget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
  };
  auto label = [&](const char* name, const QString& text) {
    return static_cast<QLabel*>(named(new QLabel(text, this), name));
  };
  auto fixed = [](QWidget* widget, int width, int height) {
    widget->setFixedSize(width, height);
    return widget;
  };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(40, 20, 40, 20);
  outer->setSpacing(0);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(5);
  grid->setHorizontalSpacing(15);
  outer->addLayout(grid);

  QLabel* channelLabel = label("label", tr("Channel"));
  channelLabel->setFixedWidth(kLabelWidth);
  m_channels = new QComboBox(this);
  fixed(named(m_channels, "comboBoxCho"), kEditWidth, kChooserHeight);
  grid->addWidget(channelLabel, 0, 0);
  grid->addWidget(m_channels, 0, 1);

  const std::pair<const char*, const char*> checks[] = {{"checkBoxEnableReduce", QT_TR_NOOP("Redundancy")},
                                                        {"checkBoxEnableSD", QT_TR_NOOP("SD")},
                                                        {"checkBoxEnableUSB", QT_TR_NOOP("USB")}};
  for (int i = 0; i < 3; ++i)
    grid->addWidget(
        fixed(named(new QCheckBox(tr(checks[i].second), this), checks[i].first), kLabelWidth, kRowHeight), 1,
        i);

  auto numberEdit = [&](const char* name, int maximum) {
    auto* edit = new QLineEdit(this);
    fixed(named(edit, name), kEditWidth, kRowHeight);
    edit->setValidator(new QIntValidator(0, maximum, edit));
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
  };
  m_length = numberEdit("lineEditRecordLen", kMaxRecordLength);
  grid->addWidget(fixed(label("labelRecordLen", tr("RecordLen")), kLabelWidth, kRowHeight), 2, 0);
  grid->addWidget(m_length, 2, 1);
  grid->addWidget(label("labelMinter", tr("Minute")), 2, 2);
  QLabel* preLabel = label("labelPreRecord", tr("PreRecord"));
  preLabel->setMinimumWidth(120);
  grid->addWidget(preLabel, 3, 0);
  grid->addWidget(numberEdit("lineEditPreRecord", kMaxPreRecord), 3, 1);
  grid->addWidget(label("labelSecond", tr("Second")), 3, 2);

  grid->addWidget(fixed(label("labelMode", tr("Mode")), kLabelWidth, kRowHeight), 4, 0);
  grid->setColumnStretch(4, 1);

  m_schedule = new CTimePeriodWidget(this);
  m_schedule->setObjectName(QStringLiteral("timeWidget"));
  m_schedule->setMinimumHeight(kScheduleMinimumHeight);
  m_schedule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_schedule, 5, 0, 1, 5);
  m_modes = new ScheduleModes(this, "CRecordConfig", grid, 4, QSize(kLabelWidth, kRowHeight), m_schedule);
  outer->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch();
  const std::pair<const char*, const char*> named3[] = {{"toolButtonApply", QT_TR_NOOP("Apply")},
                                                        {"toolButtonOK", QT_TR_NOOP("OK")},
                                                        {"toolButtonCancel", QT_TR_NOOP("Cancel")}};
  QToolButton* made[3] = {};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QToolButton(this);
    button->setText(tr(named3[i].second));
    fixed(button, kButtonWidth, kButtonHeight);
    // The style names the buttons alike; the form name stays as a property.
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(named3[i].first));
    buttons->addWidget(button);
    made[i] = button;
  }
  outer->addLayout(buttons);

  bindRecord(recordTable());
  keepUsableWithoutRecord({m_channels});
  connect(made[0], &QToolButton::clicked, this, &CRecordConfig::onApply);
  connect(made[1], &QToolButton::clicked, this, &CRecordConfig::onOK);
  connect(made[2], &QToolButton::clicked, this, &CRecordConfig::returnToMainPanel);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CRecordConfig::onChannelNoChanged);
}

void CRecordConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  const DeviceConfigContext& bound = DeviceConfigContext::instance();
  ScheduleModes::fillChooser(m_channels, lDeviceID, &m_filledDevice, bound.channelCount(), true,
                             bound.channel);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // A failed read shows nothing the operator could edit, the plan included
  // (the base keeps it locked); a mode no button has leaves the plan usable.
  if (nResult != 0) m_modes->loaded(int(RecordBytes::readInt(m_record, kSize, kMode, 4, true)));
}

void CRecordConfig::onOK() {
  if (m_length->text().isEmpty()) {
    FancyMessageBox::showMessage(tr("record length can't empty"));
    return;
  }
  if (m_length->text().toInt() == 0) {
    FancyMessageBox::showMessage(tr("record length can't equal zero"));
    return;
  }
  onSaveConfig();
  emit returnToMainPanel();
}

void CRecordConfig::onChannelNoChanged(int nIndex) {
  if (nIndex < 0 || m_filledDevice <= 0 || !isVisible()) return;
  emit updateConfigByChannelChanged(m_filledDevice, m_channels->itemData(nIndex).toInt());
}
