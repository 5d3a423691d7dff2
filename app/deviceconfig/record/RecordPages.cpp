// The storage pages of the configuration dialog in its page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "record/CRecordConfig.h"

void registerConfigPages_record(ConfigPageTable& table) {
  table.add(pageRow<CRecordConfig>(ConfigFunctionId::RecordConfig,
                                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Record Config")));
}
