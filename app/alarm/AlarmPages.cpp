// The alarm centre's function pages in the page registry: the alarm list,
// the alarm configuration page and the alarm preview pop-up.
#include <QCoreApplication>

#include "CAlarmConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "CAlarmPreviewFrame.h"
#include "core/pages/PageRegistry.h"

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
}
