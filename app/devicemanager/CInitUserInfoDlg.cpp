#include "CInitUserInfoDlg.h"

#include <json/json.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "DeviceManagerLog.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr char kCommand[] = "ChangeRandomUser";
// Longest password a device record keeps (its field keeps the terminator).
constexpr int kMaxPasswordChars = 63;
// The request's address field holds at most this many bytes.
constexpr int kAddressBytes = 32;

std::string quoted(const QString& value) { return Json::valueToQuotedString(value.toUtf8().constData()); }
}  // namespace

CInitUserInfoDlg::CInitUserInfoDlg(QWidget* parent) : CDialogWidget(parent, tr("Initialize User")) {
  setObjectName(QStringLiteral("BoxDialog_CInitUserInfoDlg"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setFixedSize(360, 320);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(20, 45, 20, 20);
  layout->setSpacing(20);
  auto* prompt =
      new QLabel(tr("Please enter the user name and password to initialize the device account"), frame);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* grid = new QGridLayout;
  auto field = [&](int row, const QString& label, const char* name) {
    grid->addWidget(new QLabel(label, frame), row, 0);
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedHeight(25);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  m_ip = field(0, tr("IP:"), "lineEditIP");
  m_ip->setReadOnly(true);
  m_user = field(1, tr("UserName:"), "lineEditUserName");
  m_password = field(2, tr("Password:"), "lineEditPassword");
  m_confirm = field(3, tr("Confirm:"), "lineEditConfirm");
  for (QLineEdit* secret : {m_password, m_confirm}) {
    secret->setMaxLength(kMaxPasswordChars);
    secret->setEchoMode(QLineEdit::Password);
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  m_ok = new QToolButton(frame);
  m_ok->setObjectName(QStringLiteral("CommonToolButton"));
  m_ok->setAccessibleName(QStringLiteral("btnOK"));
  m_ok->setText(tr("OK"));
  m_ok->setFixedSize(75, 25);
  auto* cancel = new QToolButton(frame);
  cancel->setObjectName(QStringLiteral("CommonToolButton"));
  cancel->setAccessibleName(QStringLiteral("btnCancel"));
  cancel->setText(tr("Cancel"));
  cancel->setFixedSize(75, 25);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  contentLayout()->addWidget(frame);

  connect(CGlobalLogic::Instance(), qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CInitUserInfoDlg::onDeviceConfigSaved);
  connect(cancel, &QToolButton::clicked, this, &CInitUserInfoDlg::onCancel);
  connect(m_ok, &QToolButton::clicked, this, &CInitUserInfoDlg::onModifyUserInfo);
}

CInitUserInfoDlg::~CInitUserInfoDlg() {
  if (!m_pending.empty())
    qCWarning(lcDeviceManager) << "CInitUserInfoDlg:" << m_pending.size()
                               << "account changes still unanswered";
}

void CInitUserInfoDlg::setDeviceInfo(const QByteArray& ip, int port, const QByteArray& randomUser,
                                     const QByteArray& randomPassword) {
  m_address = ip.left(kAddressBytes);
  m_port = port;
  m_newUser.clear();
  m_newPassword.clear();
  m_randomUser = QString::fromUtf8(randomUser);
  m_randomPassword = QString::fromUtf8(randomPassword);
  m_ip->setText(QString::fromUtf8(ip));
  m_user->setText(m_randomUser);
  m_password->clear();
  m_confirm->clear();
}

QByteArray CInitUserInfoDlg::requestText(const QString& randomName, const QString& randomPassword,
                                         const QString& newName, const QString& newPassword) {
  const std::string text = "{\"RandomName\":" + quoted(randomName) +
                           ",\"RandomPwd\":" + quoted(randomPassword) + ",\"NewName\":" + quoted(newName) +
                           ",\"NewPwd\": " + quoted(newPassword) + "}";
  return QByteArray::fromStdString(text);
}

void CInitUserInfoDlg::onModifyUserInfo() {
  if (waitingForAnswer()) return;
  m_newUser = m_user->text();
  m_newPassword = m_password->text();
  if (m_newUser.isEmpty()) {
    FancyMessageBox::showMessage(tr("Username can not be empty"));
    return;
  }
  if (m_newPassword != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("Two passwords do not match"));
    return;
  }
  const QByteArray text = requestText(m_randomUser, m_randomPassword, m_newUser, m_newPassword);
  if (text.size() >= kTextBytes) {
    FancyMessageBox::showMessage(tr("The user name or password is too long"));
    return;
  }
  auto pending = std::make_unique<Pending>();
  RestorePasswordRequest& block = pending->block;
  block.parseReply = 1;
  std::memcpy(block.address, m_address.constData(), size_t(m_address.size()));
  block.port = m_port;
  std::memcpy(block.command, kCommand, sizeof kCommand);
  std::memcpy(pending->text, text.constData(), size_t(text.size()));
  block.data = pending->text;
  block.dataSize = kTextBytes;
  const RestorePasswordRequest* sent = &pending->block;
  m_pending.push_back(std::move(pending));
  m_ok->setEnabled(false);
  CGlobalLogic::Instance()->setDeviceConfig(-1, -1, kJsonWriteType, sent,
                                            int(sizeof(RestorePasswordRequest)));
}

QString CInitUserInfoDlg::answerText(int result) {
  if (result <= 0) return tr("Network error");
  switch (result) {
    case kChanged: return tr("The modification is successful");
    case 102:
      return tr("This feature is not supported or the user name and password are no longer the default");
    case 103: return tr("Doesn't support this feature");
    case 117: return tr("Data format error");
    case 129: return tr("Does not support external IP to use this function");
    case 203: return tr("Random username or password is wrong");
    case 206:
      return tr(
          "If the password is incorrect for more than 5 times, it is locked, restart the device and try "
          "again");
    case 217: return tr("The new username is a reserved user and is not allowed");
    default: return QStringLiteral("%1 Err=%2").arg(tr("Unkonwn Error")).arg(result);
  }
}

void CInitUserInfoDlg::onDeviceConfigSaved(int, int, int configType, int result) {
  if (configType != kJsonWriteType || m_pending.empty()) return;
  // Answers come in the order of the requests.
  m_pending.pop_front();
  m_ok->setEnabled(m_pending.empty());
  FancyMessageBox::showMessage(answerText(result));
  if (result == kChanged && isVisible()) accept();
}
