/*
 * Shows a source model through a filtering proxy and keeps its top-level rows open. Search text
 * becomes the proxy's filter expression, and rows that come back are expanded again, by the
 * rowsInserted connection or by expand(). Mouse handlers turn presses into click signals and a
 * release near an item's left edge into a check change. The indexes they use and emit belong to
 * the proxy, so callers must map them before using them on the source model.
 */
#include "widgets/tables/CMyFilterTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>

#include "widgets/WidgetEnvironment.h"
#include "widgets/tables/CMyFilterProxyModel.h"
#include "widgets/tables/ScrollBarNames.h"

namespace {
constexpr int kPreferredWidth = 200;
}  // namespace

CMyFilterTreeView::CMyFilterTreeView(QWidget* parent) : QTreeView(parent) {
  setObjectName(QStringLiteral("FileterTreeView"));
  nameScrollBars(*this);
  m_proxy = new CMyFilterProxyModel(this);
  header()->hide();
  setAutoScroll(true);
  setRootIsDecorated(false);
  // Qualified on purpose: this class's own setModel() would make the proxy its own source.
  QTreeView::setModel(m_proxy);
  setEditTriggers(QAbstractItemView::NoEditTriggers);

  QFont viewFont = font();
  viewFont.setPointSize(WidgetEnvironment::current().fontPointSize());
  setFont(viewFont);

  connect(this, &QTreeView::collapsed, this, &CMyFilterTreeView::onexpand_collapse);
  connect(this, &QTreeView::expanded, this, &CMyFilterTreeView::onexpand_collapse);
  // Top-level rows have no expand handle: each shows open as it arrives (a
  // group filled after the view was made, a filter that lets it through
  // again), or the tree would look empty until a double click.
  connect(m_proxy, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid()) return;
            for (int row = first; row <= last; ++row) QTreeView::expand(m_proxy->index(row, 0));
          });
  // A reset, such as a new source model brings, emits no rowsInserted, so the rows are opened from
  // here as well.
  connect(m_proxy, &QAbstractItemModel::modelReset, this, qOverload<>(&CMyFilterTreeView::expand));
}

void CMyFilterTreeView::setModel(QAbstractItemModel* model) {
  m_proxy->setSourceModel(model);
  expand();
}

void CMyFilterTreeView::setHideAll(bool hideAll) {
  m_proxy->setHideAll(hideAll);
  // Switching either way also drops the current pattern, so setHideAll(false) brings back every
  // row and not just the last search's matches.
  patternChanged(QString());
  expand();
}

QSize CMyFilterTreeView::sizeHint() const {
  QSize hint = QTreeView::sizeHint();
  hint.setWidth(kPreferredWidth);
  return hint;
}

void CMyFilterTreeView::expand() {
  for (int row = 0; row < m_proxy->rowCount(); ++row) {
    const QModelIndex index = m_proxy->index(row, 0);
    if (!isExpanded(index)) QTreeView::expand(index);
  }
}

void CMyFilterTreeView::onexpand_collapse() { resizeColumnToContents(0); }

void CMyFilterTreeView::patternChanged(const QString& pattern) {
  QString literalDots = pattern;
  // "10.1" becomes "10\.1", which matches "10.1" but not "1001". Other expression characters keep
  // their special meaning.
  literalDots.replace(QLatin1Char('.'), QLatin1String("\\."));
  m_proxy->setFilterRegularExpression(
      QRegularExpression(literalDots, QRegularExpression::CaseInsensitiveOption));
}

void CMyFilterTreeView::searchActived(const QString& text) {
  patternChanged(text);
  expand();
}

void CMyFilterTreeView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);
  const QModelIndex current = currentIndex();
  // A press on empty space can leave an earlier item current; the rectangle check keeps that item
  // from being reported as clicked.
  if (current.isValid() && !visualRect(current).contains(event->position().toPoint())) return;
  if (!current.isValid()) return;
  // buttons() holds every button now down, so a press with both held emits neither signal.
  if (event->buttons() == Qt::RightButton)
    emit rightClicked(current);
  else if (event->buttons() == Qt::LeftButton)
    emit leftClicked(current);
}

void CMyFilterTreeView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QModelIndex index = indexAt(point);
  const QVariant state = index.isValid() ? index.data(Qt::CheckStateRole) : QVariant();
  const QRect item = index.isValid() ? visualRect(index) : QRect();
  if (state.isValid() && point.x() >= item.left() && point.x() <= item.left() + kCheckAreaWidth &&
      point.y() >= item.top() && point.y() <= item.bottom()) {
    // A partially checked box counts as not unchecked, so a click clears it.
    const auto next = state.toInt() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
    // model() is the proxy here, which matches the index and passes the change on to the source.
    model()->setData(index, next, Qt::CheckStateRole);
    emit checkChanged(index);
    return;  // the standard handling would toggle the box a second time
  }
  QTreeView::mouseReleaseEvent(event);
}

void CMyFilterTreeView::mouseDoubleClickEvent(QMouseEvent* event) { QTreeView::mouseDoubleClickEvent(event); }
