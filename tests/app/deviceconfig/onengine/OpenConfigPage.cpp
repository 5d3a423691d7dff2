#include "OpenConfigPage.h"

#include "WaitFor.h"
#include "framework/CConfigPageBase.h"
#include "framework/CDeviceConfigWidget.h"
#include "panel/CDeviceConfigPanel.h"

namespace configtest {

CConfigPageBase* openConfigPage(CDeviceConfigWidget& dialog, int device, int channel, int function) {
  dialog.onReturnMainPanel();
  dialog.onBindDeviceChannel(device, channel);
  dialog.panel()->onBindDeviceChannel(device, channel);
  if (!kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(function); })) return nullptr;
  dialog.onFunctionSelected(function);
  auto* page = qobject_cast<CConfigPageBase*>(dialog.page(function));
  if (!page || !kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); })) return nullptr;
  return page;
}

}  // namespace configtest
