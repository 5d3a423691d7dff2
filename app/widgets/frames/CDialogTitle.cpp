/*
 * Drives the attached window from the title bar's buttons, and copes with no window being
 * attached. The maximised state is a flag kept by the title bar, not Qt's window state, because
 * maximising here is just a change of geometry.
 */
#include "widgets/frames/CDialogTitle.h"

#include <QScreen>
#include <QToolButton>

#include "widgets/frames/ScreenPlacement.h"

CDialogTitle::CDialogTitle(QWidget* parent) : CTitleBar(parent) { minimiseButton()->hide(); }

void CDialogTitle::setDialogTitle(const QString& skinFolder) {
  m_skinFolder = skinFolder;
  initDialogTitle(skinFolder);
  setTitleAlignment(Qt::AlignCenter);
}

void CDialogTitle::onMinimal() {
  if (QWidget* window = attachedWindow()) window->showMinimized();
}

void CDialogTitle::onMaxNormal(bool) {
  QWidget* window = attachedWindow();
  if (isMaximised()) {
    if (window) window->setGeometry(normalGeometry());
    maximiseButton()->setToolTip(tr("Max"));
  } else {
    if (window) {
      // The geometry must be saved before the window grows, or the way back would be lost.
      setNormalGeometry(window->geometry());
      if (const QScreen* screen = screenOf(*window)) window->setGeometry(screen->availableGeometry());
    }
    maximiseButton()->setToolTip(tr("Normal"));
  }
  setMaximisedFlag(!isMaximised());
  // The button's checked look is set from the flag, so the two agree however this slot was called.
  maximiseButton()->setChecked(isMaximised());
  emit maximumSignal(isMaximised());
}

void CDialogTitle::onClose() {
  // Hiding sends no close event, so close handlers and delete-on-close do not run.
  if (QWidget* window = attachedWindow()) window->hide();
  emit closed();
}
