// The channel status page (function 45, record type 70, 13,696 bytes): a
// read-only table of the recorder's digital channels, each with its largest
// and current resolution and its connection state, rebuilt from every
// answer. The list ends at the first entry without a name, after 64 at
// most; every text is read within its field. The page saves nothing.
// GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class QStandardItemModel;
class QTableView;

class CDigitalChannelStatusConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 70;
  static constexpr int kSize = 13696;
  static constexpr int kEntries = 64;
  static constexpr int kEntryBytes = 214;
  static constexpr int kName = 0;
  static constexpr int kNameBytes = 64;
  static constexpr int kMaxResolution = 64;
  static constexpr int kCurrentResolution = 114;
  static constexpr int kConnectStatus = 164;
  static constexpr int kTextBytes = 50;

  static RecordTable recordTable();
  // The shown text of a connection state key.
  static QString statusText(const QString& key);

  explicit CDigitalChannelStatusConfig(QWidget* parent = nullptr);

  QStandardItemModel* model() const { return m_model; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override {}
  void onOK();
  void onApply() { onSaveConfig(); }

 private:
  char* m_record = nullptr;
  QStandardItemModel* m_model = nullptr;
  QTableView* m_table = nullptr;
};
