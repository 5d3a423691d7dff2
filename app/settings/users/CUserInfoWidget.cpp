/*
 * Builds one account card and moves it between a view state and an edit state in which name and
 * password can be changed. setEditMode switches the widgets, the text slots keep the tick mark and
 * OK in step with the two password fields, and onOK checks the input before the facade stores it.
 * m_user holds the last stored record: refused or cancelled edits fall back to it, and its name is
 * the key for the next save. Rights take a separate path, by signal to the child dialog and back
 * through onSetUserInfo.
 */
#include "CUserInfoWidget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CUserAuthorityWidget.h"
#include "UserRules.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kAdministratorType = 0;
// Both answers mean the new name belongs to another account.
constexpr int kNoSuchName = -2;
constexpr int kNameExists = -38;
constexpr int kNameFieldChars = 65;
constexpr int kLabelWidth = 70;
constexpr int kFieldWidth = 85;

QHBoxLayout* row(QVBoxLayout* column) {
  auto* layout = new QHBoxLayout;
  layout->setSpacing(6);
  column->addLayout(layout);
  return layout;
}

QLabel* label(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setMinimumWidth(kLabelWidth);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

QLineEdit* passwordField(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setFixedWidth(kFieldWidth);
  // This limit counts characters, while the store counts bytes, so onOK still has to test the
  // encoded length.
  field->setMaxLength(UserRules::kPasswordBytes);
  field->setEchoMode(QLineEdit::Password);
  // The context menu would offer the same copy, paste and select all that eventFilter blocks on
  // the keyboard.
  field->setContextMenuPolicy(Qt::NoContextMenu);
  // A drop would paste by the mouse.
  field->setAcceptDrops(false);
  return field;
}

// The object name is the skin's handle and may be shared by several buttons; the accessible name
// is what tells one button from another.
QToolButton* formButton(const QString& text, const QString& skinName, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setObjectName(skinName);
  button->setAccessibleName(name);
  button->setMinimumSize(60, 25);
  button->setMaximumSize(80, 25);
  return button;
}

// Asks the facade afresh on each call. The record is zeroed first so that no field is read
// uninitialised.
Kelm_UserInfo loggedInUser() {
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  CGlobalLogic::Instance()->getLoginedUser(&user);
  return user;
}
}  // namespace

