// The program's own skin and style sheet for a benchmark, as the program
// dresses itself at start: without the style sheet a page is polished and
// painted in the plain style, whose costs the program never pays (and the
// style sheet's it always does). Skins come from the source tree's
// app/resources. GUI thread; one at a time, for the benchmark's life.
#pragma once

#include <QString>

#include "widgets/WidgetEnvironment.h"

namespace benchsupport {

class ProgramLooks : public WidgetEnvironment {
 public:
  ProgramLooks();
  ~ProgramLooks() override;
  QString applicationFolder() const override;
  // Whether the skin's style sheet was found and applied.
  bool applied() const { return m_applied; }

 private:
  bool m_applied = false;
};

}  // namespace benchsupport
