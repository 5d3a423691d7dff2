#include "CPointPresetDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "PtzDialogTable.h"
#include "PtzRecords.h"
#include "devicetree/ptz/PtzControlCode.h"

CPointPresetDialog::CPointPresetDialog(QWidget* parent)
    : CDialogWidget(parent, tr("Preset")),
      m_model(new QStandardItemModel(0, 4, this)),
      m_gotoGroup(new QButtonGroup(this)),
      m_deleteGroup(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("BoxDialog_CPointPresetDialog"));
  contentLayout()->setSpacing(10);
  contentLayout()->setSizeConstraint(QLayout::SetMaximumSize);
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("BoxDialog"));
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(10);
  layout->setContentsMargins(10, 0, 10, 10);
  layout->setSizeConstraint(QLayout::SetMinAndMaxSize);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("List of preset points")));
  top->addStretch();
  layout->addLayout(top);

  m_view = new QTableView;
  m_view->setObjectName(QStringLiteral("tableView"));
  m_view->setModel(m_model);
  PtzDialogTable::setUp(m_view);
  layout->addWidget(m_view);

  auto* bottom = new QHBoxLayout;
  m_selectAll = new QCheckBox(tr("Select All"));
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  bottom->addWidget(m_selectAll);
  bottom->addStretch();
  auto* deleteButton = new QPushButton(tr("Delete"));
  deleteButton->setObjectName(QStringLiteral("WhiteToolButton"));
  deleteButton->setProperty("role", QStringLiteral("delButton"));
  deleteButton->setMinimumSize(75, 25);
  bottom->addWidget(deleteButton);
  layout->addLayout(bottom);
  addContentWidget(box);

  connect(m_gotoGroup, &QButtonGroup::idClicked, this, &CPointPresetDialog::onGoto);
  connect(m_deleteGroup, &QButtonGroup::idClicked, this, &CPointPresetDialog::onDelete);
  connect(m_selectAll, &QCheckBox::clicked, this, &CPointPresetDialog::onSelectAll);
  connect(deleteButton, &QPushButton::clicked, this, &CPointPresetDialog::onDelAll);
  resize(400, 300);
}

void CPointPresetDialog::setPresets(const QByteArray& record) {
  m_model->removeRows(0, m_model->rowCount());
  PtzDialogTable::emptyGroup(m_gotoGroup);
  PtzDialogTable::emptyGroup(m_deleteGroup);
  for (int preset : PtzRecords::presetNumbers(record)) {
    if (preset < 0) continue;
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    const int row = m_model->rowCount();
    m_model->appendRow(
        {check, new QStandardItem(QString::number(preset)), new QStandardItem, new QStandardItem});
    PtzDialogTable::addButton(m_view, row, 2, tr("Goto"), QStringLiteral("WhiteToolButton"), m_gotoGroup,
                              preset);
    PtzDialogTable::addButton(m_view, row, 3, tr("Delete"), QStringLiteral("RedToolButton"), m_deleteGroup,
                              preset);
  }
  m_view->setColumnWidth(0, 50);
  m_view->setColumnWidth(1, 50);
  m_view->setColumnWidth(2, 120);
  m_view->setColumnWidth(3, 120);
  m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void CPointPresetDialog::onGoto(int nPresetID) {
  emit ptzControl(PtzGotoPreset, nPresetID);
  hide();
}

void CPointPresetDialog::onDelete(int nPresetID) {
  emit ptzControl(PtzClearPreset, nPresetID);
  hide();
}

void CPointPresetDialog::onSelectAll() {
  const Qt::CheckState state = m_selectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int row = 0; row < m_model->rowCount(); ++row) m_model->item(row, 0)->setCheckState(state);
}

void CPointPresetDialog::onDelAll() {
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (m_model->item(row, 0)->checkState() == Qt::Checked)
      emit ptzControl(PtzClearPreset, m_model->item(row, 1)->text().toInt());
  }
  hide();
}
