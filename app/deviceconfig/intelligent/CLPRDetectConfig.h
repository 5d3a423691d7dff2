// The plate detection page ("Plate Detect" tab of the intelligent alarm
// container; record type 72, 2740 bytes, the bound channel): the face
// page's form over its own offsets, the linkage block at 180; the plate
// information at 24 is edited in the plate information dialog over a
// fresh picture. GUI thread only.
#pragma once

#include "intelligent/CDetectionAreaPage.h"

class CLPRConfig;

class CLPRDetectConfig : public CDetectionAreaPage {
  Q_OBJECT

 public:
  static constexpr int kType = 72;
  static constexpr int kSize = 2740;
  static constexpr int kPlateInfo = 24;
  static constexpr int kBlock = 180;
  static Shape shape();

  explicit CLPRDetectConfig(QWidget* parent = nullptr);

  CLPRConfig* plateDialog() const { return m_plateDialog; }

 protected:
  QDialog* areaEditor() const override;
  void loadArea(const char* block, const QString& picture) override;
  void takeArea(char* block) const override;

 private:
  CLPRConfig* m_plateDialog;
};
