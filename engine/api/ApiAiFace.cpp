// Face-result exports: the logged-in user's aiface.db through the face
// store, pointed at the user's folder before each use.
#include <QDate>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "store/CAiFaceInfoManager.h"
#include "store/CDataCenter.h"
#include "store/xml/XmlFile.h"

namespace {
// How long a query waits for results queued before it.
constexpr int kQueuedWaitMs = 5000;

// The face store of the logged-in user, or null when nobody is logged in.
CAiFaceInfoManager* userStore() {
  const QString folder = CDataCenter::Instance()->userDataPath();
  if (folder.isEmpty()) return nullptr;
  CAiFaceInfoManager* store = CAiFaceInfoManager::Instance();
  store->openFor(folder);
  return store;
}
}  // namespace

KELM_API int Kelm_Client_AddAiFaceInfo(const Kelm_AIFaceInfo_CV_Face* faces, int count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!faces || count < 1) return KELM_ERR_BAD_ARGUMENT;
  CAiFaceInfoManager* store = userStore();
  if (!store) return XmlResult::kNoPath;
  int queued = 0;
  for (int i = 0; i < count; ++i) queued += store->queueAiFaceInfo(faces[i]);
  return queued;
}

KELM_API int Kelm_Client_QueryAiFaceInfo(int year, int month, int day, Kelm_AIFaceInfo_CV_Face* faces,
                                         int* count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  const QDate date(year, month, day);
  if (!faces || !count || *count < 1 || !date.isValid()) return KELM_ERR_BAD_ARGUMENT;
  CAiFaceInfoManager* store = userStore();
  if (!store) return XmlResult::kNoPath;
  store->waitIdle(kQueuedWaitMs);
  const int n = store->query(date, faces, *count);
  if (n < 0) return XmlResult::kFileFailed;
  *count = n;
  return KELM_DONE;
}
