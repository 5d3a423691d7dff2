/*
 * Keeps column 0 in sight by laying a second table view, showing just that column, over the main
 * one. Both views share the model and the selection model, while signal connections carry row
 * heights, column 0's width, vertical scrolling and sorting between them. Because the overlay is
 * placed by hand, its geometry is recomputed on show, on resize, when rows arrive and when column
 * 0 changes width. Without a frozen view the helpers do nothing and the class acts as a plain
 * QTableView.
 */
#include "widgets/tables/FreezeTableWidget.h"

#include <QHeaderView>
#include <QScrollBar>

#include "widgets/tables/ScrollBarNames.h"

FreezeTableWidget::FreezeTableWidget(QWidget* parent, int, bool) : QTableView(parent) {}

// Deleting the child here also takes it off the parent's list, so it is not deleted twice; a null
// pointer is harmless.
FreezeTableWidget::~FreezeTableWidget() { delete m_frozen; }

void FreezeTableWidget::setModel(QAbstractItemModel* model, bool freezeFirstColumn) {
  QTableView::setModel(model);
  nameScrollBars(*this);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  if (!freezeFirstColumn) return;
  setUpFrozenView(model);

  // Dropped first, so that setting a model again does not leave each handler connected twice. The
  // scroll bars can be linked both ways because setValue() emits nothing when the value is
  // unchanged, which ends the exchange.
  for (const auto& connection : m_freezeConnections) disconnect(connection);
  m_freezeConnections = {
      connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionWidth),
      connect(verticalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionHeight),
      connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
              &QScrollBar::setValue),
      connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
              &QScrollBar::setValue),
      // A click on any header section sorts the shared model, in the frozen header's order.
      connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
              [this](int column) {
                m_frozen->sortByColumn(column, m_frozen->horizontalHeader()->sortIndicatorOrder());
              }),
  };
  if (model)
    m_freezeConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                   &FreezeTableWidget::updateRowHeight);
}

void FreezeTableWidget::setUpFrozenView(QAbstractItemModel* model) {
  if (!m_frozen) m_frozen = new QTableView(this);
  m_frozen->setModel(model);
  m_frozen->setFocusPolicy(Qt::NoFocus);
  m_frozen->verticalHeader()->hide();
  m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_frozen->setSelectionMode(QAbstractItemView::SingleSelection);
  // Puts the main viewport below the overlay, which would otherwise be covered by it.
  viewport()->stackUnder(m_frozen);
  m_frozen->setObjectName(QStringLiteral("TableFrozen"));
  // Must follow both setModel calls: each gives its view a fresh selection model, and a shared one
  // has to belong to the same model. A row selected in either view then shows in both.
  m_frozen->setSelectionModel(selectionModel());
  const int columns = model ? model->columnCount() : 0;
  // Only the columns present now are hidden.
  for (int column = 1; column < columns; ++column) m_frozen->setColumnHidden(column, true);
  m_frozen->setColumnWidth(0, columnWidth(0));
  m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->show();
  updateFrozenTableGeometry();
  m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void FreezeTableWidget::updateFrozenTableGeometry() {
  if (!m_frozen) return;
  m_frozen->move(0, 0);
  const int rows = model() ? model()->rowCount() : 0;
  // Copies every row's height, so each call costs time in proportion to the row count.
  for (int row = 0; row < rows; ++row) m_frozen->setRowHeight(row, rowHeight(row));
  // With a vertical header of 30, a frame of 1, a first column of 100, a viewport 200 high and a
  // header of 25, the overlay sits at (31, 1) and measures 100 by 225.
  m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                        viewport()->height() + horizontalHeader()->height());
}

void FreezeTableWidget::updateSectionWidth(int logicalIndex, int, int newSize) {
  if (logicalIndex != 0 || !m_frozen) return;
  m_frozen->setColumnWidth(0, newSize);
  updateFrozenTableGeometry();
}

void FreezeTableWidget::updateSectionHeight(int logicalIndex, int, int newSize) {
  if (m_frozen) m_frozen->setRowHeight(logicalIndex, newSize);
}

void FreezeTableWidget::updateRowHeight(const QModelIndex&, int, int) { updateFrozenTableGeometry(); }

void FreezeTableWidget::resizeEvent(QResizeEvent* event) {
  // The base class goes first, since the geometry is derived from its viewport and headers.
  QTableView::resizeEvent(event);
  updateFrozenTableGeometry();
}

void FreezeTableWidget::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  updateFrozenTableGeometry();
}

void FreezeTableWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!m_frozen || index.column() > 0) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // Column 0 is always in sight under the frozen view: scroll to its row only.
  const int horizontal = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  // Restored because the base call may have scrolled sideways to bring the real column 0 into
  // view.
  horizontalScrollBar()->setValue(horizontal);
}

QModelIndex FreezeTableWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  // Only a step left can end under the overlay this way; column 0 itself needs no scrolling.
  if (!m_frozen || action != MoveLeft || current.column() <= 0) return current;
  const int left = visualRect(current).topLeft().x();
  const int frozenWidth = m_frozen->columnWidth(0);
  // A cell starting at 40 under a frozen column 100 wide changes the scroll value by -60, which
  // moves its left edge to 100, just clear of the overlay.
  if (left < frozenWidth)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth);
  return current;
}
