/*
 * Ties a busy overlay to the table's enabled state. Show and enabled-change events emit
 * showLoading or hideLoading, and the overlay reacts through connections made in the constructor;
 * resizing keeps it as large as the table.
 */
#include "widgets/tables/CLoadingTableView.h"

#include <QEvent>

#include "widgets/messages/LoadingOverlay.h"
#include "widgets/tables/ScrollBarNames.h"

namespace {
constexpr int kLargeLabelSide = 124;
constexpr int kSmallLabelSide = 64;
}  // namespace

CLoadingTableView::CLoadingTableView(QWidget* parent, int unused, bool largeIcon)
    : FreezeTableWidget(parent, unused, largeIcon) {
  nameScrollBars(*this);
  m_overlay = new LoadingOverlay(
      this, Qt::Horizontal,
      largeIcon ? QStringLiteral("/image/loading_64_64.gif") : QStringLiteral("/image/loading_32_32.gif"),
      largeIcon ? kLargeLabelSide : kSmallLabelSide);
  connect(this, &CLoadingTableView::showLoading, m_overlay, &LoadingOverlay::showLoading);
  connect(this, &CLoadingTableView::hideLoading, m_overlay, &LoadingOverlay::hideLoading);
}

void CLoadingTableView::resizeEvent(QResizeEvent* event) {
  m_overlay->setGeometry(rect());
  FreezeTableWidget::resizeEvent(event);
}

void CLoadingTableView::showEvent(QShowEvent* event) {
  // The base class may create its frozen view after the overlay, which would put that view on top;
  // raising the overlay here keeps it above.
  m_overlay->raise();
  if (isEnabled())
    emit hideLoading();
  else
    emit showLoading();
  FreezeTableWidget::showEvent(event);
}

void CLoadingTableView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    if (isEnabled())
      emit hideLoading();
    else
      emit showLoading();
  }
  FreezeTableWidget::changeEvent(event);
}
