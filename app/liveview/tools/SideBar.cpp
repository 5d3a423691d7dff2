/*
 * Paints a vertical strip of checkable actions at the right edge of a host widget and opens two
 * panels that all bars in the process share. A press toggles an action, whose toggled signal shows
 * or hides its panel through placePanel; a panel that hides by other means unchecks its action
 * through eventFilter. Moving the mouse over the bar expands it, and leaving starts a fade of
 * m_fader whose end collapses it. Resizing and moving the bar after a state change happens in
 * onAnimationFinished.
 */
#include "SideBar.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include "BarPlacement.h"
#include "CColorControlWidget.h"
#include "devicetree/ptz/CPtzCtrlPanel.h"

namespace {
constexpr int kCollapsedWidth = 12;
constexpr int kExpandedWidth = 40;
constexpr int kFadeMs = 1000;

// Kept as widgets: the bars compare them with objects being destroyed.
QPointer<QWidget>& sharedPtz() {
  // Turns null when the panel is destroyed along with its owner, so the next bar constructed makes
  // a new one.
  static QPointer<QWidget> panel;
  return panel;
}

QPointer<QWidget>& sharedColor() {
  static QPointer<QWidget> panel;
  return panel;
}
}  // namespace

CPtzCtrlPanel* SideBar::ptzPanel() { return qobject_cast<CPtzCtrlPanel*>(sharedPtz().data()); }

CColorControlWidget* SideBar::colorPanel() {
  return qobject_cast<CColorControlWidget*>(sharedColor().data());
}

SideBar::SideBar(QWidget* parent) : QFrame(parent), m_animation(new QPropertyAnimation(this, "fader", this)) {
  setObjectName(QStringLiteral("SideBar"));
  m_animation->setDuration(kFadeMs);
  // The end value is fixed; setCollapsed supplies the start value for each fade.
  m_animation->setEndValue(0.0f);
  connect(m_animation, &QPropertyAnimation::finished, this, qOverload<>(&SideBar::onAnimationFinished));
  resize(sizeHint());
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
  setWindowFlags(windowFlags() | Qt::SubWindow | Qt::FramelessWindowHint);
  setWindowOpacity(0.9);
  // The panels are the process's: the first bar makes them, beside it in
  // its parent (inside a 40-pixel bar they would be cut off).
  QWidget* owner = parent ? parent : this;
  if (!sharedColor()) {
    sharedColor() = new CColorControlWidget(owner);
    sharedColor()->installEventFilter(this);
    sharedColor()->hide();
  }
  if (!sharedPtz()) {
    sharedPtz() = new CPtzCtrlPanel(owner);
    sharedPtz()->installEventFilter(this);
    sharedPtz()->hide();
  }
  // The order matters: eventFilter takes m_actions[0] as the PTZ action and m_actions[1] as the
  // colour action.
  connect(addBarAction(tr("PTZ"), QIcon()), &QAction::toggled, this, &SideBar::onPTZContral);
  connect(addBarAction(tr("VideoColor"), QIcon()), &QAction::toggled, this, &SideBar::onColorContral);
}

// The animation writes this property at each step; the repaint turns the value into transparency.
void SideBar::setFader(float value) {
  m_fader = value;
  update();
}

void SideBar::addBarAction(QAction* action) {
  action->setCheckable(true);
  m_actions.append(action);
  update();
}

QAction* SideBar::addBarAction(const QString& text, const QIcon& icon) {
  auto* action = new QAction(icon, text, this);
  addBarAction(action);
  return action;
}

void SideBar::setHostWidget(QWidget* host) {
  raise();
  m_host = host;
}

// An expanded bar takes the full height of its entries, while a collapsed one is capped at the
// host's height.
QSize SideBar::sizeHint() const {
  const int entries = int(m_actions.size()) * kEntryHeight;
  if (!isCollapsed()) return {kExpandedWidth, entries};
  return {kCollapsedWidth, m_host ? std::min(entries, m_host->height()) : entries};
}

void SideBar::setCollapsed(bool collapse, bool animated) {
  if (m_floating) collapse = false;
  if (collapse && m_collapsed) return;
  // An animated collapse just starts the fade. m_collapsed keeps its value until the animation has
  // finished, so the bar is still expanded while it fades.
  if (animated && collapse) {
    m_animation->setStartValue(m_fader);
    m_animation->start();
    return;
  }
  if (!animated) {
    // stop() does not emit finished, so a mouse move during the fade cancels the collapse and
    // restores full opacity.
    m_animation->stop();
    m_fader = 1.0f;
  }
  m_collapsed = collapse;
  onAnimationFinished(false);
}

void SideBar::onAnimationFinished(bool bAuto) {
  // Collapses when the fade really reached 0. setCollapsed calls back with bAuto false, so this
  // nests one level deep and no further.
  if (bAuto) setCollapsed(m_fader == 0.0f, false);
  m_fader = 1.0f;
  resize(sizeHint());
  if (m_host) {
    const QSize hint = sizeHint();
    // Right-aligned and centred vertically: in a host 800 wide the x is 788 for a 12-pixel bar and
    // 760 for a 40-pixel one. The max keeps the bar at 0 when the host is smaller than it.
    const int x = std::max(0, m_host->width() - hint.width());
    const int y = std::max(0, m_host->height() - hint.height());
    const QPoint target = placementOf(this, m_host, QPoint(x, y / 2));
    if (pos() != target) move(target);
  }
  update();
}

// While floating, setCollapsed turns a collapse request into an expand, and leaving the bar starts
// no fade.
void SideBar::setFloating(bool floating) {
  if (floating == m_floating) return;
  m_floating = floating;
  show();
}

