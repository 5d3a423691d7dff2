// A translucent dark shade (a frameless dialog at opacity 0.5) that hosts a
// rounded CWindow in its centre, at least 400 x 300. GUI thread only; the
// dialog owns its window.
#pragma once

#include <QDialog>

class CWindow;

class CFancyDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CFancyDialog(QWidget* parent = nullptr);

  CWindow* hostedWindow() const { return m_window; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void centreWindow();

  CWindow* m_window;
};
