// The alarm pages over the facade on the fake engine: a settings folder of
// its own, the model manager, recorded sounds and devices put into the fake
// engine's store and announced as the engine would.
#pragma once

#include <QStandardItemModel>
#include <QTemporaryDir>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CoreFacadeSettings.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"

namespace alarmtest {

class AlarmTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A device of the given vendor with analog channels, announced.
  void addDevice(int id, int channels, int vendor = 0);
  // An alarm record as the facade hands it on.
  static Kelm_LogInfo alarm(int type, int device, int channel, int status);
  void raise(const Kelm_LogInfo& record) { emit m_logic->alarmInfo(record); }
  // An alarm event as the engine reports it, from an engine thread, through
  // the facade's switches; `count` times in a row from one thread.
  void engineAlarm(int type, int device, int channel, int status, int count = 1);
  // A linkage record in the fake engine's store.
  static void storeLinkage(int device, int channel, int type, const AlarmTypeSetting& entry);
  static ChannelAlarmSettings storedLinkage(int device, int channel);
  // The answers of the store's get and set calls.
  static void fakeEngineSetGetResult(int result);
  static void fakeEngineSetSetResult(int result);
  // The text of the newest toast, and forgetting it.
  static QString toast();
  static void clearToast();
  QString cellText(const QAbstractItemModel* model, int row, int column) const {
    return model->index(row, column).data().toString();
  }

  QTemporaryDir m_dir;
  facadetest::FakeSoundFactory m_sounds;
  CoreFacadeSettings m_settings;
  CModelManager* m_manager = nullptr;
  CGlobalLogic* m_logic = nullptr;
};

}  // namespace alarmtest
