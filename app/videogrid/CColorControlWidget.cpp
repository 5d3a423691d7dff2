/*
 * Lets the operator set four picture colours with sliders and reports them as colour values. A
 * slider move updates its number label and then calls reportChange, which sends all four values
 * together. m_notify silences these reports while code moves the sliders, so a caller can load
 * values without getting them back.
 */
#include "CColorControlWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kFormWidth = 249;
constexpr int kFormHeight = 197;
constexpr int kLabelMaxWidth = 64;
constexpr int kValueWidth = 25;
constexpr int kSliderMinWidth = 20;
}  // namespace

CColorControlWidget::CColorControlWidget(QWidget* parent) : CDialogWidget(parent, tr("VideoColor")) {
  setObjectName(QStringLiteral("BoxDialog_CColorControlWidget"));
  m_central = new QFrame(this);
  m_central->setObjectName(QStringLiteral("BoxDialog"));
  m_central->setMinimumSize(kFormWidth, kFormHeight);
  auto* grid = new QGridLayout(m_central);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(20, 10, 20, 6);

  struct Row {
    const char* labelName;
    QString text;
    const char* sliderName;
    const char* valueName;
    QSlider** slider;
    void (CColorControlWidget::*slot)(int);
  };
  // The rows stand in display order: brightness, hue, contrast, saturation. The signals and
  // setColorValue use another order, with hue last, so values must not be matched to rows by
  // index.
  const Row rows[] = {
      {"m_brightness", tr("Brightness"), "m_chromaSlider", "m_chromaValue", &m_brightness,
       &CColorControlWidget::onBrightnessChanged},
      {"m_hue", tr("Hue"), "m_hueSlider", "m_hueValue", &m_hue, &CColorControlWidget::onHueChanged},
      {"m_contrast", tr("Contrast"), "m_contrastSlider", "m_contrastValue", &m_contrast,
       &CColorControlWidget::onContrastChanged},
      {"m_saturation", tr("Saturation"), "m_saturationSlider", "m_saturationValue", &m_saturation,
       &CColorControlWidget::onSaturationChanged},
  };
  int row = 0;
  for (const Row& r : rows) {
    auto* label = new QLabel(r.text, m_central);
    label->setObjectName(QLatin1String(r.labelName));
    label->setMaximumWidth(kLabelMaxWidth);
    auto* slider = new QSlider(Qt::Horizontal, m_central);
    slider->setObjectName(QLatin1String(r.sliderName));
    // The range is set before the signals are connected, so the jump from 0 to the minimum of 1
    // reports nothing.
    slider->setRange(kMinPosition, kMaxPosition);
    slider->setMinimumWidth(kSliderMinWidth);
    auto* value = new QLabel(QStringLiteral("64"), m_central);
    value->setObjectName(QLatin1String(r.valueName));
    if (row == 0) value->setFixedWidth(kValueWidth);
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1, 1, 2);
    grid->addWidget(value, row, 3);
    *r.slider = slider;
    // The label follows the slider even while m_notify is off, because only reportChange looks at
    // that flag. It shows the slider position, not the colour value.
    connect(slider, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
    connect(slider, &QSlider::valueChanged, this, r.slot);
    ++row;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_reset = new QToolButton(m_central);
  m_reset->setText(tr("Reset"));
  m_reset->setMinimumSize(100, 30);
  m_reset->setObjectName(QStringLiteral("NormalToolButton"));
  buttons->addWidget(m_reset);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  // After the loop row is 4, the line below the sliders.
  grid->addLayout(buttons, row, 0, 1, 4);
  connect(m_reset, &QToolButton::clicked, this, &CColorControlWidget::onDefault);
  contentLayout()->addWidget(m_central);
  m_notify = true;
}

CColorControlWidget::~CColorControlWidget() = default;

void CColorControlWidget::reportChange() {
  if (!m_notify) return;
  emit colorChanged(colourOf(m_brightness->value()), colourOf(m_contrast->value()),
                    colourOf(m_saturation->value()), colourOf(m_hue->value()));
}

// Each slot reads the other three sliders; the moved one already holds its
// new position.
void CColorControlWidget::onBrightnessChanged(int) { reportChange(); }
void CColorControlWidget::onContrastChanged(int) { reportChange(); }
void CColorControlWidget::onSaturationChanged(int) { reportChange(); }
void CColorControlWidget::onHueChanged(int) { reportChange(); }

// Moving four sliders could send four reports with half-reset values. With reports off, listeners
// get one colorChanged with all values neutral, followed by defaultColor.
void CColorControlWidget::onDefault() {
  m_notify = false;
  for (QSlider* slider : {m_brightness, m_contrast, m_saturation, m_hue}) slider->setValue(kNeutralPosition);
  emit colorChanged(kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour);
  emit defaultColor();
  m_notify = true;
}

// Sends the current values as colorDefault and moves no slider.
void CColorControlWidget::onSetDefault() {
  m_notify = false;
  emit colorDefault(colourOf(m_brightness->value()), colourOf(m_contrast->value()),
                    colourOf(m_saturation->value()), colourOf(m_hue->value()));
  m_notify = true;
}

// Integer division loses a little: colour 100 becomes position 78, which would report 99. Keeping
// quiet here stops that loss from being written back. Colour 0 gives position 0, which the slider
// raises to its minimum of 1.
void CColorControlWidget::setColorValue(int brightness, int contrast, int saturation, int hue) {
  m_notify = false;
  m_brightness->setValue(positionOf(brightness));
  m_contrast->setValue(positionOf(contrast));
  m_saturation->setValue(positionOf(saturation));
  m_hue->setValue(positionOf(hue));
  m_notify = true;
}
