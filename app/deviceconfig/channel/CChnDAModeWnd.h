// One channel of a custom channel layout: its label (A1, XPOE1, D1, ...)
// and, when the channel may switch, a bar whose button turns it from analog
// to digital or back. The page reads and writes its type; the button only
// flips the shown state and says which channel was clicked. GUI thread only.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

class CChnDAModeWnd : public QWidget {
  Q_OBJECT

 public:
  CChnDAModeWnd(QWidget* parent, int channelIndex);

  int channelIndex() const { return m_channelIndex; }
  // 1 analog, 0 digital: what the labels, the rules and a save use.
  int daType() const { return m_daType; }
  void setDaType(int type) { m_daType = type; }
  bool daStatus() const { return m_daStatus; }
  void setSwitchVisible(bool visible);
  bool switchVisible() const;
  void setChannelText(const QString& text);
  QString channelText() const;

 signals:
  void updateChannelMode(int channelIndex);

 public slots:
  void on_btnDAChange_clicked();
  void setDAStatus(bool status) { m_daStatus = status; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_channelIndex;
  int m_daType = 0;
  bool m_daStatus = false;
  int m_shownIcon = -1;  // the icon the button has: 1 "toD", 0 "toA"
  QLabel* m_label = nullptr;
  QFrame* m_frame = nullptr;
  QToolButton* m_button = nullptr;
};
