// The log viewer's function page.
#include <QCoreApplication>

#include "CLogInfoWidget.h"
#include "core/pages/PageRegistry.h"

void registerPages_logs(PageRegistry& registry) {
  // The lambda makes a new parentless widget each time it runs; none is built here.
  registry.registerPage(FunctionPageId::Logs, QCoreApplication::translate("CLogInfoWidget", "Log"),
                        [] { return new CLogInfoWidget; });
}
