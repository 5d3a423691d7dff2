// The face detection page ("Face Detect" tab of the intelligent alarm
// container; record type 74, 2600 bytes, the bound channel): detection on
// or off, the interval and the alarm linkage block at 40 with channel
// lists; the detection area at 24 is drawn over a fresh picture in the
// face area dialog. GUI thread only.
#pragma once

#include "intelligent/CDetectionAreaPage.h"

class CFaceDetectSelectAreaConfig;

class CFaceDetectConfig : public CDetectionAreaPage {
  Q_OBJECT

 public:
  static constexpr int kType = 74;
  static constexpr int kSize = 2600;
  static constexpr int kArea = 24;
  static constexpr int kBlock = 40;
  static Shape shape();

  explicit CFaceDetectConfig(QWidget* parent = nullptr);

  CFaceDetectSelectAreaConfig* areaDialog() const { return m_areaDialog; }

 protected:
  QDialog* areaEditor() const override;
  void loadArea(const char* block, const QString& picture) override;
  void takeArea(char* block) const override;

 private:
  CFaceDetectSelectAreaConfig* m_areaDialog;
};
