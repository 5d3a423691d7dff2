#include "CWndTitleBar.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QSpacerItem>
#include <QToolTip>

// A painted item's place in the box layout. Unlike a plain spacer it counts
// as an item for the layout's spacing, as the widget it stands for did, and
// a hidden button takes no place at all.
class CWndTitleBar::Place : public QSpacerItem {
 public:
  Place(int width, int height, QSizePolicy::Policy horizontal)
      : QSpacerItem(width, height, horizontal, QSizePolicy::Fixed) {}
  bool isEmpty() const override { return m_hidden || m_dropped; }
  // The box layout gives an empty item its sizes all the same: a left-out
  // item has none.
  QSize sizeHint() const override { return isEmpty() ? QSize(0, 0) : QSpacerItem::sizeHint(); }
  QSize minimumSize() const override { return isEmpty() ? QSize(0, 0) : QSpacerItem::minimumSize(); }
  QSize maximumSize() const override { return isEmpty() ? QSize(0, 0) : QSpacerItem::maximumSize(); }
  bool hidden() const { return m_hidden; }
  void setHidden(bool hidden) { m_hidden = hidden; }
  // Left out for the title's sake (a button only).
  bool dropped() const { return m_dropped; }
  void setDropped(bool dropped) { m_dropped = dropped; }

 private:
  bool m_hidden = false;
  bool m_dropped = false;
};

CWndTitleBar::CWndTitleBar(QWidget* parent, int height) : QWidget(parent) {
  setObjectName(QStringLiteral("WndTitleBar"));
  setFixedHeight(height);
  setCursor(Qt::ArrowCursor);
  // Hover pictures follow the pointer.
  setMouseTracking(true);
  m_layout = new QHBoxLayout(this);
  m_layout->setSpacing(1);
  m_layout->setContentsMargins(0, 0, 0, 0);
  for (QStaticText* text : {&m_titleText, &m_infoText}) {
    // Device names are shown as they are, never as markup.
    text->setTextFormat(Qt::PlainText);
    text->setPerformanceHint(QStaticText::AggressiveCaching);
  }
  m_titlePlace = new Place(0, height, QSizePolicy::Expanding);
  m_layout->addItem(m_titlePlace);
}

CWndTitleBar::~CWndTitleBar() = default;

void CWndTitleBar::setBackground(const QColor& colour) {
  m_background = colour;
  update();
}

void CWndTitleBar::setUnderlay(const QColor& colour) {
  const QColor opaque = colour.isValid() ? QColor(colour.rgb()) : QColor();
  if (opaque == m_underlay) return;
  m_underlay = opaque;
  // Qt then paints nothing of the parent beneath the bar, which paints the
  // underlay itself.
  setAttribute(Qt::WA_OpaquePaintEvent, m_underlay.isValid());
  if (!m_underlay.isValid()) m_kept = QImage();
  update();
}

void CWndTitleBar::setTitle(const QString& text, int keptTail) {
  if (text == m_title && keptTail == m_keptTail) return;
  m_title = text;
  m_keptTail = qBound(0, keptTail, int(text.size()));
  m_titleWidth = -1;
  m_titleMinimum = -1;
  fitButtons();
  update(titleRect());
}

void CWndTitleBar::layTitle() {
  const int width = titleRect().width() - kTitleIndent;
  if (width == m_titleWidth) return;
  m_titleWidth = width;
  m_titleText.setText(titleFitting(width));
}

QString CWndTitleBar::titleFitting(int width) const {
  const QFontMetrics metrics = fontMetrics();
  if (m_keptTail == 0 || metrics.horizontalAdvance(m_title) <= width) return m_title;
  const QString tail = m_title.right(m_keptTail);
  const QString head = m_title.left(m_title.size() - m_keptTail);
  return elideMiddle(metrics, head, width - metrics.horizontalAdvance(tail)) + tail;
}

