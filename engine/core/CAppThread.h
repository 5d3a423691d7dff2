// The delivery thread: the boundary between the message bus and the
// application side of the engine.
//
// Everything the modules address to the application (module 6) arrives as a
// ClientEvent in the core's event store (messageCallback, on the router's
// thread). This thread takes the events out in id order, matches replies with
// the copies of the requests they answer, and hands each to the facade that
// owns its code or reports it to the program (CClientCore::postAppEvent).
// Its constructor is the engine's start sequence, its destructor the stop
// sequence.
#pragma once

#include <QThread>
#include <atomic>
#include <optional>

#include "core/IEngineModuleFactory.h"
#include "core/ProcessMessage.h"

class CAppThread : public QThread {
 public:
  // Start: device access, 512 decode channels, the router with its module
  // threads, then this thread.
  CAppThread();
  // Stop: the core (router and modules), the facades, the data centre, the
  // device connections — in that order.
  ~CAppThread() override;

  // Registered with the router for destination 6; stores a copy of the
  // message's body in the core's event store.
  static int messageCallback(const ProcessMessage* message, void* user);
  // Entry of the application side into the bus. Requests get a fresh
  // sequence id (written into event); a copy is kept until the reply only
  // for a request whose reply a facade awaits, so requests answered by
  // notifications alone leave nothing behind. Returns 0, or -1 when the
  // engine is not running.
  static int postMessage(ClientEvent& event);

  // The facade that awaits the reply of a request code; none for requests
  // answered by notifications only (a record search) or not at all.
  static std::optional<FacadeKind> replyOwner(int code);

  // Sets the stop flag and waits for the loop to end.
  void stopThread();

  // Hands one event to its owner; exposed for tests.
  static void dispatchEvent(const ClientEvent& event);

 protected:
  void run() override;

 private:
  static void dispatchReply(const ClientEvent& reply);
  static void dispatchNotification(const ClientEvent& event);

  std::atomic<bool> m_stop{false};
};
