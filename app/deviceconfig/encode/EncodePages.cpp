// The encode pages of the configuration dialog in its page table: the
// "Encode Config" function, whose container holds the media page, and the
// snapshot encode page that no container shows.
#include "encode/CEncodeConfig.h"
#include "encode/CEncodeSnapShotConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

void registerConfigPages_encode(ConfigPageTable& table) {
  ConfigPageRow row;
  row.functionId = ConfigFunctionId::Encode;
  row.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Encode Config");
  row.container = true;
  row.factory = [](QWidget* parent) -> QWidget* { return new CEncodeConfig(parent, 0); };
  table.add(row);
  // Reached by tests only: the unoffered id makes the row TestOnly.
  table.add(pageRow<CEncodeSnapShotConfig>(ConfigFunctionId::EncodeSnapshot,
                                           QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Snapshot Encode")));
}
