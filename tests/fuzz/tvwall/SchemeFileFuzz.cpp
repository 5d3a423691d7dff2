// The TV-wall scheme file read from arbitrary bytes: every scheme it keeps
// has a name, an id below the next id and windows with edges in range, and
// what it writes back reads again without a complaint.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tvwall/CXmlDecoderPreProgramManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using M = CXmlDecoderPreProgramManager;
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  M m;
  m.loadFromString(xml);
  for (const auto& [id, scheme] : m.preProgramMap()) {
    if (!scheme || scheme->id != id || scheme->name.isEmpty() || id >= m.nextId()) abort();
    for (const auto& w : scheme->windows) {
      const QRect& r = w->rect;
      if (qAbs(r.left()) > M::kMaxCoordinate || qAbs(r.right()) > M::kMaxCoordinate) abort();
      if (qAbs(r.top()) > M::kMaxCoordinate || qAbs(r.bottom()) > M::kMaxCoordinate) abort();
    }
  }
  M again;
  if (again.loadFromString(m.documentText()) != M::kOk) abort();
  if (again.preProgramMap().size() != m.preProgramMap().size()) abort();
  return 0;
}
