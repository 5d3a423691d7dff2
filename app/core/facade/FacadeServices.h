// What the facade is built with: the engine table and the services around it.
// Every pointer may be null: without a log writer entries are dropped, without
// a notice toasts go to the log, without run-time data no window bookkeeping
// is kept, without channel status every channel counts as online, without a
// sound factory alarms are silent, without settings the defaults hold. The
// services must outlive the facade.
#pragma once

#include <QString>

#include "EngineApi.h"

class IAlarmSoundFactory;
class IChannelStatus;
class IFacadeSettings;
class ILogWriter;
class INotice;
class IRunTimeData;

struct FacadeServices {
  EngineApi engine = realEngineApi();
  INotice* notice = nullptr;
  ILogWriter* logs = nullptr;
  IFacadeSettings* settings = nullptr;
  IRunTimeData* runTime = nullptr;
  IChannelStatus* channels = nullptr;
  IAlarmSoundFactory* sounds = nullptr;
  // The data root (config.ini, ErrorLog/ ...).
  QString dataRoot;
};
