#include "shell/CLoginDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "KelmClient.h"
#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "core/settings/StoredPassword.h"
#include "shell/LoginSteps.h"
#include "shell/ShellLog.h"
#include "widgets/Skin.h"

namespace {
// The dialog's sizes: its bounds and the size it shows at.
constexpr QSize kMinimumSize(500, 310);
constexpr QSize kMaximumSize(720, 720);
constexpr QSize kShownSize(530, 410);
// The gradient band at the top, and the grid below it.
constexpr int kBandHeight = 80;
constexpr int kGridTopMargin = 110;
constexpr int kGridBottomMargin = 30;
constexpr int kGridVerticalSpacing = 40;
constexpr QSize kFieldMinimum(200, 35);
constexpr int kFieldPointSize = 10;
constexpr QSize kButtonMinimum(130, 35);
constexpr int kTypeChooserHeight = 25;
// The border's grey.
constexpr QColor kBorderGrey(112, 112, 112);
}  // namespace

QString CLoginDlg::loginTypeText(int type) {
  switch (type) {
    case Local: return tr("Local");
    case Cloud: return tr("Cloud");
    case Platform: return tr("Platform");
    case Arsp: return tr("ARSP");
    default: return QString();
  }
}

CLoginDlg::CLoginDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("CLoginDlg"));
  buildForm();
  // The style sheet addresses the dialog and its controls by these names.
  // The two fields keep their own names: the style sheet gives line edits
  // one look, and each field stays findable on its own.
  setObjectName(QStringLiteral("LoginDlg"));
  m_typeChooser->setObjectName(QStringLiteral("loginTypeCmb"));
  m_accept->setObjectName(QStringLiteral("NormalToolButton"));
  m_cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  connect(m_accept, &QToolButton::clicked, this, &CLoginDlg::onAccept);
  connect(m_password, &QLineEdit::returnPressed, this, &CLoginDlg::onAccept);
  connect(m_cancel, &QToolButton::clicked, this, &CLoginDlg::onCancel);
  connect(m_autoLogin, &QCheckBox::stateChanged, this, &CLoginDlg::on_isAutoLoginBtn_stateChanged);
  connect(m_savePassword, &QCheckBox::stateChanged, this, &CLoginDlg::on_isSaveBtn_stateChanged);
  auto* enter = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), this);
  connect(enter, &QShortcut::activated, m_accept, &QToolButton::click);

  readStoredAccount();
  fillTypeChooser();

  resize(kShownSize);
  LoginSteps::fadeIn(this);
}

void CLoginDlg::buildForm() {
  setWindowTitle(QString());
  setMinimumSize(kMinimumSize);
  setMaximumSize(kMaximumSize);

  auto makeField = [this](const char* name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumSize(kFieldMinimum);
    QFont font = field->font();
    font.setPointSize(kFieldPointSize);
    field->setFont(font);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setMaxLength(kMaxFieldLength);
    return field;
  };
  auto* userLabel = new QLabel(tr("UserName:"), this);
  userLabel->setObjectName(QStringLiteral("label"));
  m_user = makeField("UserName");
  auto* passwordLabel = new QLabel(tr("Password:"), this);
  passwordLabel->setObjectName(QStringLiteral("label_2"));
  m_password = makeField("Password");
  m_password->setEchoMode(QLineEdit::Password);

  m_typeFrame = new QFrame(this);
  m_typeFrame->setObjectName(QStringLiteral("LoginTypeframe"));
  auto* typeRow = new QHBoxLayout(m_typeFrame);
  typeRow->setContentsMargins(0, 0, 0, 0);
  m_typeLabel = new QLabel(tr("LoginType"), m_typeFrame);
  m_typeLabel->setObjectName(QStringLiteral("labelAccountType"));
  m_typeChooser = new QComboBox(m_typeFrame);
  m_typeChooser->setObjectName(QStringLiteral("comboBoxAccountType"));
  m_typeChooser->setFixedHeight(kTypeChooserHeight);
  typeRow->addWidget(m_typeLabel);
  typeRow->addWidget(m_typeChooser);

  m_savePassword = new QCheckBox(tr("Remember Password"), this);
  m_savePassword->setObjectName(QStringLiteral("isSaveBtn"));
  m_autoLogin = new QCheckBox(tr("Auto Login"), this);
  m_autoLogin->setObjectName(QStringLiteral("isAutoLoginBtn"));

  auto makeButton = [this](const char* name, const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setMinimumSize(kButtonMinimum);
    return button;
  };
  m_accept = makeButton("AcceptBtn", tr("Login"));
  m_cancel = makeButton("CancelBtn", tr("Exit"));

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(kGridVerticalSpacing);
  grid->addWidget(userLabel, 0, 0);
  grid->addWidget(m_user, 0, 1);
  grid->addWidget(passwordLabel, 1, 0);
  grid->addWidget(m_password, 1, 1);
  grid->addWidget(m_typeFrame, 2, 0, 1, 2);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(m_savePassword);
  boxes->addStretch();
  boxes->addWidget(m_autoLogin);
  grid->addLayout(boxes, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_accept);
  buttons->addStretch();
  buttons->addWidget(m_cancel);
  grid->addLayout(buttons, 4, 0, 1, 2);
  // Stays up while the dialog does: a store that cannot be read is not a
  // typing mistake, and a toast alone would be gone before it is read.
  m_refusal = new QLabel(this);
  m_refusal->setObjectName(QStringLiteral("LoginRefusalLabel"));
  m_refusal->setWordWrap(true);
  m_refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_refusal->hide();
  grid->addWidget(m_refusal, 5, 0, 1, 2);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, kGridTopMargin, 0, kGridBottomMargin);
  outer->addStretch();
  outer->addLayout(grid);
  outer->addStretch();

  // The skin's logo over the top left corner, cut to the picture's shape.
  m_logo = new QFrame(this);
  m_logo->setObjectName(QStringLiteral("LoginLogo"));
  const QPixmap logo = LoginSteps::logo();
  if (!logo.isNull()) {
    m_logo->setFixedSize(logo.size());
    QPalette palette = m_logo->palette();
    palette.setBrush(QPalette::Window, QBrush(logo));
    m_logo->setPalette(palette);
    m_logo->setAutoFillBackground(true);
    m_logo->setMask(logo.mask());
  } else {
    m_logo->hide();
  }
  m_logo->move(0, 0);
}

