#include "FakeFacade.h"

#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace facadetest {

void startFakeFacade(const QString& folder, const EngineApi& engine, INotice* notice, IRunTimeData* runTime) {
  CMainIni::reset();
  CMainIni::setAppDir(folder);
  CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 0);
  fakeEngine().reset();
  FacadeServices services;
  services.engine = engine;
  services.notice = notice;
  services.runTime = runTime;
  services.dataRoot = folder;
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
}

void stopFakeFacade() {
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
}

}  // namespace facadetest
