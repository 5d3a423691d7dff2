#include "intelligent/CIntelligentAlarmConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/ConfigFunctionId.h"
#include "framework/PageButton.h"
#include "widgets/frames/CTabWidget.h"

namespace {
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
}  // namespace

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::IntelligentAlarm, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
  tabs()->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
  tabs()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* buttons = new QGridLayout;
  buttons->setContentsMargins(0, 6, 10, 10);
  auto* space = new QFrame(this);
  space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  buttons->addWidget(space, 0, 0);
  const struct {
    const char* name;
    const char* text;
  } made[] = {{"toolButtonApply", QT_TR_NOOP("Apply")},
              {"toolButtonOK", QT_TR_NOOP("OK")},
              {"toolButtonCancel", QT_TR_NOOP("Cancel")}};
  QToolButton* button[3] = {};
  for (int i = 0; i < 3; ++i) {
    button[i] = PageButton::make(this, tr(made[i].text), made[i].name);
    button[i]->setFixedSize(kButtonWidth, kButtonHeight);
    buttons->addWidget(button[i], 0, i + 1);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
  connect(button[0], &QToolButton::clicked, this, &CIntelligentAlarmConfig::onApply);
  connect(button[1], &QToolButton::clicked, this, &CIntelligentAlarmConfig::onOk);
  connect(button[2], &QToolButton::clicked, this, &CIntelligentAlarmConfig::returnToMainPanel);
}

void CIntelligentAlarmConfig::setVisible(bool visible) {
  if (visible) {
    // The tabs this device offers, the first of them current, before any shows.
    applyGates();
    showFirstTab();
  }
  CConfigTabContainer::setVisible(visible);
}

void CIntelligentAlarmConfig::onApply() { saveCurrentTab(); }

void CIntelligentAlarmConfig::onOk() {
  // No tab: nothing to save and nowhere else to go, as Apply.
  if (!saveCurrentTab()) return;
  // Back to the panel at once: the save's result comes while the page is hidden.
  emit returnToMainPanel();
}
