// The device ping: the device pings an address from its own network and
// reports every answer through the "ping" report stream; the page shows each
// as a log line and keeps the running statistics.
//
// Page 1 ("Remote Net Detect") of the network diagnosis dialog, and the body
// of CNetworkToolsDlg, which the disconnection detail opens for one camera.
// Stopped or running: "Start" or "Ping Gateway" send the address
// (configuration 361); its successful answer starts the stream; "Stop", the
// dialog's stopDetect or the destructor stop it. While an address is being
// sent both buttons wait disabled for the answer.
//
// GUI thread; the report handler runs on the device SDK's thread and only
// counts under m_mutex and emits updateTextLogSignal (queued to the page).
#pragma once

#include <QString>

#include "CNetDetectBaseWidget.h"
#include "KelmRecords.h"
#include "PingStatistics.h"
#include "ReportStream.h"

class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

class CNetworkTools : public CNetDetectBaseWidget {
  Q_OBJECT

 public:
  // Longest address sent, in bytes (the 128-byte buffer keeps its zero).
  static constexpr int kMaxAddressBytes = int(sizeof(PingAddressRecord)) - 1;
  // The address field's text in the diagnosis dialog until the operator
  // types one: the setting "Local/PingAddress" of the global config.ini.
  static QString defaultAddress();

  explicit CNetworkTools(QWidget* parent = nullptr);
  ~CNetworkTools() override;

  void startDetect() override;
  void resetDetect() override;
  void stopDetect() override;

  // The address to ping and the gateway "Ping Gateway" sends.
  void setAddresses(const QString& address, const QString& gateway);
  bool isRunning() const { return m_running; }
  // The figures shown (GUI thread).
  PingStatistics statistics() const;

 signals:
  void updateTextLogSignal(QString line);

 public slots:
  void on_btnStart_clicked();
  void on_btnPingGateway_clicked();
  void onDeviceConfigSaved(int deviceId, int channel, int configType, int result);
  void updateTextLog(QString line);

 private:
  void buildForm();
  void setPingAddress(const QString& address);
  void startPing();
  void stopPing();
  void updateStatistics();
  void onReport(const QByteArray& json);

  QTextEdit* m_log = nullptr;
  QLabel* m_packetRecv = nullptr;
  QLabel* m_packetLoss = nullptr;
  QLabel* m_lossRate = nullptr;
  QLabel* m_minResponse = nullptr;
  QLabel* m_averageResponse = nullptr;
  QLabel* m_maxResponse = nullptr;
  QLineEdit* m_address = nullptr;
  QToolButton* m_start = nullptr;
  QToolButton* m_pingGateway = nullptr;

  PingAddressRecord m_addressBuffer{};
  bool m_running = false;
  bool m_sending = false;  // an address write waits for its answer
  // Reports count only between start and stop: the engine stops the stream
  // after the stop call has returned.
  std::atomic<bool> m_accepting{false};
  QString m_target;
  QString m_gateway;
  PingStatistics m_stats;  // under m_mutex
  // Last: destroyed first, so no report reaches the members above once it goes.
  ReportStream m_stream;
};
