// The device ping (CNetworkTools) in a dialog of its own, opened by the
// disconnection detail to ping one camera from the recorder: initDlg sets
// the device, the camera's address and its gateway; clearData stops the ping.
// GUI thread only.
#pragma once

#include <QString>

#include "widgets/frames/CDialogWidget.h"

class CNetworkTools;

class CNetworkToolsDlg : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CNetworkToolsDlg(QWidget* parent = nullptr);

  void initDlg(long deviceId, const QString& address, const QString& gateway);
  void clearData();
  CNetworkTools* page() const { return m_page; }

 private:
  CNetworkTools* m_page;
};
