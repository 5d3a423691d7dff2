// The one way between the configuration pages and the engine facade.
//
// Pages ask for a record or save one through requestConfig/saveConfig; the
// request goes to the bound device and channel and remembers its asker
// (device, channel, type -> the page that asked). The facade's answers come
// back as queued signals; a read answer for the bound device and channel is
// checked (result, exact record size) and reaches the page that asked for it
// and no other, or one of the dedicated signals of a few special types. A
// read whose size is wrong is reported like a failed read, so no page waits
// for ever. Save answers reach their asker (or, when nobody here asked, every
// page of the type) and then the dedicated receivers; a save that needs a
// restart asks the operator whether to reboot now.
//
// The buffers the engine fills belong to ConfigRequestBuffers until their
// answers; pages receive copies. GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <tuple>

class ConfigRequestBuffers;

class DeviceConfigRouter : public QObject {
  Q_OBJECT

 public:
  // Vendors whose devices the configuration pages can talk to.
  static bool configurableVendor(int vendor) {
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
  }
  // The exact size a successful read of type must have; 0: any size.
  static int expectedSize(int type);
  // The read selector the engine gets for type on the bound channel.
  static int inputSelector(int type, int channel, int analog, int digital, int alarmInputs);

  // Asks the operator a yes/no question (title, text); true for yes.
  using Confirm = std::function<bool(const QString& title, const QString& text)>;

  explicit DeviceConfigRouter(QObject* parent = nullptr);

  // The router the configuration pages talk to (the open dialog's, or a
  // test's); null when there is none.
  static DeviceConfigRouter* current();
  static void setCurrent(DeviceConfigRouter* router);

  void setBinding(long device, int channel);
  long currentDevice() const { return m_device; }
  int currentChannel() const { return m_channel; }
  void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

  // Sends a read of type for the bound device and channel; false (nothing
  // sent, nothing to wait for) without a bound known device or a size.
  // A read the engine refuses is answered at once as a failed read.
  bool requestConfig(QObject* asker, int type, int size);
  // Saves size bytes of record (the engine copies them during the call).
  bool saveConfig(QObject* asker, int type, const char* record, int size);
  // The same for another channel of the bound device (copying a page's record).
  bool saveConfigTo(QObject* asker, int type, int channel, const char* record, int size);

 public slots:
  void onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record, int size,
                            int result);
  void onDeviceConfigSaved(int device, int channel, int type, int result);

 signals:
  // A record for its asker: result 1 with the record, 0 with an empty one.
  void updateConfig(int type, long device, int channel, const QByteArray& record, int result, QObject* asker);
  void notifyUpdateConfigResult(int type, int result, QObject* asker);
  // asker is null when the save was not sent through this router.
  void notifySaveConfigResult(int type, int result, QObject* asker);

  void updateDDNSStatus(long device, int channel, int type, const QByteArray& record, int result);
  void updateDeviceExportConfig(long device, int channel, int type, const QByteArray& record, int result);
  void getSeviceWifiDevices(const QByteArray& record);
  void updateUserManagerInfo(long device, int channel, int type, const QByteArray& record, int result);
  void updateDigRemoteChannelConfig(long device, int channel, int type, const QByteArray& record, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, const QByteArray& record,
                                          int result, int length);
  void updateNetPMSClearPhoneInfoNum(int result);
  void updateUserManagerResult(long device, int channel, int type, int result);
  void updateNetEmailTestResult(long device, int channel, int result);
  void updateNetFtpTestResult(long device, int channel, int result);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);
  void updateSaveOpertionStorageInfoResult(long device, int channel, int type, int result);
  void updateDeviceImportConfigResult(long device, int channel, int type, int result);

 private:
  using Key = std::tuple<long, int, int>;  // device, channel, type
  using Pending = std::map<Key, std::deque<QPointer<QObject>>>;
  struct Taken {
    bool found = false;
    Key key;
    QObject* asker = nullptr;  // null when the asker has gone
  };
  // The oldest request the answer for key belongs to.
  static Taken take(Pending& pending, const Key& key);
  void failRead(int type, long device, int channel, int result, QObject* asker);
  void askRestart(int device);

  long m_device = 0;
  int m_channel = 0;
  Confirm m_confirm;
  Pending m_reads;
  Pending m_saves;
};
