#include "system/cuartconfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "framework/PageButton.h"
#include "system/SerialLineLists.h"

namespace {
constexpr int kDesignedWidth = 639;
constexpr int kDesignedHeight = 465;
constexpr int kFieldWidth = 100;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
}  // namespace

RecordTable cuartconfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = false;
  RecordItemList functions;
  functions.countAt = kFunctionCount;
  functions.firstAt = kFunctions;
  functions.stride = kNameBytes;
  functions.capacity = kFunctionRoom;
  QVector<BoundField> fields = {
      // A listed name may fill its 32 bytes: it is offered, and saved as
      // those bytes.
      BoundField::comboText("comboBoxFunction", kFunction, kNameBytes).fullWidth().listedIn(functions)};
  fields += SerialLineLists::fields("comboBoxBaudRate", "comboBoxDataBits", "comboBoxStopBits",
                                    "comboBoxPartity", kDataBits);
  table.groups = {BoundGroup::block(0, fields)};
  // A device may list no function: the four line parameters are always there.
  table.minimumChanged = 4;
  return table;
}

cuartconfig::cuartconfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("cuartconfig"));
  initConfigBuffer(kType, &m_record, kSize);
  resize(kDesignedWidth, kDesignedHeight);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setHorizontalSpacing(15);
  grid->setVerticalSpacing(20);
  grid->setContentsMargins(20, 11, 11, 11);
  grid->addItem(new QSpacerItem(77, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1, 1, 2);
  const std::pair<const char*, const char*> rows[] = {{"label", QT_TR_NOOP("Function")},
                                                      {"label_3", QT_TR_NOOP("Baudrate")},
                                                      {"label_4", QT_TR_NOOP("Data Bits")},
                                                      {"label_5", QT_TR_NOOP("Stop Bits")},
                                                      {"label_6", QT_TR_NOOP("Parity")}};
  const char* combos[] = {"comboBoxFunction", "comboBoxBaudRate", "comboBoxDataBits", "comboBoxStopBits",
                          "comboBoxPartity"};
  QComboBox* made[5] = {};
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(tr(rows[i].second), this);
    label->setObjectName(QLatin1String(rows[i].first));
    grid->addWidget(label, i + 1, 1);
    made[i] = new QComboBox(this);
    made[i]->setObjectName(QLatin1String(combos[i]));
    made[i]->setFixedWidth(kFieldWidth);
    grid->addWidget(made[i], i + 1, 2);
  }
  m_function = made[0];
  // Shown only until the device's list replaces them.
  m_function->addItems({tr("None"), tr("GPS"), tr("General"), tr("Ranging"), tr("Transparent")});
  SerialLineLists::fill({made[1], made[2], made[3], made[4]}, "cuartconfig");
  grid->addItem(new QSpacerItem(20, 247, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
  grid->addItem(new QSpacerItem(20, 168, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 5);
  grid->addItem(new QSpacerItem(164, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 7, 3);
  const std::pair<const char*, const char*> buttons[] = {{"toolButtonApply", QT_TR_NOOP("Apply")},
                                                         {"toolButtonOK", QT_TR_NOOP("OK")},
                                                         {"toolButtonCancel", QT_TR_NOOP("Cancel")}};
  QToolButton* made2[3] = {};
  for (int i = 0; i < 3; ++i) {
    made2[i] =
        PageButton::make(this, tr(buttons[i].second), buttons[i].first, QSize(kButtonWidth, kButtonHeight));
    grid->addWidget(made2[i], 7, 4 + i);
  }
  bindRecord(recordTable());
  connect(made2[0], &QToolButton::clicked, this, &cuartconfig::onApply);
  connect(made2[1], &QToolButton::clicked, this, &cuartconfig::onOK);
  connect(made2[2], &QToolButton::clicked, this, &cuartconfig::returnToMainPanel);
}

void cuartconfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update UartConfig";
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void cuartconfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}