QString CWndTitleBar::elideMiddle(const QFontMetrics& metrics, const QString& text, int width) {
  if (width <= 0) return QString();
  if (metrics.horizontalAdvance(text) <= width) return text;
  // The most characters that fit, the first half from the beginning and the
  // rest from the end, around one ellipsis.
  const auto cut = [&text](int kept) {
    return text.left((kept + 1) / 2) + QChar(0x2026) + text.right(kept / 2);
  };
  int fits = -1;
  int low = 0;
  int high = int(text.size()) - 1;
  while (low <= high) {
    const int kept = (low + high) / 2;
    if (metrics.horizontalAdvance(cut(kept)) <= width) {
      fits = kept;
      low = kept + 1;
    } else {
      high = kept - 1;
    }
  }
  return fits < 0 ? QString() : cut(fits);
}

int CWndTitleBar::titleMinimum() const {
  if (m_title.isEmpty()) return 0;
  if (m_titleMinimum < 0) m_titleMinimum = measureTitleMinimum();
  return m_titleMinimum;
}

int CWndTitleBar::measureTitleMinimum() const {
  const QFontMetrics metrics = fontMetrics();
  const int whole = metrics.horizontalAdvance(m_title);
  // A title with nothing kept is clipped: its beginning is what it needs.
  if (m_keptTail == 0)
    return qMin(whole, metrics.horizontalAdvance(m_title.left(kMinHeadChars))) + kTitleIndent;
  const QString head = m_title.left(m_title.size() - m_keptTail);
  const int half = kMinHeadChars / 2;
  const QString least = head.size() <= kMinHeadChars
                            ? head
                            : head.left(half) + QChar(0x2026) + head.right(kMinHeadChars - half);
  return qMin(whole, metrics.horizontalAdvance(least + m_title.right(m_keptTail))) + kTitleIndent;
}

int CWndTitleBar::titleRoom() const {
  int used = 0;
  int items = 0;
  for (int i = 0; i < m_layout->count(); ++i) {
    QLayoutItem* item = m_layout->itemAt(i);
    if (item->isEmpty()) continue;
    ++items;
    if (item != m_titlePlace) used += item->minimumSize().width();
  }
  const QMargins margins = m_layout->contentsMargins();
  return width() - used - margins.left() - margins.right() - m_layout->spacing() * qMax(0, items - 1);
}

QList<CWndTitleBar::Button*> CWndTitleBar::dropSequence() {
  QList<Button*> sequence;
  for (QAction* action : std::as_const(m_dropOrder))
    for (Button& button : m_buttons)
      if (button.action == action) sequence.append(&button);
  for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it)
    if (!sequence.contains(&*it)) sequence.append(&*it);
  return sequence;
}

void CWndTitleBar::fitButtons() {
  QList<bool> before;
  for (Button& button : m_buttons) {
    before.append(button.place->dropped());
    button.place->setDropped(false);
  }
  const int needed = titleMinimum();
  int room = titleRoom();
  for (Button* button : dropSequence()) {
    if (room >= needed) break;
    if (button->place->hidden()) continue;
    button->place->setDropped(true);
    room += kButtonSize + m_layout->spacing();
  }
  for (int i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].place->dropped() == before[i]) continue;
    // Laid out at once: the bar paints its title and buttons by their places.
    m_layout->invalidate();
    m_layout->activate();
    m_titleWidth = -1;
    if (m_hovered && isDropped(m_hovered)) m_hovered = nullptr;
    update();
    return;
  }
}

void CWndTitleBar::setDropOrder(const QList<QAction*>& order) {
  m_dropOrder = order;
  fitButtons();
}

bool CWndTitleBar::isDropped(const QAction* action) const {
  const Button* button = find(action);
  return button && button->place->dropped() && !button->place->hidden();
}

void CWndTitleBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitButtons();
}

QString CWndTitleBar::shownTitle() {
  layTitle();
  return m_titleText.text();
}

void CWndTitleBar::addInfo() {
  if (m_infoPlace) return;
  m_infoPlace = new Place(kInfoMinWidth, height(), QSizePolicy::Fixed);
  m_layout->addItem(m_infoPlace);
  sizeInfo();
}

void CWndTitleBar::setInfo(const QString& text) {
  if (text == m_info) return;
  m_info = text;
  m_infoText.setText(text);
  sizeInfo();
  update();
}

