// What the first-run guide reads and writes: the engine's record settings
// and folders (through the facade) and the user's settings. The real one
// goes to CGlobalLogic and CMainIni; tests give the guide a recording fake.
// GUI thread only.
#pragma once

#include <QString>

#include "KelmRecords.h"

class GuideSettings {
 public:
  virtual ~GuideSettings() = default;
  virtual LocalRecordSettings recordSettings() = 0;
  virtual void setRecordSettings(const LocalRecordSettings& settings) = 0;
  virtual QString capturePath() = 0;
  virtual void setCapturePath(const QString& folder) = 0;
  virtual QString downloadPath() = 0;
  virtual void setDownloadPath(const QString& folder) = 0;
  virtual QString logExportPath() = 0;
  virtual void setLogExportPath(const QString& folder) = 0;
  virtual void setDiskNo(const QString& disks) = 0;
  virtual bool autoAddDevice() = 0;
  virtual void setAutoAddDevice(bool on) = 0;
};

class FacadeGuideSettings : public GuideSettings {
 public:
  LocalRecordSettings recordSettings() override;
  void setRecordSettings(const LocalRecordSettings& settings) override;
  QString capturePath() override;
  void setCapturePath(const QString& folder) override;
  QString downloadPath() override;
  void setDownloadPath(const QString& folder) override;
  QString logExportPath() override;
  void setLogExportPath(const QString& folder) override;
  void setDiskNo(const QString& disks) override;
  bool autoAddDevice() override;
  void setAutoAddDevice(bool on) override;
};
