#include "CChannelNameEditDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int kFormWidth = 324;
constexpr int kFormHeight = 190;
constexpr int kFormMargin = 30;
constexpr int kSpacing = 6;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
}  // namespace

CChannelNameEditDlg::CChannelNameEditDlg(QWidget* parent) : CDialogWidget(parent, tr("Edit Channel Name")) {
  setObjectName(QStringLiteral("BoxDialog_CChannelNameEditDlg"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  box->resize(kFormWidth, kFormHeight);
  box->setMinimumSize(kFormWidth, kFormHeight);
  contentLayout()->addWidget(box);

  auto* grid = new QGridLayout(box);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(kSpacing);
  grid->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, kFormMargin);
  auto* label = new QLabel(tr("ChannelName"), box);
  label->setObjectName(QStringLiteral("label"));
  m_lineEditName = new QLineEdit(box);
  m_lineEditName->setObjectName(QStringLiteral("lineEditName"));
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_lineEditName, 0, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->setSpacing(kSpacing);
  m_btnOK = new QPushButton(tr("OK"), box);
  m_btnCancel = new QPushButton(tr("Cancel"), box);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  for (QPushButton* button : {m_btnOK, m_btnCancel}) {
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    // The white button style replaces the form names.
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    buttons->addWidget(button);
  }
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(m_btnOK, &QPushButton::clicked, this, &CChannelNameEditDlg::on_btnOK_clicked);
  connect(m_btnCancel, &QPushButton::clicked, this, &CChannelNameEditDlg::on_btnCancel_clicked);
}

void CChannelNameEditDlg::setChannelName(int channel, const QString& name) {
  m_channel = channel;
  m_name = name;
  m_lineEditName->setText(name);
}

void CChannelNameEditDlg::on_btnOK_clicked() {
  m_name = m_lineEditName->text();
  accept();
}

void CChannelNameEditDlg::on_btnCancel_clicked() { reject(); }
