// A configuration page whose record is one channel's: it never reads or
// saves the device itself (channel -1). Bound there, it asks the dialog for
// the first channel once its show is over (the dialog then shows it again
// for that channel) and sends nothing meanwhile. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class ChannelOnlyPage : public CConfigPageBase {
  Q_OBJECT

 public slots:
  // Nothing is sent while the device itself is bound.
  void onSaveConfig() override;

 protected:
  // A base of channel pages, never a page of its own.
  explicit ChannelOnlyPage(QWidget* parent = nullptr) : CConfigPageBase(parent) {}
  void showEvent(QShowEvent* event) override;
  // An answer for the bound device and a channel of its own.
  static bool forBoundChannel(long device, int channel);
};
