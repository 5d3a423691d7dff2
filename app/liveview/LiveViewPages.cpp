// The four live views in the page registry: page ids 2-5, each owning its
// block of 64 engine windows.
#include <QCoreApplication>

#include "CRealPlayWidget.h"
#include "core/pages/PageRegistry.h"

void registerPages_liveview(PageRegistry& registry) {
  for (int id = FunctionPageId::LiveView1; id <= FunctionPageId::LiveView4; ++id) {
    registry.registerPage(id, QCoreApplication::translate("CRealPlayWidget", "Monitor"),
                          [id] { return new CRealPlayWidget(nullptr, FunctionPageId::firstWindowOf(id)); });
  }
}
