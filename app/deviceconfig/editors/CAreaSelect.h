// The motion-region dialog: the region's grid over a captured picture, with
// Select All, OK and Cancel. A page loads the record's rows, columns and
// masks with setRegion, hands over a capture with setPicture, runs exec()
// and takes getRegion after OK; the grid shows the region afresh on every
// show, so edits of a cancelled showing are lost.
// GUI thread only.
#pragma once

#include <cstdint>

#include "editors/MotionRegion.h"
#include "widgets/frames/CDialogWidget.h"

class CMotionDetectArea;
class QLabel;

class CAreaSelect : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kGridWidth = 700;
  static constexpr int kGridHeight = 370;

  explicit CAreaSelect(QWidget* parent = nullptr);

  void setRegion(short rows, short cols, const uint32_t* masks);
  void getRegion(uint32_t* masks) const { m_region.getRegion(masks); }
  void setPicture(const QString& path);
  const MotionRegion& region() const { return m_region; }
  CMotionDetectArea* area() const { return m_area; }

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onSelectAll();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MotionRegion m_region;
  CMotionDetectArea* m_area = nullptr;
};
