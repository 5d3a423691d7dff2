// The tour-editor window (grid kind 6): its cell says "Unbinding Channel"
// until a channel is bound, and its bar, shown only while the window is
// active, holds one close button that asks the editor to unbind the window.
// GUI thread only.
#pragma once

#include "CVideoWidget.h"

class QToolButton;

class CTourViewWidget : public CVideoWidget {
  Q_OBJECT

 public:
  // The grid passes tool style 5 and kind 6.
  CTourViewWidget(QWidget* grid, int index, int toolStyle = 5, int kind = VideoWndTourEditor);
  ~CTourViewWidget() override;

  void OnActive(bool bActive, bool bShow) override;
  QToolButton* closeButton() const { return m_closeButton; }

 public slots:
  void slot_onStopClick();

 protected:
  // Showing a tour window leaves its cell where it is.
  void showEvent(QShowEvent* event) override;

 private:
  QToolButton* m_closeButton = nullptr;
};
