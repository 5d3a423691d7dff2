// The device-control module (bus module 2): takes the device-control
// requests of the client API and keeps one CDevControlSession per device.
//
//   352 open talk      w4 talk format, w5 channel, w11 device; event (1, 5)
//                      (device, channel, 0 opened / -3 failed / -4 channel
//                      without talk); reply 0, -3 or -1
//   353 stop talk      w4 channel, w11 device (request, or notification
//                      without reply); event (1, 6) (device, channel, 1 / 0)
//   354 quiet close    notification, w11 device: ends the talk, no event
//   355 reboot, 356 time sync, 358 clear log: w11 device; notification 26, 27
//                      or 36 to the application (w3 1 done / 0 failed)
// Every other code gets the reply -1 (requests) or is dropped.
//
// Threads: every handler and every session runs on the module's own thread.
// The session map is changed only under the module's mutex; a session, once
// found, is used without it. A session stays while its talk runs and goes
// once nothing of it is open (a device operation's session goes with its
// call), so devices asked once leave nothing behind; the module's destructor
// (after the thread has ended) closes every talk still running.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <mutex>

#include "core/CProcessBase.h"
#include "modules/devctrl/CDevControlSession.h"
#include "modules/devctrl/DevControlContext.h"

class CDevControlMdl : public CProcessBase {
 public:
  // Talk results of event (1, 5).
  static constexpr int kTalkOpened = 0;
  static constexpr int kTalkOpenFailed = -3;
  static constexpr int kTalkNotSupported = -4;
  // Reply of a request the module does not serve.
  static constexpr int kUnknownRequest = -1;

  explicit CDevControlMdl(CProcessBase* router, DevControlContext context = {});
  ~CDevControlMdl() override;

  // The device's session; an empty key finds it by device id and creates it
  // (key: the device id in decimal) when there is none.
  CDevControlSession* sessionFor(const QString& key, int32_t deviceId);
  // Deletes a session.
  void removeSession(const QString& key);

 protected:
  int onRequest(const ProcessMessage& message) override;
  int onNotify(const ProcessMessage& message) override;
  int onReply(const ProcessMessage& reply, const ProcessMessage& request) override;

 private:
  int openTalk(const ProcessMessage& request);
  // asRequest: whether a reply is owed.
  int stopTalk(const ProcessMessage& message, bool asRequest);
  int quietClose(const ProcessMessage& message);
  // Reboot, time sync or log clearing: runs it and reports it as notification.
  int deviceOperation(const ProcessMessage& request, bool (CDevControlSession::*operation)(),
                      int notification);

  // Deletes the session when nothing of its talk is open.
  void dropIdle(CDevControlSession* session);
  void replyDone(const ProcessMessage& request);
  void postResult(int code, int32_t deviceId, int result);

  DevControlContext m_context;
  std::mutex m_mutex;
  std::map<QString, std::unique_ptr<CDevControlSession>> m_sessions;
};
