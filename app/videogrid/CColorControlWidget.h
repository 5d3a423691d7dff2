// The window colour dialog: brightness, contrast, saturation and hue of the
// picture in the active video window, non-modal, one per grid. Colour values
// (the engine's colour record, 0-128, neutral 64) show as slider positions
// v * 100 / 128 (1-100, neutral 50), and a position p reports p * 128 / 100,
// in integer arithmetic. The dialog never calls the engine; the grid's host
// writes what it reports. GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class QLabel;
class QSlider;
class QToolButton;

class CColorControlWidget : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxColour = 128;
  static constexpr int kNeutralColour = 64;
  static constexpr int kMinPosition = 1;
  static constexpr int kMaxPosition = 100;
  static constexpr int kNeutralPosition = 50;

  explicit CColorControlWidget(QWidget* parent = nullptr);
  ~CColorControlWidget() override;

  static int positionOf(int colourValue) { return colourValue * kMaxPosition / kMaxColour; }
  static int colourOf(int position) { return position * kMaxColour / kMaxPosition; }

  // Colour values in; moves the sliders without reporting a change.
  void setColorValue(int brightness, int contrast, int saturation, int hue);

 signals:
  void defaultColor();
  void colorDefault(int brightness, int contrast, int saturation, int hue);
  void colorChanged(int brightness, int contrast, int saturation, int hue);

 public slots:
  void onBrightnessChanged(int nValue);
  void onContrastChanged(int nValue);
  void onSaturationChanged(int nValue);
  void onHueChanged(int nValue);
  void onSetDefault();
  void onDefault();

 private:
  void reportChange();

  QFrame* m_central = nullptr;
  bool m_notify = true;
  QSlider* m_brightness = nullptr;
  QSlider* m_hue = nullptr;
  QSlider* m_contrast = nullptr;
  QSlider* m_saturation = nullptr;
  QToolButton* m_reset = nullptr;
};
