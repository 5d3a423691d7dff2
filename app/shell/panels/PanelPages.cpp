// The pages of this library in the page registry: the home page (its
// function buttons are offered when the main window first makes it, after
// every library has registered), the cloud page and the desktop alarm tip
// (a floating window the shell opens when the settings ask for it).
#include <QCoreApplication>

#include "CDesktopInfoTipWidget.h"
#include "CHomeWidget.h"
#include "CMyCloudWidget.h"
#include "core/pages/PageRegistry.h"

void registerPages_shell_panels(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::Home, QCoreApplication::translate("CHomeWidget", "Home"),
                        [&registry] {
                          auto* home = new CHomeWidget;
                          home->offerFunctions(registry);
                          return home;
                        });
  registry.registerPage(FunctionPageId::Cloud, QCoreApplication::translate("CMyCloudWidget", "Cloud"),
                        [] { return new CMyCloudWidget; });
  registry.registerPage(FunctionPageId::DesktopAlarmTip,
                        QCoreApplication::translate("CDesktopInfoTipWidget", "Norv Alarm Tip"),
                        [] { return new CDesktopInfoTipWidget; });
}
