// The small frameless dialog in which the operator names a new TV-wall
// scheme: the box-dialog frame around a prompt, a line and OK / Cancel. OK
// refuses an empty name and a name the page's schemes already have (letter
// case counts); typing the nine characters " * / : < > ? \ | does nothing.
// GUI thread only.
#pragma once

#include <QLineEdit>

#include "widgets/frames/CBoxDialog.h"

class CDecCofingPanel;
class QLabel;
class QPushButton;

class CInputDialog : public CBoxDialog {
  Q_OBJECT

 public:
  explicit CInputDialog(QWidget* parent = nullptr);

  // Runs the dialog modally; *ok tells whether it was accepted. The text is
  // returned either way. A parent that is the TV-wall page is asked for
  // names already taken.
  static QString getText(QWidget* parent, const QString& title, const QString& label,
                         QLineEdit::EchoMode mode = QLineEdit::Normal, const QString& text = QString(),
                         bool* ok = nullptr);

  // Whether a key code is one of those the line swallows.
  static bool isRefusedKey(int key);

  void setOwnerPage(CDecCofingPanel* page) { m_page = page; }
  QLineEdit* lineEdit() const { return m_text; }

 public slots:
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* m_prompt;
  QLineEdit* m_text;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  CDecCofingPanel* m_page = nullptr;
};
