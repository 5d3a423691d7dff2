// The TV wall's page for the shell's registry.
#include <QCoreApplication>

#include "core/pages/PageRegistry.h"
#include "tvwall/CDecCofingPanel.h"

void registerPages_tvwall(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::TvWall, QCoreApplication::translate("CDecCofingPanel", "TV Wall"),
                        [] { return new CDecCofingPanel(); });
}
