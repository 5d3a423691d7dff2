// A camera channel's own picture settings on the device: brightness,
// contrast, saturation, hue, gain and horizontal and vertical acutance for
// the IR-cut closed and open profiles, mirror and flip. It reads and writes
// the device's video colour record (type 371, 204 bytes); every byte it does
// not show goes back as the device sent it. OK stays disabled until the
// record has arrived, so a save never sends a record that was not read.
// Only answers to this dialog's own requests are taken.
//
// The caller runs it with exec(): Accepted after a successful save,
// Rejected after a failed read or Cancel. GUI thread only.
#pragma once

#include <QByteArray>
#include <array>

#include "DeviceConfigRequests.h"
#include "widgets/frames/CDialogWidget.h"

class CSliderWithLabel;
class QAbstractButton;
class QCheckBox;
class QPushButton;
class QToolButton;

class CVideoColorDlg : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kType = 371;
  static constexpr int kRecordBytes = 204;
  // The slider fields of one profile, in row order: brightness, contrast,
  // saturation, hue, gain, then the acutance word.
  static constexpr int kClosedProfile = 112;
  static constexpr int kOpenProfile = 172;
  static constexpr int kAcutanceOffset = 24;
  static constexpr int kFlipOffset = 40;
  static constexpr int kMirrorOffset = 44;

  explicit CVideoColorDlg(QWidget* parent);

  // Asks the device for the channel's record; the facade's result.
  int loadConfig(int deviceId, int channel);
  QByteArray record() const { return m_record; }

 public slots:
  void onDefault();
  void onApply();
  void onCancel();
  void onGetDevConfig(int lDeviceID, int nChannel, int nConfigType, const QByteArray& config, int size,
                      int result);
  void onDeviceConfigSaved(int lDeviceID, int nChannel, int nConfigType, int nResult);

 private:
  // The seven sliders of a profile in row order (the last two are acutance).
  using Profile = std::array<CSliderWithLabel*, 7>;
  static Profile makeProfile(const char* suffix);
  void showRecord();
  void readWidgets();

  int m_channel = 0;
  int m_deviceId = 0;
  QByteArray m_record;
  DeviceConfigRequests m_requests;
  Profile m_closed;
  Profile m_open;
  QCheckBox* m_mirror;
  QCheckBox* m_flip;
  QPushButton* m_default;
  QToolButton* m_ok;
  QToolButton* m_cancel;
};
