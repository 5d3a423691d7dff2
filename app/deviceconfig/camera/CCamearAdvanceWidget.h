// The "Advance" tab of the camera tabs (record type 354, the camera
// parameter record): the bound channel's exposure mode and limits, AE,
// AGC, clear fog, NT levels, IR-cut, slow shutter, backlight, iris,
// anti-flashing, no-red-face exposure and the volume, which a save writes
// into both of the volume entry's words. The exposure rows are the
// parameter page's (CameraExposureRows). GUI thread only.
#pragma once

#include <memory>

#include "framework/CConfigPageBase.h"

class CameraExposureRows;

class CCamearAdvanceWidget : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 354;
  static constexpr int kSize = 101116;

  static RecordTable recordTable();

  explicit CCamearAdvanceWidget(QWidget* parent = nullptr);
  ~CCamearAdvanceWidget() override;

  // The save step: false (nothing sent) when the exposure limits are refused.
  bool applyConfig();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override { applyConfig(); }
  void onCurrentIndexChangedScene(int index);
  void onApply() { applyConfig(); }
  void onOK();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void showRow(std::initializer_list<const char*> names, bool shown);

  char* m_record = nullptr;
  std::unique_ptr<CameraExposureRows> m_exposure;
};
