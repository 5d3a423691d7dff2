#include "CModifyIPWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "Ipv4Text.h"
#include "core/services/PageWorkers.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kAddressChars = 16;
constexpr int kPortChars = 5;
constexpr int kAccountChars = 31;
constexpr int kMaxPort = 65535;
}  // namespace

CModifyIPWidget::CModifyIPWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ItemDelegateWidget"));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->setContentsMargins(2, 2, 2, 2);
  auto field = [&](int row, const QString& label, const char* name, int maxChars) {
    grid->addWidget(new QLabel(label, this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxChars);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  m_ip = field(0, tr("IP"), "lineEditIP", kAddressChars);
  m_port = field(1, tr("Port"), "lineEditPort", kPortChars);
  m_mask = field(2, tr("Submask"), "lineEditSubmask", kAddressChars);
  m_gateway = field(3, tr("Gateway"), "lineEditGateway", kAddressChars);
  m_user = field(4, tr("UserName"), "lineEditUserName", kAccountChars);
  m_password = field(5, tr("Password"), "lineEditPassword", kAccountChars);
  for (QLineEdit* address : {m_ip, m_mask, m_gateway}) address->setValidator(Ipv4Text::validator(address));
  m_user->setText(tr("admin"));
  m_password->setEchoMode(QLineEdit::Password);
  m_wait = new QLabel(tr("Please Wait"), this);
  m_wait->setObjectName(QStringLiteral("labelWait"));
  m_wait->hide();
  grid->addWidget(m_wait, 6, 0);
  m_ok = new QToolButton(this);
  m_ok->setObjectName(QStringLiteral("btnOK"));
  m_ok->setText(tr("OK"));
  m_ok->setMinimumWidth(60);
  grid->addWidget(m_ok, 6, 1);
  connect(m_ok, &QToolButton::clicked, this, &CModifyIPWidget::onSave);
}

void CModifyIPWidget::setIP(const QString& ip) { m_ip->setText(ip); }
void CModifyIPWidget::setPort(int port) { m_port->setText(QString::number(port)); }
void CModifyIPWidget::setSubMask(const QString& mask) { m_mask->setText(mask); }
void CModifyIPWidget::setGateway(const QString& gateway) { m_gateway->setText(gateway); }

void CModifyIPWidget::onSave() {
  if (m_busy) return;
  const int port = m_port->text().toInt();
  if (port < 1 || port > kMaxPort) {
    FancyMessageBox::showMessage(tr("The port must be between 1 and 65535"));
    return;
  }
  const QString ip = m_ip->text();
  const QString mask = m_mask->text();
  const QString gateway = m_gateway->text();
  const QString user = m_user->text();
  const QString password = m_password->text();
  const QString key = m_key;
  m_busy = true;
  m_ok->setEnabled(false);
  m_wait->show();
  // The engine answers only after the device did: never on the GUI thread.
  // The facade is taken here: it joins the worker before it goes.
  CGlobalLogic* logic = CGlobalLogic::Instance();
  PageWorkers::instance().run(
      this, [=] { return logic->modifyIPWithoutLogin(key, ip, port, mask, gateway, user, password); },
      [this, key, ip, port, mask, gateway](int result) { onResult(result, key, ip, port, mask, gateway); });
}

void CModifyIPWidget::onResult(int result, const QString& key, const QString& ip, int port,
                               const QString& mask, const QString& gateway) {
  m_busy = false;
  m_ok->setEnabled(true);
  m_wait->hide();
  if (result <= 0) {
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
    return;
  }
  FancyMessageBox::showMessage(tr("Success!"));
  emit ipSaved(key, ip, port, mask, gateway);
}
