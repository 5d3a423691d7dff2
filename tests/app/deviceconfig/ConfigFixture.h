// The configuration framework over the facade on the fake engine: a settings
// folder of its own, the model manager, a router bound the way the dialog
// binds it, and answers delivered as the facade delivers them.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QVector>
#include <utility>

#include "CGlobalLogic.h"
#include "CoreFacadeSettings.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"

class CConfigPageBase;

namespace configtest {

// size random bytes, the same for the same draw: a device's record with
// values in every byte a page does not bind.
QByteArray randomBytes(int size, quint32 draw);
// size bytes of 0x5a with the int32 value at offset: a record whose other
// bytes a save must send back as they were.
QByteArray wordRecord(int size, int offset, int value);
// size bytes of an alarm record whose header offers every linkage row (bytes
// 0-5), with 2 + 2 channels and two outputs (int32 at 8, 12, 16), the enable
// byte at enableAt set and the block at `block` holding valid delays: a
// record that fills a linkage page's rows.
QByteArray linkageRecord(int size, int block, int enableAt);

// The widget of kind T under root by its object name or, for a restyled
// button, by the form name it keeps (null: none of that kind).
template <typename T>
T* formWidget(QWidget& root, const char* name) {
  return qobject_cast<T*>(ConfigRecordBinder::findNamed(&root, name));
}

class ConfigTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The engine table the facade is built on (a fixture may add answers).
  virtual EngineApi engineApi() const { return facadetest::fakeEngineApi(); }

  // A device in the fake engine's store.
  static void addDevice(int id, int analog, int digital, int alarmInputs = 0, int deviceType = 1,
                        int vendor = 0);
  // Announces a stored device to the device models as added and connected,
  // as the engine would.
  void announce(int id);
  // Binds router and context to a device and channel.
  void bind(long device, int channel);
  // A read answer for the bound device and channel, as the facade hands it on.
  void answer(int type, const QByteArray& record, int result = 1) {
    emit m_logic->deviceConfigUpdated(int(m_router->currentDevice()), m_router->currentChannel(), type,
                                      record, int(record.size()), result);
  }
  void saved(int type, int result) {
    emit m_logic->deviceConfigSaved(int(m_router->currentDevice()), m_router->currentChannel(), type, result);
  }
  static size_t callCount(const std::string& prefix) {
    return facadetest::fakeEngine().callsOf(prefix).size();
  }
  static QString toast();
  static void clearToast();
  // Every widget of the page and whether it can be used.
  static QVector<std::pair<QString, bool>> usableStates(QWidget* page);
  // Shows the page again and answers its read with record, as the dialog
  // does when the operator comes back to it.
  void showAndLoad(CConfigPageBase* page, int type, const QByteArray& record);

  QTemporaryDir m_dir;
  facadetest::FakeSoundFactory m_sounds;
  CoreFacadeSettings m_settings;
  CGlobalLogic* m_logic = nullptr;
  DeviceConfigRouter* m_router = nullptr;
  char m_capabilities[DeviceConfigContext::kCapabilityBytes] = {};
};

// A page of type Page.kType on the fake engine: its widgets by name, a
// load as the dialog shows it (the record answered for the binding).
template <class Page>
class PageTest : public ConfigTest {
 protected:
  template <typename T>
  T* w(const char* name) {
    return formWidget<T>(m_page, name);
  }
  void load(const QByteArray& record, int result = 1) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record, result);
  }
  Page m_page;
};

}  // namespace configtest
