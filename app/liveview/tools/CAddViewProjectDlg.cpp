/*
 * Builds the name form and checks the typed text when Save is clicked. Each failed check shows its
 * message and returns before the signal, so receivers only get names that passed them all. Save
 * and Cancel both end in close(), which is why the dialog's result cannot tell them apart.
 */
#include "CAddViewProjectDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/messages/FancyMessageBox.h"

CAddViewProjectDlg::CAddViewProjectDlg(QWidget* parent) : CBoxDialog(parent) {
  setWindowFlags((windowFlags() | Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(350, 200);
  setWindowTitle(tr("Add View"));
  setObjectName(QStringLiteral("BoxDialog_CAddViewProjectDlg"));
  auto* layout = new QVBoxLayout(this);
  // The rows start below the painted title band.
  layout->setContentsMargins(60, titleBandHeight() + 10, 60, 30);
  layout->setSpacing(20);

  auto* nameRow = new QHBoxLayout;
  m_caption = new QLabel(tr("Name:"));
  m_caption->setFixedHeight(30);
  m_name = new QLineEdit;
  m_name->setObjectName(QStringLiteral("lineEditName"));
  m_name->setFixedHeight(30);
  m_name->setPlaceholderText(tr("Input view name please"));
  nameRow->addWidget(m_caption);
  nameRow->addWidget(m_name);
  layout->addLayout(nameRow);

  auto* buttons = new QHBoxLayout;
  auto* save = new QToolButton;
  save->setText(tr("Save"));
  save->setFixedSize(80, 35);
  auto* cancel = new QToolButton;
  cancel->setText(tr("Cancel"));
  cancel->setFixedSize(80, 35);
  for (QToolButton* button : {save, cancel}) {
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    buttons->addWidget(button);
  }
  // Both buttons share one object name, so this property is what distinguishes them.
  save->setProperty("role", QStringLiteral("save"));
  cancel->setProperty("role", QStringLiteral("cancel"));
  layout->addLayout(buttons);
  connect(save, &QToolButton::clicked, this, &CAddViewProjectDlg::onSave);
  connect(cancel, &QToolButton::clicked, this, &CAddViewProjectDlg::onCancel);
}

void CAddViewProjectDlg::onSave() {
  const QString name = m_name->text();
  const QByteArray bytes = name.toUtf8();
  if (bytes.isEmpty()) {
    FancyMessageBox::showMessage(tr("Input view name!"));
    return;
  }
  // The limit counts UTF-8 bytes, not characters: 21 characters of three bytes each make 63 and
  // pass, 22 make 66 and are refused.
  if (bytes.size() > kMaxNameBytes) {
    FancyMessageBox::showMessage(
        QStringLiteral("%1 %2 %3").arg(tr("View name"), tr("Maximum character limit is")).arg(kMaxNameBytes));
    return;
  }
  if (name.contains(QLatin1Char('\''))) {
    FancyMessageBox::showMessage(tr("View name can't contains American single quotes!"));
    return;
  }
  // Directly connected receivers run before the dialog closes.
  emit viewSaved(name);
  close();
}

void CAddViewProjectDlg::onCancel() { close(); }
