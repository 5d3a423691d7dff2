/*
 * Paints a title band on a frameless dialog, cuts its corners with a window mask and moves it by
 * dragging. Band height, font size and the configured radius are read from CMainIni at each use,
 * so a changed setting shows at the next paint or mask update. The mask depends on the window
 * size, so resizeEvent rebuilds it, as do both radius setters. The three mouse handlers share
 * m_dragging and m_dragOffset, which are used only when the window system does not take over the
 * move.
 */
#include "widgets/frames/CBoxDialog.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/frames/RoundedMask.h"

namespace {
constexpr int kGradientSpan = 65;  // fixed stops: a lower band shows only the gradient's top
constexpr int kStripHeight = 3;
constexpr double kStripOpacity = 0.6;
}  // namespace

CBoxDialog::CBoxDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {}

int CBoxDialog::titleBandHeight() { return CMainIni::boxDialogTitleHeight(); }

void CBoxDialog::setCornerRadius(int radius) {
  // Negative values become 0, because -1 is reserved for following the setting.
  m_fixedRadius = qMax(0, radius);
  applyCornerMask();
}

void CBoxDialog::useConfiguredCornerRadius() {
  m_fixedRadius = -1;
  applyCornerMask();
}

int CBoxDialog::cornerRadius() const {
  return m_fixedRadius >= 0 ? m_fixedRadius : qMax(0, CMainIni::boxDialogTitleArcR());
}

void CBoxDialog::setTitleBold(bool bold) {
  m_titleBold = bold;
  update();
}

void CBoxDialog::paintEvent(QPaintEvent* event) {
  const int band = titleBandHeight();
  const QRect bandRect(1, 1, width() - 2, band);
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, kGradientSpan);
  gradient.setColorAt(0, skinColor(SkinColor::BoxDialogTitleBackBegin));
  gradient.setColorAt(1, skinColor(SkinColor::BoxDialogTitleBackEnd));
  painter.fillRect(bandRect, gradient);
  painter.setOpacity(kStripOpacity);
  // The strip starts on the band's last row: with a band of 30, the band fills rows 1 to 30 and
  // the strip rows 30 to 32.
  painter.fillRect(QRect(1, band, width() - 2, kStripHeight), skinColor(SkinColor::BoxDialogTitlePartBack));
  painter.setOpacity(1.0);

  QFont font = painter.font();
  const int pointSize = CMainIni::boxDialogTitleTextFontSize();
  // QFont needs a point size above 0; otherwise the dialog's own font size stays.
  if (pointSize > 0) font.setPointSize(pointSize);
  font.setBold(m_titleBold);
  painter.setFont(font);
  painter.setPen(skinColor(SkinColor::BoxDialogTitleText));
  painter.drawText(bandRect, Qt::AlignCenter, windowTitle());
  // Ended before the base handler runs, since a widget can have only one active painter.
  painter.end();
  QDialog::paintEvent(event);
}

void CBoxDialog::resizeEvent(QResizeEvent* event) {
  applyCornerMask();
  QDialog::resizeEvent(event);
}

void CBoxDialog::applyCornerMask() {
  const int radius = cornerRadius();
  if (radius > 0)
    applyRoundedMask(*this, radius);
  else
    clearMask();
}

// Presses reach the dialog itself only where no child takes them: there the
// dialog is moved, by the window system where it can, else by hand.
void CBoxDialog::mousePressEvent(QMouseEvent* event) {
  if (m_movable && event->button() == Qt::LeftButton) {
    // There is no window handle before the native window exists. Once the system move has started,
    // the manual drag must stay off.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    m_dragging = true;
    // A press at global (500, 300) on a dialog at (400, 280) stores (100, 20); moving the cursor
    // to (520, 310) then puts the dialog at (420, 290).
    m_dragOffset = event->globalPosition().toPoint() - pos();
  }
  QDialog::mousePressEvent(event);
}

void CBoxDialog::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging && (event->buttons() & Qt::LeftButton))
    move(event->globalPosition().toPoint() - m_dragOffset);
  QDialog::mouseMoveEvent(event);
}

void CBoxDialog::mouseReleaseEvent(QMouseEvent* event) {
  m_dragging = false;
  QDialog::mouseReleaseEvent(event);
}
