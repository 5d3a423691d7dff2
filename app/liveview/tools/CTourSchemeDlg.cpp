/*
 * Lays out a small form by hand: a name line, a description box and two buttons on a grid. The
 * input fields are held in local pointers, so after construction they are reached through the
 * object tree, for example by object name. OK goes through onOKBtnClicked, while Cancel is wired
 * straight to reject.
 */
#include "CTourSchemeDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

CTourSchemeDlg::CTourSchemeDlg(QWidget* parent) : QDialog(parent) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("CTourSchemeDlg"));
  resize(362, 283);
  setWindowTitle(tr("CTourSchemeDlg"));
  // The dialog has no layout of its own, so this area keeps its fixed geometry when the dialog is
  // resized.
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("widget"));
  area->setGeometry(20, 20, 318, 249);
  auto* grid = new QGridLayout(area);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* nameCaption = new QLabel(tr("Plan name:"));
  nameCaption->setObjectName(QStringLiteral("lbPlanName"));
  auto* name = new QLineEdit;
  name->setObjectName(QStringLiteral("lePlanName"));
  auto* descriptionCaption = new QLabel(tr("Description:"));
  descriptionCaption->setObjectName(QStringLiteral("lbDescription"));
  auto* description = new QTextEdit;
  description->setObjectName(QStringLiteral("teDescription"));
  auto* ok = new QPushButton(tr("OK"));
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* cancel = new QPushButton(tr("Cancel"));
  cancel->setObjectName(QStringLiteral("btnCancel"));
  grid->addWidget(nameCaption, 0, 0);
  grid->addWidget(name, 0, 1, 1, 3);
  grid->addWidget(descriptionCaption, 1, 0);
  grid->addWidget(description, 1, 1, 2, 3);
  // The editor spans rows 1 and 2; this spacer fills row 2 under the caption, which keeps the
  // caption up in row 1.
  grid->addItem(new QSpacerItem(20, 168, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
  grid->addItem(new QSpacerItem(68, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 1);
  grid->addWidget(ok, 3, 2);
  grid->addWidget(cancel, 3, 3);
  connect(ok, &QPushButton::clicked, this, &CTourSchemeDlg::onOKBtnClicked);
  connect(cancel, &QPushButton::clicked, this, &CTourSchemeDlg::reject);
}
