// The video diagnosis rule dialog of video analysis: a sensitivity level
// (5 "hight", 4 "mid", 3 "lower") and nine detection switches over a copy
// of the 40-byte rule. Opened from the page's rule button only the level and
// scene change are shown. The partial-colour switch keeps the word no other
// box uses (16), and a level no item shows is kept as stored. On OK the page
// takes the level and scene change back (words 0 and 7). GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CDialogWidget.h"

class QCheckBox;
class QComboBox;

class CRegulationdiagnosis : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kBytes = 40;
  static constexpr int kLevel = 0;
  static constexpr int kSceneChange = 28;
  static constexpr int kHighest = 5;  // level of the first item

  explicit CRegulationdiagnosis(QWidget* parent = nullptr);

  // Copies the rule (kBytes; zeroes for a shorter one) and fills the form;
  // the eight switches besides scene change show only with showAll.
  void initRule(const QByteArray& rule, bool showAll);
  const QByteArray& rule() const { return m_rule; }

 signals:
  void getStrRuleAVD();

 public slots:
  void onbtnOK();
  void onbtnCancel() { close(); }

 private:
  QByteArray m_rule;
  QComboBox* m_level;
  QCheckBox* m_scene = nullptr;
  QVector<QPair<QCheckBox*, int>> m_switches;  // box and its word
};
