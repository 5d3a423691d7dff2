#include "CPresetPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "devicetree/ptz/CPTZButtons.h"
#include "devicetree/ptz/PtzControlCode.h"

namespace {
QPushButton* button(const QString& text, const char* style, const char* role) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(style));
  b->setProperty("role", QString::fromLatin1(role));
  b->setFixedHeight(25);
  return b;
}
}  // namespace

CPresetPanel::CPresetPanel(QWidget* parent) : QFrame(parent), m_pad(new CPTZButtons(this)) {
  setObjectName(QStringLiteral("PresetPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(20);
  layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
  layout->setAlignment(Qt::AlignHCenter);
  layout->addWidget(m_pad, 0, Qt::AlignHCenter);

  auto* presetRow = new QHBoxLayout;
  presetRow->addWidget(new QLabel(tr("Preset:")));
  m_preset = new QLineEdit;
  m_preset->setObjectName(QStringLiteral("PresetNumber"));
  m_preset->setFixedHeight(25);
  m_preset->setPlaceholderText(tr("(0~255)"));
  presetRow->addWidget(m_preset);
  QPushButton* add = button(tr("Add"), "NormalToolButton", "add");
  add->setMinimumWidth(60);
  presetRow->addWidget(add);
  layout->addLayout(presetRow);

  auto* editors = new QHBoxLayout;
  QPushButton* setPreset = button(tr("Set Preset"), "WhiteToolButton", "setPreset");
  QPushButton* setTour = button(tr("Set Tour"), "WhiteToolButton", "setTour");
  editors->addWidget(setPreset);
  editors->addWidget(setTour);
  layout->addLayout(editors);
  layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* tours = new QVBoxLayout;
  QPushButton* start = button(tr("Start Tour"), "NormalToolButton", "startTour");
  QPushButton* stop = button(tr("End Tour"), "WhiteToolButton", "endTour");
  tours->addWidget(start);
  tours->addWidget(stop);
  layout->addLayout(tours);

  connect(m_pad, &CPTZButtons::clicked, this, &CPresetPanel::ptzControl);
  connect(setPreset, &QPushButton::clicked, this, &CPresetPanel::onEditPresetClicked);
  connect(setTour, &QPushButton::clicked, this, &CPresetPanel::onEditTourClicked);
  connect(add, &QPushButton::clicked, this, &CPresetPanel::onAddBtnClicked);
  connect(start, &QPushButton::clicked, this, &CPresetPanel::onStartBtnClicked);
  connect(stop, &QPushButton::clicked, this, &CPresetPanel::onStopBtnClicked);
}

int CPresetPanel::presetNumber() const { return m_preset->text().toInt(); }

void CPresetPanel::onGotoBtnClicked() { emit ptzControl(PtzGotoPreset, presetNumber()); }

void CPresetPanel::onAddBtnClicked() { emit ptzControl(PtzSetPreset, presetNumber()); }

void CPresetPanel::onDelBtnClicked() { emit ptzControl(PtzClearPreset, presetNumber()); }
