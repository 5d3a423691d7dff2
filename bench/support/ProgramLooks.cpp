/*
 * Installs itself as the widget environment before loading the skin, then puts the skin's style
 * sheet on the application; the destructor clears the sheet first and the environment last.
 */
#include "ProgramLooks.h"

#include <QApplication>

#include "widgets/Skin.h"

namespace benchsupport {

ProgramLooks::ProgramLooks() {
  WidgetEnvironment::install(this);
  resetSkin();
  loadSkin();
  const QString sheet = skinStyleSheet();
  m_applied = !sheet.isEmpty();
  qApp->setStyleSheet(sheet);
}

ProgramLooks::~ProgramLooks() {
  qApp->setStyleSheet(QString());
  WidgetEnvironment::install(nullptr);
}

QString ProgramLooks::applicationFolder() const { return QStringLiteral(KELM_SOURCE_DIR "/app/resources"); }

}  // namespace benchsupport
