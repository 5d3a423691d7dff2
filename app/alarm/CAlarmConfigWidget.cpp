#include "CAlarmConfigWidget.h"

#include <QGridLayout>

#include "CALarmSetWidget.h"
#include "CAlarmGlobalConfigWidget.h"
#include "widgets/frames/CTabWidget.h"

CAlarmConfigWidget::CAlarmConfigWidget(QWidget* parent) : CDropWidget(parent) {
  setObjectName(QStringLiteral("MainWidget_AlarmConfigWidget"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 10, 20, 10);
  m_tabs = new CTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("tabWidgetAlarmConfig"));
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_tabs);
  m_global = new CAlarmGlobalConfigWidget(this);
  m_global->setObjectName(QStringLiteral("AlarmGlobal"));
  m_global->setStyleSheet(QStringLiteral("#AlarmGlobal{background:transparent;}"));
  m_global->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(m_global, tr("Global Config"));
  // Without this tab no linkage could be set anywhere in the program.
  m_linkage = new CALarmSetWidget(this);
  m_linkage->setObjectName(QStringLiteral("AlarmLinkage"));
  m_tabs->addTab(m_linkage, tr("Alarm Linkage"));
}
