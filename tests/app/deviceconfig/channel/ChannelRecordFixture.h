// The digital channel page on the fake engine, bound to a recorder of eight
// analog and four digital channels, and the records its tests load: a
// digital-channel record whose channels hold remote devices.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "channel/CDigitalChannelConfig.h"
#include "channel/RemoteDeviceRecords.h"

namespace configtest {

using DigitalPage = CDigitalChannelConfig;

// A remote-device entry: name, address, kind.
struct RemoteDevice {
  QByteArray name;
  QByteArray address;
  int deviceType = 0;
  bool enabled = true;
  int protocol = 0;
  int port = 34567;
};

// A digital-channel record: count channels from first, each enabled, on
// link mode `mode`, with a tour time of 30, and the devices given per
// channel (channel c gets devices[c] when there is one).
QByteArray digitalRecord(int count, int first, int mode, const QVector<QVector<RemoteDevice>>& devices);
int64_t wordAt(const QByteArray& r, int at);
void putWord(QByteArray& r, int at, int64_t value);
int blockAt(int channel);
int entryAt(int channel, int entry);
QByteArray entryBytes(const QByteArray& r, int channel, int entry);

// A screenshot of page on the panel background the dialog gives it (a page
// alone has none).
using widgettest::saveOnPanel;

class DigitalChannelTest : public ConfigTest {
 protected:
  void SetUp() override;
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record, int channel = -1);
  // Saves through Apply; true when one write went out (answered).
  bool save();
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), DigitalPage::kSize); }
  // Runs action on the next modal dialog the page opens, then lets it end.
  static void onNextDialog(std::function<void()> action);

  DigitalPage m_page;
};

}  // namespace configtest
