#include "CChoiceGroupdlg.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "DeviceGroups.h"

CChoiceGroupdlg::CChoiceGroupdlg(QWidget* parent) : CDialogWidget(parent, tr("Choice Group")) {
  setObjectName(QStringLiteral("BoxDialog_CChoiceGroupdlg"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setFixedSize(400, 160);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(20, 30, 20, 10);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(30, 30, 30, 30);
  auto* label = new QLabel(tr("GroupName:"), frame);
  label->setFixedSize(80, 30);
  m_groups = new QComboBox(frame);
  m_groups->setObjectName(QStringLiteral("comboBoxGroup"));
  m_groups->setFixedSize(150, 30);
  row->addWidget(label);
  row->addWidget(m_groups);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* save = new QToolButton(frame);
  save->setObjectName(QStringLiteral("NormalToolButton"));
  save->setAccessibleName(QStringLiteral("btnSave"));
  save->setText(tr("Save"));
  save->setFixedSize(100, 30);
  auto* cancel = new QToolButton(frame);
  cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  cancel->setAccessibleName(QStringLiteral("btnCancel"));
  cancel->setText(tr("Cancel"));
  cancel->setFixedSize(100, 30);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  contentLayout()->addWidget(frame);
  connect(save, &QToolButton::clicked, this, &CChoiceGroupdlg::onSave);
  connect(cancel, &QToolButton::clicked, this, &QDialog::close);
}

int CChoiceGroupdlg::loadGroups() { return DeviceGroups::fill(*m_groups); }

void CChoiceGroupdlg::onSave() {
  emit choiceGroupInfo(m_groups->currentData().toInt());
  accept();
}
