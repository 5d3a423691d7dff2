// The FTP tab (type 7, 472 bytes): the device's uploads - server and port,
// anonymous or named login, the largest file in megabytes and the remote
// path - and, where the device offers it, a test that sends the form as an
// FTP test (type 347) and shows its answer beside the button.
// GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class NetServiceTest;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CNetFTPConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 7;
  static constexpr int kTestType = 347;
  static constexpr int kSize = 472;
  static constexpr int kEnable = 0;
  static constexpr int kServerAddress = 4;
  static constexpr int kServerPort = 72;
  static constexpr int kUserName = 76;
  static constexpr int kPassword = 140;
  static constexpr int kTextWidth = 64;
  static constexpr int kAnonymous = 204;
  static constexpr int kRemotePath = 208;
  static constexpr int kRemotePathWidth = 260;
  static constexpr int kMaxFileLength = 468;
  // The test is offered where the capability record says so.
  static constexpr int kCapTest = 159;

  explicit CNetFTPConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onServerPortChanged(int oldPosition, int newPosition);
  void on_btnTest_clicked();
  void onUpdateNetFtpTestResult(long lDeviceID, int nChannel, int nResult);

 private:
  QPushButton* m_test;
  QLabel* m_status;
  QLineEdit* m_port;
  NetServiceTest* m_tester;
};
