#include "system/CSystemVersion.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "framework/PageButton.h"

namespace {

namespace V = VersionRecord;

constexpr int kDesignedWidth = 895;
constexpr int kDesignedHeight = 705;
constexpr int kCaptionWidth = 120;
constexpr int kCaptionHeight = 40;
constexpr int kValueWidth = 200;
constexpr int kVersionWidth = 300;
constexpr int kValueHeight = 25;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;

struct Row {
  int row;
  const char* caption;
  const char* captionText;
  const char* value;
  int minimumWidth;
};
// The information grid: caption and value label per row.
constexpr Row kRows[] = {
    {0, "labelFirmwareVersion", QT_TRANSLATE_NOOP("CSystemVersion", "Firmware Version"),
     "labelFirmwareVersion_2", kValueWidth},
    {1, "label", QT_TRANSLATE_NOOP("CSystemVersion", "Version"), "labelVersionInfo", kVersionWidth},
    {2, "labelDeviceName", QT_TRANSLATE_NOOP("CSystemVersion", "Device Name"), "labelDeviceName_2",
     kValueWidth},
    {3, "labelModel", QT_TRANSLATE_NOOP("CSystemVersion", "Model"), "labelModel_2", kValueWidth},
    {4, "labelUUID", QT_TRANSLATE_NOOP("CSystemVersion", "UUID"), "labelUUID_2", kValueWidth},
    {5, "labelTUTKVersion", QT_TRANSLATE_NOOP("CSystemVersion", "Version"), "labelTUTKVersion_2",
     kValueWidth},
    {6, "label_4", QT_TRANSLATE_NOOP("CSystemVersion", "Cloud ID"), "labelCloudID", kValueWidth},
    {7, "label_2", QT_TRANSLATE_NOOP("CSystemVersion", "Build Time"), "labelBuilTimeInfo", kValueWidth},
    {8, "label_3", QT_TRANSLATE_NOOP("CSystemVersion", "Run Status"), "labelRunStatusInfo", kValueWidth},
    {9, "label_6", QT_TRANSLATE_NOOP("CSystemVersion", "Record Channels"), "labelRecordChansInfo", 0},
    {11, "label_8", QT_TRANSLATE_NOOP("CSystemVersion", "Alarm In Channels"), "labelAlarmInChannels", 0},
    {12, "label_9", QT_TRANSLATE_NOOP("CSystemVersion", "Alarm Out Channels"), "labelAlarmOutChannels", 0},
    {13, "label_10", QT_TRANSLATE_NOOP("CSystemVersion", "Extra Channels"), "labelExtraChannel", 0},
    {14, "label_5", QT_TRANSLATE_NOOP("CSystemVersion", "Nat Status"), "labelNatStatus", kValueWidth},
    {15, "label_11", QT_TRANSLATE_NOOP("CSystemVersion", "Nat Status Code"), "labelNatStatusCode", -1},
};
// Rows of one layout only, by their grid row.
constexpr int kUidRows[] = {0, 2, 3, 4, 5};
constexpr int kStandardRows[] = {6, 7, 8, 9, 11, 12};

int32_t word(const char* record, int at) {
  return int32_t(RecordBytes::readInt(record, V::kSize, at, 4, true));
}

}  // namespace

