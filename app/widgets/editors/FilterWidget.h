// The search field that narrows a device list: a magnifier, a line edit
// ("FilterLineEdit", hint "Input DeviceName") and a clear button inside the
// edit that fades in while there is text. It reports every user edit, a reset
// and every show as filterChanged; its user applies the text to its list.
// GUI thread only; the widget owns its parts.
#pragma once

#include <QString>
#include <QWidget>

class HintLineEdit;
class IconButton;

class FilterWidget : public QWidget {
  Q_OBJECT

 public:
  // noSpacer 0 puts an expanding spacer before the field.
  explicit FilterWidget(QWidget* parent = nullptr, int noSpacer = 0);

  void setFilterHeight(int height);
  QString text() const;
  void setText(const QString& text);
  HintLineEdit* lineEdit() const { return m_lineEdit; }
  IconButton* clearButton() const { return m_clearButton; }

 signals:
  void filterChanged(const QString& text);

 public slots:
  void reset();
  void checkButton(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  HintLineEdit* m_lineEdit;
  IconButton* m_clearButton;
  QString m_lastText;
};
