// The tour pages on the fake engine: a tour store in the fake engine's group
// and project lists (ids from 1, a removed group takes its projects along),
// answers that a test can turn into refusals, and a running tour to switch
// on.
#pragma once

#include <QString>
#include <QStringList>
#include <set>

#include "FakeEngine.h"
#include "SettingsPageFixture.h"

class CTourInfoList;

namespace settingstest {

struct TourAnswers {
  int touring = 0;
  int appendGroup = 1;
  int editGroup = 1;
  int appendProject = 1;
  int editProject = 1;
  std::set<int> unreadableProjects;  // GetTourProject answers 0 for these
};
TourAnswers& tourAnswers();

class TourPageTest : public SettingsPageTest {
 protected:
  void adjustEngine(EngineApi& api) override;

  // Puts a group or a project into the store, as if stored earlier.
  static void storeGroup(int id, const QString& name);
  static Kelm_ProjectInfo storeProject(int id, int group, const QString& name, int windows);
  static QStringList storedGroupNames();
  // The group names the page's tree shows, in order.
  static QStringList treeNames(const CTourInfoList& page);
};

}  // namespace settingstest
