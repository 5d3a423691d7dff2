#include "CEncodeConfig.h"

#include <QBoxLayout>
#include <QFrame>
#include <QShowEvent>
#include <QToolButton>

#include "CEncodeMediaConfig.h"
#include "framework/ConfigFunctionId.h"
#include "widgets/frames/CTabWidget.h"

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;

QVector<ConfigPageRow> mediaTab(int embeddedInCamera) {
  ConfigPageRow row;
  row.containerId = ConfigFunctionId::Encode;
  row.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Media");
  row.type = CEncodeMediaConfig::kType;
  row.size = CEncodeMediaConfig::kSize;
  row.factory = [embeddedInCamera](QWidget* parent) -> QWidget* {
    return new CEncodeMediaConfig(parent, embeddedInCamera);
  };
  return {row};
}

QToolButton* button(QWidget* parent, const char* formName, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setFixedSize(kButtonWidth, kButtonHeight);
  // Tests find it by its form name; the style knows it as a white button.
  b->setProperty("formName", QLatin1String(formName));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  return b;
}

}  // namespace

CEncodeConfig::CEncodeConfig(QWidget* parent, int embeddedInCamera)
    : CConfigTabContainer(ConfigFunctionId::Encode, mediaTab(embeddedInCamera), parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeConfig"));
  tabs()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* row = new QHBoxLayout;
  auto* spacer = new QFrame(this);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(spacer);
  QToolButton* apply = button(this, "toolButtonEncodeApply", tr("Apply"));
  QToolButton* ok = button(this, "toolButtonEncodeOk", tr("OK"));
  QToolButton* cancel = button(this, "toolButtonEncodeCancel", tr("Cancel"));
  for (QToolButton* b : {apply, ok, cancel}) row->addWidget(b);
  static_cast<QBoxLayout*>(layout())->addLayout(row);
  connect(apply, &QToolButton::clicked, this, &CEncodeConfig::onApply);
  connect(ok, &QToolButton::clicked, this, &CEncodeConfig::onOk);
  connect(cancel, &QToolButton::clicked, this, &CEncodeConfig::onConcel);
  // Its one tab is built at once. The dialog hears the page's return; the
  // container's own buttons ask it.
  if (auto* page = qobject_cast<CEncodeMediaConfig*>(tab(0)))
    connect(this, &CEncodeConfig::returnToMainPanel, page, &CConfigPageBase::returnToMainPanel);
}

CEncodeMediaConfig* CEncodeConfig::mediaPage() const {
  return qobject_cast<CEncodeMediaConfig*>(builtTab(0));
}

void CEncodeConfig::onConcel() { emit returnToMainPanel(); }

void CEncodeConfig::showEvent(QShowEvent* event) {
  tabs()->setCurrentIndex(0);
  CConfigTabContainer::showEvent(event);
}
