// The "VersionInfo" tab of the camera tabs (record type 353, 18432 bytes,
// read and saved for the whole device): the channels that have a camera,
// and for the chosen one its name (the only field the operator edits, held
// to 63 bytes and its terminator), address, version, build time and serial,
// the serial also as a QR code a click enlarges. Choosing a channel makes
// it the dialog's channel without a reload, so the other tabs work on the
// same camera. A camera added by itself shows its own address when the
// record names none. GUI thread only.
#pragma once

#include <QImage>

#include "framework/CConfigPageBase.h"

class ClickedLabel;
class CShowDimenCode;
class QComboBox;
class QLabel;
class QLineEdit;

class CCameraVersionInfoWidget : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 353;
  static constexpr int kSize = 18432;
  static constexpr int kNameBytes = 64;
  static constexpr int kEntries = 4096;
  static constexpr int kEntryBytes = 224;
  static constexpr int kChannels = 64;
  // Within an entry.
  static constexpr int kAddress = 0;
  static constexpr int kVersion = 64;
  static constexpr int kBuildTime = 128;
  static constexpr int kSerial = 160;
  static constexpr int kTextBytes = 64;
  static constexpr int kCodeSide = 200;

  static RecordTable recordTable();
  // "y-M-d h:m:s" of the entry's build time, without leading zeros.
  static QString buildTimeText(const char* record, int size, int channel);

  explicit CCameraVersionInfoWidget(QWidget* parent = nullptr);

  const QImage& codePicture() const { return m_code; }

 signals:
  void currentChannelChanged(long lDeviceID, int nChannel);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onLabelQrCodeClicked();
  void onChannelIndexChanged(int nIndex);

 private:
  char* m_record = nullptr;
  QComboBox* m_channels;
  QLabel* m_address;
  QLabel* m_version;
  QLabel* m_buildTime;
  QLabel* m_serial;
  ClickedLabel* m_codeLabel;
  CShowDimenCode* m_enlarged = nullptr;
  QImage m_code;
};
