// The humanoid rule dialog: a cordon line that must not be crossed in a
// direction, or an alert area of 3 to 8 sides with a forbidden direction
// across its first edge, drawn over a fresh capture of the channel. It keeps
// its own copy of the channel's 1056-byte rule; the capability record (36
// bytes) decides which choices are offered. The page loads both with
// initRule whenever it fills itself, passes the capture to
// onUpdateCapturePic, runs exec() and copies rule() back when it saves.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <array>

#include "editors/LineAreaRuleForm.h"
#include "editors/PolygonSides.h"
#include "widgets/frames/CDialogWidget.h"

class CPeaInHumanPedLabel;

class CPeaInHumanPed : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CPeaInHumanPed(QWidget* parent = nullptr);

  // A rule that is not 1056 bytes is none: the previous copies stay. A
  // capability record of another size offers nothing.
  void initRule(const QByteArray& rule, const QByteArray& capability);
  const QByteArray& rule() const { return m_rule; }
  CPeaInHumanPedLabel* label() const { return m_label; }

 signals:
  void getStrRulePea();

 public slots:
  void onUpdateCapturePic(const QString& path);
  void onButtonOK();
  void onButtonClear();
  void onButtonCancel();
  void onChangedCordonStatus();
  void onChangedAlertAreaStatus();
  void onUpdateLineForbidDirectionL() { applyLineDirection(0); }
  void onUpdateLineForbidDirectionR() { applyLineDirection(1); }
  void onUpdateLineForbidDirectionD() { applyLineDirection(2); }
  void onUpdateRectForbidDirectionR() { applyAreaDirection(0); }
  void onUpdateRectForbidDirectionL() { applyAreaDirection(1); }
  void onUpdateRectForbidDirectionD() { applyAreaDirection(2); }
  void onDrawPolygonShape3() { setPolygonSides(3); }
  void onDrawPolygonShape4() { setPolygonSides(4); }
  void onDrawPolygonShape5() { setPolygonSides(5); }
  void onDrawPolygonShape6() { setPolygonSides(6); }
  void onDrawPolygonShape7() { setPolygonSides(7); }
  void onDrawPolygonShape8() { setPolygonSides(8); }

 private:
  void setPolygonSides(int n);
  void showLineButtons();
  void showAreaButtons();
  void applyLineDirection(int direction);
  // The rule's line direction as the buttons apply it (2 D, 0 L, others R).
  void applyStoredLineDirection();
  void applyAreaDirection(int direction);
  void loadLabel();
  void takeModeFromRadios();
  bool offered(int offset) const;
  bool capabilityBit(int offset, int bit) const;

  LineAreaRuleForm m_form;
  CPeaInHumanPedLabel* m_label = nullptr;
  QByteArray m_rule;
  QByteArray m_capability;
  QString m_picturePath;
  PolygonSides m_saved;
  bool m_lineShown = false;
  // Whether the label has loaded a line (an area) from this rule since
  // initRule: only then do its records hold the operator's shape.
  bool m_labelHasLine = false;
  bool m_labelHasArea = false;
};
