// An icon-only button whose hover highlight fades in and out over 125 ms and
// that shows a pressed look while down or checked; the icon is drawn with a
// soft shadow. It follows its default action's visibility unless forced.
// GUI thread only.
#pragma once

#include <QToolButton>

class FancyToolButton : public QToolButton {
  Q_OBJECT
  Q_PROPERTY(float fader READ fader WRITE setFader)

 public:
  static constexpr int kFadeMs = 125;

  explicit FancyToolButton(QWidget* parent = nullptr);

  float fader() const { return m_fader; }
  void setFader(float value);
  void setVisibleForced(bool visible);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  void actionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  float m_fader = 0.0f;
  bool m_visibilityForced = false;
};
