// Saved view projects: made from the open preview windows, then copies in
// and out of the view-project store.
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/CClientCore.h"
#include "store/CViewProjectInfoManager.h"

namespace {
// Windows below this id are preview windows; a range must end below it.
constexpr int kPreviewWindowLimit = 500;
// A preview window whose open flag is this shows a channel.
constexpr int kWindowOpen = 1;

CViewProjectInfoManager* views() { return CViewProjectInfoManager::Instance(); }

int walked(bool found) { return found ? KELM_DONE : KELM_ERR_END_OF_LIST; }
}  // namespace

KELM_API int Kelm_Client_CreateViewProject(const char* name, int firstWindow, int windowCount) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  // The record holds 64 windows: a longer range is refused, not cut.
  if (!name || firstWindow < 0 || windowCount < 0 || windowCount > KELM_PROJECT_WINDOWS ||
      firstWindow + windowCount >= kPreviewWindowLimit) {
    return KELM_ERR_BAD_ARGUMENT;
  }
  const QByteArray wanted = QByteArray(name).left(KELM_NAME_LEN);
  if (views()->viewProjectByName(wanted, nullptr)) return KELM_ERR_PROJECT_NAME_EXISTS;

  ViewProjectInfo project;
  std::memset(&project, 0, sizeof project);
  std::memcpy(project.Name, wanted.constData(), size_t(wanted.size()));
  project.WindowMode = windowCount;
  int open = 0;
  CClientCore* core = CClientCore::current();
  for (int j = 0; core && j < windowCount; ++j) {
    const PlayWindowInfo* window = core->previewWindow(firstWindow + j);
    if (!window || window->openFlag() != kWindowOpen) continue;
    ProjectWindow& w = project.Windows[j];
    w.isValid = 1;
    w.DeviceID = window->deviceId();
    w.Channel = window->channel();
    w.Stream = window->streamType();
    ++open;
  }
  if (open == 0) return KELM_ERR_NO_OPEN_WINDOW;
  return views()->addViewProject(project);
}

KELM_API int Kelm_Client_GetFirstViewProject(ViewProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!project) return KELM_ERR_BAD_ARGUMENT;
  return walked(views()->firstViewProject(project));
}

KELM_API int Kelm_Client_GetNextViewProject(ViewProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!project) return KELM_ERR_BAD_ARGUMENT;
  return walked(views()->nextViewProject(project));
}

KELM_API int Kelm_Client_GetViewProject(int32_t projectId, ViewProjectInfo* project) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!project) return KELM_ERR_BAD_ARGUMENT;
  return views()->viewProject(projectId, project) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API bool Kelm_Client_RemoveViewProject(int32_t projectId) {
  KELM_REQUIRE_ENGINE(false);
  return views()->removeViewProject(projectId);
}