// Hides just the painting; the widget stays in place and still receives Enter, which brings the
// content back.
void SideBar::setContentVisible(bool visible) {
  if (visible == m_contentVisible) return;
  m_contentVisible = visible;
  update();
}

// Painting and hit testing both use this, so they agree on where an entry is. The stack is
// centred: two entries start one kEntryHeight above the middle, and the top goes negative when the
// bar is shorter than the stack.
QRect SideBar::entryRect(int i) const {
  const int top = height() / 2 - int(m_actions.size()) * kEntryHeight / 2;
  return {0, top + kEntryHeight * i, width(), kEntryHeight};
}

QAction* SideBar::entryAt(QPoint point) const {
  for (int i = 0; i < m_actions.size(); ++i) {
    if (entryRect(i).contains(point)) return m_actions[i];
  }
  return nullptr;
}

void SideBar::mousePressEvent(QMouseEvent* event) {
  m_pressed = entryAt(event->position().toPoint());
  if (m_pressed) {
    // toggled fires inside setChecked, so the panel has already been shown or hidden when
    // itemPressed goes out.
    m_pressed->setChecked(!m_pressed->isChecked());
    emit itemPressed(m_pressed);
  }
  update();
}

void SideBar::mouseReleaseEvent(QMouseEvent* event) {
  if (QAction* action = entryAt(event->position().toPoint())) emit itemClicked(action);
  update();
  m_pressed = nullptr;
}

bool SideBar::event(QEvent* event) {
  switch (event->type()) {
    // Arrives without a button held because mouse tracking is on.
    case QEvent::MouseMove: setCollapsed(false, false); return true;
    case QEvent::Enter: setContentVisible(true); return true;
    case QEvent::Leave: {
      if (!m_floating) setCollapsed(true, true);
      const QPoint pointer = QCursor::pos();
      // Content disappears when the pointer is at or beyond the bar's right edge; leaving to the
      // left keeps it painted.
      if (pointer.x() >= mapToGlobal(QPoint(width() - 1, 0)).x()) setContentVisible(false);
      return true;
    }
    default: return QFrame::event(event);
  }
}

bool SideBar::eventFilter(QObject* watched, QEvent* event) {
  // The size check covers events that come before the constructor has added both actions.
  // Unchecking leads back to placePanel with show false, which changes nothing on a panel already
  // hidden, so there is no loop.
  if (event->type() == QEvent::Hide && m_actions.size() >= 2) {
    if (watched == sharedPtz().data()) m_actions[0]->setChecked(false);
    if (watched == sharedColor().data()) m_actions[1]->setChecked(false);
  }
  return QFrame::eventFilter(watched, event);
}

void SideBar::placePanel(QWidget* panel, int below, bool show) {
  if (!panel) return;
  if (show) {
    // A panel never shown has no size of its own yet.
    if (!panel->testAttribute(Qt::WA_Resized)) panel->adjustSize();
    // Beside the bar on its left, in the coordinates the panel moves in.
    const QPoint barTopLeft = placementOf(panel, this, QPoint(0, 0));
    // With the bar at (760, 200) and a panel 300 wide, the panel goes to x 460, its right side
    // touching the bar.
    panel->move(barTopLeft.x() - panel->width(), barTopLeft.y() + below);
  }
  panel->setVisible(show);
}

void SideBar::onPTZContral(bool bShow) { placePanel(sharedPtz(), 0, bShow); }

// Starts one entry lower, level with the second action when the bar is as tall as its entries.
void SideBar::onColorContral(bool bShow) { placePanel(sharedColor(), kEntryHeight, bShow); }

void SideBar::paintEvent(QPaintEvent* event) {
  if (!m_contentVisible) return;
  QPainter painter(this);
  // Full opacity is 200 of 255; halfway through the fade, at 0.5, it is 100.
  const int a = int(m_fader * 200);
  if (isCollapsed()) {
    painter.drawPixmap(1, height() / 2, QPixmap(QStringLiteral(":/resources/images/arrow_left.png")));
    return;
  }
  QFont font = painter.font();
  font.setFamily(QStringLiteral("Helvetica Neue"));
  painter.setFont(font);
  painter.fillRect(event->rect(), QColor(125, 125, 125, a));
  painter.setPen(QColor(125, 125, 125, a));
  painter.drawLine(width() - 1, 0, width() - 1, height());
  for (int i = 0; i < m_actions.size(); ++i) {
    const QRect r = entryRect(i);
    QAction* action = m_actions[i];
    if (action->isChecked()) {
      painter.fillRect(r, QColor(19, 19, 19, a));
      painter.setPen(QColor(9, 9, 9, a));
      painter.drawLine(r.topLeft(), r.topRight());
    } else {
      painter.setPen(QColor(15, 15, 15, a));
      painter.drawLine(r.topLeft(), r.topRight());
      painter.setPen(QColor(55, 55, 55, a));
      painter.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
    }
    // Each entry draws its own top edge, so the last one also has to close the stack at the
    // bottom.
    if (i == m_actions.size() - 1) {
      painter.setPen(QColor(15, 15, 15, a));
      painter.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
      painter.setPen(QColor(55, 55, 55, a));
      painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
    action->icon().paint(&painter, QRect(0, r.top(), width(), 40));
    painter.setPen(action->isChecked() ? QColor(255, 255, 255, a) : QColor(217, 217, 217, a));
    painter.drawText(QRect(0, r.top() + 40, width(), 15), Qt::AlignCenter, action->text());
  }
}
