#include "CPointTourDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "PtzDialogTable.h"
#include "PtzRecords.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kMinStayTime = 5;
}  // namespace

CPointTourDialog::CPointTourDialog(QWidget* parent)
    : CDialogWidget(parent, tr("Tour")), m_model(new QStandardItemModel(0, 3, this)) {
  setObjectName(QStringLiteral("BoxDialog_CPointTourDialog"));
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("BoxDialog"));
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(6);
  layout->setContentsMargins(11, 11, 11, 11);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Check the preset point and join the cruise")));
  top->addStretch();
  layout->addLayout(top);

  m_model->setHorizontalHeaderLabels({QString(), tr("Preset"), tr("Stay Time")});
  m_view = new QTableView;
  m_view->setObjectName(QStringLiteral("tableView"));
  m_view->setModel(m_model);
  PtzDialogTable::setUp(m_view);
  m_view->horizontalHeader()->show();
  m_view->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  layout->addWidget(m_view);

  auto* bottom = new QHBoxLayout;
  auto* caption = new QLabel(tr("Enter cruise route number"));
  caption->setObjectName(QStringLiteral("label_2"));
  bottom->addWidget(caption);
  m_routeNumber = new QLineEdit;
  m_routeNumber->setObjectName(QStringLiteral("lineEdit"));
  m_routeNumber->setValidator(new QIntValidator(0, 255, m_routeNumber));
  m_routeNumber->setFixedHeight(25);
  bottom->addWidget(m_routeNumber);
  auto* ok = new QPushButton(tr("Ok"));
  ok->setObjectName(QStringLiteral("NormalToolButton"));
  ok->setMinimumSize(75, 25);
  bottom->addWidget(ok);
  layout->addLayout(bottom);
  addContentWidget(box);
  connect(ok, &QPushButton::clicked, this, &CPointTourDialog::onSave);
  resize(599, 355);
}

void CPointTourDialog::setPresets(const QByteArray& record) {
  m_model->removeRows(0, m_model->rowCount());
  m_stayTimes.clear();
  for (int preset : PtzRecords::presetNumbers(record)) {
    auto* check = new QStandardItem;
    check->setCheckable(true);
    const int row = m_model->rowCount();
    m_model->appendRow({check, new QStandardItem(QString::number(preset)), new QStandardItem});
    auto* stay = new QLineEdit(QStringLiteral("5"));
    stay->setValidator(new QIntValidator(5, 99, stay));
    PtzDialogTable::placeInCell(m_view, row, 2, stay);
    m_stayTimes.append(stay);
  }
}

void CPointTourDialog::setChannel(int deviceId, int channel) {
  m_deviceId = deviceId;
  m_channel = channel;
}

void CPointTourDialog::onSave() {
  const int tourNo = m_routeNumber->text().toInt();
  QList<PtzRecords::TourPoint> points;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (m_model->item(row, 0)->checkState() != Qt::Checked) continue;
    const int stay = m_stayTimes.value(row) ? m_stayTimes[row]->text().toInt() : 0;
    if (stay < kMinStayTime) {
      FancyMessageBox::showMessage(tr("The stay time must be greater than 5s"));
      return;
    }
    points.append({m_model->item(row, 1)->text().toInt(), stay});
  }
  if (points.size() < 2) {
    FancyMessageBox::showMessage(tr("Select at least two preset points."));
    return;
  }
  if (points.size() > PtzRecords::kMaxTourPoints) {
    FancyMessageBox::showMessage(tr("Select at most 20 preset points."));
    return;
  }
  emit saveTour(m_deviceId, m_channel, PtzRecords::tourRecord(tourNo, points));
  hide();
}
