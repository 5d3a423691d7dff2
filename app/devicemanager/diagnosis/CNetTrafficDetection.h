// The device's current traffic on its port "LAN1" while the page is on
// screen: the "netflow" report stream's receive and send rates as two texts,
// one table row and two curves (CNetTrafficDataWidget).
//
// Page 2 ("Net Traffic Detect") of the network diagnosis dialog. startDetect
// empties the graph and starts the stream unless it runs; hiding the page,
// stopDetect and the destructor stop it. The device reports bytes per
// second; the page keeps bits per second in 64 bits.
//
// GUI thread; the report handler runs on the device SDK's thread and only
// stores the two rates under m_mutex and emits updateTableData (queued).
#pragma once

#include <QString>
#include <atomic>
#include <optional>

#include "CNetDetectBaseWidget.h"
#include "ReportStream.h"

class CNetTrafficDataWidget;
class QLabel;
class QStandardItemModel;
class QTableView;

class CNetTrafficDetection : public CNetDetectBaseWidget {
  Q_OBJECT

 public:
  enum Column { PortColumn = 0, TransColumn = 1, ReceiveColumn = 2 };

  // "x.xx Mb/s" above 1048576, "n Kbits/s" above 1024, else "n bit/s".
  static QString formatRate(qint64 bps);
  struct Rates {
    qint64 receiveBps = 0;
    qint64 transmitBps = 0;
  };
  // The rates of a device's report (bytes per second as bits per second);
  // nothing for text that is not a JSON object with "Ret" above 0 and two
  // whole, non-negative rates that fit.
  static std::optional<Rates> parseReport(const QByteArray& json);

  explicit CNetTrafficDetection(QWidget* parent = nullptr);
  ~CNetTrafficDetection() override;

  void startDetect() override;
  void resetDetect() override;
  void stopDetect() override;

  bool isRunning() const { return m_running; }
  CNetTrafficDataWidget* graph() const { return m_graph; }

 signals:
  void updateTableData(int row);

 public slots:
  void onUpdateTableData(int row);
  void onDeviceConfigSaved(int deviceId, int channel, int configType, int result);

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();
  void fitColumns();
  void startNetFlow();
  void stopNetFlow();
  void showRates();
  void onReport(const QByteArray& json);

  QLabel* m_sendRate = nullptr;
  QLabel* m_recvRate = nullptr;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  CNetTrafficDataWidget* m_graph = nullptr;
  bool m_running = false;
  std::atomic<bool> m_accepting{false};
  qint64 m_transBps = 0;  // under m_mutex
  qint64 m_recvBps = 0;   // under m_mutex
  // Last: destroyed first, so no report reaches the members above once it goes.
  ReportStream m_stream;
};
