// Builds the widgets the camera pages share: named labels, OFF/ON and item
// combo boxes, the number and time edits with their validators and no
// context menu, sliders with their value labels, and the white Apply, OK
// and Cancel buttons. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QWidget;

class CameraPageForm {
 public:
  // A whole number 0..100 (what the camera takes in these fields); up to
  // two digits alone are intermediate input.
  static const char* const kNumberPattern;
  // Milliseconds: "100", or up to two digits with up to three decimals.
  static const char* const kTimePattern;

  explicit CameraPageForm(QWidget* page) : m_page(page) {}

  // The page's layout: a column with margins 20 holding the form's grid
  // (spacing across and down); *outer receives the column.
  QGridLayout* pageGrid(QVBoxLayout** outer, int across, int down) const;
  QLabel* label(const char* name, const QString& text) const;
  QCheckBox* checkBox(const char* name) const;
  QComboBox* combo(const char* name, const QStringList& items) const;
  QComboBox* onOff(const char* name) const;
  QLineEdit* numberEdit(const char* name) const;
  QLineEdit* timeEdit(const char* name) const;
  QSlider* slider(const char* name, int minimum, int maximum, int value) const;
  // Apply, OK and Cancel at the right of a row, styled as white buttons
  // with their form names kept.
  QHBoxLayout* buttonRow(QToolButton** apply, QToolButton** ok, QToolButton** cancel) const;

 private:
  QWidget* m_page;
};
