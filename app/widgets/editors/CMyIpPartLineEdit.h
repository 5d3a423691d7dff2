// One octet of the IPv4 editor: a frameless line edit ("IPLineEdit") of at
// most three digits, 0-255, that moves the focus between octets as a user of
// a single address field expects: the period and a completed octet go to the
// next one, Left at the start and Right at the end cross to the neighbour,
// Backspace in an empty octet goes back. Its neighbours are links, not owned.
// GUI thread only.
#pragma once

#include <QLineEdit>

class CMyIpPartLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  CMyIpPartLineEdit(QWidget* parent, int index);

  void setNextPart(CMyIpPartLineEdit* next) { m_next = next; }
  void setPrevPart(CMyIpPartLineEdit* prev) { m_prev = prev; }
  int index() const { return m_index; }
  // Takes the focus with the cursor at the end (arriving by Left) or at the start.
  void focusWithKey(int key);

 signals:
  // Asks the editor to move the focus to octet index, arriving by key.
  void keyPressLeftOrRight(int key, int index);

 public slots:
  void text_edited(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void enterAndSelect(CMyIpPartLineEdit* part);

  CMyIpPartLineEdit* m_next = nullptr;
  CMyIpPartLineEdit* m_prev = nullptr;
  const int m_index;
};