CUserInfoWidget::CUserInfoWidget(QWidget* parent) : QWidget(parent) {
  std::memset(&m_user, 0, sizeof m_user);
  auto* outer = new QHBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("mainFrame"));
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setMaximumSize(kWidth, kEditHeight);
  frame->setObjectName(QStringLiteral("UserInfoWidget"));
  outer->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setSpacing(10);
  column->setContentsMargins(11, 11, 11, 11);

  QHBoxLayout* top = row(column);
  m_rightsButton = new QToolButton(frame);
  m_rightsButton->setObjectName(QStringLiteral("UserButton"));
  m_rightsButton->setAccessibleName(QStringLiteral("toolButtonUser"));
  m_rightsButton->setFixedSize(40, 40);
  m_rightsButton->setToolTip(tr("User Rights"));
  top->addWidget(m_rightsButton);

  QHBoxLayout* nameRow = row(column);
  nameRow->addWidget(label(tr("Name:"), frame));
  m_name = new QLineEdit(frame);
  m_name->setObjectName(QStringLiteral("lineEditName"));
  m_name->setMinimumWidth(kFieldWidth);
  m_name->setMaxLength(kNameFieldChars);
  nameRow->addWidget(m_name);
  nameRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

  QHBoxLayout* passwordRow = row(column);
  passwordRow->addWidget(label(tr("Password:"), frame));
  m_password = passwordField(QStringLiteral("lineEditPassword"), frame);
  passwordRow->addWidget(m_password);
  m_edit = new QToolButton(frame);
  m_edit->setObjectName(QStringLiteral("EditUserButton"));
  m_edit->setAccessibleName(QStringLiteral("toolButtonEdit"));
  m_edit->setFixedSize(20, 20);
  m_edit->setToolTip(tr("Edit"));
  passwordRow->addWidget(m_edit);
  passwordRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

  QHBoxLayout* confirmRow = row(column);
  m_confirmLabel = label(tr("Confirm:"), frame);
  confirmRow->addWidget(m_confirmLabel);
  m_confirm = passwordField(QStringLiteral("lineEditConfirmPsw"), frame);
  confirmRow->addWidget(m_confirm);
  m_confirmRight = new QLabel(QStringLiteral("√"), frame);
  m_confirmRight->setObjectName(QStringLiteral("labelConfirmRight"));
  m_confirmRight->setMaximumSize(23, 23);
  confirmRow->addWidget(m_confirmRight);
  confirmRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

  QHBoxLayout* buttons = row(column);
  m_ok = formButton(tr("OK"), QStringLiteral("NormalToolButton"), QStringLiteral("toolButtonOK"), frame);
  m_cancel =
      formButton(tr("Cancel"), QStringLiteral("WhiteToolButton"), QStringLiteral("toolButtonCancel"), frame);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  column->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

  setTabOrder(m_name, m_password);
  setTabOrder(m_password, m_confirm);
  setTabOrder(m_confirm, m_ok);
  setTabOrder(m_ok, m_cancel);
  setTabOrder(m_cancel, m_edit);
  setTabOrder(m_edit, m_rightsButton);

  // The remove button and the tag belong to no layout: resizeEvent places them. They are created
  // after the frame and so are stacked above it.
  m_remove = new QToolButton(this);
  m_remove->setObjectName(QStringLiteral("TabCloseButton"));
  m_remove->setAccessibleName(QStringLiteral("removeButton"));
  m_remove->setFixedSize(16, 16);
  m_remove->setAutoRaise(true);
  m_remove->setToolTip(tr("Remove"));
  m_currentTag = new QToolButton(this);
  m_currentTag->setObjectName(QStringLiteral("ButtonUserTag"));
  m_currentTag->setFixedSize(30, 25);
  m_currentTag->setIconSize(QSize(30, 25));
  m_currentTag->setIcon(QIcon(skinPath() + QStringLiteral("/icons/check.png")));
  // As a child of the card, the dialog is destroyed with it.
  m_authority = new CUserAuthorityWidget(this);
  m_authority->hide();

  m_password->installEventFilter(this);
  m_confirm->installEventFilter(this);
  // Has to come after the fields and buttons are created, since it touches nearly all of them.
  setEditMode(false);

  connect(m_edit, &QToolButton::clicked, this, &CUserInfoWidget::onEditPassword);
  connect(m_ok, &QToolButton::clicked, this, &CUserInfoWidget::onOK);
  connect(m_rightsButton, &QToolButton::clicked, this, &CUserInfoWidget::onEditUserAuthority);
  connect(m_name, &QLineEdit::textChanged, this, &CUserInfoWidget::onEditUserName);
  connect(m_confirm, &QLineEdit::textChanged, this, &CUserInfoWidget::onConfirmPasswordChanged);
  connect(m_password, &QLineEdit::textChanged, this, &CUserInfoWidget::onPasswordChanged);
  connect(m_cancel, &QToolButton::clicked, this, &CUserInfoWidget::onCancel);
  connect(m_remove, &QToolButton::clicked, this, &CUserInfoWidget::onRemove);
  connect(this, &CUserInfoWidget::showUserAuthority, m_authority, &CUserAuthorityWidget::onShowUserAuthority);
  connect(m_authority, &CUserAuthorityWidget::setUserInfo, this, &CUserInfoWidget::onSetUserInfo);
}

