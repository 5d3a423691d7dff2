#include "CDeviceTreeView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <utility>

#include "DeviceTreeLog.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"

namespace {
// Usages whose trees never toggle check boxes by mouse.
bool ignoresRelease(int usage) { return usage == 9 || usage == 10; }
// Usages whose check boxes follow a press on the box itself; a press on the
// name is left to the page (the record plan list loads that channel's plan).
bool checksOnPress(int usage) { return usage == 10; }
// Usages whose trees start channel drags.
bool startsDrags(int usage) { return usage == 0 || usage == 9; }
}  // namespace

CDeviceTreeView::CDeviceTreeView(QWidget* parent, int treeUsage) : QTreeView(parent), m_usage(treeUsage) {
  verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setAllColumnsShowFocus(false);
  // The view never takes the keyboard.
  setFocusPolicy(Qt::NoFocus);
}

void CDeviceTreeView::setModel(QAbstractItemModel* model) {
  if (model == this->model()) return;
  disconnect(m_insertWatch);
  disconnect(m_removeWatch);
  QTreeView::setModel(model);
  m_refold = QPersistentModelIndex();
  m_removingInPlace = false;
  if (!model) return;
  m_insertWatch = connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                          [this](const QModelIndex& parent) { beforeRowsInserted(parent); });
  // The base view answers every removal by laying out all rows again (tens
  // of milliseconds on a large tree, for each device that drops). It hands
  // removals to this view instead, which takes leaves out in place and
  // leaves the rest to the base.
  if (disconnect(model, SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
                 SLOT(rowsRemoved(QModelIndex, int, int))) ||
      disconnect(model, &QAbstractItemModel::rowsRemoved, this, &CDeviceTreeView::rowsRemoved))
    m_removeWatch = connect(model, &QAbstractItemModel::rowsRemoved, this, &CDeviceTreeView::onRowsRemoved);
}

template <typename F>
void CDeviceTreeView::withoutAnimation(F&& change) {
  // Rows the program opens appear at once: an animation would render the
  // viewport for every device that connects.
  const bool animated = isAnimated();
  setAnimated(false);
  change();
  setAnimated(animated);
}

void CDeviceTreeView::beforeRowsInserted(const QModelIndex& parent) {
  if (!m_expandsInserted || !parent.isValid() || !isExpanded(parent)) return;
  // Rows inserted under an expanded parent make the view lay out every row
  // of the tree again; under a folded one they cost nothing, and unfolding
  // it afterwards lays out only its own rows.
  m_refold = parent;
  m_refoldScroll = verticalScrollBar()->value();
  withoutAnimation([&] { collapse(parent); });
}

void CDeviceTreeView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeView::rowsInserted(parent, start, end);
  if (!m_expandsInserted) return;
  const QPersistentModelIndex refold = std::exchange(m_refold, QPersistentModelIndex());
  withoutAnimation([&] {
    // New rows open with everything under them, as the whole tree opened
    // when it was first shown; while their parent is folded this only
    // records them, and unfolding it lays them out in the same pass.
    for (int row = start; row <= end; ++row) {
      const QModelIndex index = model()->index(row, 0, parent);
      if (model()->hasChildren(index)) expand(index);
    }
    if (parent.isValid()) expand(parent);
  });
  if (refold.isValid() && refold == parent) verticalScrollBar()->setValue(m_refoldScroll);
}

bool CDeviceTreeView::removesInPlace(const QModelIndex& parent, int start, int end) const {
  // Rows at the top shift the rows after them, which the view holds by
  // position; rows with children or hidden ones sit in the view's own sets,
  // which only a full layout cleans.
  if (!m_removeWatch || !parent.isValid() || parent == rootIndex()) return false;
  for (int row = start; row <= end; ++row) {
    const QModelIndex index = model()->index(row, 0, parent);
    if (model()->hasChildren(index) || isExpanded(index) || isRowHidden(row, parent)) return false;
  }
  return true;
}

