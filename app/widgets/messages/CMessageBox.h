// The program's message box: a translucent shade (this dialog, modal, painted
// in the skin's message-box colour at opacity 0.5) that covers the parent
// window, and above it a rounded frame ("CMessageBox") centred on the screen
// with the standard icon, the text ("qt_msgbox_label") and up to three buttons
// ("msgbox_buttonbox"). The frame takes the width its text needs, up to a
// wrap width; a longer text wraps and the frame grows in height, so no text
// is cut off. The static functions answer the index of the button
// pressed: 0, 1 or 2. Questions are titled "Prompt" by their callers.
// Escape, or closing the shade or the frame, answers the escape button: the
// one the caller names, else the last button (the "No" of a Yes/No question),
// so a question is never answered "Yes" by Escape.
// GUI thread only; the box owns its frame and buttons.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class MessageBoxFrame;

class CMessageBox : public QDialog {
  Q_OBJECT

 public:
  // The icon kinds of the platform message box.
  enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

  CMessageBox(int icon, const QString& title, const QString& text,
              QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::NoButton,
              QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;
  void setIcon(int icon);
  void setIconPixmap(const QPixmap& pixmap);
  void addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role);
  QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);
  void removeButton(QAbstractButton* button);
  QList<QAbstractButton*> customButtons() const { return m_customButtons; }
  QAbstractButton* clickedButton() const { return m_clickedButton; }
  // The index (in the order added) of the button that Escape answers; -1: the last one.
  void setEscapeButton(int index) { m_escapeIndex = index; }
  void setDefaultButton(int index);
  // The rounded frame that carries the message.
  QFrame* messageFrame() const;

  static int information(QWidget* parent, const QString& title, const QString& text,
                         const QString& button0 = QString(), const QString& button1 = QString(),
                         const QString& button2 = QString(), int defaultButton = 0, int escapeButton = -1);
  static int question(QWidget* parent, const QString& title, const QString& text,
                      const QString& button0 = QString(), const QString& button1 = QString(),
                      const QString& button2 = QString(), int defaultButton = 0, int escapeButton = -1);
  static int warning(QWidget* parent, const QString& title, const QString& text,
                     const QString& button0 = QString(), const QString& button1 = QString(),
                     const QString& button2 = QString(), int defaultButton = 0, int escapeButton = -1);

 public slots:
  void reject() override;

 private slots:
  void _q_buttonClicked(QAbstractButton* button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static int showMessageBox(int icon, QWidget* parent, const QString& title, const QString& text,
                            const QString& button0, const QString& button1, const QString& button2,
                            int defaultButton, int escapeButton);
  QAbstractButton* escapeButton() const;
  int answerFor(QAbstractButton* button) const;
  void centreFrame();
  // Sizes the frame to its text, buttons and icon.
  void fitFrame();

  MessageBoxFrame* m_frame;
  QLabel* m_iconLabel;
  QLabel* m_textLabel;
  QDialogButtonBox* m_buttonBox;
  QList<QAbstractButton*> m_customButtons;
  QAbstractButton* m_clickedButton = nullptr;
  int m_escapeIndex = -1;
};
