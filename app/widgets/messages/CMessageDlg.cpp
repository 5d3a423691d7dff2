#include "widgets/messages/CMessageDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/layouts/TextFit.h"

namespace {
constexpr QSize kBodySize{450, 200};
constexpr QSize kButtonSize{100, 30};
constexpr int kColumns = 5;  // the text spans them; buttons sit in columns 1 and 3, or 4 alone
}  // namespace

CMessageDlg::CMessageDlg(QWidget* parent, const QString& title, const QString& text, bool showCancel,
                         const QString& okText, const QString& cancelText)
    : CDialogWidget(parent, title) {
  setObjectName(QStringLiteral("BoxDialog_CMessageDlg"));
  setModal(true);

  auto* body = new QFrame(this);
  body->setObjectName(QStringLiteral("BoxDialog"));
  body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  body->setFixedSize(kBodySize);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(20, 30, 20, 30);
  grid->setSpacing(10);

  m_text = new QLabel(text, body);
  m_text->setObjectName(QStringLiteral("labelText"));
  m_text->setWordWrap(true);
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_text, 0, 0, 1, kColumns);

  m_ok = new QToolButton(body);
  m_ok->setObjectName(QStringLiteral("NormalToolButton"));
  m_ok->setText(okText.isEmpty() ? tr("OK") : okText);
  m_ok->setFixedSize(TextFit::size(*m_ok, kButtonSize));
  connect(m_ok, &QToolButton::clicked, this, &QDialog::accept);

  m_cancel = new QToolButton(body);
  m_cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  m_cancel->setText(cancelText.isEmpty() ? tr("Cancel") : cancelText);
  m_cancel->setFixedSize(TextFit::size(*m_cancel, kButtonSize));
  connect(m_cancel, &QToolButton::clicked, this, &QDialog::reject);

  if (showCancel) {
    grid->addWidget(m_ok, 1, 1);
    grid->addWidget(m_cancel, 1, 3);
    for (int column : {0, 2, 4}) grid->setColumnStretch(column, 1);
  } else {
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cancel->hide();
    grid->addWidget(m_ok, 1, kColumns - 1);
    for (int column = 0; column < kColumns - 1; ++column) grid->setColumnStretch(column, 1);
  }
  addContentWidget(body);
}

QString CMessageDlg::text() const { return m_text->text(); }