void CLoginDlg::readStoredAccount() {
  const LoginAccount account = CMainIni::loginInfo();
  m_user->setText(account.user);
  const bool remember = CMainIni::savePassword();
  m_savePassword->setChecked(remember);
  // Through the box's slot: "Auto Login" checks "Remember Password" too.
  m_autoLogin->setChecked(CMainIni::autoLogin());
  if (remember) {
    // A stored text that is not a stored password leaves the field empty.
    m_password->setText(StoredPassword::decode(account.password).value_or(QString()));
  }
}

void CLoginDlg::fillTypeChooser() {
  const int capability = CGlobalLogic::Instance()->getPlatformCap();
  for (int type = 0; type < kLoginTypeCount; ++type)
    if (capability & (1 << type)) m_typeChooser->addItem(loginTypeText(type), type);
  // The first offered type is always used; the chooser stays hidden.
  m_typeChooser->setCurrentIndex(0);
  m_typeFrame->hide();
  m_typeLabel->hide();
  m_typeChooser->hide();
}

bool CLoginDlg::onAccept() {
  const QString user = m_user->text();
  const QString password = m_password->text();
  if (!user.isEmpty())
    m_loginType = m_typeChooser->count() > 0 ? m_typeChooser->currentData().toInt() : int(Local);
  const QString extra = m_loginType == Cloud ? CMainIni::cloudUrl() : QString();
  int result = 0;
  if (!LoginSteps::logIn(user, password, m_loginType, extra, &result)) {
    m_refusal->setText(LoginSteps::refusalText(result));
    m_refusal->setVisible(result == KELM_ERR_USER_STORE_UNREADABLE);
    // Tall enough for the whole text (a long path wraps over several lines).
    if (m_refusal->isVisibleTo(this)) resize(size().expandedTo(sizeHint()).boundedTo(kMaximumSize));
    return false;
  }
  m_refusal->hide();
  const bool fromDialog = isVisible();
  if (fromDialog) {
    storeAccount(user, password);
    hide();
    accept();
  }
  qCInfo(lcShell) << (fromDialog ? "CLoginDlg: logged in" : "CLoginDlg: logged in automatically");
  return true;
}

void CLoginDlg::storeAccount(const QString& user, const QString& password) {
  LoginSteps::storeAccount(user, password, m_loginType, m_savePassword->isChecked());
  CMainIni::setAutoLogin(m_autoLogin->isChecked());
}

void CLoginDlg::setAccount(const QString& user, const QString& password) {
  m_user->setText(user);
  m_password->setText(password);
}

void CLoginDlg::onCancel() {
  hide();
  reject();
}

void CLoginDlg::on_isAutoLoginBtn_stateChanged(int state) {
  if (state > 0) m_savePassword->setChecked(true);
}

void CLoginDlg::on_isSaveBtn_stateChanged(int state) {
  if (state == 0) m_autoLogin->setChecked(false);
}

void CLoginDlg::onClickedShowPassword(bool show) {
  m_password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

void CLoginDlg::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QLinearGradient band(0, 0, 0, kBandHeight);
  band.setColorAt(0, skinColor(SkinColor::LoginTitleBackBegin));
  band.setColorAt(1, skinColor(SkinColor::LoginTitleBackEnd));
  painter.fillRect(QRect(0, 0, width(), kBandHeight), band);
  QFont font = painter.font();
  font.setPointSize(CMainIni::fontSize());
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, width(), kBandHeight), Qt::AlignCenter, windowTitle());
  painter.setPen(kBorderGrey);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QDialog::paintEvent(event);
}

void CLoginDlg::mousePressEvent(QMouseEvent* event) {
  // The frameless dialog is dragged from any spot that no control covers.
  if (!LoginSteps::dragFromFreeSpot(this, event)) QDialog::mousePressEvent(event);
}
