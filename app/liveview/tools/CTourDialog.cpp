#include "CTourDialog.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "PtzDialogTable.h"
#include "PtzRecords.h"
#include "devicetree/ptz/PtzControlCode.h"

CTourDialog::CTourDialog(QWidget* parent)
    : CDialogWidget(parent, tr("Tour")),
      m_view(new QTableView),
      m_model(new QStandardItemModel(0, 2, this)),
      m_deleteGroup(new QButtonGroup(this)) {
  // The route editor's name: both are the camera's tour dialogs to the skin.
  setObjectName(QStringLiteral("BoxDialog_CPointTourDialog"));
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("TourListContent"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Double-click the cruise list to start the cruise")));
  m_view->setObjectName(QStringLiteral("tableView"));
  m_view->setModel(m_model);
  PtzDialogTable::setUp(m_view);
  m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  layout->addWidget(m_view);
  addContentWidget(content);
  connect(m_deleteGroup, &QButtonGroup::idClicked, this, &CTourDialog::onDelete);
  connect(m_view, &QTableView::doubleClicked, this, &CTourDialog::onDoubleClick);
}

void CTourDialog::setTours(const QByteArray& record) {
  m_model->removeRows(0, m_model->rowCount());
  PtzDialogTable::emptyGroup(m_deleteGroup);
  for (int tour : PtzRecords::tourNumbers(record)) {
    const int row = m_model->rowCount();
    m_model->appendRow({new QStandardItem(QString::number(tour)), new QStandardItem});
    PtzDialogTable::addButton(m_view, row, 1, tr("Delete"), QStringLiteral("RedToolButton"), m_deleteGroup,
                              tour);
  }
}

void CTourDialog::onDelete(int nTourID) {
  emit cruiseControl(PtzDeleteTour, nTourID, 0, 0);
  hide();
}

void CTourDialog::onDoubleClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  emit ptzControl(PtzStartTour, m_model->item(index.row(), 0)->text().toInt());
  hide();
}
