#include "CSystemConfigWidget.h"

#include <QElapsedTimer>
#include <QGridLayout>

#include "CBasePathConfig.h"
#include "CWendlSystemBaseConfig.h"
#include "ClientSettingsLog.h"
#include "tours/CTourInfoList.h"
#include "widgets/Skin.h"
#include "widgets/frames/CEnterTabWidget.h"

CSystemConfigWidget::CSystemConfigWidget(QWidget* parent) : CDropWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  setObjectName(QStringLiteral("SystemConfigWidget"));
  setStyleSheet(QStringLiteral("#SystemConfigWidget{background:transparent;}"));

  m_tabs = new CEnterTabWidget(this, false);
  m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  const QString skin = skinPath();

  QElapsedTimer watch;
  watch.start();
  auto* basic = new CWendlSystemBaseConfig(this);
  qCDebug(lcClientSettings) << "CSystemConfigWidget: basic tab built in" << watch.restart() << "ms";
  basic->setObjectName(QStringLiteral("BasicConfig"));
  basic->setStyleSheet(QStringLiteral("#BasicConfig{background:transparent;}"));
  basic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(BasicTab, basic, tr("Basic Config"), skin + QStringLiteral("/icons/baseConfig.png"),
                 skin + QStringLiteral("/icons/baseConfig_hover.png"), true);

  auto* paths = new CBasePathConfig(this);
  paths->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(PathTab, paths, tr("Path Config"), skin + QStringLiteral("/icons/pathConfig.png"),
                 skin + QStringLiteral("/icons/pathConfig_hover.png"), true);

  auto* tours = new CTourInfoList(this);
  qCDebug(lcClientSettings) << "CSystemConfigWidget: path and tour tabs built in" << watch.elapsed() << "ms";
  tours->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(TourTab, tours, tr("Tour Config"), skin + QStringLiteral("/icons/tourConfig.png"),
                 skin + QStringLiteral("/icons/tourConfig_hover.png"), true);

  grid->addWidget(m_tabs, 0, 0);
  m_tabs->setCurrentTab(BasicTab);
}
