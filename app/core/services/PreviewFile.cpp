/*
 * Turns the open live pages into preview XML and such XML back into pages. write() nests the
 * playing windows under the open page whose number range holds them. read() goes the other way:
 * for each page element it builds a Page and lets readMonitor() check and append the windows, so
 * one bad element costs only itself. The attribute helpers tell missing (0) from malformed
 * (nullopt), and the checks in read() and readMonitor() rely on that difference.
 */
#include "core/services/PreviewFile.h"

#include <tinyxml2.h>

#include <QString>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr const char* kRoot = "preview";
constexpr const char* kPage = "page";
constexpr const char* kMonitor = "Monitor";

// A decimal attribute: 0 when missing, nullopt when present but not a
// decimal integer that fits.
std::optional<long long> number(const tinyxml2::XMLElement* e, const char* name) {
  const char* text = e->Attribute(name);
  if (!text) return 0;
  // strtoll reports an overflow only through errno and never clears it, so an ERANGE left by an
  // earlier call would reject a good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // An empty text or one with a tail, such as "12a", is refused as a whole rather than read as 12.
  if (end == text || *end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

std::optional<int> intAttribute(const tinyxml2::XMLElement* e, const char* name) {
  const auto v = number(e, name);
  if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

QString at(const tinyxml2::XMLElement* e) { return QStringLiteral("line %1").arg(e->GetLineNum()); }

void readMonitor(const tinyxml2::XMLElement* m, int pageNo, PreviewFile::Page& page, QStringList& problems) {
  const auto window = intAttribute(m, "WndNo");
  const auto device = number(m, "DeviceID");
  const auto channel = intAttribute(m, "Channel");
  const auto stream = intAttribute(m, "Stream");
  const auto record = intAttribute(m, "Record");
  const auto audio = intAttribute(m, "Audio");
  // With 64 windows to a page, page 1 accepts 64 to 127. A missing WndNo reads as 0 and so passes
  // on page 0 only.
  const int first = pageNo * kWindowsPerPage;
  if (!window || *window < first || *window >= first + kWindowsPerPage) {
    problems << at(m) + QStringLiteral(": window outside its page");
    return;
  }
  // Device ids are written as unsigned decimals of a 32-bit id.
  if (!device || *device < 0 || *device > UINT32_MAX) {
    problems << at(m) + QStringLiteral(": bad device id");
    return;
  }
  if (!channel || *channel < 0) {
    problems << at(m) + QStringLiteral(": bad channel");
    return;
  }
  if (!stream || (*stream != 0 && *stream != 1)) {
    problems << at(m) + QStringLiteral(": stream is neither 0 nor 1");
    return;
  }
  if (!record || !audio) {
    problems << at(m) + QStringLiteral(": bad record or audio flag");
    return;
  }
  // An id above INT_MAX becomes negative in the int field: 4294967295 is kept as -1. write() casts
  // it back to unsigned, so the file shows the same decimal again.
  page.windows.push_back(WindowPlayInfo{static_cast<int>(static_cast<uint32_t>(*device)), *channel, *window,
                                        *stream, *record != 0, *audio != 0});
}
}  // namespace

namespace PreviewFile {

QByteArray write(const Layout& layout) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  tinyxml2::XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  for (int p = 0; p < kMonitorPageCount; ++p) {
    if (!layout.pageOpen[static_cast<size_t>(p)]) continue;
    tinyxml2::XMLElement* page = doc.NewElement(kPage);
    page->SetAttribute("PageNo", p);
    page->SetAttribute("WndCount", layout.windowCount[static_cast<size_t>(p)]);
    page->SetAttribute("Detach", 0);
    page->SetAttribute("Actived", 0);
    root->InsertEndChild(page);
    for (const WindowPlayInfo& w : layout.playing) {
      // The sign is tested first because -1 / 64 is 0 in C++, which would put a negative window on
      // page 0.
      if (w.window < 0 || w.window / kWindowsPerPage != p) continue;
      tinyxml2::XMLElement* m = doc.NewElement(kMonitor);
      m->SetAttribute("WndNo", w.window);
      m->SetAttribute("DeviceID", static_cast<unsigned>(static_cast<uint32_t>(w.deviceId)));
      m->SetAttribute("Channel", w.channel);
      m->SetAttribute("Stream", w.streamType);
      m->SetAttribute("Record", 0);
      m->SetAttribute("Audio", 0);
      page->InsertEndChild(m);
    }
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize() counts the terminating zero, which must not become part of the bytes.
  return QByteArray(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

std::optional<ReadResult> read(const QByteArray& xml, QStringList* problems) {
  tinyxml2::XMLDocument doc;
  if (xml.isEmpty() || doc.Parse(xml.constData(), static_cast<size_t>(xml.size())) != tinyxml2::XML_SUCCESS) {
    if (problems) *problems << QStringLiteral("not well formed XML");
    return std::nullopt;
  }
  const tinyxml2::XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) {
    if (problems) *problems << QStringLiteral("no \"preview\" root element");
    return std::nullopt;
  }
  ReadResult result;
  for (const auto* p = root->FirstChildElement(kPage); p; p = p->NextSiblingElement(kPage)) {
    const auto pageNo = intAttribute(p, "PageNo");
    const auto count = intAttribute(p, "WndCount");
    if (!pageNo || *pageNo < 0 || *pageNo >= kMonitorPageCount) {
      result.problems << at(p) + QStringLiteral(": page number outside 0-3");
      continue;
    }
    Page page;
    page.pageNo = *pageNo;
    // A count that no page has leaves the page's own count.
    page.windowCount = count && *count >= 1 && *count <= kMaxWindowCount ? *count : 0;
    // A missing count reads as 0 and is not reported; 65 or "x" is. In each case windowCount stays
    // 0 and the page is still kept with its windows.
    if (!count || (*count != 0 && page.windowCount == 0))
      result.problems << at(p) + QStringLiteral(": window count outside 1-64");
    for (const auto* m = p->FirstChildElement(kMonitor); m; m = m->NextSiblingElement(kMonitor))
      readMonitor(m, page.pageNo, page, result.problems);
    result.pages.push_back(std::move(page));
  }
  // The lines are appended to the caller's list, which is not cleared first, and they stay in the
  // result as well.
  if (problems) *problems << result.problems;
  return result;
}

}  // namespace PreviewFile
