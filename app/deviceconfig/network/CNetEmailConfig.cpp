#include "network/CNetEmailConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "network/NetServiceTest.h"
#include "network/NetworkPageForm.h"

namespace {
constexpr int kDefaultPorts[] = {25, 465, 587};  // NONE, SSL, TSL
constexpr char kNoRecipient[] = "none";
constexpr int kAddressWidth = 300;
}  // namespace

CNetEmailConfig::CNetEmailConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetEmailConfig"));
  setWindowTitle(QStringLiteral("CNetEmailConfig"));
  resize(707, 449);
  NetworkPageForm form(this);
  m_test = form.named(new QPushButton(tr("Test"), this), "pushButtonTest");
  m_test->setMaximumSize(80, 35);
  m_test->setFixedHeight(25);
  m_test->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("pushButtonTest"));
  m_test->setObjectName(QStringLiteral("WhiteToolButton"));
  grid()->addWidget(m_test, 0, 1);
  m_status = form.label("labelStatus", QString());
  grid()->addWidget(m_status, 0, 2);
  // Texts may fill their fields; the edits hold no more than a field.
  addTextRow("label", tr("SMTP Server"), "lineEditSMTPServerAddr", kTextWidth);
  m_port = addNumberRow("label_2", tr("Port"), "lineEditSMTPPort", 0, 65535);
  // The form's safe-connection row: nothing shows it or sets it, and the
  // record keeps no such switch.
  auto* safe =
      form.named(new QCheckBox(tr("This Server Need Safe Connection"), this), "checkBoxSafeConnection");
  safe->hide();
  grid()->addWidget(safe, grid()->rowCount(), 0, 1, 12);
  m_ssl = form.named(new QComboBox(this), "comboBoxSSL");
  m_ssl->setFixedHeight(25);
  addRow("label_8", tr("Mail SSL"), m_ssl);
  addTextRow("label_3", tr("UserName"), "lineEditUserName", kTextWidth);
  addTextRow("label_4", tr("Password"), "lineEditPassword", kTextWidth)->setEchoMode(QLineEdit::Password);
  addTextRow("label_5", tr("Sender"), "lineEditSender", kTextWidth);
  addTextRow("label_6", tr("Recipient"), "lineEditRecipient", kRecipientWidth);
  addTextRow("label_7", tr("Subject"), "lineEditSubject", kTextWidth);
  // Addresses and the subject are shown whole as far as a field holds them.
  for (const char* name : {"lineEditSMTPServerAddr", "lineEditUserName", "lineEditSender",
                           "lineEditRecipient", "lineEditSubject"})
    if (auto* edit = findChild<QLineEdit*>(QLatin1String(name))) edit->setMinimumWidth(kAddressWidth);
  m_tester = new NetServiceTest(this, kTestType, m_test, m_status);
  connect(m_test, &QPushButton::clicked, this, &CNetEmailConfig::onbtnTest);
  connect(m_ssl, &QComboBox::currentIndexChanged, this, &CNetEmailConfig::onSSLCurrentChanged);

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The secure mode before the port: a load's selection puts the record's
  // port in, which the port field then shows anyway. One codec both ways,
  // so an unchanged password goes back byte for byte.
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnable", kEnable, 1),
              BoundField::text("lineEditSMTPServerAddr", kServerAddress, kTextWidth).fullWidth(),
              BoundField::combo("comboBoxSSL", kSslMode, false, 1),
              BoundField::integer("lineEditSMTPPort", kServerPort, FieldKind::Int32).range(0, 65535, nullptr),
              BoundField::account("lineEditUserName", kUserName, kTextWidth).fullWidth(),
              BoundField::secret("lineEditPassword", kPassword, kTextWidth).fullWidth(),
              BoundField::text("lineEditSender", kSender, kTextWidth).fullWidth(),
              // The bytes of the recipient area behind the first 32 stay as read.
              BoundField::text("lineEditRecipient", kRecipient, kRecipientWidth).fullWidth(),
              BoundField::text("lineEditSubject", kSubject, kTextWidth).fullWidth(),
          })
          .enabledWhile("checkBoxEnable")
          .alsoRuling({"pushButtonTest"})};
  table.minimumChanged = 9;
  finish(table);
}

void CNetEmailConfig::fillSslModes() {
  const QSignalBlocker block(m_ssl);
  m_ssl->clear();
  m_ssl->addItems({tr("NONE"), tr("SSL")});
  if (DeviceConfigContext::instance().capability(kCapTsl)) m_ssl->addItem(tr("TSL"));
}

void CNetEmailConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  m_tester->setBinding(lDeviceID, nChannel);
  if (nResult != 0) {
    fillSslModes();
    // "none" means no recipient: it shows empty and goes back empty.
    if (RecordBytes::readText(configBuffer(), kSize, kRecipient, kRecipientWidth) ==
        QLatin1String(kNoRecipient))
      std::memset(configBuffer() + kRecipient, 0, kRecipientWidth);
  }
  m_status->clear();
  CNetSwitchedPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetEmailConfig::onSSLCurrentChanged(int index) {
  // The mode the record holds keeps the record's port.
  const int stored = int(RecordBytes::readInt(configBuffer(), kSize, kSslMode, 1, true));
  const int port = index == stored ? int(RecordBytes::readInt(configBuffer(), kSize, kServerPort, 4, true))
                   : index >= 0 && index < int(std::size(kDefaultPorts)) ? kDefaultPorts[index]
                                                                         : kDefaultPorts[0];
  m_port->setText(QString::number(port));
}

void CNetEmailConfig::onbtnTest() {
  // The record holds what is tested, saved or not.
  if (storeForm()) m_tester->start(configBuffer(), kSize);
}

void CNetEmailConfig::onUpdateNetEmailTestResult(long lDeviceID, int nChannel, int nResult) {
  m_tester->finish(lDeviceID, nChannel, nResult, binder()->rulesAllow(m_test));
}
