#include "FakeFacade.h"

#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace facadetest {

void startFakeFacade(const QString& folder, const FacadeServices& services, const QString& user) {
  CMainIni::reset();
  CMainIni::setAppDir(folder);
  if (!user.isEmpty()) CMainIni::setLoginInfo(user, QString(), 0);
  fakeEngine().reset();
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
}

void startFakeFacade(const QString& folder, const EngineApi& engine, INotice* notice, IRunTimeData* runTime) {
  FacadeServices services;
  services.engine = engine;
  services.notice = notice;
  services.runTime = runTime;
  services.dataRoot = folder;
  startFakeFacade(folder, services, QStringLiteral("operator"));
}

void stopFakeFacade() {
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
}

}  // namespace facadetest
