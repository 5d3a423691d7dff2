#include "camera/CCameraVersionInfoWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CameraPageForm.h"
#include "framework/DeviceConfigContext.h"
#include "system/VersionRecord.h"
#include "widgets/buttons/ClickedLabel.h"
#include "widgets/qr/CShowDimenCode.h"

namespace {

constexpr int kChooserWidth = 120;
constexpr int kCodeInForm = 150;

int entryAt(int channel) {
  return CCameraVersionInfoWidget::kEntries + CCameraVersionInfoWidget::kEntryBytes * channel;
}

QString text(const char* record, int at) {
  return RecordBytes::readText(record, CCameraVersionInfoWidget::kSize, at,
                               CCameraVersionInfoWidget::kTextBytes);
}

}  // namespace

RecordTable CCameraVersionInfoWidget::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  // One record names every channel's camera: a channel chosen here keeps it.
  table.readWhole = true;
  table.groups = {BoundGroup::channelEntries(0, kNameBytes, kChannels,
                                             {BoundField::text("lineEditName", 0, kNameBytes)})};
  return table;
}

QString CCameraVersionInfoWidget::buildTimeText(const char* record, int size, int channel) {
  const int at = entryAt(channel) + kBuildTime;
  const auto word = [&](int i) { return qint64(RecordBytes::readInt(record, size, at + 4 * i, 4, true)); };
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(word(0))
      .arg(word(1))
      .arg(word(2))
      .arg(word(4))
      .arg(word(5))
      .arg(word(6));
}

CCameraVersionInfoWidget::CCameraVersionInfoWidget(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("CCameraVersionInfoWidget"));
  resize(652, 657);
  initConfigBuffer(kType, &m_record, kSize);
  const CameraPageForm form(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  auto* grid = new QGridLayout;
  grid->setSpacing(12);
  outer->addLayout(grid);
  m_channels = form.combo("comboBoxChannel", {});
  m_channels->setMinimumSize(100, 25);
  m_channels->setMaximumWidth(kChooserWidth);
  auto* name = new QLineEdit(this);
  name->setObjectName(QStringLiteral("lineEditName"));
  name->setMaximumWidth(kChooserWidth);
  // The field holds 63 bytes and a terminator; the binder cuts on a character.
  name->setMaxLength(kNameBytes - 1);
  m_address = form.label("labelIP", tr("TextLabel"));
  m_version = form.label("labelVersion", tr("TextLabel"));
  m_buildTime = form.label("labelBuildTime", tr("TextLabel"));
  m_serial = form.label("labelSN", tr("TextLabel"));
  const std::pair<const char*, const char*> captions[] = {
      {"label", QT_TR_NOOP("Channel")},      {"label_2", QT_TR_NOOP("ChannelName")},
      {"label_3", QT_TR_NOOP("IP Address")}, {"label_4", QT_TR_NOOP("System Version")},
      {"label_5", QT_TR_NOOP("BuildTime")},  {"label_6", QT_TR_NOOP("SerialNumber")}};
  QWidget* values[] = {m_channels, name, m_address, m_version, m_buildTime, m_serial};
  for (int row = 0; row < 6; ++row) {
    grid->addWidget(form.label(captions[row].first, tr(captions[row].second)), row, 0);
    grid->addWidget(values[row], row, 1, 1, row >= 3 ? 2 : 1);
  }
  m_codeLabel = new ClickedLabel(this);
  m_codeLabel->setObjectName(QStringLiteral("labelCode"));
  m_codeLabel->setFixedSize(kCodeInForm, kCodeInForm);
  grid->addWidget(m_codeLabel, 6, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  outer->addStretch();
  QToolButton *apply = nullptr, *ok = nullptr, *cancel = nullptr;
  outer->addLayout(form.buttonRow(&apply, &ok, &cancel));
  // The form names of this tab's buttons.
  apply->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("btnApply"));
  ok->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("btnOK"));
  cancel->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("btnCancel"));

  bindRecord(recordTable());
  keepUsableWithoutRecord({cancel});
  connect(ok, &QToolButton::clicked, this, &CCameraVersionInfoWidget::onOK);
  connect(cancel, &QToolButton::clicked, this, &CCameraVersionInfoWidget::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CCameraVersionInfoWidget::onApply);
  connect(m_channels, &QComboBox::currentIndexChanged, this,
          &CCameraVersionInfoWidget::onChannelIndexChanged);
  connect(m_codeLabel, &ClickedLabel::Clicked, this, &CCameraVersionInfoWidget::onLabelQrCodeClicked);
}

void CCameraVersionInfoWidget::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                              int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId) return;
  if (nResult != 0 && context.isCamera()) {
    // A camera added by itself is at the address it was logged in at: that
    // replaces whatever the record names, and a save sends it.
    Kelm_DeviceInfo info{};
    if (CGlobalLogic::Instance()->getDeviceInfo(int(lDeviceID), &info) > 0) {
      const QString address =
          QString::fromUtf8(info.Address, int(strnlen(info.Address, sizeof info.Address)));
      if (!address.isEmpty())
        RecordBytes::writeText(m_record, kSize, entryAt(0) + kAddress, kTextBytes, address);
    }
  }
  // Rebuilt quietly, then the choice is made once: the dialog's channel,
  // else (the device bound, or a channel without a camera) the first.
  int select = 0;
  {
    const QSignalBlocker block(m_channels);
    m_channels->clear();
    const int channels = std::min(context.channelCount(), int(kChannels));
    for (int n = 0; n < channels; ++n) {
      if (text(m_record, entryAt(n) + kAddress).isEmpty()) continue;
      if (n == context.channel) select = m_channels->count();
      m_channels->addItem(QString::number(n + 1), n);
    }
    // The camera the operator opened the page on, on a device new to the
    // page too: the title and every tab show and write that camera.
    m_channels->setCurrentIndex(m_channels->count() > 0 ? select : -1);
  }
  (void)nChannel;
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, context.channel, pConfig, nResult);
  onChannelIndexChanged(m_channels->currentIndex());
}

void CCameraVersionInfoWidget::onChannelIndexChanged(int nIndex) {
  if (nIndex < 0) return;
  const int channel = m_channels->itemData(nIndex).toInt();
  const long device = DeviceConfigContext::instance().deviceId;
  emit currentChannelChanged(device, channel);
  // The dialog rebinds to the channel (no reload: this record holds them all).
  emit cmaeraChannelChanged(device, channel);
  if (binder()) binder()->load();
  const int at = entryAt(channel);
  m_address->setText(text(m_record, at + kAddress));
  m_version->setText(text(m_record, at + kVersion));
  m_buildTime->setText(buildTimeText(m_record, kSize, channel));
  m_serial->setText(text(m_record, at + kSerial));
  m_code = VersionRecord::qrPicture(m_serial->text());
  if (m_code.isNull()) {
    m_codeLabel->clear();
    return;
  }
  m_codeLabel->setFixedSize(kCodeSide, kCodeSide);
  m_codeLabel->setPixmap(
      QPixmap::fromImage(m_code.scaled(kCodeSide, kCodeSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void CCameraVersionInfoWidget::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CCameraVersionInfoWidget::onLabelQrCodeClicked() {
  if (m_serial->text().isEmpty()) return;
  if (!m_enlarged) m_enlarged = new CShowDimenCode(this, 1);
  m_enlarged->setCodeText(m_serial->text());
  m_enlarged->exec();
}
