// Tour groups and tour projects: copies in and out of the tour store.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "store/CTourInfoManager.h"

namespace {
CTourInfoManager* tours() { return CTourInfoManager::Instance(); }

// A walk's answer: 1 with the record copied, -2 at its end.
int walked(bool found) { return found ? KELM_DONE : KELM_ERR_END_OF_LIST; }
}  // namespace

KELM_API int Kelm_Client_GetFirstTourGroup(Kelm_TourGroupInfo* group) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!group) return KELM_ERR_BAD_ARGUMENT;
  return walked(tours()->firstTourGroup(group));
}

KELM_API int Kelm_Client_GetNextTourGroup(Kelm_TourGroupInfo* group) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!group) return KELM_ERR_BAD_ARGUMENT;
  return walked(tours()->nextTourGroup(group));
}

KELM_API int Kelm_Client_GetTourGroup(int32_t groupId, Kelm_TourGroupInfo* group) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!group) return KELM_ERR_BAD_ARGUMENT;
  return tours()->tourGroup(groupId, group) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_AppendTourGroup(Kelm_TourGroupInfo* group) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!group) return KELM_NOT_FOUND;
  return tours()->appendGroup(*group) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_EditTourGroup(int32_t groupId, const Kelm_TourGroupInfo* group) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!group) return KELM_NOT_FOUND;
  return tours()->editGroup(groupId, *group) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API bool Kelm_Client_RemoveTourGroup(int32_t groupId) {
  KELM_REQUIRE_ENGINE(false);
  // The group first; only when it is gone, its projects.
  return tours()->removeGroup(groupId) && tours()->removeGroupProjects(groupId);
}

KELM_API int Kelm_Client_GetTourGroupCount(void) {
  KELM_REQUIRE_ENGINE(0);
  return tours()->groupCount();
}

KELM_API int Kelm_Client_GetTourProjectsCount(void) {
  KELM_REQUIRE_ENGINE(0);
  return tours()->projectCount();
}

KELM_API int Kelm_Client_GetTourProjectsCountByGroupID(int32_t groupId) {
  KELM_REQUIRE_ENGINE(0);
  return tours()->projectCountByGroup(groupId);
}

KELM_API int Kelm_Client_GetFirstTourProject(Kelm_ProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!project) return KELM_ERR_BAD_ARGUMENT;
  return walked(tours()->firstTourProject(project));
}

KELM_API int Kelm_Client_GetNextTourProject(Kelm_ProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!project) return KELM_ERR_BAD_ARGUMENT;
  return walked(tours()->nextTourProject(project));
}

KELM_API int Kelm_Client_GetTourProject(int32_t projectId, Kelm_ProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!project) return KELM_ERR_BAD_ARGUMENT;
  return tours()->tourProject(projectId, project) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_AppendTourProject(Kelm_ProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!project) return KELM_NOT_FOUND;
  return tours()->appendProject(*project) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_EditTourProject(int32_t projectId, const Kelm_ProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!project) return KELM_NOT_FOUND;
  return tours()->editProject(projectId, *project) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API bool Kelm_Client_RemoveTourProject(int32_t projectId) {
  KELM_REQUIRE_ENGINE(false);
  return tours()->removeProject(projectId);
}