void CWndTitleBar::sizeInfo() {
  if (!m_infoPlace) return;
  const int width = qBound(kInfoMinWidth, fontMetrics().horizontalAdvance(m_info), kInfoMaxWidth);
  m_infoPlace->changeSize(width, height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Without a text it takes no room from the title.
  m_infoPlace->setHidden(m_info.isEmpty());
  m_layout->invalidate();
  fitButtons();
}

QAction* CWndTitleBar::addButton(const QString& objectName, const QString& tip, const QPixmap& normal,
                                 const QPixmap& active, bool checkable) {
  auto* action = new QAction(this);
  action->setObjectName(objectName);
  action->setToolTip(tip);
  action->setCheckable(checkable);
  Button button;
  button.action = action;
  button.place = new Place(kButtonSize, height(), QSizePolicy::Fixed);
  button.normal = normal;
  button.active = active;
  m_buttons.append(button);
  m_layout->addItem(button.place);
  connect(action, &QAction::changed, this, [this, action] {
    const Button* changed = find(action);
    if (!changed) return;
    if (changed->place->hidden() == action->isVisible()) {
      changed->place->setHidden(!action->isVisible());
      m_layout->invalidate();
      fitButtons();
    }
    update();
  });
  return action;
}

QList<QAction*> CWndTitleBar::buttons() const {
  QList<QAction*> actions;
  for (const Button& button : m_buttons) actions.append(button.action);
  return actions;
}

const CWndTitleBar::Button* CWndTitleBar::find(const QAction* action) const {
  for (const Button& button : m_buttons)
    if (button.action == action) return &button;
  return nullptr;
}

QRect CWndTitleBar::buttonRect(const QAction* action) const {
  const Button* button = find(action);
  if (!button || button->place->isEmpty()) return {};
  const QRect place = button->place->geometry();
  return {place.x(), place.y() + (place.height() - kButtonSize) / 2, kButtonSize, kButtonSize};
}

QRect CWndTitleBar::titleRect() const { return m_titlePlace->geometry(); }

QRect CWndTitleBar::infoRect() const { return m_infoPlace ? m_infoPlace->geometry() : QRect(); }

QAction* CWndTitleBar::buttonAt(const QPoint& pos) const {
  for (const Button& button : m_buttons)
    if (!button.place->isEmpty() && buttonRect(button.action).contains(pos)) return button.action;
  return nullptr;
}

void CWndTitleBar::setHovered(QAction* button) {
  if (button == m_hovered) return;
  const QRect before = buttonRect(m_hovered);
  m_hovered = button;
  update(before);
  update(buttonRect(m_hovered));
}

bool CWndTitleBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QString tip;
    QRect area;
    if (QAction* button = buttonAt(help->pos())) {
      tip = button->toolTip();
      area = buttonRect(button);
    } else if (titleRect().contains(help->pos())) {
      tip = m_titleTip;
      area = titleRect();
    }
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this, area);
    }
    return true;
  }
  return QWidget::event(event);
}

void CWndTitleBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // Every text was measured and fitted with the font before.
  m_titleWidth = -1;
  m_titleMinimum = -1;
  if (m_infoPlace)
    sizeInfo();  // which fits the buttons again
  else
    fitButtons();
  update();
}

void CWndTitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The kept picture in the format of what it is copied into, so copying it
  // is a plain copy and its text is drawn as it would be there.
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  const QImage::Format format = target && target->devType() == QInternal::Image
                                    ? static_cast<const QImage*>(target)->format()
                                    : QImage::Format_RGB32;
  const bool keep = m_underlay.isValid() && !size().isEmpty() &&
                    (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
  if (!keep) {
    paintItems(painter);
    return;
  }
  keepPicture(format, devicePixelRatioF());
  painter.drawImage(0, 0, m_kept);
}

bool CWndTitleBar::isLit(const Button& button) const {
  return button.action->isChecked() || button.action == m_hovered || button.action == m_pressed;
}

void CWndTitleBar::paintItems(QPainter& painter) {
  if (m_underlay.isValid()) painter.fillRect(rect(), m_underlay);
  painter.fillRect(rect(), m_background);
  if (!m_title.isEmpty()) {
    layTitle();
    drawText(painter, titleRect(), m_titleText, titleColour(), kTitleIndent);
  }
  if (m_infoPlace && !m_info.isEmpty())
    drawText(painter, infoRect(), m_infoText, palette().color(QPalette::WindowText), 0);
  for (const Button& button : m_buttons) {
    if (button.place->isEmpty()) continue;
    painter.drawPixmap(buttonRect(button.action), isLit(button) ? button.active : button.normal);
  }
}

