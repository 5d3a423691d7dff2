// The account login's answer reader fed arbitrary bytes: a body it refuses
// leaves nothing behind, and what it reads is bounded by the body (each
// project and device took an object of at least two bytes).
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "skylop/CloudLoginAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  skylop::CloudLoginAnswer answer;
  answer.projects.resize(1);  // a refusal must clear what was there
  if (!skylop::CloudLoginAnswer::read(body, answer)) {
    if (answer.code != 0 || !answer.projects.empty() || !answer.message.empty()) abort();
    return 0;
  }
  size_t devices = 0;
  for (const skylop::CloudLoginProject& p : answer.projects) devices += p.devices.size();
  if ((answer.projects.size() + devices) * 2 > size) abort();
  return 0;
}
