// The base of the phone report tabs: an enable switch, three phone numbers
// of 16 bytes each at offsets 1, 17 and 33 (full width without a
// terminator), and further rows the tab adds; every row the tab names
// follows the switch after each load and each toggle. GUI thread only.
#pragma once

#include <QVector>

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

class CNetPhoneNumbersPage : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kEnable = 0;
  static constexpr int kNumbers = 1;
  static constexpr int kNumberWidth = 16;
  static constexpr int kNumberCount = 3;

  // The enable switch and the numbers' fields, for a tab's table.
  static QVector<BoundField> numberFields();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onStateChanged(int state);

 protected:
  CNetPhoneNumbersPage(int type, int size, QWidget* parent);
  // A text row under the numbers: its caption and an edit holding at most
  // maxLength characters (its field's width); it follows the switch.
  QLineEdit* addTextRow(const char* label, const QString& caption, const char* edit, int maxLength);
  // A decimal row of minimum..maximum; it follows the switch.
  QLineEdit* addNumberRow(const char* label, const QString& caption, const char* edit, int minimum,
                          int maximum);
  // Ends the rows: the spacers, then binds the table.
  void finish(const RecordTable& table);

 private:
  char* m_record = nullptr;
  QGridLayout* m_grid;
  QCheckBox* m_enable;
  QVector<QLineEdit*> m_dependents;
};
