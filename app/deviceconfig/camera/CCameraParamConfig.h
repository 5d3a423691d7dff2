// The camera parameter page (function 21, record type 45): exposure, day and
// night, scene, profile, gain, wide dynamic range, clear fog, the fisheye
// scene, LDC and the picture switches of the bound channel's entries of the
// camera parameter record (CameraParamRecord), with a debug console that
// sends free text to a camera (types 348 and 349).
//
// The exposure-time table is sorted in the page's buffer on every load, so a
// save sends it sorted; the exposure limits are checked and stored only
// while the exposure mode is automatic. A channel outside the record's 64
// entries shows nothing to edit and saves nothing. GUI thread only.
#pragma once

#include <memory>

#include "framework/CConfigPageBase.h"
#include "framework/FormLock.h"

class CameraDayNightRows;
class CameraExposureRows;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

class CCameraParamConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 45;
  static constexpr int kSize = 101116;
  static constexpr int kTypeDebugSend = 348;
  static constexpr int kTypeDebugSave = 349;
  static constexpr int kCapPictureMode = 174;
  static constexpr int kDeviceTypeCamera = 2;

  static RecordTable recordTable();

  explicit CCameraParamConfig(QWidget* parent = nullptr);
  ~CCameraParamConfig() override;

  // The save step: false (nothing sent) when the exposure limits are refused.
  bool applyConfig();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override;
  void onCurrentIndexChangedScene(int index);
  void onCurrentIndexDayNightModeChanged(int index);
  void onApply() { applyConfig(); }
  void onOK();
  void on_btnSend_clicked();
  void on_btnSave_clicked();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void rebuildLists(int channel);
  void setWidgetsShown(std::initializer_list<const char*> names, bool shown);
  void sendDebug(int type, const QByteArray& bytes);

  char* m_record = nullptr;
  QComboBox* m_exposureMode;
  QComboBox* m_dayNight;
  QComboBox* m_fisheyeScene;
  QLineEdit* m_lower;
  QLineEdit* m_upper;
  QLineEdit* m_debugText;
  QSlider* m_ldc;
  bool m_channelInRecord = false;
  std::unique_ptr<CameraExposureRows> m_exposure;
  std::unique_ptr<CameraDayNightRows> m_dayNightRows;
  FormLock m_lockedPastRecord;
};
