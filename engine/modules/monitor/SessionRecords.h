// The record activities of one real-play session: manual, plan, motion,
// alarm-input and device-alarm recordings into the session's decode channel,
// with their start and end times, file names and folders.
//
// Threads: the monitor module's thread and its packaging worker, always with
// the session map's mutex held. Owned by its session.
#pragma once

class RealPlaySession;

class SessionRecords {
 public:
  explicit SessionRecords(RealPlaySession& session);
  ~SessionRecords();
  SessionRecords(const SessionRecords&) = delete;
  SessionRecords& operator=(const SessionRecords&) = delete;

  // Whether the plan recording runs (the router's isRecording).
  bool isPlanRecording() const;
  // The session was closed and reset: the manual-recording flag goes.
  void onSessionReset();

 private:
  RealPlaySession& m_session;
};
