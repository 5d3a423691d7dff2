// The perimeter rule dialog of video analysis: a cordon line with a
// forbidden crossing direction (L, R, D: one way by the order of the end
// points, or both ways) or an alert area of 3 to 8 sides with a forbidden
// direction, drawn over a fresh capture of the channel. It edits a copy of
// the 268-byte rule; the page loads it with initRule, delivers the capture
// through updateCapturePic, runs exec() and on getStrRulePea() copies the
// two mode flags and the line or area block of rule() into its record.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <array>

#include "editors/LineAreaRuleForm.h"
#include "editors/PolygonSides.h"
#include "widgets/frames/CDialogWidget.h"

class CRegulationPaintMyLabel;

class CRegulationPainting : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CRegulationPainting(QWidget* parent = nullptr);

  // A rule that is not 268 bytes is none: only the label's background is reset.
  void initRule(const QByteArray& rule);
  const QByteArray& rule() const { return m_rule; }
  CRegulationPaintMyLabel* label() const { return m_label; }

 signals:
  void updateCapturePic(const QString& path);
  void getStrRulePea();

 public slots:
  void onButtonOK();
  void onButtonCancel();
  void onButtonClear();
  void onUpdateCapturePic(const QString& path);
  void onChangedCordonStatus();
  void onChangedAlertAreaStatus();
  void onUpdateLineForbidDirectionR() { applyLineDirection(Direction::kRight); }
  void onUpdateLineForbidDirectionL() { applyLineDirection(Direction::kLeft); }
  void onUpdateLineForbidDirectionD() { applyLineDirection(Direction::kBoth); }
  void onUpdateRectForbidDirectionR() { applyAreaDirection(1); }
  void onUpdateRectForbidDirectionL() { applyAreaDirection(2); }
  void onUpdateRectForbidDirectionD() { applyAreaDirection(0); }
  void onDrawPolygonShape3() { setPolygonSides(3); }
  void onDrawPolygonShape4() { setPolygonSides(4); }
  void onDrawPolygonShape5() { setPolygonSides(5); }
  void onDrawPolygonShape6() { setPolygonSides(6); }
  void onDrawPolygonShape7() { setPolygonSides(7); }
  void onDrawPolygonShape8() { setPolygonSides(8); }

 private:
  enum class Direction { kLeft, kRight, kBoth };
  void applyLineDirection(Direction direction);
  void applyAreaDirection(int direction);
  void setPolygonSides(int n);
  void showModeButtons(bool cordon);
  void takeFlagsFromRadios();
  void redraw();

  LineAreaRuleForm m_form;
  CRegulationPaintMyLabel* m_label = nullptr;
  QByteArray m_rule;
  QString m_picturePath;
  PolygonSides m_saved;
  bool m_lineGiven = false;
  // Whether the label has loaded a line (an area) from this rule since
  // initRule: only then do its records hold the operator's shape.
  bool m_labelHasLine = false;
  bool m_labelHasArea = false;
};
