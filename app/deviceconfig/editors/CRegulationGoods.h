// The object rule dialog of video analysis: three kinds of object event
// (goods left standing, items moved or stolen, illegal parking), one chosen
// at a time, and the polygon of 4 to 8 sides that becomes the chosen kind's
// area, drawn over a fresh capture of the channel. It edits a copy of the
// 2244-byte rule; the page loads it with initRule, delivers the capture
// through updateCapturePic, runs exec() and on getStrPuleOSC() copies the
// enable words and the chosen area out of rule().
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <array>

#include "editors/PolygonSides.h"
#include "widgets/frames/CDialogWidget.h"

class CRuleGoodsMyLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class CRegulationGoods : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kParkingLevel = 4;  // from this level on "Illegal parking" is offered

  explicit CRegulationGoods(QWidget* parent = nullptr);

  // A rule that is not 2244 bytes changes nothing.
  void initRule(const QByteArray& rule, int level);
  const QByteArray& rule() const { return m_rule; }
  CRuleGoodsMyLabel* label() const { return m_label; }

 signals:
  void updateCapturePic(const QString& path);
  void getStrPuleOSC();
  void returnToMainPanel();

 public slots:
  void onButtonOK();
  void onButtonClear();
  void onButtonCancel();
  void onUpdateGoodsCapturePic(const QString& path);
  void onChangedGoodsStrabdedStatus() { chooseKind(0); }
  void onChangedMoveStolenStatus() { chooseKind(1); }
  void onChangedIllegalParkStatus() { chooseKind(2); }
  void onDrawPolygonShape4() { setPolygonSides(4); }
  void onDrawPolygonShape5() { setPolygonSides(5); }
  void onDrawPolygonShape6() { setPolygonSides(6); }
  void onDrawPolygonShape7() { setPolygonSides(7); }
  void onDrawPolygonShape8() { setPolygonSides(8); }

 private:
  void chooseKind(int kind);
  void setPolygonSides(int n);
  void writeEnableWords();
  // The first kind whose enable word is set in the working rule, or -1.
  int firstEnabledKind() const;
  void showArea(const char* area);

  CRuleGoodsMyLabel* m_label = nullptr;
  std::array<QRadioButton*, 3> m_kinds{};
  QPushButton* m_clear = nullptr;
  QByteArray m_rule;
  QByteArray m_area;
  QString m_picturePath;
  PolygonSides m_loaded;
  // Whether the label has shown an area since initRule: only then does its
  // block hold the operator's polygon.
  bool m_labelShown = false;
};
