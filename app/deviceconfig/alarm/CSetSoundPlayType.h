// The "Sound Set" dialog: the operator records a short custom alarm voice
// from the computer's microphone (through the engine's capture), listens to
// it on the engine's local talk port, and sends it to a device as its alarm
// sound (configuration type 346, for which the engine reads the same file).
//
// The voice is customAlarmVoice.pcm in the data root, raw A-law at 8000
// bytes a second, at most 40,960 bytes (5.12 s). The capture callback runs
// on the engine's capture thread and the test play on a page worker
// (PageWorkers); both reach the widgets only through queued signals. Stop,
// closing the dialog (any way) or destroying it stops the capture and the
// test play and joins the worker, so no play outlives it or a recording
// started after it; the worker reads and closes only the file it opened, and
// its end ends the play and nothing else. At shut-down the facade joins the
// worker before it goes (the play holds it), and the dialog, which may go
// after the facade, then asks for none.
//
// Only the result of this dialog's own upload is shown. GUI thread only,
// except where noted.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <atomic>

#include "alarm/CustomAlarmVoiceFile.h"
#include "widgets/frames/CBoxDialog.h"

class CGlobalLogic;
class QLabel;
class QPushButton;

class CSetSoundPlayType : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 394;
  static constexpr int kHeight = 293;
  static constexpr int kMaxVoiceBytes = 40960;
  static constexpr int kSecondsLimit = 5;
  // Samples encoded at once (the encoding buffer's room).
  static constexpr int kChunkSamples = 2048;
  static constexpr int kFrameBytes = 160;  // 20 ms of voice
  static constexpr int kFrameMs = 20;
  static constexpr int kTalkPort = 499;
  static constexpr int kUploadType = 346;
  static constexpr int kCaptureBits = 16;
  static constexpr int kCaptureRate = 8000;
  static constexpr int kCaptureBlock = 320;

  explicit CSetSoundPlayType(QWidget* parent = nullptr);
  ~CSetSoundPlayType() override;

  // The device and channel the next upload is for; ipc: the device is an IP
  // camera, whose upload names no channel.
  void setDeviceChannel(long deviceId, int channel, bool ipc);
  // The voice file in the data root, which the engine reads for the upload.
  static QString voiceFilePath();

  bool recording() const { return m_recording; }
  bool testing() const { return m_testing; }
  // The test-play worker is still running (it may be past its loop).
  bool testPlayRunning() const { return m_testThreadBusy; }
  bool uploadPending() const { return m_uploadPending; }
  // The upload's request text as sent ("[n]", or empty for an IP camera).
  QByteArray uploadText() const { return m_uploadText; }

  // Closing the dialog by any button, Escape or the window ends recording
  // and test play first.
  void done(int result) override;

 signals:
  void stopRecordAudio();             // emitted on the capture thread
  void stopTestRecord();              // emitted on the test-play thread
  void updateTimeLimit(int seconds);  // emitted on the capture thread

 public slots:
  void on_btnStart_clicked();
  void on_btnStop_clicked();
  void on_btnTest_clicked();
  void on_btnCancel_clicked();
  void on_btnSend_clicked();
  void onUpdateLabelTimeLimit(int count);
  void onDeviceConfigSaved(int device, int channel, int type, int result);

 private:
  // The engine's capture callback; any thread.
  static int onAudioCapture(short* pcm, int bytes, void* user);
  // One captured block: encoded and appended unless it would pass the limit.
  int writeAudioFrame(const short* pcm, int bytes);
  // The worker's loop: one frame every 20 ms until the end, a stop or a close.
  void testPlay(CGlobalLogic* logic, quint64 opened);
  // A test play's worker has ended (its stopTestRecord): the play is over,
  // whatever else runs now.
  void onTestPlayEnded();
  void joinTestPlay();
  // Ends the recording's capture, if one runs.
  void closeCapture();
  void stopAll();
  void updateButtons();
  static QString resultText(int result);

  CustomAlarmVoiceFile m_file;
  QString m_voiceFile;
  long m_deviceId = 0;
  int m_channel = 0;
  bool m_ipc = false;
  bool m_recording = false;
  std::atomic<bool> m_testing{false};
  std::atomic<bool> m_stopTest{false};
  std::atomic<bool> m_testThreadBusy{false};
  std::atomic<int> m_voiceBytes{0};  // written on the capture thread while recording
  quint64 m_testWorker = 0;          // the test play's page worker, 0 before the first
  QByteArray m_uploadText;           // kept until its result has arrived
  bool m_uploadPending = false;
  long m_uploadDevice = 0;

  QLabel* m_time;
  QPushButton* m_start;
  QPushButton* m_stop;
  QPushButton* m_test;
  QPushButton* m_send;
  QPushButton* m_cancel;
};
