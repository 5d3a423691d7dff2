/*
 * Places three buttons, paints the title and turns mouse input on the bar into window moves and
 * calls of the virtual handlers. Button clicks and double clicks end in onMinimal, onMaxNormal or
 * onClose, which the subclass implements. The bar reads m_maximised but does not change it by
 * itself: the subclass must keep it current through setMaximisedFlag.
 */
#include "widgets/frames/CTitleBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "widgets/WidgetEnvironment.h"

namespace {
constexpr int kRightGap = 5;   // close button to the bar's right edge
constexpr int kButtonGap = 2;  // between neighbouring buttons
}  // namespace

CTitleBar::CTitleBar(QWidget* parent) : QFrame(parent), m_window(parent) {
  m_minButton = makeButton("SysMin", tr("Min"));
  m_maxButton = makeButton("SysMax", tr("Max"));
  m_closeButton = makeButton("SysClose", tr("Close"));
  connect(m_minButton, &QToolButton::clicked, this, [this] { onMinimal(); });
  // A button that is not checkable reports false on every click. Once initDialogTitle has made it
  // checkable, the click reports its new state.
  connect(m_maxButton, &QToolButton::clicked, this, [this](bool checked) { onMaxNormal(checked); });
  connect(m_closeButton, &QToolButton::clicked, this, [this] { onClose(); });
  // The buttons are hidden but still exist, because resizeEvent reads the size of the close
  // button.
  if (WidgetEnvironment::current().hasFrame()) {
    m_minButton->hide();
    m_maxButton->hide();
    m_closeButton->hide();
  }
}

QToolButton* CTitleBar::makeButton(const char* objectName, const QString& toolTip) {
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(objectName));
  button->setToolTip(toolTip);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  button->resize(kButtonSide, kButtonSide);
  return button;
}

// Shows at the next repaint; unlike setTitle, this does not ask for one.
void CTitleBar::setTitleAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

void CTitleBar::setBackgroundColor(const QColor& colour) { m_titleColour = colour; }

// The argument is not used.
void CTitleBar::initDialogTitle(const QString&) {
  setObjectName(QStringLiteral("DlgTitleBar"));
  for (QToolButton* button : {m_minButton, m_maxButton, m_closeButton})
    button->setFixedSize(kButtonSide, kButtonSide);
  m_maxButton->setCheckable(true);
}

void CTitleBar::setTitle(const QString& title) {
  m_title = title;
  if (m_window) m_window->setWindowTitle(title);
  update();
}

// Passes false whatever m_maximised holds.
void CTitleBar::onMaxNormal() { onMaxNormal(false); }

void CTitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_dragging = true;
    // Moves are reckoned from this position. A window at (300, 200) whose pointer has gone 30
    // right and 20 up since the press goes to (330, 180).
    m_pressWindowPos = m_window ? m_window->pos() : QPoint();
    m_pressGlobalPos = event->globalPosition().toPoint();
  }
  QFrame::mousePressEvent(event);
}

void CTitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_dragging = false;
  QFrame::mouseReleaseEvent(event);
}

void CTitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobalPos;
    if (m_maximised) onMaxNormal(true);  // a drag restores the window first
    if (m_window) m_window->move(m_pressWindowPos + delta);
  }
  QFrame::mouseMoveEvent(event);
}

void CTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) onMaxNormal(!m_maximised);
  QFrame::mouseDoubleClickEvent(event);
}

void CTitleBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The buttons are laid out from the right, all with the close button's size. In a bar of 400 x
  // 30 with 20-pixel buttons, y is 5 and the x positions are 375 for close, 353 for maximise and
  // 331 for minimise.
  const QSize side = m_closeButton->size();
  const int y = (height() - side.height()) / 2;
  const int closeX = width() - kRightGap - side.width();
  const int maxX = closeX - side.width() - kButtonGap;
  m_closeButton->move(closeX, y);
  m_maxButton->move(maxX, y);
  m_minButton->move(maxX - side.width() - kButtonGap, y);
}

void CTitleBar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(WidgetEnvironment::current().fontPointSize());
  painter.setFont(font);
  painter.setPen(m_titleColour);
  painter.drawText(rect(), int(m_alignment), m_title);
}
