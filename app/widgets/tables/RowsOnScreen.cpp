#include "widgets/tables/RowsOnScreen.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>

RowsOnScreen::RowsOnScreen(QTableView* view, Maker maker)
    : m_view(view), m_viewport(view->viewport()), m_maker(std::move(maker)) {
  connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &RowsOnScreen::makeOnScreen);
  m_viewport->installEventFilter(this);
  watchModel();
}

RowsOnScreen::~RowsOnScreen() {
  if (m_viewport) m_viewport->removeEventFilter(this);
}

void RowsOnScreen::watchModel() {
  for (const QMetaObject::Connection& c : std::as_const(m_modelConnections)) disconnect(c);
  m_modelConnections.clear();
  QAbstractItemModel* model = m_view ? m_view->model() : nullptr;
  if (!model) return;
  // Rows added, removed or moved bring other rows on screen.
  m_modelConnections = {
      connect(model, &QAbstractItemModel::rowsInserted, this, &RowsOnScreen::makeOnScreen),
      connect(model, &QAbstractItemModel::rowsRemoved, this, &RowsOnScreen::makeOnScreen),
      connect(model, &QAbstractItemModel::layoutChanged, this, &RowsOnScreen::makeOnScreen),
      connect(model, &QAbstractItemModel::modelReset, this, &RowsOnScreen::makeOnScreen),
  };
}

void RowsOnScreen::makeOnScreen() {
  if (!m_view || !m_view->model()) return;
  const int rows = m_view->model()->rowCount(m_view->rootIndex());
  const int height = m_view->viewport()->height();
  if (rows == 0 || height <= 0) return;
  int first = m_view->rowAt(0);
  int last = m_view->rowAt(height - 1);
  if (first < 0) first = 0;
  if (last < 0) last = rows - 1;
  for (int row = first; row <= last; ++row) m_maker(row);
}

void RowsOnScreen::make(int row) {
  if (!m_view || !m_view->model()) return;
  if (row < 0 || row >= m_view->model()->rowCount(m_view->rootIndex())) return;
  m_maker(row);
}

bool RowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_viewport && event->type() == QEvent::Resize) makeOnScreen();
  return QObject::eventFilter(watched, event);
}
