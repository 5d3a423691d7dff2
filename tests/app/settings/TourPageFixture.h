// The tour pages on the fake engine with its tour store (FakeTourStore):
// helpers to fill the store and read what the groups page shows.
#pragma once

#include <QString>
#include <QStringList>

#include "FakeTourStore.h"
#include "SettingsPageFixture.h"

class CTourInfoList;

namespace settingstest {

class TourPageTest : public SettingsPageTest {
 protected:
  void adjustEngine(EngineApi& api) override { facadetest::addTourStore(api); }

  static void storeGroup(int id, const QString& name) { facadetest::storeTourGroup(id, name); }
  static Kelm_ProjectInfo storeProject(int id, int group, const QString& name, int windows) {
    return facadetest::storeTourProject(id, group, name, windows);
  }
  static QStringList storedGroupNames() { return facadetest::storedTourGroupNames(); }
  // The group names the page's tree shows, in order.
  static QStringList treeNames(const CTourInfoList& page);
};

}  // namespace settingstest
