// The e-mail tab (type 5, 716 bytes): the device's outgoing mail - server,
// port and secure mode, account, sender, recipient and subject - and a test
// that sends the form to the device as a mail test (type 6) and shows its
// answer beside the button. Choosing a secure mode puts its usual port in,
// unless it is the mode the record holds, whose own port comes back.
// GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class NetServiceTest;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CNetEmailConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 5;
  static constexpr int kTestType = 6;
  static constexpr int kSize = 716;
  static constexpr int kEnable = 0;
  static constexpr int kServerAddress = 4;
  static constexpr int kServerPort = 72;
  static constexpr int kUserName = 76;
  static constexpr int kPassword = 140;
  static constexpr int kSslMode = 208;
  static constexpr int kSender = 209;
  static constexpr int kRecipient = 273;
  static constexpr int kRecipientWidth = 32;
  static constexpr int kSubject = 593;
  static constexpr int kTextWidth = 64;
  // "TSL" is listed where the capability record offers it.
  static constexpr int kCapTsl = 98;

  explicit CNetEmailConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onbtnTest();
  void onSSLCurrentChanged(int index);
  void onUpdateNetEmailTestResult(long lDeviceID, int nChannel, int nResult);

 private:
  void fillSslModes();

  QPushButton* m_test;
  QLabel* m_status;
  QComboBox* m_ssl;
  QLineEdit* m_port;
  NetServiceTest* m_tester;
};
