/*
 * Forwards the guide's reads and writes to two stores: record settings, capture path and download
 * path go through CGlobalLogic, while the log export path, disk list and auto-add switch go
 * through CMainIni. Nothing is cached here, so each read asks the store again.
 */
#include "GuideSettings.h"

#include "PanelsLog.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"

// Hands out a usable record in either case. A negative result counts as failure, and the defaults
// are then set a second time to discard anything the failed call may have written into the record.
LocalRecordSettings FacadeGuideSettings::recordSettings() {
  LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
  if (CGlobalLogic::Instance()->getRecordSettings(&settings) < 0) {
    qCWarning(lcPanels) << "FacadeGuideSettings: the engine gave no record settings; defaults apply";
    settings = Kelm_DefaultLocalRecordSettings();
  }
  return settings;
}

void FacadeGuideSettings::setRecordSettings(const LocalRecordSettings& settings) {
  CGlobalLogic::Instance()->setRecordSettings(&settings);
}

QString FacadeGuideSettings::capturePath() { return CGlobalLogic::Instance()->getCapturePath(); }

void FacadeGuideSettings::setCapturePath(const QString& folder) {
  CGlobalLogic::Instance()->setCapturePath(folder);
}

QString FacadeGuideSettings::downloadPath() { return CGlobalLogic::Instance()->getDownloadPath(); }

void FacadeGuideSettings::setDownloadPath(const QString& folder) {
  CGlobalLogic::Instance()->setDownloadPath(folder);
}

QString FacadeGuideSettings::logExportPath() { return CMainIni::logExportPath(); }

void FacadeGuideSettings::setLogExportPath(const QString& folder) { CMainIni::setLogExportPath(folder); }

void FacadeGuideSettings::setDiskNo(const QString& disks) { CMainIni::setDiskNo(disks); }

bool FacadeGuideSettings::autoAddDevice() { return CMainIni::autoAddDevice(); }

void FacadeGuideSettings::setAutoAddDevice(bool on) { CMainIni::setAutoAddDevice(on); }
