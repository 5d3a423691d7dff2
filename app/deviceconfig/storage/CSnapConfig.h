// The device snapshot page (function 35, record type 38, 1356 bytes, one
// channel at a time): the number of pictures taken before an event (1 to 3,
// held there while typed), the mode, and the week plan with its section
// types in the embedded editor, which only the automatic mode uses. The
// page never reads or saves the whole device (channel -1): bound there, it
// asks the dialog for the first channel instead. GUI thread only.
#pragma once

#include "framework/ChannelOnlyPage.h"

class CTimePeriodWidget;
class ScheduleModes;
class QComboBox;
class QLineEdit;

class CSnapConfig : public ChannelOnlyPage {
  Q_OBJECT

 public:
  static constexpr int kType = 38;
  static constexpr int kSize = 1356;
  static constexpr int kPreSnap = 0;
  static constexpr int kMode = 8;
  static constexpr int kSchedule = 12;  // the week, then its type masks at 1188
  static constexpr int kFewestPictures = 1;
  static constexpr int kMostPictures = 3;
  enum Mode { Closed = 0, Manual = 1, Automatic = 2 };

  static RecordTable recordTable();

  explicit CSnapConfig(QWidget* parent = nullptr);

  CTimePeriodWidget* schedule() const { return m_schedule; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onOK();
  void onApply() { ChannelOnlyPage::onSaveConfig(); }
  void onPrePictureChanged(const QString& text);
  void onChannelNoChanged(int nIndex);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  char* m_record = nullptr;
  QComboBox* m_channels;
  QLineEdit* m_preSnap;
  ScheduleModes* m_modes;
  CTimePeriodWidget* m_schedule;
  long m_filledDevice = -1;
};
