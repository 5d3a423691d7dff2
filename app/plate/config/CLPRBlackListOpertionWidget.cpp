#include "CLPRBlackListOpertionWidget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "SettingForm.h"
#include "exchange/PlateRequest.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kPlateMode = 0;
constexpr int kDateMode = 1;
}  // namespace

CLPRBlackListOpertionWidget::CLPRBlackListOpertionWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CLPRBlackListOpertionWidget"));
  setWindowTitle(QStringLiteral("CLPRBlackListOpertionWidget"));
  resize(847, 550);
  auto* grid = SettingForm::grid(this, "gridLayout_4", 15, 10);
  auto* top = new QGridLayout;
  top->setObjectName(QStringLiteral("gridLayout_3"));
  top->setSpacing(15);
  m_list = SettingForm::named<QComboBox>("comboBoxBlackWhiteList", this);
  m_list->setFixedWidth(100);
  m_mode = SettingForm::named<QComboBox>("comboBoxSeekMode", this);
  m_mode->setMinimumSize(100, 20);
  m_keyLabel = SettingForm::label("labelPlate", tr("Plate"), this);
  m_plate = SettingForm::named<QLineEdit>("lineEditPlate", this);
  m_begin = SettingForm::named<QDateEdit>("dateEditBegin", this);
  m_end = SettingForm::named<QDateEdit>("dateEditEnd", this);
  auto button = [this](const char* name, const QString& text, void (CLPRBlackListOpertionWidget::*slot)()) {
    auto* b = SettingForm::named<QToolButton>(name, this);
    b->setText(text);
    b->setMinimumSize(75, 25);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  top->addWidget(SettingForm::label("labelBlackWhiteList", tr("Black Or White List"), this), 0, 0);
  top->addWidget(m_list, 0, 1);
  top->addWidget(SettingForm::label("labelSeekMode", tr("Seek Mode"), this), 0, 2);
  top->addWidget(m_mode, 0, 3);
  top->addWidget(m_keyLabel, 0, 4);
  top->addWidget(m_plate, 0, 5);
  top->addWidget(m_begin, 0, 6);
  top->addWidget(m_end, 0, 7);
  top->addWidget(button("toolButtonSeek", tr("Seek"), &CLPRBlackListOpertionWidget::onBtnSeek), 0, 8);
  grid->addLayout(top, 0, 0, 1, 3);

  auto* table = SettingForm::named<QTableView>("tableViewShow", this);
  table->setFixedWidth(390);
  m_model = new QStandardItemModel(0, 3, this);
  m_model->setHorizontalHeaderLabels({tr("Plate"), tr("Begin Time"), tr("End Time")});
  table->setModel(m_model);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setColumnWidth(0, 100);
  table->setColumnWidth(1, 100);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->hide();
  table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  grid->addWidget(table, 1, 0, 5, 1);
  grid->addWidget(button("toolButtonAdd", tr("Add"), &CLPRBlackListOpertionWidget::onBtnAdd), 1, 1);
  grid->addWidget(button("toolButtonDelete", tr("Delete"), &CLPRBlackListOpertionWidget::onBtnDelete), 2, 1);
  grid->addWidget(button("toolButtonUpdate", tr("Update"), &CLPRBlackListOpertionWidget::onBtnUpdate), 3, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);

  m_list->addItem(tr("White List"));
  m_list->addItem(tr("Black List"));
  m_mode->addItem(tr("Plate"));
  m_mode->addItem(tr("Date"));
  m_list->setCurrentIndex(-1);
  m_mode->setCurrentIndex(-1);
  m_begin->setDate(QDate::currentDate());
  m_end->setDate(QDate::currentDate().addDays(1));
  connect(m_list, &QComboBox::currentIndexChanged, this,
          &CLPRBlackListOpertionWidget::onStateChangedBlackWhiteList);
  connect(m_mode, &QComboBox::currentIndexChanged, this,
          &CLPRBlackListOpertionWidget::onStateChangedSeekMode);
  m_list->setCurrentIndex(0);
  m_mode->setCurrentIndex(0);

  m_request = new PlateRequest(plate::kListOperation, nullptr, 0, this);
  connect(m_request, &PlateRequest::readAnswered, this, [this](int result) {
    FancyMessageBox::showMessage(CLPRBlackWhiteListImportOrExportWidget::answerText(m_seekSubId, result));
  });
}

CLPRBlackListOpertionWidget::~CLPRBlackListOpertionWidget() = default;

void CLPRBlackListOpertionWidget::setDeviceChannel(int device, int channel) {
  m_request->setTarget(device, channel);
}

void CLPRBlackListOpertionWidget::onStateChangedSeekMode(int index) {
  if (index != kPlateMode && index != kDateMode) return;
  const bool byDate = index == kDateMode;
  m_begin->setVisible(byDate);
  m_end->setVisible(byDate);
  m_plate->setVisible(!byDate);
  m_keyLabel->setText(byDate ? tr("Date") : tr("Plate"));
}

void CLPRBlackListOpertionWidget::onBtnSeek() {
  // The engine may still be writing the last seek's answer into the buffer.
  if (m_request->isOpen()) return;
  if (!m_buffer) m_buffer = std::make_unique<plate::LPRListSeekBuffer>();
  std::memset(m_buffer.get(), 0, sizeof *m_buffer);
  plate::LPRListEntry& key = m_buffer->entries[0];
  if (m_mode->currentIndex() == kPlateMode) {
    const QByteArray plateText = m_plate->text().toLocal8Bit();
    if (plateText.isEmpty()) {
      FancyMessageBox::showMessage(tr("Empty Plate Code"));
      return;
    }
    if (plateText.size() > plate::kMaxPlateBytes) {
      FancyMessageBox::showMessage(
          tr("Plate code is too long (at most %1 bytes)").arg(plate::kMaxPlateBytes));
      return;
    }
    std::memcpy(key.plate, plateText.constData(), size_t(plateText.size()));
  } else {
    const QByteArray begin = m_begin->date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    const QByteArray end = m_end->date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    std::memcpy(key.beginTime, begin.constData(), std::min(size_t(begin.size()), sizeof key.beginTime - 1));
    std::memcpy(key.endTime, end.constData(), std::min(size_t(end.size()), sizeof key.endTime - 1));
  }
  m_model->removeRows(0, m_model->rowCount());
  m_request->setRecord(m_buffer.get(), int(sizeof *m_buffer));
  m_seekSubId = plate::listSubId(plate::ListKind(std::max(0, m_list->currentIndex())), plate::kListSeek);
  m_request->read(m_seekSubId, plate::kSeekEntries, QByteArray());
}

void CLPRBlackListOpertionWidget::onBtnAdd() {}
void CLPRBlackListOpertionWidget::onBtnDelete() {}
void CLPRBlackListOpertionWidget::onBtnUpdate() {}
void CLPRBlackListOpertionWidget::onStateChangedBlackWhiteList(int) {}
