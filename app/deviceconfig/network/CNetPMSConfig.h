// The push message server tab of the network page (record type 24, 232
// bytes): the push service on or off, the only row shown; the server, box
// ID and subscriber count stay as the device has them. The hidden clear of
// the subscribed phones (type 25, four zero bytes, kept until its result)
// is reached through onbtnClear alone; a clear that succeeds makes the
// count 0 in the page's record, so the next save sends it so. GUI thread
// only.
#pragma once

#include "framework/CConfigPageBase.h"

class QLabel;

class CNetPMSConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 24;
  static constexpr int kSize = 232;
  static constexpr int kEnable = 4;
  static constexpr int kSubscribers = 228;
  static constexpr int kClearType = 25;
  static constexpr int kClearSize = 4;

  static RecordTable recordTable();

  explicit CNetPMSConfig(QWidget* parent = nullptr);

 signals:
  void emitclearPhoneInfoNum(int type, char* buffer, int size);

 public slots:
  void onbtnClear();
  void onUpdateNetPMSClearPhoneInfoNum(int result);

 private:
  char* m_record = nullptr;
  char m_clear[kClearSize] = {};
  QLabel* m_subscribers;
};
