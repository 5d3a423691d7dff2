// The preset region dialog of dome tracking: up to six masked regions on
// the picture of the keep-watch preset, over a copy of the channel's
// 124-byte preset-region record (word 0: 1 on, 2 off; six states, 1 in use,
// 2 not; six rectangles in 1/8192 of the picture at 28). The picture arrives
// while the dialog is open; a seventh region is not added. GUI thread only.
#pragma once

#include <QByteArray>
#include <array>

#include "widgets/frames/CDialogWidget.h"

class CRegionalCoverageWidget;
class QCheckBox;
class QLabel;
class QToolButton;

class CDomeCameraPresetPoint : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kBytes = 124;
  static constexpr int kRegions = 6;
  static constexpr int kStates = 4;
  static constexpr int kRects = 28;
  static constexpr int kOn = 1;
  static constexpr int kOff = 2;
  static constexpr QSize kPictureSize{500, 350};
  static constexpr QSize kNewRegion{60, 80};

  explicit CDomeCameraPresetPoint(QWidget* parent = nullptr);

  void setPresetMask(const char* record);
  const QByteArray& presetMask() const { return m_mask; }
  CRegionalCoverageWidget* region(int i) const {
    return i >= 0 && i < kRegions ? m_regions[size_t(i)] : nullptr;
  }
  QRect pictureRect() const;

 signals:
  void updateCapturePic(const QString& path);
  void savePresetPointInfo();

 public slots:
  void onEnableCheckStatusChanged(int state);
  void onAddReginMask();
  void onSaveRegionMask();
  void getCapturePictureInfo(const QString& path);

 private:
  void showMasks(bool on);
  int word(int at) const;

  QByteArray m_mask;
  QLabel* m_picture;
  QCheckBox* m_enable;
  QToolButton* m_add;
  std::array<CRegionalCoverageWidget*, kRegions> m_regions{};
};
