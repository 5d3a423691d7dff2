// A page no capability offers, for the round trip of the framework's kinds
// on a record the device keeps as it gets it (the UART record's bytes): a
// block placed by the bound channel, a list without a count word (IPv4
// slots), events whose selector drops the edit it leaves, two ports that
// must differ, which only the row's own edit changes consistently, a listed
// name shown under another text (the device's "Transparent" function), and
// names in a table whose checked rows a delete takes.
#pragma once

#include <QVector>

#include "framework/CConfigPageBase.h"

class TestKindsPage : public CConfigPageBase {
 public:
  static constexpr int kType = 67;
  static constexpr int kSize = 3308;
  static constexpr int kSlots = 16;

  explicit TestKindsPage(QWidget* parent = nullptr);

  // The round trip's edit of the two ports (both move, and stay apart) and
  // of the function: the renamed one when another is chosen, else another.
  static QVector<QWidget*> roundTripEdit(QWidget* page);
  // The text the device's "Transparent" function is shown as.
  static QString shownFunction(const QString& name);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  char* m_record = nullptr;
};
