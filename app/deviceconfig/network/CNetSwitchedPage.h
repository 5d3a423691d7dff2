// The base of the network tabs made of an enable switch over a column of
// text, number and list rows: the tab adds its rows in order, each edit
// holding no more than its field. Which rows follow the switch is the tab's
// record table's to say (its enable rules); the switch itself stays usable.
// GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

class CNetSwitchedPage : public CConfigPageBase {
  Q_OBJECT

 protected:
  // The switch is the check box named checkName, "Enable", in the first row.
  CNetSwitchedPage(int type, int size, const char* checkName, QWidget* parent);
  // A text row: its caption and an edit of at most maxLength characters.
  QLineEdit* addTextRow(const char* label, const QString& caption, const char* edit, int maxLength);
  // A decimal row of minimum..maximum.
  QLineEdit* addNumberRow(const char* label, const QString& caption, const char* edit, int minimum,
                          int maximum);
  // A row of another editor (a list) of at most 150 pixels.
  QWidget* addRow(const char* label, const QString& caption, QWidget* editor);
  QCheckBox* enableSwitch() const { return m_enable; }
  // Writes the form into the record without sending it (a test of what the
  // form holds); false, with the problem shown, when a value is refused or
  // the tab holds no record.
  bool storeForm();
  // Ends the rows: the spacers, then binds the table.
  void finish(const RecordTable& table);
  // The rows' grid, for a widget that does not follow the switch.
  QGridLayout* grid() const { return m_grid; }

 private:
  char* m_record = nullptr;
  QGridLayout* m_grid;
  QCheckBox* m_enable;
};
