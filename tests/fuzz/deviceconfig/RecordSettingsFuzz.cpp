// A channel's record settings from arbitrary bytes through the record page:
// the form and the week plan fill without reaching past the record whatever
// the schedule and masks hold, a fresh load never reads as changed, and
// saving an untouched form either is refused by a range check or gives back
// every byte as it came.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "record/CRecordConfig.h"

namespace {

CRecordConfig& page() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Both live until the process ends: tearing Qt down at exit is not what
  // is under test.
  static auto* app = new QApplication(argc, argv);
  static auto* shown = new CRecordConfig;
  (void)app;
  return *shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CRecordConfig& p = page();
  DeviceConfigContext& context = DeviceConfigContext::instance();
  context.deviceId = 1;
  context.channel = 0;
  context.analogChannels = 4;
  // Every input is a record of the page's size: shorter inputs are padded.
  std::memset(p.configBuffer(), 0, size_t(p.configSize()));
  if (data && size) std::memcpy(p.configBuffer(), data, std::min(size, size_t(p.configSize())));
  const QByteArray before(p.configBuffer(), p.configSize());
  p.onUpdateConfig(CRecordConfig::kType, 1, 0, p.configBuffer(), 1);
  ConfigRecordBinder* binder = p.binder();
  if (!binder) abort();
  if (binder->isDirty()) {
    std::fprintf(stderr, "a fresh load reads as changed\n");
    abort();
  }
  if (!binder->store().ok()) return 0;
  const QByteArray after(p.configBuffer(), p.configSize());
  for (int i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) {
      std::fprintf(stderr, "an untouched form changed byte %d\n", i);
      abort();
    }
  }
  return 0;
}
