// Periodic capture: a snapshot of every playing live window at a fixed
// interval while the user has it switched on (GUI/AutoCapture,
// GUI/AutoCaptureTime). Files go to
//   <snapshot folder>/<device name>_<channel + 1>/<yyyyMMddhhmmsszzz>.bmp
// with the device name made safe as one folder name; the sub-folder is
// created when missing. Every picture gets a name of its own ("_2"... before
// ".bmp"): a channel shown in two windows, or two devices whose names give
// one folder, are captured within the same millisecond. A failed capture is
// skipped; the next pass tries again.
//
// Threads: GUI thread only (Qt timer, run-time data, facade calls).
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

class ICaptureControl;
class IDeviceDirectory;

class CAutoCapture : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  // The process-wide instance; the facade hands it its engine side.
  static CAutoCapture* Instance();
  static void UnInstance();

  CAutoCapture() = default;
  ~CAutoCapture() override;

  void setEngine(ICaptureControl* capture, IDeviceDirectory* devices);
  // File times come from this clock (the local time by default).
  void setClock(Clock clock) { m_clock = std::move(clock); }

  bool isCapturing() const { return m_timerId != -1; }
  int intervalMs() const { return m_intervalMs; }

  // One pass over the playing windows; returns the files captured.
  int capturePass();

 public slots:
  // Stops the running timer; when enabled, starts one of `seconds` (an
  // interval below one second is taken as one second).
  void onAutoCapture(bool enable, int seconds);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  ICaptureControl* m_capture = nullptr;
  IDeviceDirectory* m_devices = nullptr;
  Clock m_clock;
  int m_timerId = -1;
  int m_intervalMs = 0;
};
