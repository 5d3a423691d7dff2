// The four live views in the page registry: page ids 2-5, each owning its
// block of 64 engine windows.
#include <QCoreApplication>

#include "CRealPlayWidget.h"
#include "core/pages/PageRegistry.h"
#include "tools/CCaptureCycle.h"
#include "tools/CLiveTools.h"

void registerPages_liveview(PageRegistry& registry) {
  for (int id = FunctionPageId::LiveView1; id <= FunctionPageId::LiveView4; ++id) {
    registry.registerPage(id, QCoreApplication::translate("CRealPlayWidget", "Monitor"), [id] {
      auto* page = new CRealPlayWidget(nullptr, FunctionPageId::firstWindowOf(id));
      CLiveTools::attach(page);
      // Snapshots go through the capture dialog; pages are
      // made after the facade, registration before it.
      CCaptureCycle::install();
      return page;
    });
  }
}
