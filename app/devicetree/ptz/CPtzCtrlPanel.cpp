/*
 * Builds the panel top to bottom in the constructor, one nested layout per row, and then wires the
 * controls. The pad and lens buttons already speak in (code, value) pairs, so their signals are
 * passed on directly; the slider, the preset field and the tour and dialog buttons go through
 * small slots that translate them into the panel's signals. The only state is what the widgets
 * hold, such as the slider position and the typed preset number.
 */
#include "CPtzCtrlPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <array>

#include "CCommandButton.h"
#include "CPTZButtons.h"
#include "PtzControlCode.h"
#include "widgets/editors/OctetValidator.h"

namespace {
constexpr int kMargin = 10;
constexpr int kSpacing = 10;
constexpr int kRowSpacing = 20;
constexpr int kButtonHeight = 25;
constexpr int kLensButtonSide = 24;
constexpr int kLensLabelWidth = 60;
constexpr int kAddMinimumWidth = 60;
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 8;

// The row is created without a parent; addLayout() on the main layout takes ownership, so each row
// made here must be added to it.
QHBoxLayout* buttonRow() {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kRowSpacing);
  return row;
}
}  // namespace

CPtzCtrlPanel::CPtzCtrlPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PtzCtrlPanel"));
  m_mainLayout = new QVBoxLayout(this);
  m_mainLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  m_mainLayout->setSpacing(kSpacing);
  // Ties the panel's minimum and maximum size to those of its layout, so the surroundings cannot
  // stretch it past what the rows allow.
  m_mainLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
  m_mainLayout->setAlignment(Qt::AlignHCenter);

  auto* padRow = new QHBoxLayout;
  m_pad = new CPTZButtons(this);
  padRow->addWidget(m_pad);
  m_mainLayout->addLayout(padRow);

  m_speedRow = new QHBoxLayout;
  m_speedRow->setContentsMargins(20, 0, 20, 4);
  m_speedRow->setSpacing(kSpacing);
  m_stepLabel = new QLabel(tr("Step"), this);
  m_speedSlider = new QSlider(Qt::Horizontal, this);
  m_speedSlider->setObjectName(QStringLiteral("sliderSpeed"));
  m_speedSlider->setRange(kMinSpeed, kMaxSpeed);
  // A click beside the handle moves one step; QSlider's default page step of 10 would jump across
  // the whole 1-8 range.
  m_speedSlider->setPageStep(1);
  // The range lifts the slider's initial 0 to 1 and this moves it to 5, both before valueChanged
  // is connected. Building the panel therefore emits no PtzSpeed, and a receiver has to start from
  // kPtzDefaultSpeed by itself. The label below needs its own first text for the same reason.
  m_speedSlider->setValue(kPtzDefaultSpeed);
  m_speedValue = new QLabel(QString::number(kPtzDefaultSpeed), this);
  m_speedValue->setObjectName(QStringLiteral("labelSpeed"));
  m_speedRow->addWidget(m_stepLabel);
  m_speedRow->addWidget(m_speedSlider);
  m_speedRow->addWidget(m_speedValue);
  m_mainLayout->addLayout(m_speedRow);

  m_lensGrid = new QGridLayout;
  m_lensGrid->setContentsMargins(0, 0, 0, 0);
  m_lensGrid->setHorizontalSpacing(2);
  m_lensGrid->setVerticalSpacing(5);
  m_zoomOut = makeLensButton(tr("ZoomReduce"), QStringLiteral("DelZoomButton"), PtzZoomOut);
  m_zoomLabel = makeLensLabel(tr("Zoom"));
  m_zoomIn = makeLensButton(tr("ZoomAdd"), QStringLiteral("AddZoomButton"), PtzZoomIn);
  m_irisMinus = makeLensButton(tr("IrisReduce"), QStringLiteral("ReduceIrisButton"), PtzIrisClose);
  m_irisLabel = makeLensLabel(tr("Iris"));
  m_irisPlus = makeLensButton(tr("IrisAdd"), QStringLiteral("AddIrisButton"), PtzIrisOpen);
  m_focusMinus = makeLensButton(tr("FocusReduce"), QStringLiteral("ReduceFocusButton"), PtzFocusMinus);
  m_focusLabel = makeLensLabel(tr("Focus"));
  m_focusPlus = makeLensButton(tr("FocusAdd"), QStringLiteral("AddFocusButton"), PtzFocusPlus);
  // The focus-minus button is only capped, the others are fixed.
  m_focusMinus->setMinimumSize(0, 0);
  // makeLensButton fixed both bounds at 24. With the minimum cleared, the layout may make this
  // button smaller but not larger.
  m_focusMinus->setMaximumSize(kLensButtonSide, kLensButtonSide);
  // One row per lens function, with the decreasing button on the left, the caption in the middle
  // and the increasing button on the right.
  const std::array<std::array<QWidget*, 3>, 3> grid{{{m_zoomOut, m_zoomLabel, m_zoomIn},
                                                     {m_irisMinus, m_irisLabel, m_irisPlus},
                                                     {m_focusMinus, m_focusLabel, m_focusPlus}}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      m_lensGrid->addWidget(grid[size_t(row)][size_t(column)], row, column);
  m_mainLayout->addLayout(m_lensGrid);

  auto* presetRow = buttonRow();
  auto* presetLabel = new QLabel(tr("Preset:"), this);
  m_presetEdit = new QLineEdit(this);
  m_presetEdit->setObjectName(QStringLiteral("lineEditPreset"));
  m_presetEdit->setFixedHeight(kButtonHeight);
  m_presetEdit->setPlaceholderText(tr("(0~255)"));
  // A preset number is 0-255: the keystroke that would pass 255 is refused
  // (an integer validator would let "999" stand as intermediate input).
  m_presetEdit->setValidator(new OctetValidator(m_presetEdit));
  auto* add = new QPushButton(tr("Add"), this);
  add->setObjectName(QStringLiteral("NormalToolButton"));
  add->setMinimumWidth(kAddMinimumWidth);
  add->setFixedHeight(kButtonHeight);
  presetRow->addWidget(presetLabel);
  presetRow->addWidget(m_presetEdit);
  presetRow->addWidget(add);
  m_mainLayout->addLayout(presetRow);

  // The style argument becomes the object name. Several buttons share one, so a name lookup does
  // not single out a button here.
  auto makeButton = [this](const QString& text, const char* style) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(style));
    button->setFixedHeight(kButtonHeight);
    return button;
  };
  auto* setPreset = makeButton(tr("Set Preset"), "WhiteToolButton");
  auto* setTour = makeButton(tr("Set Tour"), "WhiteToolButton");
  auto* dialogRow = buttonRow();
  dialogRow->addWidget(setPreset);
  dialogRow->addWidget(setTour);
  m_mainLayout->addLayout(dialogRow);
  auto* start = makeButton(tr("Start Tour"), "NormalToolButton");
  auto* stop = makeButton(tr("End Tour"), "WhiteToolButton");
  auto* tourRow = buttonRow();
  tourRow->addWidget(start);
  tourRow->addWidget(stop);
  m_mainLayout->addLayout(tourRow);

  // Each value the slider takes is reported, not just the final one, and the number label follows
  // through its own connection.
  connect(m_speedSlider, &QSlider::valueChanged, this, &CPtzCtrlPanel::onSpeedValueChange);
  connect(m_speedSlider, &QSlider::valueChanged, m_speedValue, qOverload<int>(&QLabel::setNum));
  connect(add, &QPushButton::clicked, this, &CPtzCtrlPanel::onAddBtnClicked);
  connect(start, &QPushButton::clicked, this, &CPtzCtrlPanel::onStartBtnClicked);
  connect(stop, &QPushButton::clicked, this, &CPtzCtrlPanel::onStopBtnClicked);
  connect(setTour, &QPushButton::clicked, this, &CPtzCtrlPanel::onEditTourClicked);
  connect(setPreset, &QPushButton::clicked, this, &CPtzCtrlPanel::onEditPresetClicked);
  // Signal to signal: the pad's pair leaves the panel unchanged, so pressing and releasing the up
  // sector gives (0, 1) and then (0, 0).
  connect(m_pad, &CPTZButtons::clicked, this, &CPtzCtrlPanel::ptzControl);
  // The lens buttons take the same direct path; holding zoom-in gives (9, 1) on the press and (9,
  // 0) on the release. A new lens button must join this list or its presses go nowhere.
  for (CCommandButton* lens : {m_zoomIn, m_zoomOut, m_irisMinus, m_irisPlus, m_focusMinus, m_focusPlus})
    connect(lens, qOverload<int, int>(&CCommandButton::clicked), this, &CPtzCtrlPanel::ptzControl);
}

