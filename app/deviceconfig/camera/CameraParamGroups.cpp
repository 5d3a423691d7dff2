#include "camera/CameraParamGroups.h"

#include <QtGlobal>

#include "camera/CameraParamRecord.h"

namespace R = CameraParamRecord;

namespace CameraParamGroups {

RecordTable table(int type) {
  RecordTable table;
  table.type = type;
  table.size = R::kSize;
  table.perChannel = true;
  return table;
}

BoundGroup clearFog(const char* switchWidget) {
  const char* number = QT_TRANSLATE_NOOP("CConfigPageBase", "Invalid value");
  return BoundGroup::channelEntries(R::kClearFog, R::kClearFogBytes, R::kChannels,
                                    {
                                        BoundField::onOff(switchWidget, 0, 1),
                                        BoundField::integer("lineEditClearFogLevel", 4, FieldKind::Int32)
                                            .range(0, 100, number)
                                            .enabledWhile(switchWidget),
                                    })
      .gated({FieldGate::RecordByte, R::kFlagClearFog});
}

}  // namespace CameraParamGroups
