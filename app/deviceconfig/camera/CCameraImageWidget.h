// The "Image Settings" tab of the camera tabs (record type 355, the camera
// parameter record): the bound channel's two colour sections (brightness,
// contrast, saturation, hue, gain and the acutances), the period of section
// 2, from which section 1 takes the rest of the day (CameraColourPeriod),
// and the day and night mode, threshold, profile, scene, wide dynamic range
// and picture switches. While the IR-cut mode is 0 the period row gives way
// to the IR-cut closed and open headings, and both columns stay editable.
// A save writes each section's acutance as horizontal | vertical << 8.
// GUI thread only.
#pragma once

#include <QTime>
#include <memory>

#include "framework/CConfigPageBase.h"

class CameraDayNightRows;
class QCheckBox;
class QComboBox;
class QTimeEdit;
class QWidget;

class CCameraImageWidget : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 355;
  static constexpr int kSize = 101116;
  // Capability byte that lets the page save the day/night adjustment.
  static constexpr int kCapDayNightAdjust = 192;

  static RecordTable recordTable();
  // The round trip's consistent change of the section-2 period: both ends
  // move an hour; gives the edits it changed.
  static QVector<QWidget*> editPeriod(QWidget* page);

  explicit CCameraImageWidget(QWidget* parent = nullptr);
  ~CCameraImageWidget() override;

  // The save step; false when nothing could be sent.
  bool applyConfig();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override { applyConfig(); }
  void onDealTimeSection();
  void onTimeB2Changed(QTime time);
  void onTimeE2Changed(QTime time);
  void onApply() { applyConfig(); }
  void onOK();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void showNamed(std::initializer_list<const char*> names, bool shown);
  // The IR-cut mode of the bound channel is 0: the period row is replaced.
  bool irCutSynchronous() const;

  char* m_record = nullptr;
  QCheckBox* m_section1;
  QCheckBox* m_section2;
  QTimeEdit* m_b1;
  QTimeEdit* m_e1;
  QTimeEdit* m_b2;
  QTimeEdit* m_e2;
  QComboBox* m_dayNight;
  std::unique_ptr<CameraDayNightRows> m_dayNightRows;
};
