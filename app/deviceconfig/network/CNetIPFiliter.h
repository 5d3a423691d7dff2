// The IP filter tab: an on/off switch over the device's banned and trusted
// address lists (type 13, 516 bytes: the switch byte, three bytes sent back
// as read, then 64 + 64 IPv4 slots). The operator picks the list shown,
// types an address and adds it, or checks rows and deletes them; both lists
// go to the device with the next save. GUI thread only.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QVector>

#include "framework/CConfigPageBase.h"

class CIpFilterTable;
class CMyIpAddrEdit;
class QComboBox;

class CNetIPFiliter : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 13;
  static constexpr int kSize = 516;
  static constexpr int kEnable = 0;
  static constexpr int kBannedList = 4;
  static constexpr int kTrustList = 260;

  explicit CNetIPFiliter(QWidget* parent = nullptr);

  // The computer's own addresses, which the banned list refuses; by default
  // its interfaces' addresses (read locally, no name look-up).
  void setOwnAddresses(QList<QHostAddress> (*own)()) { m_ownAddresses = own; }
  // The round trip's change of the lists: one address added to the banned
  // list and the first remaining trusted address deleted.
  static QVector<QWidget*> roundTripEdit(QWidget* page);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onCurrentChangedIndexRestrictType(int index);
  void onAddIPAddress();
  void onDeleteIPAddress();

 private:
  char* m_record = nullptr;
  QComboBox* m_restrictType;
  CMyIpAddrEdit* m_address;
  CIpFilterTable* m_table;
  QList<QHostAddress> (*m_ownAddresses)();
};
