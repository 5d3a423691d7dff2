/*
 * Keeps the ruler and the rows of strips in line and turns pointer events into ruler changes and
 * signals. Ruler and strips start right of the label column, so a pointer x on either goes
 * straight to xToTime, while drawing on the panel-wide hover layer adds the column width for the
 * line. A row number indexes m_rows, m_baseNames and the tree's top-level items alike, so addRow
 * extends all three together. A drag or zoom comes back through the ruler's mappingChanged, which
 * updates the strips.
 */
#include "CTimePanel.h"

#include <QEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cmath>

#include "CTimeAxle.h"
#include "widgets/Skin.h"

CTimePanel::CTimePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TimePanel"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  m_ruler = new CTimeAxle(this);
  m_ruler->installEventFilter(this);
  // The strips draw through the ruler: when it places moments elsewhere (a
  // drag, a zoom, another day) each must be drawn again.
  connect(m_ruler, &CTimeAxle::mappingChanged, this, [this] {
    for (CTimePanelItem* strip : m_rows) strip->update();
  });
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("TimeLinePanel"));
  m_tree->setFocusPolicy(Qt::NoFocus);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tree->setIndentation(0);
  m_tree->setHeaderHidden(true);
  m_tree->header()->setStretchLastSection(true);
  m_tree->setColumnCount(2);
  m_tree->setColumnWidth(0, kLabelWidth);
  m_tree->setTextElideMode(Qt::ElideMiddle);
  m_tree->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_tree->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  setMouseTracking(true);
  m_hoverLayer = new QWidget(this);
  m_hoverLayer->setObjectName(QStringLiteral("TimePanelHoverLayer"));
  // The layer covers the rows, so without this it would take the pointer events that the filter
  // expects from the strips.
  m_hoverLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_hoverLayer->setAttribute(Qt::WA_NoSystemBackground);
  m_hoverLayer->installEventFilter(this);
  m_hoverLayer->raise();
  addRows(kInitialRows);
  // Done before the connect below, so choosing the first row at construction emits no
  // currentRowChanged.
  m_tree->setCurrentItem(m_tree->topLevelItem(0));
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &CTimePanel::onCurrentChuanged);
}

QString CTimePanel::rowText(int row) const {
  const QTreeWidgetItem* item = m_tree->topLevelItem(row);
  return item ? item->text(0) : QString();
}

void CTimePanel::addRow(const QString& name) {
  // Only a null name is numbered, from the rows already there: the first is (1). An empty name
  // that is not null stays empty.
  const QString base = name.isNull() ? QStringLiteral("(%1)").arg(m_rows.size() + 1) : name;
  auto* item = new QTreeWidgetItem(m_tree, {base});
  item->setTextAlignment(0, Qt::AlignCenter);
  auto* strip = new CTimePanelItem(m_ruler, int(m_rows.size()));
  strip->setObjectName(base);
  strip->setMouseTracking(true);
  strip->installEventFilter(this);
  // The tree takes ownership of the strip; m_rows only points to it.
  m_tree->setItemWidget(item, 1, strip);
  m_rows.append(strip);
  m_baseNames.append(base);
}

void CTimePanel::addRows(int n) {
  for (int i = 0; i < n; ++i) addRow(QString());
}

// The text follows the base name, so row 0 with the text Gate reads "(1) Gate"; an empty text
// brings back the base name alone.
void CTimePanel::setRowText(int row, const QString& text) {
  if (row < 0 || row >= m_baseNames.size()) return;
  const QString label =
      text.isEmpty() ? m_baseNames[row] : QStringLiteral("%1 %2").arg(m_baseNames[row], text);
  m_tree->topLevelItem(row)->setText(0, label);
}

void CTimePanel::setDate(const QDate& date) { m_ruler->setDate(date); }

// A valid index empties that strip and keeps its label; any other, such as the default -1, empties
// every strip and resets the labels.
void CTimePanel::clear(int index) {
  if (valid(index)) {
    m_rows[index]->clear();
    m_rows[index]->update();
    return;
  }
  for (int row = 0; row < m_rows.size(); ++row) {
    setRowText(row, QString());
    m_rows[row]->clear();
    m_rows[row]->update();
  }
}

void CTimePanel::addTime(int nIndex, QDateTime nStart, QDateTime nEnd, QColor color) {
  if (!valid(nIndex)) return;
  m_rows[nIndex]->addTime(nStart, nEnd, color);
  m_rows[nIndex]->update();
}

void CTimePanel::clearHighlight(int index) {
  if (valid(index)) m_rows[index]->clearHighlight();
}

void CTimePanel::addHighlight(int nIndex, QDateTime nStart, QDateTime nEnd) {
  if (valid(nIndex)) m_rows[nIndex]->addHighlight(nStart, nEnd);
}

void CTimePanel::setCurrentTime(int nIndex, QDateTime nTime) {
  if (valid(nIndex)) m_rows[nIndex]->setCurrentTime(nTime);
}

