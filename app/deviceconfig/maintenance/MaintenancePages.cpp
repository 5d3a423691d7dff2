// The maintenance and device user pages of the configuration dialog in its
// page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "maintenance/CDeviceLogInfo.h"
#include "maintenance/CIPCImportAndExport.h"
#include "maintenance/COtherToolFunctionConfig.h"
#include "maintenance/CResumeDefaultConfig.h"
#include "maintenance/CToolManagerConfig.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/CUserManagerSafeQuestion.h"

void registerConfigPages_maintenance(ConfigPageTable& table) {
  // The log travels as entries, not as a record: the page reads none.
  ConfigPageRow log =
      pageRow<CDeviceLogInfo>(ConfigFunctionId::Log, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Log"));
  log.kind = ConfigPageRow::Action;
  table.add(std::move(log));
  // The accounts are read and changed one entry at a time, never saved whole.
  ConfigPageRow users = pageRow<CUserManagerConfig>(ConfigFunctionId::UserManager,
                                                    QT_TRANSLATE_NOOP("CDeviceConfigWidget", "User Manager"));
  users.kind = ConfigPageRow::Action;
  table.add(std::move(users));
  // The offer is read from one command and the restore sent to another.
  ConfigPageRow restore = pageRow<CResumeDefaultConfig>(ConfigFunctionId::Default,
                                                        QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Default"));
  restore.kind = ConfigPageRow::Action;
  table.add(std::move(restore));
  // The camera's files move by their paths; the page reads no record.
  ConfigPageRow camera = pageRow<CIPCImportAndExport>(
      ConfigFunctionId::IpcImportExport, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "IPCImportExport"));
  camera.kind = ConfigPageRow::Action;
  table.add(std::move(camera));
  // A window of the device user page, which no panel button offers.
  ConfigPageRow questions = pageRow<CUserManagerSafeQuestion>(
      ConfigFunctionId::SafeQuestion, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "SafeQuestion"));
  questions.roundTripEdit = &CUserManagerSafeQuestion::editForRoundTrip;
  table.add(std::move(questions));
  table.add(pageRow<COtherToolFunctionConfig>(ConfigFunctionId::MoreFunction,
                                              QT_TRANSLATE_NOOP("CDeviceConfigWidget", "More")));

  // The maintenance pages as the tabs of one container, which no panel
  // button offers (the panel has a button for each): for the device itself.
  const auto deviceBound = [](const DeviceConfigContext& context) { return !context.channelSelected(); };
  ConfigPageRow tools =
      containerRow(ConfigFunctionId::MaintenanceTabs,
                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Tool Manager"), ConfigPageRow::TestOnly);
  tools.factory = [](QWidget* parent) -> QWidget* { return new CToolManagerConfig(parent); };
  table.add(std::move(tools));
  ConfigPageRow restoreTab =
      tabRow<CResumeDefaultConfig>(ConfigFunctionId::MaintenanceTabs, 0,
                                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Resume Default"), deviceBound);
  restoreTab.kind = ConfigPageRow::Action;
  table.add(std::move(restoreTab));
  ConfigPageRow usersTab =
      tabRow<CUserManagerConfig>(ConfigFunctionId::MaintenanceTabs, 1,
                                 QT_TRANSLATE_NOOP("CDeviceConfigWidget", "User Manager"), deviceBound);
  usersTab.kind = ConfigPageRow::Action;
  table.add(std::move(usersTab));
  table.add(tabRow<COtherToolFunctionConfig>(ConfigFunctionId::MaintenanceTabs, 2,
                                             QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Other Function"),
                                             deviceBound));
}
