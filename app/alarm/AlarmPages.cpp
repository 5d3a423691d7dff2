// The alarm centre's function pages in the page registry: the alarm list,
// the alarm configuration page, the alarm preview pop-up and the electronic map.
#include <QCoreApplication>

#include "CAlarmConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "CAlarmPreviewFrame.h"
#include "core/pages/PageRegistry.h"
#include "emap/CEMapWidget.h"

void registerPages_alarm(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::AlarmInfo,
                        QCoreApplication::translate("CAlarmInfoWidget", "Alarm Info"),
                        [] { return new CAlarmInfoWidget; });
  registry.registerPage(FunctionPageId::AlarmConfig,
                        QCoreApplication::translate("CAlarmConfigWidget", "Alarm Config"),
                        [] { return new CAlarmConfigWidget; });
  // The program's one preview pop-up owns the first block of alarm windows.
  registry.registerPage(FunctionPageId::AlarmPreview,
                        QCoreApplication::translate("CAlarmPreviewFrame", "Alarm Preview"),
                        [] { return new CAlarmPreviewFrame(nullptr, 1); });
  registry.registerPage(FunctionPageId::EMap, QCoreApplication::translate("CEMapWidget", "E-Map"),
                        [] { return new CEMapWidget; });
}
