// Exports not yet served: tours and view projects.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_GetFirstTourGroup(Kelm_TourGroupInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetNextTourGroup(Kelm_TourGroupInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetTourGroup(int32_t, Kelm_TourGroupInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_AppendTourGroup(Kelm_TourGroupInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_EditTourGroup(int32_t, const Kelm_TourGroupInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_RemoveTourGroup(int32_t) {
  // pending: data centre with the tour and view-project stores
  return false;
}

KELM_API int Kelm_Client_GetTourGroupCount(void) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetTourProjectsCount(void) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetTourProjectsCountByGroupID(int32_t) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetFirstTourProject(Kelm_ProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetNextTourProject(Kelm_ProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetTourProject(int32_t, Kelm_ProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_AppendTourProject(Kelm_ProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_EditTourProject(int32_t, const Kelm_ProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_RemoveTourProject(int32_t) {
  // pending: data centre with the tour and view-project stores
  return false;
}

KELM_API int Kelm_Client_CreateViewProject(const char*, int, int) {
  // pending: engine core windows and view-project store
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetFirstViewProject(ViewProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetNextViewProject(ViewProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetViewProject(int32_t, ViewProjectInfo*) {
  // pending: data centre with the tour and view-project stores
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_RemoveViewProject(int32_t) {
  // pending: data centre with the tour and view-project stores
  return false;
}
