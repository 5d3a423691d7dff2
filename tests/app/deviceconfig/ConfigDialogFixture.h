// The configuration dialog on the fake engine over a page table of the
// test's own rows: the table's rows come back after the test, and the
// dialog brings its own router, which the fixture then routes through.
#pragma once

#include <QVector>
#include <initializer_list>

#include "ConfigFixture.h"
#include "framework/ConfigPageTable.h"

class CDeviceConfigWidget;

namespace configtest {

class ConfigDialogFixture : public ConfigTest {
 protected:
  void TearDown() override;
  // From now on the page table holds these rows only.
  void usePageRows(std::initializer_list<ConfigPageRow> rows = {});
  // A dialog over the page table as it is now, in place of one made before.
  CDeviceConfigWidget* openDialog();

  CDeviceConfigWidget* m_dialog = nullptr;

 private:
  QVector<ConfigPageRow> m_savedRows;
  bool m_rowsReplaced = false;
};

}  // namespace configtest
