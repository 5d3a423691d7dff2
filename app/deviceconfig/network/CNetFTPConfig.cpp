#include "network/CNetFTPConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "network/NetServiceTest.h"
#include "network/NetworkPageForm.h"

CNetFTPConfig::CNetFTPConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetFTPConfig"));
  setWindowTitle(QStringLiteral("CNetFTPConfig"));
  resize(397, 376);
  NetworkPageForm form(this);
  m_test = form.named(new QPushButton(tr("Test"), this), "btnTest");
  m_test->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("btnTest"));
  m_test->setObjectName(QStringLiteral("WhiteToolButton"));
  grid()->addWidget(m_test, 0, 1);
  m_status = form.label("labelStatus", QString());
  grid()->addWidget(m_status, 0, 3);
  // Texts may fill their fields; the edits hold no more than a field.
  addTextRow("label", tr("Server Address"), "lineEditServerAddr", kTextWidth);
  m_port = addNumberRow("label_2", tr("Server Port"), "lineEditServerPort", 1, 65535);
  grid()->addWidget(form.named(new QCheckBox(tr("Anonymous"), this), "checkBoxAnonymous"), grid()->rowCount(),
                    0, 1, 3);
  addTextRow("label_3", tr("UserName"), "lineEditUserName", kTextWidth);
  addTextRow("label_4", tr("Password"), "lineEditPassword", kTextWidth)->setEchoMode(QLineEdit::Password);
  QLineEdit* length = addNumberRow("label_5", tr("Max File Len"), "lineEditMaxFileLen", 1, 65535);
  length->setFixedWidth(80);
  length->setMaxLength(5);
  const int lengthRow = grid()->rowCount() - 1;
  grid()->addWidget(form.label("label_7", tr("MB")), lengthRow, 2);
  addTextRow("label_6", tr("Remote Path"), "lineEditRemotePath", kRemotePathWidth);

  m_tester = new NetServiceTest(this, kTestType, m_test, m_status);
  connect(m_port, &QLineEdit::cursorPositionChanged, this, &CNetFTPConfig::onServerPortChanged);
  connect(m_test, &QPushButton::clicked, this, &CNetFTPConfig::on_btnTest_clicked);

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // One codec both ways: an unchanged password goes back byte for byte. The
  // login is written as typed also for an anonymous login.
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::onOff("checkBoxEnable", kEnable, 1),
                            BoundField::text("lineEditServerAddr", kServerAddress, kTextWidth).fullWidth(),
                            BoundField::integer("lineEditServerPort", kServerPort, FieldKind::Int32)
                                .range(0, 65535, nullptr),
                            BoundField::onOff("checkBoxAnonymous", kAnonymous, 1),
                            // The login is named only without an anonymous one.
                            BoundField::account("lineEditUserName", kUserName, kTextWidth)
                                .fullWidth()
                                .enabledWhileOff("checkBoxAnonymous"),
                            BoundField::secret("lineEditPassword", kPassword, kTextWidth)
                                .fullWidth()
                                .enabledWhileOff("checkBoxAnonymous"),
                            BoundField::integer("lineEditMaxFileLen", kMaxFileLength, FieldKind::Int32)
                                .range(0, 65535, nullptr),
                            BoundField::text("lineEditRemotePath", kRemotePath, kRemotePathWidth).fullWidth(),
                        })
          .enabledWhile("checkBoxEnable")
          .alsoRuling({"btnTest"})};
  table.minimumChanged = 6;
  finish(table);
}

void CNetFTPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  m_tester->setBinding(lDeviceID, nChannel);
  const bool testable = DeviceConfigContext::instance().capability(kCapTest);
  m_test->setVisible(testable);
  m_status->setVisible(testable);
  CNetSwitchedPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetFTPConfig::onServerPortChanged(int, int) {
  // The port is held to 1..65535 whenever its cursor moves.
  const int port = m_port->text().toInt();
  if (port <= 0)
    m_port->setText(QStringLiteral("1"));
  else if (port > 65535)
    m_port->setText(QStringLiteral("65535"));
}

void CNetFTPConfig::on_btnTest_clicked() {
  // The record holds what is tested, saved or not.
  if (storeForm()) m_tester->start(configBuffer(), kSize);
}

void CNetFTPConfig::onUpdateNetFtpTestResult(long lDeviceID, int nChannel, int nResult) {
  m_tester->finish(lDeviceID, nChannel, nResult, binder()->rulesAllow(m_test));
}
