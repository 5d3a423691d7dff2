// A frameless button that paints only its icon (16 x 16, centred) at the
// opacity of its "fader" property (0 invisible, 1 opaque); animateShow fades
// it in or out over 160 ms. The clear button inside the filter field.
// GUI thread only.
#pragma once

#include <QToolButton>

class IconButton : public QToolButton {
  Q_OBJECT
  Q_PROPERTY(float fader READ fader WRITE setFader)

 public:
  static constexpr int kFadeMs = 160;

  explicit IconButton(QWidget* parent = nullptr);

  float fader() const { return m_fader; }
  void setFader(float value);
  void animateShow(bool visible);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  float m_fader = 0.0f;
};
