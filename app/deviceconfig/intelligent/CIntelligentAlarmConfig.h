// The intelligent alarm container (function 32, which no button of the
// dialog offers): the blur, plate and face detection tabs, each shown where
// the bound device's capability byte offers it (31, 178, 181), for the
// device itself as for any of its channels, decided on every show with the
// first tab shown then current; pages are made once and kept while
// their tab is hidden. Apply and OK save the tab shown and only it (without a tab nothing), OK and Cancel go
// back to the panel. GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class CIntelligentAlarmConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CIntelligentAlarmConfig(QWidget* parent = nullptr);
};
