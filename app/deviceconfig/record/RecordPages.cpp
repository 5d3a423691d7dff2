// The storage pages of the configuration dialog in its page table.
#include "ConfigFunctionId.h"
#include "ConfigPageTable.h"
#include "record/CRecordConfig.h"

void registerConfigPages_record(ConfigPageTable& table) {
  ConfigPageRow record;
  record.functionId = ConfigFunctionId::RecordConfig;
  record.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Record Config");
  record.type = CRecordConfig::kType;
  record.size = CRecordConfig::kSize;
  record.factory = [](QWidget* parent) { return new CRecordConfig(parent); };
  table.add(record);
}
