/*
 * Asks for a scheme name in a modal dialog and closes on OK only when the name can be used.
 * getText builds the dialog on the stack, fills it, runs it and hands back the text. While it
 * runs, key presses meant for the line pass through eventFilter first, and OK goes through accept,
 * which asks the owner page about names already taken.
 */
#include "tvwall/CInputDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "tvwall/CDecCofingPanel.h"
#include "widgets/messages/CMessageBox.h"

namespace {
constexpr int kWidth = 243;
constexpr int kHeight = 175;
constexpr int kRowHeight = 25;
}  // namespace

CInputDialog::CInputDialog(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_CInputDialog"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(kWidth, kHeight);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(10);
  grid->setContentsMargins(40, 60, 40, 20);
  m_prompt = new QLabel(this);
  m_prompt->setObjectName(QStringLiteral("lbPrompt"));
  m_prompt->setMinimumHeight(kRowHeight);
  m_text = new QLineEdit(this);
  m_text->setObjectName(QStringLiteral("leText"));
  m_text->setMinimumHeight(kRowHeight);
  m_ok = new QPushButton(tr("OK"), this);
  m_cancel = new QPushButton(tr("Cancel"), this);
  for (QPushButton* b : {m_ok, m_cancel}) {
    b->setMinimumHeight(kRowHeight);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  // The style gives both buttons one name; tests and the operator tell them apart by text.
  m_ok->setProperty("role", QStringLiteral("btnOK"));
  m_cancel->setProperty("role", QStringLiteral("btnCancel"));
  grid->addWidget(m_prompt, 0, 0, 1, 2);
  grid->addWidget(m_text, 1, 0, 1, 2);
  grid->addWidget(m_ok, 2, 0);
  grid->addWidget(m_cancel, 2, 1);
  setWindowTitle(tr("New Scheme"));
  // Without this call eventFilter would not see the line's key presses, and the refused characters
  // would be typed.
  m_text->installEventFilter(this);
  connect(m_ok, &QPushButton::clicked, this, &CInputDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &CInputDialog::reject);
}

QString CInputDialog::getText(QWidget* parent, const QString& title, const QString& label,
                              QLineEdit::EchoMode mode, const QString& text, bool* ok) {
  CInputDialog dialog(parent);
  // The cast gives null when the parent is not the TV-wall page; accept then skips the check for
  // taken names.
  dialog.setOwnerPage(qobject_cast<CDecCofingPanel*>(parent));
  dialog.setWindowTitle(title);
  dialog.m_prompt->setText(label);
  dialog.m_text->setEchoMode(mode);
  dialog.m_text->setText(text);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (ok) *ok = accepted;
  // A cancelled dialog also returns what was typed, so a caller must look at *ok before using the
  // text.
  return dialog.m_text->text();
}

bool CInputDialog::isRefusedKey(int key) {
  switch (key) {
    case Qt::Key_QuoteDbl:
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
    case Qt::Key_Colon:
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Question:
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return true;
    default: return false;
  }
}

// Both refusals return before QDialog::accept, so the dialog stays open with the typed name still
// there to be corrected.
void CInputDialog::accept() {
  const QString name = m_text->text();
  if (name.isEmpty()) {
    CMessageBox::warning(this, tr("Prompt"), tr("Scheme name can't be empty"), tr("OK"));
    return;
  }
  if (m_page && m_page->hasSchemeName(name)) {
    CMessageBox::warning(this, tr("Prompt"), tr("Scheme name has existing"), tr("OK"));
    return;
  }
  QDialog::accept();
}

// Returning true ends the key press here, before the line edit handles it; other events take the
// base dialog's route.
bool CInputDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text && event->type() == QEvent::KeyPress &&
      isRefusedKey(static_cast<QKeyEvent*>(event)->key()))
    return true;
  return CBoxDialog::eventFilter(watched, event);
}
