// The alarm centre's function pages in the page registry: the alarm list,
// the alarm configuration page and the alarm preview pop-up.
#include <QCoreApplication>

#include "CAlarmConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "core/pages/PageRegistry.h"

void registerPages_alarm(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::AlarmInfo,
                        QCoreApplication::translate("CAlarmInfoWidget", "Alarm Info"),
                        [] { return new CAlarmInfoWidget; });
  registry.registerPage(FunctionPageId::AlarmConfig,
                        QCoreApplication::translate("CAlarmConfigWidget", "Alarm Config"),
                        [] { return new CAlarmConfigWidget; });
}
