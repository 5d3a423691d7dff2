// Recording fakes of the engine-side interfaces of the services.
#pragma once

#include <QString>
#include <QVector>
#include <map>
#include <mutex>
#include <set>

#include "core/services/IAlarmRecordControl.h"
#include "core/services/ICaptureControl.h"
#include "core/services/IDeviceDirectory.h"
#include "core/services/ILivePages.h"
#include "core/services/IUpdateCheck.h"

namespace servicestest {

Kelm_DeviceInfo device(int id, const char* name, int group = 0);

class FakeDirectory : public IDeviceDirectory {
 public:
  std::optional<Kelm_DeviceInfo> device(int id) override;
  std::optional<Kelm_DeviceGroupInfo> group(int id) override;
  std::map<int, Kelm_DeviceInfo> devices;
  std::map<int, Kelm_DeviceGroupInfo> groups;
};

class FakePages : public ILivePages {
 public:
  void showFunctionPage(int pageId) override { shown.push_back(pageId); }
  bool setLiveWindowCount(int pageId, int count) override {
    counts.push_back({pageId, count});
    return true;
  }
  bool toggleTour(int pageId) override {
    tours.push_back(pageId);
    return true;
  }
  QVector<int> shown;
  QVector<QPair<int, int>> counts;
  QVector<int> tours;
};

class FakeCapture : public ICaptureControl {
 public:
  QString snapshotFolder() override { return folder; }
  bool captureWindow(int window, const QString& file) override;
  QString folder;
  QVector<QPair<int, QString>> captured;
  // Whether the picture is on disk when the call returns (the engine's
  // comes later).
  bool writesAtOnce = true;
};

class FakeAlarmRecording : public IAlarmRecordControl {
 public:
  struct Call {
    bool start;
    int device, channel, type, seconds, number;
  };
  std::optional<ChannelAlarmSettings> channelAlarmSettings(int deviceId, int channel) override;
  void startAlarmRecord(int deviceId, int channel, int alarmType, int seconds, int number) override;
  void stopAlarmRecord(int deviceId, int channel, int alarmType, int number) override;
  // Record time per alarm type; types without an entry do not record.
  std::map<int, int> recordTime;
  // Types whose linkage is switched off (their record box still ticked).
  std::set<int> disabled;
  QVector<Call> calls;
};

class FakeUpdateCheck : public IUpdateCheck {
 public:
  bool checkUpdate(Kelm_UpdateInfo& info) override;
  std::mutex mutex;
  QVector<QString> asked;
  bool answer = false;
  QByteArray newest = "3.20.5.6";
};

}  // namespace servicestest
