// The parking space dialog: up to three boxes (seven kept) placed over a
// snapshot of the channel, each one space of the channel's parking
// parameters (136 bytes: seven rectangles in 1/8192 of the picture at
// 12 + 16 i, the number of spaces at 132). It edits a copy of the
// parameters; OK converts the shown boxes back into it, Cancel leaves it.
// A stored number of spaces above 3 that the operator did not change is
// kept. GUI thread only.
#pragma once

#include <QByteArray>
#include <QRect>
#include <array>

#include "widgets/frames/CBoxDialog.h"

class CCoverArea;
class QComboBox;
class QLabel;

class CDistrictSetDisplay : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kParamBytes = 136;
  static constexpr int kBoxes = 7;
  static constexpr int kRects = 12;  // rectangle i at 12 + 16 i
  static constexpr int kRectBytes = 16;
  static constexpr int kSpaces = 132;
  static constexpr int kChoices = 3;  // "1", "2", "3"
  // Where the picture lies before the dialog was laid out.
  static constexpr QRect kDefaultArea{10, 40, 630, 360};

  explicit CDistrictSetDisplay(QWidget* parent = nullptr);

  CCoverArea* box(int i) const { return i >= 0 && i < kBoxes ? m_boxes[size_t(i)] : nullptr; }
  const QByteArray& params() const { return m_params; }

 public slots:
  // Loads config (kParamBytes, or null to keep the copy) and, when image is
  // not empty, the picture; returns 1.
  int initPlateInfo(const char* config, const QString& image);
  // Copies the parameters into config (kParamBytes); returns 1.
  int getPlateInfo(char* config) const;
  void onUpdateCapturePic(const QString& pic);
  void onShowNumChange(int index);
  QRect getVideoArea() const;
  void onOK();

 private:
  CCoverArea* ensureBox(int i, const QString& caption);
  int storedSpaces() const;

  QByteArray m_params;
  QString m_picture;
  QLabel* m_pictureLabel;
  QComboBox* m_count;
  std::array<CCoverArea*, kBoxes> m_boxes{};
};
