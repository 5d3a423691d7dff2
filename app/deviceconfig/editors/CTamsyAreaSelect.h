// The frameless motion-region dialog used while humanoid detection is on:
// the same region interface as CAreaSelect, over a grid in which a drag
// selects one rectangle. It paints the box-dialog title band and rounded
// shape (CBoxDialog) and is moved by any free spot.
// GUI thread only.
#pragma once

#include <cstdint>

#include "editors/MotionRegion.h"
#include "widgets/frames/CBoxDialog.h"

class CTamsyMotionDetectArea;

class CTamsyAreaSelect : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kGridWidth = 711;
  static constexpr int kGridHeight = 401;

  explicit CTamsyAreaSelect(QWidget* parent = nullptr);

  void setRegion(short rows, short cols, const uint32_t* masks);
  void getRegion(uint32_t* masks) const { m_region.getRegion(masks); }
  void setPicture(const QString& path);
  const MotionRegion& region() const { return m_region; }
  CTamsyMotionDetectArea* area() const { return m_area; }

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onSelectAll();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MotionRegion m_region;
  CTamsyMotionDetectArea* m_area = nullptr;
};