void CWndTitleBar::lookNow(Look& look, QImage::Format format, qreal pixelRatio) {
  if (!m_title.isEmpty()) layTitle();
  look.size = size();
  look.pixelRatio = pixelRatio;
  look.format = format;
  look.underlay = m_underlay;
  look.background = m_background;
  look.infoColour = palette().color(QPalette::WindowText);
  look.title = m_title.isEmpty() ? QString() : m_titleText.text();
  look.info = m_infoPlace ? m_info : QString();
  look.font = font();
  look.buttons.clear();
  look.lit = 0;
  for (const Button& button : m_buttons) {
    if (button.place->isEmpty()) continue;
    if (isLit(button)) look.lit |= quint64(1) << (look.buttons.size() % 64);
    look.buttons.append(buttonRect(button.action));
  }
}

void CWndTitleBar::keepPicture(QImage::Format format, qreal pixelRatio) {
  lookNow(m_lookNow, format, pixelRatio);
  if (!m_kept.isNull() && m_lookNow == m_keptLook) return;
  m_keptLook = m_lookNow;
  const QSize pixels = (QSizeF(size()) * pixelRatio).toSize();
  if (m_kept.size() != pixels || m_kept.format() != format) m_kept = QImage(pixels, format);
  m_kept.setDevicePixelRatio(pixelRatio);
  // Fonts in points take the same pixel size as on the screen.
  constexpr double kInchesPerMetre = 1 / 0.0254;
  m_kept.setDotsPerMeterX(qRound(logicalDpiX() * kInchesPerMetre));
  m_kept.setDotsPerMeterY(qRound(logicalDpiY() * kInchesPerMetre));
  QPainter painter(&m_kept);
  painter.setFont(font());
  painter.setLayoutDirection(layoutDirection());
  paintItems(painter);
}

void CWndTitleBar::drawText(QPainter& painter, const QRect& area, const QStaticText& text,
                            const QColor& colour, int indent) const {
  painter.setPen(colour);
  // Left aligned, centred in height.
  const int top = area.top() + (area.height() - fontMetrics().height()) / 2;
  // Only a text wider or taller than its place is clipped to it: saving and
  // clipping the painter cost each of the 64 bars of a page shown again.
  const QSizeF size = text.size();
  if (indent + size.width() < area.width() && top >= area.top() && top + size.height() <= area.bottom() + 1) {
    painter.drawStaticText(area.left() + indent, top, text);
    return;
  }
  painter.save();
  painter.setClipRect(area);
  painter.drawStaticText(area.left() + indent, top, text);
  painter.restore();
}

void CWndTitleBar::mousePressEvent(QMouseEvent* event) {
  QAction* button = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : nullptr;
  if (!button || !button->isEnabled()) {
    // Not ours: the cell activates, drags or opens its menu.
    event->ignore();
    return;
  }
  m_pressed = button;
  update(buttonRect(button));
}

void CWndTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // A quick second click on a button is a click; elsewhere the cell enlarges.
  if (event->button() == Qt::LeftButton && buttonAt(event->position().toPoint()))
    mousePressEvent(event);
  else
    event->ignore();
}

void CWndTitleBar::mouseReleaseEvent(QMouseEvent* event) {
  QAction* pressed = m_pressed;
  if (!pressed || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  m_pressed = nullptr;
  update(buttonRect(pressed));
  // Like a button: the click counts only if released over the button pressed.
  if (buttonAt(event->position().toPoint()) == pressed) pressed->trigger();
}

void CWndTitleBar::mouseMoveEvent(QMouseEvent* event) {
  setHovered(buttonAt(event->position().toPoint()));
  if (!m_pressed) event->ignore();
}

void CWndTitleBar::leaveEvent(QEvent* event) {
  setHovered(nullptr);
  QWidget::leaveEvent(event);
}

void CWndTitleBar::hideEvent(QHideEvent* event) {
  m_hovered = nullptr;
  m_pressed = nullptr;
  QWidget::hideEvent(event);
}
