// The TUTK page (record type 35, 392 bytes): the device's TUTK UID, shown
// only, and the service's enable word, carried through a load and a save
// and written as 0 or 1. No network tab offers it. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CNetTutkConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 35;
  static constexpr int kSize = 392;
  static constexpr int kEnable = 0;
  static constexpr int kUid = 72;
  static constexpr int kUidWidth = 320;

  static RecordTable recordTable();
  // The round trip's change: the hidden switch, the page's one writable field.
  static QVector<QWidget*> roundTripEdit(QWidget* page);

  explicit CNetTutkConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  char* m_record = nullptr;
};
