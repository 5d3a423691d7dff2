// A line edit for one OSD text line: it holds at most maxUnits units, an
// ideograph of U+4E00..U+9FA5 costing two and any other character one, and
// cuts what is typed or pasted to its longest prefix within the limit.
// GUI thread only.
#pragma once

#include <QLineEdit>

class COSDInfoLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  COSDInfoLineEdit(QWidget* parent, int maxUnits);

  int maxUnits() const { return m_maxUnits; }
  // The longest prefix of text within maxUnits units.
  static QString withinUnits(const QString& text, int maxUnits);

 private slots:
  void slotFilter(const QString& text);

 private:
  int m_maxUnits;
};
