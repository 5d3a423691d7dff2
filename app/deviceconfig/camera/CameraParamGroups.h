// Record-table groups of the camera parameter record that more than one
// camera page binds. GUI thread only through the pages.
#pragma once

#include "binding/RecordTable.h"

namespace CameraParamGroups {

// The table of a page of the record under type: the whole record, read for
// the bound channel.
RecordTable table(int type);

// The bound channel's clear-fog entry, offered by record flag 2: its switch
// (the page's widget switchWidget, OFF/ON combo or check box) and the level
// edit lineEditClearFogLevel (0..100), usable while the switch is on.
BoundGroup clearFog(const char* switchWidget);

}  // namespace CameraParamGroups
