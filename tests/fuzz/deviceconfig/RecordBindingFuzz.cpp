// A device's configuration record from arbitrary bytes through the record
// binding of real pages (video loss with its linkage block; the General
// system page with the names lists and the clock): the form fills without
// reaching past the record whatever counts and texts it holds, and saving
// an untouched form either is refused by a range check or gives back every
// byte as it came.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DeviceConfigContext.h"
#include "alarm/CVDVideoLoss.h"
#include "binding/ConfigRecordBinder.h"
#include "system/CSystemConfig.h"

namespace {

void startQt() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: tearing Qt down at exit is not what is
  // under test.
  static auto* app = new QApplication(argc, argv);
  (void)app;
}

// One input as the record of page, bound to channel.
void check(CConfigPageBase& page, int channel, const uint8_t* data, size_t size) {
  DeviceConfigContext& context = DeviceConfigContext::instance();
  context.deviceId = 1;
  context.channel = channel;
  // Every input is a record of the page's size: shorter inputs are padded.
  std::memset(page.configBuffer(), 0, size_t(page.configSize()));
  if (data && size) std::memcpy(page.configBuffer(), data, std::min(size, size_t(page.configSize())));
  const QByteArray before(page.configBuffer(), page.configSize());
  page.onUpdateConfig(page.configType(), 1, channel, page.configBuffer(), 1);
  ConfigRecordBinder* binder = page.binder();
  if (!binder) abort();
  if (binder->isDirty()) {
    std::fprintf(stderr, "%s: a fresh load reads as changed\n", qPrintable(page.objectName()));
    abort();
  }
  if (!binder->store().ok()) return;
  const QByteArray after(page.configBuffer(), page.configSize());
  for (int i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) {
      std::fprintf(stderr, "%s: an untouched form changed byte %d\n", qPrintable(page.objectName()), i);
      abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startQt();
  static auto* videoLoss = new CVDVideoLoss;
  static auto* general = new CSystemConfig;
  check(*videoLoss, 0, data, size);
  check(*general, -1, data, size);
  return 0;
}
