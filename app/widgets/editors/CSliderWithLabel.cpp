#include "widgets/editors/CSliderWithLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

namespace {
constexpr int kLabelWidth = 30;
constexpr int kSpacing = 15;
}  // namespace

CSliderWithLabel::CSliderWithLabel(QWidget* parent) : QWidget(parent) {
  m_slider = new QSlider(Qt::Horizontal, this);
  m_slider->setObjectName(QStringLiteral("sliderValue"));
  m_valueLabel = new QLabel(QStringLiteral("0"), this);
  m_valueLabel->setObjectName(QStringLiteral("labelValue"));
  m_valueLabel->setFixedWidth(kLabelWidth);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kSpacing);
  row->addWidget(m_slider);
  row->addWidget(m_valueLabel);
  connect(m_slider, &QSlider::valueChanged, this, &CSliderWithLabel::onSliderValueChanged);
  // A form that enables the slider alone (a field bound to it) greys its value too.
  m_slider->installEventFilter(this);
}

bool CSliderWithLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_slider && event->type() == QEvent::EnabledChange)
    m_valueLabel->setEnabled(m_slider->isEnabledTo(this));
  return QWidget::eventFilter(watched, event);
}

void CSliderWithLabel::setRange(int minimum, int maximum) { m_slider->setRange(minimum, maximum); }

void CSliderWithLabel::setSingleStep(int step) { m_slider->setSingleStep(step); }

int CSliderWithLabel::value() const { return m_slider->value(); }

void CSliderWithLabel::setValue(int value) { m_slider->setValue(value); }

void CSliderWithLabel::onSliderValueChanged(int nValue) {
  m_valueLabel->setText(QStringLiteral("%1").arg(nValue));
}