void CDeviceTreeView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  m_removingInPlace = removesInPlace(parent, start, end);
  if (!m_removingInPlace) {
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
    return;
  }
  // The base moves the current row off the rows that go (and shows it)
  // while the tree is still whole.
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  // Folding the parent takes its rows out of the view in place; it opens
  // again over what is left once the model has removed them.
  m_reopenAfterRemoval = isExpanded(parent);
  m_removalScroll = verticalScrollBar()->value();
  if (m_reopenAfterRemoval) withoutAnimation([&] { collapse(parent); });
}

void CDeviceTreeView::onRowsRemoved(const QModelIndex& parent, int start, int end) {
  if (!std::exchange(m_removingInPlace, false)) {
    QTreeView::rowsRemoved(parent, start, end);
    return;
  }
  // Anything that opened the parent meanwhile did so over rows the model has
  // since removed: it is folded and opened again.
  const bool open = m_reopenAfterRemoval || isExpanded(parent);
  withoutAnimation([&] {
    collapse(parent);
    if (open) expand(parent);
  });
  // Folding shortened the tree for a moment; the view stays where it was as
  // far as the shorter tree allows.
  verticalScrollBar()->setValue(m_removalScroll);
  // The parent's branch mark follows whether it still has rows.
  dataChanged(parent, parent);
  setState(NoState);
  if (isVisible()) updateEditorGeometries();
  updateGeometries();
}

void CDeviceTreeView::selectIndex(const QModelIndex& index) {
  setCurrentIndex(index);
  emit leftClicked(index);
}

void CDeviceTreeView::selectDevice(int deviceId) {
  Kelm_DeviceInfo record{};
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) < 0) return;
  CModelManager* manager = CModelManager::Instance();
  QStandardItem* item = manager->findDeviceItem(LiveDeviceTree, deviceId, record.GroupID);
  selectIndex(item ? item->index() : QModelIndex());
}

void CDeviceTreeView::takeDragSource(const QModelIndex& index) {
  m_dragDevice = 0;
  m_dragChannel = -1;
  switch (index.data(ItemKindRole).toInt()) {
    case ChannelItem:
      m_dragDevice = index.data(DeviceRole).toInt();
      m_dragChannel = index.data(IdRole).toInt();
      break;
    case DeviceItem:
      // A device that is not logged in has nothing to drag.
      m_dragDevice = index.data(DeviceRole).toInt() > 0 ? index.data(IdRole).toInt() : 0;
      m_dragChannel = index.data(SingleChannelRole).toInt() == 1 ? 0 : -1;
      break;
    default: break;
  }
}

void CDeviceTreeView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) m_dragStartPosition = event->position().toPoint();
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid()) setCurrentIndex(under);
  const QModelIndex current = currentIndex();
  takeDragSource(current);
  if (!current.isValid()) return;
  if (checksOnPress(m_usage) && event->button() == Qt::LeftButton &&
      onCheckArea(under, event->position().toPoint())) {
    flipCheck(under);
    return;
  }
  if (event->buttons() == Qt::RightButton) emit rightClicked(current);
  if (event->buttons() == Qt::LeftButton) emit leftClicked(current);
}

void CDeviceTreeView::mouseReleaseEvent(QMouseEvent* event) {
  if (ignoresRelease(m_usage)) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (onCheckArea(index, at)) {
    flipCheck(index);
    return;
  }
  if (!index.isValid() && event->button() == Qt::RightButton) emit triggerBackContext();
  QTreeView::mouseReleaseEvent(event);
}

bool CDeviceTreeView::onCheckArea(const QModelIndex& index, const QPoint& at) const {
  if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid()) return false;
  const QRect rect = visualRect(index);
  return QRect(rect.left(), rect.top(), kCheckAreaWidth, rect.height()).contains(at);
}

void CDeviceTreeView::flipCheck(const QModelIndex& index) {
  const bool unchecked = index.data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
  model()->setData(index, unchecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  emit checkChanged(index);
}

void CDeviceTreeView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - m_dragStartPosition).manhattanLength() >=
          QApplication::startDragDistance()) {
    qCDebug(lcDeviceTree) << "startDrag:" << m_dragDevice << m_dragChannel;
    if (m_dragDevice > 0 && startsDrags(m_usage)) emit dragStart(m_dragDevice, m_dragChannel, m_usage);
  }
  QTreeView::mouseMoveEvent(event);
}