CCommandButton* CPtzCtrlPanel::makeLensButton(const QString& tip, const QString& name, int code) {
  auto* button = new CCommandButton(this);
  button->setToolTip(tip);
  button->setObjectName(name);
  button->setFixedSize(kLensButtonSide, kLensButtonSide);
  // Pressing a lens button leaves the keyboard focus where it was, for instance in the preset
  // field.
  button->setFocusPolicy(Qt::NoFocus);
  // A CCommandButton starts with code 0, which is PtzMoveUp, so the code has to be set for every
  // button.
  button->setCommand(code);
  return button;
}

QLabel* CPtzCtrlPanel::makeLensLabel(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setAlignment(Qt::AlignCenter);
  // As tall as the buttons beside it, which keeps the three columns of a row level.
  label->setFixedSize(kLensLabelWidth, kLensButtonSide);
  return label;
}

void CPtzCtrlPanel::onSpeedValueChange(int nValue) { emit ptzControl(PtzSpeed, nValue); }

void CPtzCtrlPanel::onAddBtnClicked() {
  bool ok = false;
  // An empty field fails the conversion and is sent as preset 0; "12" is sent as (PtzSetPreset,
  // 12).
  const int number = m_presetEdit->text().toInt(&ok, 10);
  emit ptzControl(PtzSetPreset, ok ? number : 0);
}

// Start and end share one signal and differ only in the flag. No tour number is sent, so the
// receiver has to know which tour is meant.
void CPtzCtrlPanel::onStartBtnClicked() { emit startTour(true); }

void CPtzCtrlPanel::onStopBtnClicked() { emit startTour(false); }

// The panel opens no dialog itself; this and the preset slot below only ask the receiver to show
// one.
void CPtzCtrlPanel::onEditTourClicked() { emit showTourEditWidget(); }

void CPtzCtrlPanel::onEditPresetClicked() { emit showPresetEditWidget(); }
