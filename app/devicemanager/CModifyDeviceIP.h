// Changing one searched device's IPv4 address, mask and gateway without
// logging in: the form shows the device's cached LAN record, "Auto
// GetAddress" asks the engine for a free address on this PC's subnet, and
// Modify checks the mask (one unbroken run of bits from the top) and the
// gateway (same subnet) and sends the request, identified by the device's
// row. The answer arrives as the facade's queued signal.
//
// The engine copies the request and the address record at the call, and the
// suggestion arrives with its answer, so the dialog may close at any time;
// Modify and Auto GetAddress stay disabled while theirs is outstanding.
// GUI thread only.
#pragma once

#include <QString>

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class CMyIpAddrEdit;
class QLineEdit;
class QToolButton;

class CModifyDeviceIP : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CModifyDeviceIP(QWidget* parent = nullptr);

  // 1 when the device's LAN record was found and shown, else 0 (after a notice).
  int setDeviceInfo(const QString& serial, const QString& mac, int row);
  int loadLanInfo();
  // The request last sent.
  void addressConfig(LanAddressConfig* out) const;
  bool waitingForAnswer() const { return m_waiting; }

 public slots:
  void onbtnAutoGetAddress();
  void onbtnModifyIPAddress();
  void onbtnClose() { reject(); }
  void onUpdateGetAutoGetAddressInfo(int id, int result, const Kelm_LanDeviceInfo& suggestion);
  void onUpdateModifyDeviceIPResult(int id, int result);

 private:
  CMyIpAddrEdit* m_ip;
  CMyIpAddrEdit* m_mask;
  CMyIpAddrEdit* m_gateway;
  QLineEdit* m_name;
  QLineEdit* m_password;
  QToolButton* m_auto;
  QToolButton* m_modify;
  QString m_serial;
  QString m_mac;
  int m_row = -1;
  bool m_waiting = false;
  Kelm_LanDeviceInfo m_lan{};
  // The last suggestion (its MAC is this PC's) and the request last sent.
  Kelm_LanDeviceInfo m_autoAnswer{};
  LanAddressConfig m_request{};
};
