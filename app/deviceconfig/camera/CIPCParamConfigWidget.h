// The camera tabs of a recorder's IP camera or of a camera added by itself
// (function 58): version information, image, light, encoding, advanced and
// maintenance pages as tab rows of the page table, under a header naming
// the camera's channel. The version tab's channel becomes the dialog's
// channel (its page tells the dialog itself), so every other tab reads and
// writes that camera's records; each show starts on the version tab.
// GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class QLabel;

class CIPCParamConfigWidget : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CIPCParamConfigWidget(QWidget* parent = nullptr);

  QLabel* header() const { return m_header; }

 public slots:
  void onCurrentChannelChanged(long lDeviceID, int nChNo);

 protected:
  void showEvent(QShowEvent* event) override;
  void onTabBuilt(int index, QWidget* page) override;

 private:
  QLabel* m_header;
};
