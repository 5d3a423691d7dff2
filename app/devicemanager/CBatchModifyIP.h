// Giving several searched devices consecutive IPv4 addresses in one go,
// without logging in: start address + position in the last octet, one
// address-change request per device, identified by its table row. The
// dialog counts the answers ("Modified <n>Total <total>"), reports each
// failure, tells the page of each changed row (updateSearchList) and closes
// after the last answer. A device missing from the engine's LAN cache counts
// as failed at once; a batch whose last address would pass .254 is refused
// before anything is sent.
//
// The engine copies each request at the call. GUI thread only.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <map>
#include <vector>

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class CMyIpAddrEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// One device of a batch (68 bytes): its row, MAC and serial.
struct BatchModifyItem {
  int32_t row;
  char mac[32];
  char serial[32];
};
static_assert(sizeof(BatchModifyItem) == 68, "BatchModifyItem must be 68 bytes");

class CBatchModifyIP : public CDialogWidget {
  Q_OBJECT

 public:
  // Highest last octet a batch may assign.
  static constexpr int kLastHostOctet = 254;

  explicit CBatchModifyIP(QWidget* parent = nullptr);
  ~CBatchModifyIP() override;

  void initDialog();
  void addDevice(const BatchModifyItem& item);
  // Copies the request sent for the row; false (out unchanged) when none was.
  bool modifiedInfo(int row, LanAddressConfig* out) const;
  QString localMac() const { return m_localMac; }
  int total() const { return m_total; }
  int remaining() const { return m_remaining; }

 signals:
  void updateSearchList(int row);

 public slots:
  void on_btnModify_clicked();
  void on_btnCancel_clicked() { reject(); }
  void onUpdateModifyDeviceIPResult(int id, int result);

 private:
  void showProgress();
  void countAnswer(bool success);

  CMyIpAddrEdit* m_start;
  CMyIpAddrEdit* m_mask;
  CMyIpAddrEdit* m_gateway;
  QLineEdit* m_user;
  QLineEdit* m_password;
  QLabel* m_tips;
  QToolButton* m_modify;
  std::vector<BatchModifyItem> m_items;
  // The requests of the current batch by row.
  std::map<int, LanAddressConfig> m_requests;
  QSet<int> m_pending;
  int m_total = 0;
  int m_remaining = 0;
  bool m_allSucceeded = true;
  QString m_localMac;
};