// Loads a record into the card. The signals of both fields are blocked while they are filled, so
// that loading is not taken for typing: no name check runs and the match state is left alone.
void CUserInfoWidget::initUserInfo(const Kelm_UserInfo& user) {
  m_lastValidName = EventPayload::field(user.Name);
  setNameText(m_lastValidName);
  {
    const QSignalBlocker block(m_password);
    m_password->setText(EventPayload::field(user.Password));
  }
  const Kelm_UserInfo me = loggedInUser();
  const bool administrator = me.Type == kAdministratorType;
  const bool self = me.ID == user.ID;
  // The administrator's account is never removed, and nobody removes himself.
  m_remove->setVisible(administrator && user.Type != kAdministratorType && !self);
  m_currentTag->setVisible(self);
  m_user = user;
  // Rights are kept as they are from here; the dialog is reached otherwise.
  m_rightsButton->setEnabled(false);
  // An administrator may edit every card, any other user only his own.
  m_edit->setEnabled(administrator || self);
}

// The confirmation field is shown only in edit mode, so its visibility serves as the mode flag.
// isVisibleTo ignores whether the card itself is on screen; isVisible would report false for a
// card in a hidden window.
bool CUserInfoWidget::editing() const { return m_confirm->isVisibleTo(this); }

void CUserInfoWidget::setEditMode(bool edit) {
  m_edit->setVisible(!edit);
  for (QLineEdit* field : {m_name, m_password}) {
    field->setReadOnly(!edit);
    field->setEnabled(edit);
  }
  // An old confirmation must not carry over. Clearing may fire onConfirmPasswordChanged, so the
  // match is worked out again below.
  if (edit) m_confirm->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{m_confirm, m_ok, m_cancel, m_confirmLabel})
    w->setVisible(edit);
  // With a stored password "abc" the emptied confirmation differs, and OK stays disabled until
  // "abc" is typed again, even for a mere change of name. With no password both fields are empty,
  // so they match and OK is enabled at once.
  const bool match = m_password->text() == m_confirm->text();
  m_confirmRight->setVisible(edit && match);
  m_ok->setEnabled(match);
  setFixedSize(kWidth, edit ? kEditHeight : kViewHeight);
}

void CUserInfoWidget::showMatch(bool match) {
  m_confirmRight->setVisible(match);
  m_ok->setEnabled(match);
}

void CUserInfoWidget::onEditPassword() { setEditMode(true); }

// Outside edit mode the visibility test makes this false, so filling the field from code cannot
// bring up the tick mark.
void CUserInfoWidget::onPasswordChanged(const QString& psw) {
  showMatch(m_confirm->isVisibleTo(this) && m_confirm->text() == psw);
}

void CUserInfoWidget::onConfirmPasswordChanged(const QString& text) {
  showMatch(m_confirm->isVisibleTo(this) && m_password->text() == text);
}

// Replaces the text without calling onEditUserName again. setText moves the cursor to the end, so
// its position is put back, limited to the new length: a cursor at 5 ends at 4 when the text
// shrinks to 4 characters.
void CUserInfoWidget::setNameText(const QString& text) {
  const QSignalBlocker block(m_name);
  const int cursor = m_name->cursorPosition();
  m_name->setText(text);
  m_name->setCursorPosition(qMin(cursor, int(text.size())));
}

// Runs at each change of the text. An accepted text becomes the new fallback, a refused one is
// replaced by the last accepted name. Comparing with the trimmed form also removes outer spaces as
// they are typed: "bob " passes the check and turns back into "bob".
void CUserInfoWidget::onEditUserName(const QString& text) {
  if (checkUserName(text)) m_lastValidName = text.trimmed();
  if (m_name->text() != m_lastValidName) setNameText(m_lastValidName);
}

bool CUserInfoWidget::checkUserName(const QString& text) {
  const QString error = UserRules::nameError(text.trimmed());
  if (error.isEmpty()) return true;
  FancyMessageBox::showMessage(error);
  return false;
}

void CUserInfoWidget::restoreFields() {
  m_lastValidName = EventPayload::field(m_user.Name);
  setNameText(m_lastValidName);
  // Signals are not blocked here, so a changed password text also updates the tick mark and OK.
  m_password->setText(EventPayload::field(m_user.Password));
  m_confirm->clear();
}

