/*
 * Assembles a frameless login form, prefills it from the main settings and ends with accepted or
 * rejected as the dialog result. The Login button, Return in the password field and the keypad's
 * Enter all lead to onAccept(), while Exit and the strip's close button share onCancel().
 * onAccept() passes the typed texts to LoginSteps, and a failed login leaves the dialog open with
 * its fields as they were. buildForm() has to run before anything else touches the controls, since
 * it creates every one of them. The title strip is no widget: paintEvent() draws it behind the
 * close button.
 */
#include "shell/CTamsyLoginDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "core/settings/StoredPassword.h"
#include "shell/CLoginDlg.h"
#include "shell/LoginSteps.h"
#include "shell/QPngLineEdit.h"
#include "shell/ShellLog.h"
#include "widgets/Skin.h"

namespace {
constexpr QSize kMinimumSize(500, 350);
constexpr QSize kShownSize(500, 420);
// The title strip, painted with the skin's login colours.
constexpr int kStripHeight = 40;
constexpr int kStripMargin = 8;
// The column of fields and buttons below the strip.
constexpr int kColumnWidth = 320;
constexpr int kColumnSpacing = 16;
constexpr int kColumnTopMargin = 20;
constexpr int kColumnBottomMargin = 30;
constexpr int kButtonMinimumWidth = 130;
constexpr QColor kBorderGrey(112, 112, 112);
}  // namespace

CTamsyLoginDlg::CTamsyLoginDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("CTamsyLoginDlg"));
  // The member pointers are unset until this returns, so the connections and readStoredAccount()
  // below must stay after it.
  buildForm();
  connect(m_close, &QToolButton::clicked, this, &CTamsyLoginDlg::onCancel);
  connect(m_accept, &QToolButton::clicked, this, &CTamsyLoginDlg::onAccept);
  connect(m_password, &QLineEdit::returnPressed, this, &CTamsyLoginDlg::onAccept);
  connect(m_cancel, &QToolButton::clicked, this, &CTamsyLoginDlg::onCancel);
  // The eye only switches how the text is displayed; the password itself is untouched, so toggling
  // it while typing loses nothing.
  connect(m_passwordIcon, &QPngLineEdit::clickedRightBtn, this,
          [this](bool show) { m_password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password); });
  // Clicking m_accept instead of calling onAccept() sends the key through the button, so a
  // disabled button would ignore it as well.
  auto* enter = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), this);
  connect(enter, &QShortcut::activated, m_accept, &QToolButton::click);
  readStoredAccount();
  resize(kShownSize);
  LoginSteps::fadeIn(this);
}