// A row that does not exist is ignored, and choosing the row that is already current emits
// nothing.
void CTimePanel::setCurrentRow(int row) {
  if (QTreeWidgetItem* item = m_tree->topLevelItem(row)) m_tree->setCurrentItem(item);
}

void CTimePanel::onCurrentChuanged(QTreeWidgetItem* item) {
  emit currentRowChanged(item ? m_tree->indexOfTopLevelItem(item) : -1);
}

bool CTimePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_hoverLayer) {
    // Drawn from the filter because the layer is a plain QWidget with no paint code of its own.
    if (event->type() == QEvent::Paint) paintHover();
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      m_current = mouse->position();
      const double dx = m_current.x() - m_last.x();
      // Signed, so movements cancel out: 30 pixels right and 28 back leave 2, which still counts
      // as a click.
      m_drag += dx;
      m_last = m_current;
      const QRect before = hoverArea();
      if (mouse->buttons() == Qt::LeftButton) m_ruler->moveBy(dx);
      // Read after moveBy, which changes the moment under the pointer.
      m_hover = m_ruler->xToTime(int(m_current.x())).toString(QStringLiteral("hh:mm:ss"));
      // Only where the line and its time were and are now: the whole panel
      // repainted every strip under it on each pointer move.
      m_hoverLayer->update(before);
      m_hoverLayer->update(hoverArea());
      break;
    }
    case QEvent::MouseButtonPress:
      m_last = static_cast<QMouseEvent*>(event)->position();
      m_drag = 0;
      break;
    // A click on the ruler emits nothing, since the cast to a strip gives null there.
    case QEvent::MouseButtonRelease:
      // The moment is taken where the pointer last moved, not at the release.
      if (std::abs(m_drag) < kClickSlop)
        if (auto* strip = qobject_cast<CTimePanelItem*>(watched))
          emit currentTimeChanged(strip->rowIndex(), m_ruler->xToTime(int(m_current.x())));
      break;
    case QEvent::Wheel: {
      // A usual wheel notch is 120 eighths of a degree, so d is 15 or -15; the positive one shows
      // a longer span.
      const int d = static_cast<QWheelEvent*>(event)->angleDelta().y() / 8;
      if (d > 0)
        m_ruler->zoomOut();
      else
        m_ruler->zoomIn();
      m_hover = m_ruler->xToTime(int(m_current.x())).toString(QStringLiteral("hh:mm:ss"));
      m_hoverLayer->update(hoverArea());  // the line stays; its time changes
      // Consumed here, or the event would go on to the list and scroll it.
      return true;
    }
    default: break;
  }
  return QFrame::eventFilter(watched, event);
}

void CTimePanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  const int labels = m_tree->columnWidth(0);
  m_ruler->setGeometry(labels, 0, width() - labels, kRulerHeight);
  m_tree->setGeometry(0, kRulerHeight, width(), height() - kRulerHeight);
  m_hoverLayer->setGeometry(rect());
}

void CTimePanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(1, 1, width(), 16), skinColor(SkinColor::PlayBackTimeBack));
  painter.setPen(skinColor(SkinColor::TitleTextColor));
  painter.drawLine(0, kRulerHeight, width(), kRulerHeight);
}

void CTimePanel::paintHover() {
  if (!m_inside) return;
  QPainter painter(m_hoverLayer);
  painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
  // With 190-pixel labels and the pointer at x = 100, the line stands at 290 and the text starts
  // at 227, 63 pixels to its left.
  const int x = int(m_current.x());
  painter.drawText(x + kHoverTextOffset, kRulerHeight, m_hover);
  painter.drawLine(x + m_tree->columnWidth(0), kRulerHeight, x + m_tree->columnWidth(0), height());
}

// Has to follow the positions used in paintHover. drawText takes a baseline, so the text's
// rectangle starts one ascent above kRulerHeight.
QRect CTimePanel::hoverArea() const {
  const int x = int(m_current.x());
  const QFontMetrics metrics = fontMetrics();
  const QRect text(x + kHoverTextOffset, kRulerHeight - metrics.ascent(), metrics.horizontalAdvance(m_hover),
                   metrics.height());
  const int lineX = x + m_tree->columnWidth(0);
  const QRect line(lineX, kRulerHeight, 1, height() - kRulerHeight);
  // A pixel around both for the pen's rounding.
  return text.united(line).adjusted(-1, -1, 1, 1);
}

void CTimePanel::enterEvent(QEnterEvent* event) {
  m_inside = true;
  QFrame::enterEvent(event);
}

// With m_inside false, the repaint asked for here finds paintHover drawing nothing, and the line
// disappears.
void CTimePanel::leaveEvent(QEvent* event) {
  m_inside = false;
  m_hoverLayer->update(hoverArea());
  QFrame::leaveEvent(event);
}
