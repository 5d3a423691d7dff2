#include "CAlarmInfoWidget.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "CModelManager.h"
#include "ModelRoles.h"
#include "core/settings/CMainIni.h"

namespace {
// Column 1 holds the treated state; its item carries it under the model
// manager's role for it.
constexpr int kStateColumn = 1;
constexpr int kTreatedRole = ProjectIdRole;
constexpr int kColumnCount = 6;
// Width of the "No." column at UI scale 1.
constexpr int kNumberWidth = 40;
// The "No." column holds this many digits whole (a storm numbers its rows in
// the thousands), with the cell's margins.
constexpr int kNumberDigits = 5;
constexpr int kNumberMargins = 12;
constexpr int kTimeColumn = 3;
// The widest a cell's time is ("yyyy-MM-dd hh:mm:ss", digits at their widest).
const char* const kWidestTime = "0000-00-00 00:00:00";
}  // namespace

CAlarmInfoWidget::CAlarmInfoWidget(QWidget* parent) : CDropWidget(parent) {
  setObjectName(QStringLiteral("MainWidget_CAlarmInfoWidget"));
  CModelManager* manager = CModelManager::Instance();
  QStandardItemModel* model = manager->model(AlarmInfoList);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(35, 30, 35, 30);
  auto* caption = new QLabel(tr("Untreated") + QStringLiteral("/") + tr("All"), this);
  caption->setObjectName(QStringLiteral("labelUntreated"));
  m_counter = new QToolButton(this);
  m_counter->setObjectName(QStringLiteral("WhiteToolButton"));
  m_counter->setText(QStringLiteral("%1/%1").arg(model->rowCount()));
  auto* clear = new QToolButton(this);
  clear->setObjectName(QStringLiteral("WhiteToolButton"));
  clear->setText(tr("Clear List"));
  auto* spacer = new QWidget(this);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* logLabel = new QLabel(tr("Log Number"), this);
  logLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  m_logNumber = new QComboBox(this);
  m_logNumber->setObjectName(QStringLiteral("comboBoxLogNumber"));
  m_logNumber->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  grid->addWidget(caption, 0, 0);
  grid->addWidget(m_counter, 0, 1);
  grid->addWidget(clear, 0, 2);
  grid->addWidget(spacer, 0, 3);
  grid->addWidget(logLabel, 0, 4);
  grid->addWidget(m_logNumber, 0, 5);

  // The log-number choice is kept for the settings file but offered nowhere.
  m_logNumber->addItem(QStringLiteral("3"), 1);
  m_logNumber->addItem(QStringLiteral("6"), 2);
  m_logNumber->addItem(QStringLiteral("9"), 3);
  m_logNumber->setCurrentIndex(CMainIni::logsNumType());
  logLabel->hide();
  m_logNumber->hide();

  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewAlarmInfo"));
  m_table->setModel(model);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  m_table->setFocusPolicy(Qt::NoFocus);
  // A cell is one line: a time broken in two showed neither line whole.
  m_table->setWordWrap(false);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_table->setColumnWidth(0, numberColumnWidth());
  m_table->setColumnWidth(1, 300);
  for (int column = 2; column < kColumnCount; ++column) m_table->setColumnWidth(column, 180);
  grid->addWidget(m_table, 1, 0, 1, kColumnCount);
  m_table->viewport()->installEventFilter(this);

  connect(manager, &CModelManager::updateUnprocessedAlarmNum, this, &CAlarmInfoWidget::onUpdateAlarmNum);
  connect(m_counter, &QToolButton::clicked, this, &CAlarmInfoWidget::onProcessAllInfo);
  connect(clear, &QToolButton::clicked, manager, &CModelManager::onClearList);
  connect(m_table, &QTableView::doubleClicked, this, &CAlarmInfoWidget::onItemDoubleClicked);
}

void CAlarmInfoWidget::setMaxAlarmInfoNum(int rows) {
  m_maxAlarmInfoNum = rows;
  // The model manager enforces the cap; the page only passes it on.
  if (rows > 0) CModelManager::Instance()->setMaxAlarmRows(rows);
}

void CAlarmInfoWidget::onUpdateAlarmNum(int total, int untreated) {
  m_counter->setText(QStringLiteral("%1/%2").arg(untreated).arg(total));
}

void CAlarmInfoWidget::onProcessAllInfo() { CModelManager::Instance()->onProcessSatusChanged(-1, true); }

void CAlarmInfoWidget::onItemDoubleClicked(const QModelIndex& index) {
  if (!index.isValid() || index.column() != kStateColumn) return;
  const bool treated = index.data(kTreatedRole).toBool();
  CModelManager::Instance()->onProcessSatusChanged(index.row(), !treated);
}

int CAlarmInfoWidget::numberColumnWidth() const {
  const int digits = m_table->fontMetrics().horizontalAdvance(QString(kNumberDigits, QLatin1Char('0')));
  return std::max(int(kNumberWidth * CMainIni::uiScale()), digits + kNumberMargins);
}

int CAlarmInfoWidget::timeColumnWidth() const {
  return m_table->fontMetrics().horizontalAdvance(QLatin1String(kWidestTime)) + kNumberMargins;
}

void CAlarmInfoWidget::resizeEvent(QResizeEvent* event) {
  CDropWidget::resizeEvent(event);
  layoutColumns();
}

bool CAlarmInfoWidget::eventFilter(QObject* watched, QEvent* event) {
  // The vertical scroll bar that a long list brings takes its width from
  // the cells: the columns follow, rather than a horizontal bar appearing.
  if (watched == m_table->viewport() && event->type() == QEvent::Resize) layoutColumns();
  return CDropWidget::eventFilter(watched, event);
}

void CAlarmInfoWidget::layoutColumns() {
  const int number = numberColumnWidth();
  const int rest = std::max(0, m_table->viewport()->width() - number);
  const int share = rest / 6;
  const int time = std::max(share, timeColumnWidth());
  m_table->setColumnWidth(0, number);
  m_table->setColumnWidth(1, std::max(0, (2 * rest) / 6 - (time - share)));
  for (int column = 2; column < kColumnCount; ++column)
    m_table->setColumnWidth(column, column == kTimeColumn ? time : share);
}
