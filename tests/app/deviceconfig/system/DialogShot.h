// A page shown inside a dialog, as the configuration dialog hosts it, so a
// skin's dialog background is under its texts; the page is handed back to
// its owner afterwards.
#pragma once

#include <QDialog>
#include <QVBoxLayout>
#include <functional>

#include "WidgetTestSupport.h"

namespace configtest {

inline void shotInDialog(QWidget& page, QSize size, const std::function<void()>& load) {
  QDialog host;
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&page);
  host.resize(size);
  host.show();
  load();
  widgettest::saveScreenshot(host);
  layout->removeWidget(&page);
  page.setParent(nullptr);
}

}  // namespace configtest
