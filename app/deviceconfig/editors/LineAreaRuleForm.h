// The form the humanoid and perimeter rule dialogs share: the 800 x 450
// drawing label across the top, the "Cordon" and "alertArea" choice, twelve
// 48 x 48 tool buttons (three line directions, polygons of 3 to 8 sides,
// three area directions), optionally the two display check boxes, and OK,
// Clear and Cancel. The dialogs connect and show the parts themselves.
// GUI thread only.
#pragma once

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QString;
class QToolButton;

struct LineAreaRuleForm {
  static constexpr int kTools = 12;
  static constexpr int kFirstSideTool = 4;  // toolButton_4 draws 3 sides ... toolButton_9 draws 8
  static constexpr int kFirstAreaDirectionTool = 10;

  QLabel* video = nullptr;
  QRadioButton* cordon = nullptr;
  QRadioButton* alertArea = nullptr;
  std::array<QToolButton*, kTools + 1> tools{};  // toolButton_1 .. toolButton_12 at 1..12
  QCheckBox* traces = nullptr;
  QCheckBox* regulation = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* clear = nullptr;
  QPushButton* cancel = nullptr;

  // Builds the form named formName in box around video (which it sizes and
  // names "labelVideo"); the check boxes only when withChecks.
  void build(QFrame* box, const QString& formName, QLabel* video, bool withChecks);
  // Both radio buttons set as given, whatever their exclusivity.
  void setMode(bool cordonChecked, bool alertAreaChecked);
};
