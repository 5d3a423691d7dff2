// The record activities of one real-play session (manual, plan, motion,
// alarm-input and device-alarm recordings into the session's decode
// channel), as the recording requests see the session: its recorder and
// the decode channel, device record and window it records.
//
// Threads: the monitor module's thread and its packaging worker, always with
// the session map's control lock held.
// Owned by its session, which it refers to.
#pragma once

#include "modules/monitor/IRecordSession.h"
#include "modules/monitor/SessionRecorder.h"

class RealPlaySession;

class SessionRecords : public IRecordSession {
 public:
  explicit SessionRecords(RealPlaySession& session);
  ~SessionRecords() override;
  SessionRecords(const SessionRecords&) = delete;
  SessionRecords& operator=(const SessionRecords&) = delete;

  // The session was closed and reset: the manual-recording flag goes.
  void onSessionReset() { m_recorder.resetAfterClose(); }

  // IRecordSession.
  SessionRecorder& recorder() override { return m_recorder; }
  SessionRecorder::Target recordTarget() override { return target(); }
  int deviceId() const override;
  int channel() const override;
  int window() const override;
  void setWindow(int window) override;
  bool isOpen() const override;
  bool openHidden(int window) override;
  void closeVideo() override;

 private:
  SessionRecorder::Target target() const;

  RealPlaySession& m_session;
  SessionRecorder m_recorder;
};
