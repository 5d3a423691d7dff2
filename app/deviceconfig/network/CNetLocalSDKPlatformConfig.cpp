#include "network/CNetLocalSDKPlatformConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <climits>
#include <tuple>

#include "network/NetworkPageForm.h"

namespace {
constexpr const char* kIsps[] = {QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_AUTO"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_TELCOM"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_UNIONCOM"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_CNC"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_MOBILE"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_USER")};
}  // namespace

RecordTable CNetLocalSDKPlatformConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // Texts are held to their 32 bytes with the terminator; the address must
  // be a dotted IPv4 address, else the save is refused.
  table.groups = {BoundGroup::block(0,
                                    {
                                        BoundField::onOff("checkBoxEnable", kEnable, 4),
                                        BoundField::combo("comboBoxNetISP", kIspType),
                                        BoundField::integer("lineEditHostPort", kServerPort, FieldKind::Int32)
                                            .range(INT_MIN, INT_MAX, nullptr),
                                        BoundField::text("lineEditID", kPlatformId, kTextWidth),
                                        BoundField::account("lineEditUserName", kUserName, kTextWidth),
                                        BoundField::secret("lineEditPassWord", kPassword, kTextWidth),
                                        BoundField::ipv4("lineEditIPAddress", kServerIp),
                                        BoundField::text("lineEditNetService", kNetService, kTextWidth),
                                    })
                      .enabledWhile("checkBoxEnable")};
  table.minimumChanged = 8;
  return table;
}

CNetLocalSDKPlatformConfig::CNetLocalSDKPlatformConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetLocalSDKPlatformConfig"));
  resize(688, 372);
  auto* isps = NetworkPageForm(this).named(new QComboBox(this), "comboBoxNetISP");
  for (const char* isp : kIsps) isps->addItem(tr(isp));
  addRow("labelNetISP", tr("NetISP"), isps);
  // Empty is port 0, as the device takes it.
  addNumberRow("labelHostPort", tr("Port"), "lineEditHostPort", INT_MIN, INT_MAX);
  addTextRow("labelID", tr("ID"), "lineEditID", kEditCharacters);
  addTextRow("labelUserName", tr("UserName"), "lineEditUserName", kEditCharacters);
  addTextRow("labelPassWord", tr("Password"), "lineEditPassWord", kEditCharacters)
      ->setEchoMode(QLineEdit::Password);
  addTextRow("labelIPAddress", tr("IP"), "lineEditIPAddress", 15);
  addTextRow("labelNetService", tr("NetService"), "lineEditNetService", kEditCharacters);
  addUnusedRows();
  finish(recordTable());
}

void CNetLocalSDKPlatformConfig::addUnusedRows() {
  // The form's device name, domain ID and the two transport modes: the
  // record has no field for them, so their editors and buttons stay hidden;
  // their captions show.
  NetworkPageForm form(this);
  const auto hiddenEdit = [&](const char* label, const QString& caption, const char* name, int row) {
    grid()->addWidget(form.label(label, caption), row, 2);
    auto* edit = form.named(new QLineEdit(this), name);
    edit->hide();
    grid()->addWidget(edit, row, 3);
  };
  hiddenEdit("labelDeviceName", tr("DeviceName"), "lineEditDeviceName", 1);
  hiddenEdit("labelDomionID", tr("DomionID"), "lineEditDomionID", 2);
  const auto modes = [&](const char* box, const QString& title, const char* udp, const char* tcp, int row) {
    auto* group = form.named(new QGroupBox(title, this), box);
    for (const auto& [name, text, x] : {std::tuple{udp, "UDP", 10}, std::tuple{tcp, "TCP", 120}}) {
      auto* button = form.named(new QRadioButton(QLatin1String(text), group), name);
      button->setGeometry(x, 20, 89, 16);
      button->hide();
    }
    grid()->addWidget(group, row, 2, 2, 2);
  };
  modes("groupBoxMediaMode", tr("Media Mode"), "radioButtonMediaUDP", "radioButtonMediaTCP", 3);
  modes("groupBoxPlaybackMode", tr("Playback Mode"), "radioButtonPlaybackUDP", "radioButtonPlaybackTCP", 6);
}

QVector<QWidget*> CNetLocalSDKPlatformConfig::roundTripEdit(QWidget* page) {
  auto* address = page->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"));
  if (!address) return {};
  address->setText(address->text() == QLatin1String("10.9.8.7") ? QStringLiteral("10.9.8.6")
                                                                : QStringLiteral("10.9.8.7"));
  return {address};
}
