// Turns engine events into the facade's signals, log entries and toasts.
//
// Runs on the engine's threads, several at once, inside the engine callback:
// it copies every payload the event points to (records, texts, blocks) before
// anything leaves, reads settings and engine records, queues log entries and
// posts toasts, and emits signals whose GUI receivers run queued. It touches
// no widget and keeps no state of its own; the playback stop-log state lives
// in the facade under its lock.
#pragma once

#include <cstdint>

class CGlobalLogic;

struct EngineEvent {
  int category = 0;
  int event = 0;
  int a = 0;
  int b = 0;
  int c = 0;
  intptr_t d = 0;
  intptr_t e = 0;
  int f = 0;
};

class EngineEventDispatcher {
 public:
  explicit EngineEventDispatcher(CGlobalLogic& logic);

  // Any event; unknown categories and events are ignored.
  void dispatch(const EngineEvent& event);

 private:
  void devices(const EngineEvent& ev);
  void live(const EngineEvent& ev);
  void media(const EngineEvent& ev);
  void downloads(const EngineEvent& ev);
  void config(const EngineEvent& ev);
  void functionResult(const EngineEvent& ev, bool saved);
  void texts(const EngineEvent& ev);
  void alarms(const EngineEvent& ev);
  void emitDeviceRecord(int device);
  int windowShowing(int device, int channel);

  CGlobalLogic& m_logic;
};