// Saves name and password in one call. The checks run from the cheapest to the store itself, and
// each refusal before that call returns with the card still in edit mode and the typed password
// kept.
void CUserInfoWidget::onOK() {
  const QString name = m_name->text().trimmed();
  const QString password = m_password->text();
  if (name.isEmpty()) {
    FancyMessageBox::showMessage(tr("Input username please!"));
    return;
  }
  if (password != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("Two input password inconsistency!"));
    return;
  }
  // Typed text can pass the field's character limit and still not fit the
  // store's bytes: refused whole, never cut.
  if (!UserRules::passwordFits(password)) {
    FancyMessageBox::showMessage(tr("Password cannot be longer than 32 bytes"));
    return;
  }
  if (!UserRules::nameError(name).isEmpty()) {
    checkUserName(name);
    return;
  }
  const QString storedName = EventPayload::field(m_user.Name);
  // The logged-in account's data folder is open under its name; the store
  // refuses to move it, so the name is kept and said so here.
  if (name != storedName && loggedInUser().ID == m_user.ID) {
    FancyMessageBox::showMessage(tr("The logged-in user cannot be renamed"));
    setNameText(storedName);
    m_lastValidName = storedName;
    return;
  }
  // The account is found by its old name. The rights are passed on unchanged, because this form
  // does not edit them.
  const int result = CGlobalLogic::Instance()->editUser(storedName, name, password, m_user.Right);
  if (result > 0) {
    // The record must follow the store: the next save looks the account up by m_user.Name, which
    // would otherwise still be the old name.
    EventPayload::copyText(m_user.Name, name.toLocal8Bit());
    EventPayload::copyText(m_user.Password, password.toLocal8Bit());
    m_lastValidName = name;
    setNameText(name);
    setEditMode(false);
    return;
  }
  restoreFields();
  if (result == kNoSuchName || result == kNameExists) {
    FancyMessageBox::showMessage(tr("the user was exist"));
    // A taken name leaves the card open for another try. restoreFields may have changed no text
    // and so fired no signal, hence this explicit refresh of the tick mark and OK.
    onConfirmPasswordChanged(m_confirm->text());
    return;
  }
  FancyMessageBox::showMessage(tr("User edit error!") + QString::number(result));
  // Other failures end the edit. A result of -5 would show as "User edit error!-5".
  setEditMode(false);
}

void CUserInfoWidget::onCancel() {
  restoreFields();
  setEditMode(false);
}

// Only announces the wish. The list asks the store and deletes the card if the store agrees.
void CUserInfoWidget::onRemove() { emit removeUser(long(m_user.ID)); }

void CUserInfoWidget::onEditUserAuthority() {
  setEditMode(false);
  // The signal fills the dialog before exec shows it. exec then blocks until the dialog closes,
  // and onSetUserInfo runs within that time if OK is pressed.
  emit showUserAuthority(m_user);
  m_authority->exec();
}

// Old and new name are the same here and the password comes from the record, so the call changes
// nothing but the rights.
void CUserInfoWidget::onSetUserInfo(Kelm_UserInfo user) {
  // The store is asked first: a refused save keeps the card's record, so the
  // card never shows rights the account does not have.
  const int result =
      CGlobalLogic::Instance()->editUser(EventPayload::field(user.Name), EventPayload::field(user.Name),
                                         EventPayload::field(user.Password), user.Right);
  if (result <= 0) {
    FancyMessageBox::showMessage(tr("User edit error!") + QString::number(result));
    return;
  }
  m_user = user;
}

bool CUserInfoWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_password || watched == m_confirm) {
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
      // A double click or a drag would select text.
      case QEvent::MouseMove: return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // The middle button pastes the selection buffer.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
        break;
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste)) {
          // Accepting a ShortcutOverride keeps the keys from triggering a shortcut elsewhere in
          // the window. They then arrive as a KeyPress, which is swallowed here too.
          event->accept();
          return true;
        }
        break;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CUserInfoWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At the fixed width of 210 the remove button sits at x 180 and the 30 wide tag at x 100.
  // Switching the edit mode changes only the height, so neither moves.
  m_remove->move(width() - 30, 5);
  m_currentTag->move((width() - m_currentTag->width()) / 2 + 10, 34);
}
