/*
 * Lends the process-wide page table and the base fixture's router pointer to a dialog, and makes
 * both valid again before the base teardown runs.
 */
#include "ConfigDialogFixture.h"

#include "framework/CDeviceConfigWidget.h"

namespace configtest {

void ConfigDialogFixture::TearDown() {
  if (m_dialog) {
    delete m_dialog;
    m_dialog = nullptr;
    m_router = new DeviceConfigRouter;  // the fixture deletes one
  }
  if (m_rowsReplaced) {
    ConfigPageTable::instance().clear();
    for (const ConfigPageRow& row : m_savedRows) ConfigPageTable::instance().add(row);
  }
  ConfigTest::TearDown();
}

void ConfigDialogFixture::usePageRows(std::initializer_list<ConfigPageRow> rows) {
  ConfigPageTable& table = ConfigPageTable::instance();
  // Only the first call saves the rows; a second would otherwise save the test's own rows and
  // TearDown would restore those.
  if (!m_rowsReplaced) m_savedRows = table.rows();
  m_rowsReplaced = true;
  table.clear();
  for (const ConfigPageRow& row : rows) table.add(row);
}

CDeviceConfigWidget* ConfigDialogFixture::openDialog() {
  // After a first call m_router is the dialog's router, so only the fixture's original one is
  // deleted here.
  if (m_dialog) {
    delete m_dialog;
  } else {
    m_router->deleteLater();  // the dialog brings its own
  }
  m_dialog = new CDeviceConfigWidget;
  m_router = m_dialog->router();
  // Questions are answered no unless a test sets its own answer.
  m_router->setConfirm([](const QString&, const QString&) { return false; });
  return m_dialog;
}

}  // namespace configtest
