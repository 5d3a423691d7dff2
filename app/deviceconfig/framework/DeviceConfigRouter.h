// The one way between the configuration pages and the engine facade.
//
// Every request a page sends goes through here and carries its asker's
// token (ConfigAskerQueue: device, channel, kind -> the page that asked):
// record reads and saves, copies to other channels, captures and the rule
// captures after a PTZ move, bit-rate queries, Wi-Fi searches. Each answer
// takes the oldest token of its key and reaches that asker alone, named as
// the last argument of the signal that carries it; an answer no token waits
// for (asked by nobody here, or for another device) changes nothing: no
// page, no receiver, no prompt. A read answer for the bound device and
// channel is checked (result, exact record size); a read whose size is
// wrong is reported like a failed read, so no page waits for ever. A save
// that needs a restart asks the operator whether to reboot the device that
// answered.
//
// The buffers the engine fills belong to ConfigRequestBuffers until their
// answers; pages receive copies. GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <climits>
#include <functional>
#include <map>
#include <utility>

#include "ConfigAskerQueue.h"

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
  // Asks the operator through the confirm hook (a page's confirmation);
  // false without one.
  bool confirm(const QString& title, const QString& text) const {
    return m_confirm && m_confirm(title, text);
  }

  // Sends a read of type for the bound device and channel; false (nothing
  // sent, nothing to wait for) without a bound known device or a size.
  // A read the engine refuses is answered at once as a failed read.
  // selector: the engine's read selector (a device search's protocol, an
  // alarm input's source); kRouterSelector leaves it to inputSelector.
  static constexpr int kRouterSelector = INT_MIN;
  bool requestConfig(QObject* asker, int type, int size, int selector = kRouterSelector);
  // Reads a record that holds every channel's entry once, for the whole
  // device (channel -1), whichever channel is bound; its answer reaches the
  // asker although it names another channel than the bound one. Saved
  // through saveConfigTo for channel -1.
  bool requestWholeConfig(QObject* asker, int type, int size, int selector = kRouterSelector);
  // A read whose request travels in its own buffer (a file transfer's
  // destination path): the read's buffer starts as a copy of request, whose
  // size is the record's; for channel (the bound one unless given) of the
  // bound device.
  static constexpr int kBoundChannel = INT_MIN;
  bool requestFilled(QObject* asker, int type, const QByteArray& request, int channel = kBoundChannel);
  // Saves size bytes of record (the engine copies them during the call).
  bool saveConfig(QObject* asker, int type, const char* record, int size);
  // The same for another channel of the bound device (copying a page's record).
  bool saveConfigTo(QObject* asker, int type, int channel, const char* record, int size);
  // A picture of the bound channel into the configuration-capture folder;
  // rule: the rule the picture is drawn for (0: none), given back with it.
  bool requestCapture(QObject* asker, int rule);
  // A PTZ command of the bound channel with its parameter (a preset) and
  // speed, then a capture for rule.
  bool movePtzAndCapture(QObject* asker, int command, int parameter, int speed, int rule);
  // The bit rates of stream for the encode record of recordChannel.
  bool requestBitRate(QObject* asker, char* record, int recordChannel, int stream, int* block);
  bool requestBitRateByFrame(QObject* asker, char* record, int recordChannel, char* format, int stream,
                             int* block);
  // The Wi-Fi networks the bound device sees (answered as a type-22 record).
  bool searchWifi(QObject* asker, void* buffer);
  // Asks the operator whether device should restart now to take a change
  // it answered "after a reboot" for, and reboots it on yes; true then.
  bool askRestart(int device);
  // True while a record read sent through here waits for its answer.
  bool readsPending() const { return !m_reads.empty(); }
  // True while a bit-rate query sent through here waits for its answer.
  bool bitRatesPending() const { return !m_bitRates.empty(); }

 public slots:
  void onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record, int size,
                            int result);
  void onDeviceConfigSaved(int device, int channel, int type, int result);
  void onCapturePicture(int device, int channel, int window, const QString& path);
  void onBitRateValue(int device, int channel, int stream, const QByteArray& block, int result);
  void onQualifiedRate(int device, int channel, int stream, const QByteArray& block);

 signals:
  // A record for its asker: result 1 with the record, 0 with an empty one.
  void updateConfig(int type, long device, int channel, const QByteArray& record, int result, QObject* asker);
  void notifyUpdateConfigResult(int type, int result, QObject* asker);
  // asker is null when the save was not sent through this router.
  void notifySaveConfigResult(int type, int result, QObject* asker);

  void updateDDNSStatus(long device, int channel, int type, const QByteArray& record, int result,
                        QObject* asker);
  void updateDeviceExportConfig(long device, int channel, int type, const QByteArray& record, int result,
                                QObject* asker);
  void getSeviceWifiDevices(const QByteArray& record, QObject* asker);
  void updateUserManagerInfo(long device, int channel, int type, const QByteArray& record, int result,
                             QObject* asker);
  void updateDigRemoteChannelConfig(long device, int channel, int type, const QByteArray& record, int result,
                                    QObject* asker);
  // A search's answer of any size; search: the value it was asked with (-1
  // the local list, else the device list's protocol).
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, const QByteArray& record,
                                          int result, int search, QObject* asker);
  void updateNetPMSClearPhoneInfoNum(int result, QObject* asker);
  void updateUserManagerResult(long device, int channel, int type, int result, QObject* asker);
  void updateNetEmailTestResult(long device, int channel, int result, QObject* asker);
  void updateNetFtpTestResult(long device, int channel, int result, QObject* asker);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result, QObject* asker);
  void updateSaveOpertionStorageInfoResult(long device, int channel, int type, int result, QObject* asker);
  void updateDeviceImportConfigResult(long device, int channel, int type, int result, QObject* asker);
  // A capture taken for its asker (rule as asked).
  void captureTaken(const QString& path, int rule, QObject* asker);
  void bitRateValue(int stream, const QByteArray& block, int result, QObject* asker);
  // The qualified rates of an encode record's stream, for the page that read the record.
  void qualifiedRate(int stream, const QByteArray& block, QObject* asker);

 private:
  using Key = ConfigAskerQueue::Key;
  // A read's tag: asked for the whole device whatever the binding.
  static constexpr int kWholeRead = 1;
  bool sendRead(QObject* asker, int type, int channel, int size, int tag, int selector,
                const QByteArray* request = nullptr);
  void failRead(int type, long device, int channel, int result, QObject* asker);
  // The dedicated receivers of a save answer after the pages' signal.
  void routeSaved(int device, int channel, int type, int result, QObject* asker);
  bool boundDeviceKnown() const;

  long m_device = 0;
  int m_channel = 0;
  Confirm m_confirm;
  ConfigAskerQueue m_reads;     // kind: record type
  ConfigAskerQueue m_saves;     // kind: record type
  ConfigAskerQueue m_captures;  // kind 0; the rule as the token's tag
  ConfigAskerQueue m_bitRates;  // kind: stream
  // The page that last read an encode record of (device, channel): the
  // qualified rates that follow that read are its.
  std::map<std::pair<long, int>, QPointer<QObject>> m_encodeReaders;
};
