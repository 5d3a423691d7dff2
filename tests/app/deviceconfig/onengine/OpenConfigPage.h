// Opens a function's page of the configuration dialog as an operator does:
// the device and channel bound from the tree, the panel's button once it
// is offered, and the page once it shows a record read for that binding.
#pragma once

class CConfigPageBase;
class CDeviceConfigWidget;

namespace configtest {

// The loaded page, or null when the panel never offered the function or the
// page never got its record.
CConfigPageBase* openConfigPage(CDeviceConfigWidget& dialog, int device, int channel, int function);

}  // namespace configtest
