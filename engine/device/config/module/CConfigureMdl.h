// The configuration module (bus module 4): the router hands it every request
// with a code in 252-349 and notification 275.
//
//   263-266  configuration by type            ConfigTypeRequests
//   267-271, 273  channel names, decoder and OEM status, configuration by
//            function, fisheye mode           DeviceRequests
//   253-262  PTZ                              PtzRequests
//   272      firmware upgrade                 FirmwareUpgrade
//   276, 278 device log pages and export      DeviceLogRequests
//   279-286, notification 275  decoders, LAN search   DecoderRequests
//   274      release a device's session       here
//   252, 256, 275 sent as a request, 277, any other code: -1
//
// It owns one configuration session per device (created on first use, keyed
// by the decimal device id, deleted by request 274 or with the module) and
// serves the handlers through ConfigModuleContext. A handler that needs the
// device logged in first hands its request to loginThenResume: the request
// goes to the login module as a login request (202) and runs again when the
// login module answers.
//
// Results: a handler's non-zero result is answered by the bus with a reply
// that carries it; a handler that answers itself returns 0. The program
// learns outcomes from the notifications to the application side.
//
// Threads: requests, notifications and replies run one at a time on the
// module's bus thread; device SDK callbacks of the handlers (file transfers,
// upgrade progress) run on SDK threads and only post notifications. The
// module is created and deleted by the router's owner; it must have stopped
// before it is deleted.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "core/CProcessBase.h"
#include "device/config/module/ConfigModuleContext.h"

class ConfigRequestHandler;
class ConfigTypeRequests;
class DecoderRequests;

class CConfigureMdl : public CProcessBase, private ConfigModuleContext {
 public:
  // The connection of a device type and vendor word, or null.
  using ConnectionLookup = std::function<ISocketInterFace*(int deviceType, int vendor)>;
  // Blocks the calling thread for ms.
  using Pause = std::function<void(int ms)>;

  struct Options {
    ConnectionLookup connections;  // null: the engine's connection factory
    Pause pause;                   // null: sleeps
  };

  // The directory outlives the module.
  CConfigureMdl(CProcessBase* router, ConfigDeviceDirectory* directory, Options options = {});
  // Waits for the bus thread (stopped by the router's owner), then deletes
  // every session.
  ~CConfigureMdl() override;

  // For tests: whether the device has a session, and how many there are.
  bool hasSession(int32_t deviceId) const;
  size_t sessionCount() const;
  ConfigModuleContext& context() { return *this; }

  // The session of the key, or with an empty key the first session of the
  // device (created under the decimal device id when there is none).
  CDeviceConfigSession* findOrCreateSession(const QString& key, int32_t deviceId);

 protected:
  int onRequest(const ProcessMessage& message) override;
  int onNotify(const ProcessMessage& message) override;
  int onReply(const ProcessMessage& reply, const ProcessMessage& request) override;

 private:
  // ConfigModuleContext.
  ConfigDeviceDirectory& directory() override { return *m_directory; }
  ISocketInterFace* connectionFor(const Kelm_DeviceInfo& device) override;
  ISocketInterFace* connection(int vendor) override;
  CDeviceConfigSession* session(int32_t deviceId) override;
  void reply(const ProcessMessage& request, int result) override;
  void notifyApplication(ProcessMessage& notification) override;
  int loginThenResume(const ProcessMessage& request) override;
  void pause(int ms) override;

  // The handler of a request code, or null for a code the module refuses.
  ConfigRequestHandler* handlerFor(int32_t code) const;
  int dispatch(const ProcessMessage& request);
  int releaseDeviceSession(const ProcessMessage& request);
  void resumeAfterLogin(const ProcessMessage& loginReply, const ProcessMessage& saved);

  ConfigDeviceDirectory* const m_directory;
  Options m_options;
  // Set while a request runs again after its login (module thread only).
  bool m_resuming = false;

  mutable std::mutex m_sessionMutex;
  std::map<QString, std::unique_ptr<CDeviceConfigSession>> m_sessions;

  std::unique_ptr<ConfigTypeRequests> m_types;
  std::unique_ptr<ConfigRequestHandler> m_device;
  std::unique_ptr<ConfigRequestHandler> m_ptz;
  std::unique_ptr<ConfigRequestHandler> m_upgrade;
  std::unique_ptr<ConfigRequestHandler> m_logs;
  std::unique_ptr<DecoderRequests> m_decoders;
};
