#include "widgets/tables/LogTableLook.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "core/settings/CMainIni.h"
#include "widgets/tables/CachedTextDelegate.h"
#include "widgets/tables/ScrollBarNames.h"

namespace LogTableLook {

namespace {
constexpr int kTimeEditWidth = 220;
}  // namespace

QDateTimeEdit* timeEdit(QWidget* parent, const QString& objectName, QTime time) {
  auto* edit = new QDateTimeEdit(QDateTime(QDate::currentDate(), time), parent);
  edit->setObjectName(objectName);
  edit->setFixedWidth(int(kTimeEditWidth * CMainIni::uiScale()));
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  edit->setCalendarPopup(true);
  edit->calendarWidget()->setLocale(CMainIni::locale());
  return edit;
}

QPushButton* button(QWidget* parent, const QString& text, QSize size) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setFixedSize(size);
  return b;
}

QTableView* table(QWidget* parent, QStandardItemModel* model, const QList<int>& widths) {
  auto* view = new QTableView(parent);
  view->setObjectName(QStringLiteral("LogTable"));
  view->setModel(model);
  view->setItemDelegate(new CachedTextDelegate(view));
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  for (int column = 0; column < widths.size(); ++column) view->setColumnWidth(column, widths[column]);
  view->horizontalHeader()->setStretchLastSection(true);
  view->verticalHeader()->hide();
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setFocusPolicy(Qt::NoFocus);
  nameScrollBars(*view);
  return view;
}

QStandardItem* centred(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

void spreadColumns(QTableView* table) {
  const int w = int(table->width() - 40 * CMainIni::uiScale());
  table->setColumnWidth(1, 2 * w / 6);
  table->setColumnWidth(2, w / 6);
  table->setColumnWidth(3, w / 6);
  table->setColumnWidth(4, 2 * w / 6 - 20);
}

QHBoxLayout* pageRow(QWidget* parent, QPushButton* previous, QPushButton* next) {
  auto* row = new QHBoxLayout;
  auto* left = new QWidget(parent);
  left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* right = new QWidget(parent);
  right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(left);
  row->addWidget(previous);
  row->addWidget(next);
  row->addWidget(right);
  return row;
}

}  // namespace LogTableLook
