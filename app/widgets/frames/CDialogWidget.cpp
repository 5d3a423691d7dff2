/*
 * Builds a frameless dialog from a title strip above a content frame, with a close button placed
 * by hand. Subclasses fill the content layout, and the close button ends the dialog through
 * reject(). Presses store the cursor's offset from the dialog, and mouse moves use it to drag the
 * window. Showing the dialog as a window centres it again, so a dragged position does not survive
 * a hide and show.
 */
#include "widgets/frames/CDialogWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/Skin.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
constexpr int kCloseButtonSide = 20;
constexpr int kCloseButtonRightGap = 5;
}  // namespace

CDialogWidget::CDialogWidget(QWidget* parent, const QString& title)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("CDialogWidget"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  m_titleFrame = new QFrame(this);
  m_titleFrame->setObjectName(QStringLiteral("TitleFrame"));
  // The drag test in mouseMoveEvent uses the same constant, so the strip's visible height and its
  // drag area stay equal.
  m_titleFrame->setFixedHeight(kTitleHeight);
  auto* titleRow = new QHBoxLayout(m_titleFrame);
  titleRow->setContentsMargins(0, 0, 0, 0);
  m_titleLabel = new QLabel(title, m_titleFrame);
  m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
  // Equal stretches on both sides keep the label centred across the full width; the close button
  // takes no part in this row.
  titleRow->addStretch();
  titleRow->addWidget(m_titleLabel);
  titleRow->addStretch();
  outer->addWidget(m_titleFrame);

  auto* contentFrame = new QFrame(this);
  contentFrame->setObjectName(QStringLiteral("CDialogMainFrame"));
  contentFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_contentLayout = new QVBoxLayout(contentFrame);
  m_contentLayout->setContentsMargins(1, 1, 1, 1);
  m_contentLayout->setSpacing(0);
  outer->addWidget(contentFrame);

  // A child of the dialog itself, in no layout, so it floats over the strip.
  m_closeButton = new QToolButton(this);
  m_closeButton->setObjectName(QStringLiteral("SysClose"));
  m_closeButton->setFixedSize(kCloseButtonSide, kCloseButtonSide);
  m_closeButton->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/sys_cls.png")));
  m_closeButton->setToolTip(tr("Close"));
  connect(m_closeButton, &QToolButton::clicked, this, &CDialogWidget::on_closed_slots);
}

// Changes the label only; the window title that the window system may show is left alone.
void CDialogWidget::setTitle(const QString& title) { m_titleLabel->setText(title); }

QString CDialogWidget::title() const { return m_titleLabel->text(); }

// The layout makes the widget a child of the content frame, which then owns it. Successive
// additions stack from top to bottom.
void CDialogWidget::addContentWidget(QWidget* widget) { m_contentLayout->addWidget(widget); }

void CDialogWidget::addContentLayout(QLayout* layout) { m_contentLayout->addLayout(layout); }

// reject() is virtual, so a subclass that overrides it also handles the close button.
void CDialogWidget::on_closed_slots() { reject(); }

void CDialogWidget::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Embedded as a page's child (Qt::Widget), its place is its parent's layout's.
  if (isWindow()) centreOnScreen(*this);
}

void CDialogWidget::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // No layout moves the button, so each resize must. For a dialog 400 wide it lands at x 400 - 5 -
  // 20 = 375 and y (35 - 20) / 2 = 7.
  m_closeButton->move(width() - kCloseButtonRightGap - m_closeButton->width(),
                      (m_titleFrame->height() - m_closeButton->height()) / 2);
  // Keeps the button above sibling widgets, which could otherwise cover it and take its clicks.
  m_closeButton->raise();
}

void CDialogWidget::mousePressEvent(QMouseEvent* event) {
  // Keeping this offset constant during the drag makes the dialog follow the cursor without
  // jumping to it.
  m_dragOffset = event->globalPosition().toPoint() - pos();
  QDialog::mousePressEvent(event);
}

void CDialogWidget::mouseMoveEvent(QMouseEvent* event) {
  // Only a drag in the title strip moves the dialog.
  if (isWindow() && event->position().y() <= kTitleHeight)
    move(event->globalPosition().toPoint() - m_dragOffset);
  QDialog::mouseMoveEvent(event);
}
