// The channel pages of a recorder as tabs (a container no button of the
// dialog offers): "Digital Channel" on a network recorder with digital
// channels (for the device or one of those channels), "Channel Status" on a
// device with digital channels, "Channel Mode" always, decided on every show
// with the first tab shown then current. Apply saves the tab in front; OK
// saves it, clears the digital channel page's loaded flag (its change
// handlers stay idle until its next fill) and goes back; Cancel clears the
// flag and goes back without saving.
//
// Answers of the remote channel dialog that its holder hands to the
// container go on to the digital channel page, which checks them as it
// checks the router's before they reach the dialog. GUI thread only.
#pragma once

#include <QByteArray>

#include "framework/CConfigTabContainer.h"

class CDigitalChannelConfig;

class CChannelManagerConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CChannelManagerConfig(QWidget* parent = nullptr);

  // The digital channel tab's page, built now if it was not yet.
  CDigitalChannelConfig* digitalPage();

 signals:
  void updateDigRemoteChannelConfig(long device, int channel, int type, const QByteArray& record, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, const QByteArray& record,
                                          int result, int search);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);

 public slots:
  void onOk() override;
  void onCancel() override;

 protected:
  void onTabBuilt(int index, QWidget* page) override;
};