CSystemVersion::CSystemVersion(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CSystemVersion"));
  initConfigBuffer(V::kType, &m_record, V::kSize);
  resize(kDesignedWidth, kDesignedHeight);

  auto* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_4"));
  outer->setSpacing(6);
  outer->setContentsMargins(40, 40, 20, 20);
  auto* info = new QGridLayout;
  info->setObjectName(QStringLiteral("gridLayout_3"));
  info->setHorizontalSpacing(12);
  info->setVerticalSpacing(0);
  for (const Row& r : kRows) {
    auto* caption = new QLabel(tr(r.captionText), this);
    caption->setObjectName(QLatin1String(r.caption));
    caption->setMinimumSize(kCaptionWidth, kCaptionHeight);
    auto* shown = new QLabel(this);
    shown->setObjectName(QLatin1String(r.value));
    if (r.minimumWidth >= 0) shown->setMinimumSize(r.minimumWidth, kValueHeight);
    info->addWidget(caption, r.row, 0);
    info->addWidget(shown, r.row, 1);
  }
  m_versionCaption = findChild<QLabel*>(QStringLiteral("label"));
  value("labelVersionInfo")->setTextInteractionFlags(Qt::TextSelectableByMouse);
  value("labelCloudID")->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The rows keep their height; the space left stays below them.
  info->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 16, 0);
  outer->addLayout(info, 0, 0);
  outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);

  auto* qrColumn = new QGridLayout;
  qrColumn->setObjectName(QStringLiteral("gridLayout"));
  qrColumn->addItem(new QSpacerItem(20, 128, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
  m_qr = new QLabel(this);
  m_qr->setObjectName(QStringLiteral("labelSnQRCode"));
  m_qr->setFixedSize(kQrSide, kQrSide);
  qrColumn->addWidget(m_qr, 1, 0);
  qrColumn->addItem(new QSpacerItem(20, 188, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
  outer->addLayout(qrColumn, 0, 2);

  auto* buttons = new QGridLayout;
  buttons->setObjectName(QStringLiteral("gridLayout_2"));
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
  m_ok = PageButton::make(this, tr("OK"), "toolButtonOK", QSize(kButtonWidth, kButtonHeight));
  buttons->addWidget(m_ok, 0, 1);
  outer->addLayout(buttons, 1, 0, 1, 3);

  connect(m_ok, &QToolButton::clicked, this, &CSystemVersion::returnToMainPanel);
  // After a failed read OK still leads back to the panel.
  keepUsableWithoutRecord({m_ok});
  // The record binds no field: the labels show values derived from it.
  RecordTable table;
  table.type = V::kType;
  table.size = V::kSize;
  table.perChannel = false;
  table.minimumChanged = 0;
  bindRecord(table);
  showUidLayout(false);
}

QLabel* CSystemVersion::value(const char* name) const { return findChild<QLabel*>(QLatin1String(name)); }

void CSystemVersion::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != V::kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  Kelm_DeviceInfo device{};
  // A device the list does not know keeps the empty record: the standard layout.
  CGlobalLogic::Instance()->getDeviceInfo(int(lDeviceID), &device);
  qCDebug(lcDeviceConfig) << "Update System Version";
  const bool uid = device.LoginType == kUidLogin;
  showUidLayout(uid);
  if (uid)
    fillUid(m_record, V::kSize, device.AnalogChan + device.DigitalChan);
  else
    fillStandard(m_record, V::kSize);
  const char* nat = V::natStateText(word(m_record, V::kNatState));
  value("labelNatStatus")->setText(nat ? tr(nat) : QString());
  value("labelNatStatusCode")->setText(V::latin1Text(m_record, V::kSize, V::kNatCode, V::kCloudId));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CSystemVersion::showUidLayout(bool uid) {
  auto setRow = [this](int row, bool shown) {
    for (const Row& r : kRows) {
      if (r.row != row) continue;
      findChild<QLabel*>(QLatin1String(r.caption))->setVisible(shown);
      value(r.value)->setVisible(shown);
    }
  };
  for (int row : kUidRows) setRow(row, uid);
  for (int row : kStandardRows) setRow(row, !uid);
  m_qr->setVisible(uid);
  m_versionCaption->setText(uid ? tr("Hardware Version") : tr("Version"));
}

void CSystemVersion::fillUid(const char* record, int size, int channels) {
  value("labelVersionInfo")->setText(V::latin1Text(record, size, V::kVersion, V::kChannels));
  if (word(record, V::kExtensionValid) > 0) {
    const QString hardware = V::latin1Text(record, size, V::kHardwareName, V::kTutkVersion);
    value("labelBuilTimeInfo")->setText(V::buildTimeText(record, size));
    value("labelFirmwareVersion_2")
        ->setText(QStringLiteral("%1_%2").arg(hardware, V::buildDateText(record, size)));
    const QString model = QStringLiteral("%1B-%2").arg(hardware).arg(channels);
    value("labelDeviceName_2")->setText(model);
    value("labelModel_2")->setText(model);
    value("labelTUTKVersion_2")
        ->setText(
            V::tutkVersionText(uint32_t(RecordBytes::readInt(record, size, V::kTutkVersion, 4, false))));
  } else {
    for (const char* name :
         {"labelBuilTimeInfo", "labelFirmwareVersion_2", "labelDeviceName_2", "labelModel_2"})
      value(name)->clear();
  }
  if (word(record, V::kUuidValid) > 0) {
    // The UUID runs at most to the record's end.
    const QString uuid = V::latin1Text(record, size, V::kUuid, size);
    value("labelUUID_2")->setText(uuid);
    showQr(uuid);
  } else {
    value("labelUUID_2")->clear();
    m_qrPicture = QImage();
    m_qr->clear();
    m_qr->hide();
  }
}

void CSystemVersion::fillStandard(const char* record, int size) {
  value("labelVersionInfo")->setText(V::latin1Text(record, size, V::kVersion, V::kChannels));
  value("labelBuilTimeInfo")->setText(V::buildTimeText(record, size));
  value("labelRunStatusInfo")->setText(QString::number(V::runningMinutes(word(record, V::kRunning))));
  value("labelRecordChansInfo")
      ->setText(QString::number(int64_t(word(record, V::kChannels)) + word(record, V::kSecondChannels)));
  value("labelAlarmInChannels")->setText(QString::number(word(record, V::kAlarmInputs)));
  value("labelAlarmOutChannels")->setText(QString::number(word(record, V::kAlarmOutputs)));
  value("labelExtraChannel")->setText(QString::number(word(record, V::kExtraChannels)));
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  const QString listed = QString::fromUtf8(
      context.cloudSerial, int(qstrnlen(context.cloudSerial, DeviceConfigContext::kCloudSerialBytes)));
  value("labelCloudID")->setText(V::cloudIdText(record, size, listed));
}

void CSystemVersion::showQr(const QString& uuid) {
  m_qrPicture = V::qrPicture(uuid);
  if (m_qrPicture.isNull()) {
    m_qr->clear();
    m_qr->hide();
    return;
  }
  m_qr->show();
  m_qr->setFixedSize(kQrSide, kQrSide);
  m_qr->setPixmap(QPixmap::fromImage(
      m_qrPicture.scaled(kQrSide, kQrSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