void CDeviceTreeView::paintEvent(QPaintEvent* event) { QTreeView::paintEvent(event); }

namespace {
// The kept row pictures of one tree, in KB: a tall tree's rows, each in a
// few states (hovered, selected), with room to spare.
constexpr int kKeptRowsKb = 3 * 1024;
}  // namespace

CDeviceTreeDelegate::CDeviceTreeDelegate(QAbstractItemView* view, QObject* parent)
    : QStyledItemDelegate(parent), m_view(view), m_rows(kKeptRowsKb) {
  if (!m_view) return;
  QFont font = m_view->font();
  font.setPointSize(CMainIni::fontSize());
  m_view->setFont(font);
  m_view->installEventFilter(this);
}

bool CDeviceTreeDelegate::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange: m_rows.clear(); break;
    default: break;
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// Raw values, two characters a word: formatting them as text cost more than
// the row's picture saves.
static void appendWord(QString& key, quint32 value) {
  key += QChar(char16_t(value & 0xffff));
  key += QChar(char16_t(value >> 16));
}

QString CDeviceTreeDelegate::rowKey(const QStyleOptionViewItem& o, qreal ratio) const {
  const QPalette& p = o.palette;
  QString key;
  key.reserve(40 + int(o.text.size()));
  appendWord(key, quint32(o.rect.width()));
  appendWord(key, quint32(o.rect.height()));
  appendWord(key, quint32(qRound(ratio * 100)));
  appendWord(key, quint32(o.state));
  appendWord(key, quint32(o.features));
  appendWord(key, quint32(o.checkState));
  const qint64 icon = o.icon.cacheKey();
  appendWord(key, quint32(icon));
  appendWord(key, quint32(quint64(icon) >> 32));
  appendWord(key, quint32(o.viewItemPosition));
  appendWord(key, quint32(o.displayAlignment));
  appendWord(key, quint32(o.decorationAlignment));
  appendWord(key, quint32(o.textElideMode));
  appendWord(key, quint32(o.decorationSize.width()));
  appendWord(key, quint32(o.decorationSize.height()));
  appendWord(key, quint32(o.backgroundBrush.style()));
  appendWord(key, o.showDecorationSelected ? 1 : 0);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText, QPalette::Highlight})
      appendWord(key, p.color(group, role).rgba());
  appendWord(key, p.color(QPalette::Active, QPalette::Base).rgba());
  appendWord(key, o.backgroundBrush.color().rgba());
  const size_t font = qHash(o.font);
  appendWord(key, quint32(font));
  appendWord(key, quint32(quint64(font) >> 32));
  key += o.text;
  return key;
}

void CDeviceTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyleOptionViewItem look = option;
  initStyleOption(&look, index);
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  // Rows painted under a transform (a scaled print) take the style's road.
  if (option.rect.isEmpty() || !painter->transform().isIdentity()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QString key = rowKey(look, ratio);
  if (const QPixmap* kept = m_rows.object(key)) {
    painter->drawPixmap(option.rect.topLeft(), *kept);
    return;
  }
  QPixmap row(option.rect.size() * ratio);
  row.setDevicePixelRatio(ratio);
  row.fill(Qt::transparent);
  QPainter rowPainter(&row);
  rowPainter.setFont(painter->font());
  rowPainter.setPen(painter->pen());
  QStyleOptionViewItem at = option;
  at.rect.moveTopLeft(QPoint(0, 0));
  QStyledItemDelegate::paint(&rowPainter, at, index);
  rowPainter.end();
  ++m_rowsDrawn;
  painter->drawPixmap(option.rect.topLeft(), row);
  // Kept apart from the shared pixmap cache, whose pictures of the style and
  // the icons the rows would otherwise push out.
  m_rows.insert(key, new QPixmap(row), std::max(1, int(row.width() * row.height() * 4 / 1024)));
}

QSize CDeviceTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(kRowHeight);
  return size;
}
