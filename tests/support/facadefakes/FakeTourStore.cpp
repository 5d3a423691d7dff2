#include "FakeTourStore.h"

#include <algorithm>
#include <cstring>

#include "core/facade/EventPayload.h"

namespace facadetest {

TourAnswers& tourAnswers() {
  static TourAnswers answers;
  return answers;
}

namespace {
template <typename T, typename Id>
auto findById(std::vector<T>& list, Id id, int T::*field) {
  return std::find_if(list.begin(), list.end(), [&](const T& x) { return x.*field == id; });
}

template <typename T>
int nextId(const std::vector<T>& list, int T::*field) {
  int top = 0;
  for (const T& x : list) top = std::max(top, x.*field);
  return top + 1;
}
}  // namespace

void addTourStore(EngineApi& api) {
  tourAnswers() = TourAnswers{};
  api.IsTouring = [] { return tourAnswers().touring; };
  api.GetTourGroup = [](int32_t id, Kelm_TourGroupInfo* info) {
    std::lock_guard lock(fakeEngine().mutex);
    auto& groups = fakeEngine().tourGroups;
    const auto it = findById(groups, id, &Kelm_TourGroupInfo::ID);
    if (!info) return -1;
    if (it == groups.end()) return 0;
    *info = *it;
    return 1;
  };
  api.AppendTourGroup = [](Kelm_TourGroupInfo* info) {
    fakeEngine().record(facadetest::callText("AppendTourGroup", EventPayload::field(info->Name)));
    if (tourAnswers().appendGroup <= 0) return tourAnswers().appendGroup;
    std::lock_guard lock(fakeEngine().mutex);
    auto& groups = fakeEngine().tourGroups;
    info->ID = nextId(groups, &Kelm_TourGroupInfo::ID);
    groups.push_back(*info);
    return 1;
  };
  api.EditTourGroup = [](int32_t id, const Kelm_TourGroupInfo* info) {
    fakeEngine().record(facadetest::callText("EditTourGroup", id, EventPayload::field(info->Name)));
    if (tourAnswers().editGroup <= 0) return tourAnswers().editGroup;
    std::lock_guard lock(fakeEngine().mutex);
    auto& groups = fakeEngine().tourGroups;
    const auto it = findById(groups, id, &Kelm_TourGroupInfo::ID);
    if (it == groups.end()) return 0;
    *it = *info;
    it->ID = id;
    return 1;
  };
  api.RemoveTourGroup = [](int32_t id) {
    fakeEngine().record(facadetest::callText("RemoveTourGroup", id));
    std::lock_guard lock(fakeEngine().mutex);
    auto& groups = fakeEngine().tourGroups;
    const auto it = findById(groups, id, &Kelm_TourGroupInfo::ID);
    if (it == groups.end()) return false;
    groups.erase(it);
    auto& projects = fakeEngine().projects;
    std::erase_if(projects, [&](const Kelm_ProjectInfo& p) { return p.GroupID == id; });
    return true;
  };
  api.GetTourProjectsCountByGroupID = [](int32_t group) {
    std::lock_guard lock(fakeEngine().mutex);
    const auto& projects = fakeEngine().projects;
    return int(std::count_if(projects.begin(), projects.end(),
                             [&](const Kelm_ProjectInfo& p) { return p.GroupID == group; }));
  };
  api.GetTourProject = [](int32_t id, Kelm_ProjectInfo* info) {
    if (!info) return -1;
    if (tourAnswers().unreadableProjects.count(id)) return 0;
    std::lock_guard lock(fakeEngine().mutex);
    auto& projects = fakeEngine().projects;
    const auto it = findById(projects, id, &Kelm_ProjectInfo::TourIndex);
    if (it == projects.end()) return 0;
    *info = *it;
    return 1;
  };
  api.AppendTourProject = [](Kelm_ProjectInfo* info) {
    fakeEngine().record(facadetest::callText("AppendTourProject", EventPayload::field(info->Name)));
    if (tourAnswers().appendProject <= 0) return tourAnswers().appendProject;
    std::lock_guard lock(fakeEngine().mutex);
    auto& projects = fakeEngine().projects;
    info->TourIndex = nextId(projects, &Kelm_ProjectInfo::TourIndex);
    projects.push_back(*info);
    return 1;
  };
  api.EditTourProject = [](int32_t id, const Kelm_ProjectInfo* info) {
    fakeEngine().record(facadetest::callText("EditTourProject", id, EventPayload::field(info->Name)));
    if (tourAnswers().editProject <= 0) return tourAnswers().editProject;
    std::lock_guard lock(fakeEngine().mutex);
    auto& projects = fakeEngine().projects;
    const auto it = findById(projects, id, &Kelm_ProjectInfo::TourIndex);
    if (it == projects.end()) return 0;
    *it = *info;
    it->TourIndex = id;
    return 1;
  };
  api.RemoveTourProject = [](int32_t id) {
    fakeEngine().record(facadetest::callText("RemoveTourProject", id));
    std::lock_guard lock(fakeEngine().mutex);
    auto& projects = fakeEngine().projects;
    const auto it = findById(projects, id, &Kelm_ProjectInfo::TourIndex);
    if (it == projects.end()) return false;
    projects.erase(it);
    return true;
  };
}

void storeTourGroup(int id, const QString& name) {
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  group.ID = id;
  EventPayload::copyText(group.Name, name.toUtf8());
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().tourGroups.push_back(group);
}

Kelm_ProjectInfo storeTourProject(int id, int group, const QString& name, int windows) {
  Kelm_ProjectInfo project;
  std::memset(&project, 0, sizeof project);
  project.TourIndex = id;
  project.GroupID = group;
  EventPayload::copyText(project.Name, name.toUtf8());
  project.StayTime = 20;
  project.WindowMode = windows;
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().projects.push_back(project);
  return project;
}

QStringList storedTourGroupNames() {
  std::lock_guard lock(fakeEngine().mutex);
  QStringList names;
  for (const auto& g : fakeEngine().tourGroups) names << EventPayload::field(g.Name);
  return names;
}

}  // namespace facadetest
