// The client settings pages.
#include <QCoreApplication>

#include "CRecordSettings.h"
#include "CSystemConfigWidget.h"
#include "core/pages/PageRegistry.h"
#include "settings/backup/CBackupWidget.h"
#include "settings/recordplan/CRecordPlanWidget.h"
#include "settings/tours/CTourInfoList.h"
#include "settings/users/CUserManageWidget.h"

// Gives the registry an id, a title and a factory for each settings page. The titles are
// translated here, while registering, so a translator has to be installed earlier to have an
// effect on them. No page is built at this point: each call of a factory creates a new widget
// without passing a parent, which leaves its ownership to the caller. Every title uses the context
// of its page's class, where the translation files must hold it.
void registerPages_settings(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::SystemConfig,
                        QCoreApplication::translate("CSystemConfigWidget", "System Config"),
                        [] { return new CSystemConfigWidget; });
  registry.registerPage(FunctionPageId::RecordSettings,
                        QCoreApplication::translate("CRecordSettings", "Record Settings"),
                        [] { return new CRecordSettings; });
  registry.registerPage(FunctionPageId::RecordPlan,
                        QCoreApplication::translate("CRecordPlanWidget", "Record Plan"),
                        [] { return new CRecordPlanWidget; });
  registry.registerPage(FunctionPageId::TourList, QCoreApplication::translate("CTourInfoList", "Tour List"),
                        [] { return new CTourInfoList; });
  registry.registerPage(FunctionPageId::Backup, QCoreApplication::translate("CBackupWidget", "Backup"),
                        [] { return new CBackupWidget; });
  registry.registerPage(FunctionPageId::ClientUsers,
                        QCoreApplication::translate("CUserManageWidget", "User Management"),
                        [] { return new CUserManageWidget; });
}
