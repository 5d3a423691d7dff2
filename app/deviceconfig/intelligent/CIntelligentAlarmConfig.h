// The intelligent alarm container (function 32, which no button of the
// dialog offers): the blur, plate and face detection tabs, each shown where
// the bound device's capability byte offers it (31, 178, 181), decided on
// every show with the first tab shown then current; pages are made once and
// kept while their tab is hidden. Apply and OK save the tab shown and only
// it; without a tab they do nothing, and Cancel goes back to the panel.
// GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class QToolButton;

class CIntelligentAlarmConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CIntelligentAlarmConfig(QWidget* parent = nullptr);

  void setVisible(bool visible) override;

 signals:
  void returnToMainPanel();

 public slots:
  void onApply();
  void onOk();
};
