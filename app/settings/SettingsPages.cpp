// The client settings pages.
#include <QCoreApplication>

#include "CSystemConfigWidget.h"
#include "core/pages/PageRegistry.h"

void registerPages_settings(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::SystemConfig,
                        QCoreApplication::translate("CSystemConfigWidget", "System Config"),
                        [] { return new CSystemConfigWidget; });
}