void CTamsyLoginDlg::buildForm() {
  setWindowTitle(QString());
  setMinimumSize(kMinimumSize);

  m_close = new QToolButton(this);
  m_close->setObjectName(QStringLiteral("SysClose"));
  m_close->setToolTip(tr("Close"));
  m_close->setFocusPolicy(Qt::NoFocus);
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(kStripMargin, 0, kStripMargin, 0);
  strip->addStretch();
  strip->addWidget(m_close);

  m_logo = new QToolButton(this);
  m_logo->setObjectName(QStringLiteral("LogoBtn"));
  m_logo->setFocusPolicy(Qt::NoFocus);
  m_logo->setAutoRaise(true);
  // Without a logo picture the button is hidden, and the layout then gives it no room, so the user
  // field moves up.
  const QPixmap logo = LoginSteps::logo();
  if (logo.isNull()) {
    m_logo->hide();
  } else {
    m_logo->setIcon(QIcon(logo));
    m_logo->setIconSize(logo.size());
  }

  // Both fields get the same width, and this fixed width of 320 also sets the width of the column.
  // The length limit is the one CLoginDlg uses, so the two dialogs accept equally long entries.
  auto makeField = [this](const char* name, const QString& placeholder) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setMaxLength(CLoginDlg::kMaxFieldLength);
    field->setFixedWidth(kColumnWidth);
    return field;
  };
  m_user = makeField("UserName", tr("UserName"));
  m_userIcon = new QPngLineEdit(m_user, QStringLiteral("user.png"));
  m_password = makeField("Password", tr("Password"));
  m_password->setEchoMode(QLineEdit::Password);
  m_passwordIcon = new QPngLineEdit(m_password, QStringLiteral("password.png"), true, QStringLiteral("eye"));

  m_savePassword = new QCheckBox(tr("Remember Password"), this);
  m_savePassword->setObjectName(QStringLiteral("isSaveBtn"));

  auto makeButton = [this](const char* name, const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setMinimumWidth(kButtonMinimumWidth);
    // The buttons share the column's width equally: their minimums take 2 x 130 = 260 of the 320
    // pixels, and the rest, less the gap between them, is split.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
  };
  m_accept = makeButton("AcceptBtn", tr("Login"));
  m_cancel = makeButton("CancelBtn", tr("Exit"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_accept);
  buttons->addWidget(m_cancel);

  // Free spots stay free (no holder widgets), so the dialog drags from them.
  auto* column = new QVBoxLayout;
  column->setSpacing(kColumnSpacing);
  column->addWidget(m_logo, 0, Qt::AlignHCenter);
  column->addWidget(m_user);
  column->addWidget(m_password);
  column->addWidget(m_savePassword);
  column->addLayout(buttons);
  auto* centred = new QHBoxLayout;
  centred->addStretch();
  centred->addLayout(column);
  centred->addStretch();

  // A spacer of no width but fixed height keeps the strip's layout at least kStripHeight tall, so
  // the close button sits within the band that paintEvent() fills. Change the height only through
  // the constant, which both use.
  strip->addSpacerItem(new QSpacerItem(0, kStripHeight, QSizePolicy::Minimum, QSizePolicy::Fixed));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, kColumnBottomMargin);
  // The spacing serves as the gap between the strip and the column, because the outer layout's own
  // top margin is 0.
  outer->setSpacing(kColumnTopMargin);
  outer->addLayout(strip);
  outer->addLayout(centred);
  outer->addStretch();
}

// The user name is restored in any case, the password only when the remember flag is set.
void CTamsyLoginDlg::readStoredAccount() {
  const LoginAccount account = CMainIni::loginInfo();
  m_user->setText(account.user);
  const bool remember = CMainIni::savePassword();
  m_savePassword->setChecked(remember);
  // A stored text that is not a stored password leaves the field empty.
  if (remember) m_password->setText(StoredPassword::decode(account.password).value_or(QString()));
}

// Returns whether the login succeeded, whatever the dialog's visibility.
bool CTamsyLoginDlg::onAccept() {
  const QString user = m_user->text();
  const QString password = m_password->text();
  // This dialog always logs in against the local user list.
  if (!LoginSteps::logIn(user, password, CLoginDlg::Local, QString())) return false;
  // Called on a dialog that is not shown, a successful login returns true but stores no account
  // and sets no dialog result.
  if (isVisible()) {
    LoginSteps::storeAccount(user, password, CLoginDlg::Local, m_savePassword->isChecked());
    hide();
    accept();
  }
  qCInfo(lcShell) << "CTamsyLoginDlg: logged in";
  return true;
}

void CTamsyLoginDlg::onCancel() {
  hide();
  reject();
}

void CTamsyLoginDlg::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QLinearGradient strip(0, 0, 0, kStripHeight);
  strip.setColorAt(0, skinColor(SkinColor::LoginTitleBackBegin));
  strip.setColorAt(1, skinColor(SkinColor::LoginTitleBackEnd));
  painter.fillRect(QRect(0, 0, width(), kStripHeight), strip);
  painter.setPen(kBorderGrey);
  // drawRect() with a one pixel pen reaches one pixel past the given width and height. At 500 x
  // 420 the adjusted rectangle is 499 x 419, which puts the right and bottom lines on the last
  // visible pixels.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QDialog::paintEvent(event);
}

void CTamsyLoginDlg::mousePressEvent(QMouseEvent* event) {
  // The frameless dialog is dragged from any spot that no control covers.
  if (!LoginSteps::dragFromFreeSpot(this, event)) QDialog::mousePressEvent(event);
}
