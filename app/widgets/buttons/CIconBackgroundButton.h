// A tool button drawn with border images (white text over a normal and a
// hover picture) that carries two integers and a text for its creator (the
// playback list keeps device id, channel and file name on it).
// GUI thread only.
#pragma once

#include <QToolButton>

class CIconBackgroundButton : public QToolButton {
  Q_OBJECT

 public:
  explicit CIconBackgroundButton(QWidget* parent = nullptr);

  // An empty hover picture means the normal one.
  void setBackgroundImages(const QString& normal, const QString& hover);
  void setButtonData(int first, int second, const QString& text);
  int firstData() const { return m_first; }
  int secondData() const { return m_second; }
  QString textData() const { return m_text; }

 private:
  int m_first = -1;
  int m_second = -1;
  QString m_text;
};
