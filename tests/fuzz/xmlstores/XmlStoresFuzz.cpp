// The XML stores' readers on arbitrary bytes. Whatever the bytes hold, every
// store reads them without a crash and with one of its result codes, and
// what it read is a fixed point: written out and read back it reads with 0
// and writes the very same text again.
#include <tinyxml2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/xml/CAlarmLinkConfig.h"
#include "store/xml/CXmlBackUpManager.h"
#include "store/xml/CXmlBackupPeriodTimeManager.h"
#include "store/xml/CXmlDrivesInfo.h"
#include "store/xml/CXmlUserInfo.h"
#include "store/xml/CXmlUserList.h"
#include "store/xml/XMLMonitorScheme.h"
#include "store/xml/XmlFile.h"

namespace {

[[noreturn]] void fail(const char* store, const char* what) {
  std::fprintf(stderr, "xmlstores fuzz (%s): %s\n", store, what);
  std::abort();
}

template <class Store>
std::string printed(const Store& store) {
  tinyxml2::XMLDocument doc;
  store.buildDocument(doc);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

bool knownResult(int result) {
  switch (result) {
    case XmlResult::kDone:
    case XmlResult::kNoRoot:
    case XmlResult::kMissingAttribute:
    case XmlResult::kMissingNumber:
    case XmlResult::kMissingText: return true;
    default: return false;
  }
}

template <class Store>
void check(const char* name, const tinyxml2::XMLDocument& doc) {
  Store first;
  if (!knownResult(first.readDocument(doc))) fail(name, "an unknown result");
  const std::string text = printed(first);

  tinyxml2::XMLDocument again;
  if (XmlFile::parse(text.data(), text.size(), again) != XmlFile::ReadStatus::Ok)
    fail(name, "what it wrote does not parse");
  Store second;
  if (second.readDocument(again) != XmlResult::kDone) fail(name, "what it wrote does not read back");
  if (printed(second) != text) fail(name, "what it read back differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tinyxml2::XMLDocument doc;
  if (XmlFile::parse(reinterpret_cast<const char*>(data), size, doc) != XmlFile::ReadStatus::Ok) return 0;
  check<CAlarmLinkConfig>("alarm links", doc);
  check<CXmlBackUpManager>("backup plan", doc);
  check<CXmlBackupPeriodTimeManager>("backup periods", doc);
  check<XMLMonitorScheme>("monitor scheme", doc);
  check<CXmlUserInfo>("user info", doc);
  check<CXmlUserList>("user list", doc);
  check<CXmlDrivesInfo>("drives", doc);
  return 0;
}
