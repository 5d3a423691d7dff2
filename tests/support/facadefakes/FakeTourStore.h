// A tour store for the fake engine: the group and project walks of the
// shared fake answered from its lists, with lookups, appends (ids from 1),
// edits and removals (a removed group takes its projects along), answers a
// test can turn into refusals, and a running tour to switch on. Page tests
// and benchmarks of the tour pages install it over fakeEngineApi().
#pragma once

#include <QString>
#include <QStringList>
#include <set>

#include "FakeEngine.h"

namespace facadetest {

struct TourAnswers {
  int touring = 0;
  int appendGroup = 1;
  int editGroup = 1;
  int appendProject = 1;
  int editProject = 1;
  std::set<int> unreadableProjects;  // GetTourProject answers 0 for these
};
TourAnswers& tourAnswers();

// Answers the tour calls of api from the store (and resets the answers).
void addTourStore(EngineApi& api);

// Puts a group or a project into the store, as if stored earlier.
void storeTourGroup(int id, const QString& name);
Kelm_ProjectInfo storeTourProject(int id, int group, const QString& name, int windows);
QStringList storedTourGroupNames();

}  // namespace facadetest
