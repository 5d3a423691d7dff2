#include "alarm/CSetSoundPlayType.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <thread>

#include "CGlobalLogic.h"
#include "binding/ConfigRecordBinder.h"
#include "core/services/PageWorkers.h"
#include "framework/DeviceConfigLog.h"
#include "kelmbase/G711Encoder.h"
#include "kelmconf/KelmPaths.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

const QSize kButtonMinimum(80, 30);
// Room for a test-play frame: the head and one frame of voice.
constexpr int kPlayBufferBytes = 1024;
// The engine path of the computer's own microphone and player.
constexpr int kLocalVendor = 0;

}  // namespace

CSetSoundPlayType::CSetSoundPlayType(QWidget* parent) : CBoxDialog(parent) {
  // Styled as the period dialog is.
  setObjectName(QStringLiteral("BoxDialog_PeriodSettingDlg"));
  setWindowTitle(tr("Sound Set"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(kWidth, kHeight);
  m_voiceFile = voiceFilePath();

  auto* grid = new QGridLayout(this);
  grid->setSpacing(20);
  grid->setContentsMargins(20, 50, 20, 20);
  auto* label = new QLabel(tr("TimeLimite"), this);
  label->setObjectName(QStringLiteral("label"));
  grid->addWidget(label, 0, 0);
  m_time = new QLabel(QString::number(kSecondsLimit), this);
  m_time->setObjectName(QStringLiteral("labelTime"));
  grid->addWidget(m_time, 0, 1);
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setMinimumSize(kButtonMinimum);
    // The style names every button alike; the form name stays for tests.
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  m_start = button("btnStart", tr("StartRecord"));
  m_stop = button("btnStop", tr("StopRecord"));
  m_test = button("btnTest", tr("TestRecord"));
  m_send = button("btnSend", tr("SendRecord"));
  m_cancel = button("btnCancel", tr("Cancel"));
  grid->addWidget(m_start, 1, 0);
  grid->addWidget(m_stop, 1, 1);
  grid->addWidget(m_test, 1, 2);
  grid->addWidget(m_send, 2, 2);
  grid->addWidget(m_cancel, 3, 2);
  grid->setRowStretch(4, 1);

  connect(m_start, &QPushButton::clicked, this, &CSetSoundPlayType::on_btnStart_clicked);
  connect(m_stop, &QPushButton::clicked, this, &CSetSoundPlayType::on_btnStop_clicked);
  connect(m_test, &QPushButton::clicked, this, &CSetSoundPlayType::on_btnTest_clicked);
  connect(m_send, &QPushButton::clicked, this, &CSetSoundPlayType::on_btnSend_clicked);
  connect(m_cancel, &QPushButton::clicked, this, &CSetSoundPlayType::on_btnCancel_clicked);
  // Emitted on the worker threads, delivered here on the GUI thread.
  connect(this, &CSetSoundPlayType::stopRecordAudio, this, &CSetSoundPlayType::on_btnStop_clicked,
          Qt::QueuedConnection);
  // The end of a test play ends that play only: by the time it is heard a
  // recording may have started, which is not the play's to stop.
  connect(this, &CSetSoundPlayType::stopTestRecord, this, &CSetSoundPlayType::onTestPlayEnded,
          Qt::QueuedConnection);
  connect(this, &CSetSoundPlayType::updateTimeLimit, this, &CSetSoundPlayType::onUpdateLabelTimeLimit,
          Qt::QueuedConnection);
  connect(CGlobalLogic::Instance(), qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CSetSoundPlayType::onDeviceConfigSaved);
}

CSetSoundPlayType::~CSetSoundPlayType() { stopAll(); }

QString CSetSoundPlayType::voiceFilePath() {
  return QDir(KelmPaths::appDir()).filePath(QStringLiteral("customAlarmVoice.pcm"));
}

void CSetSoundPlayType::setDeviceChannel(long deviceId, int channel, bool ipc) {
  m_deviceId = deviceId;
  m_channel = channel;
  m_ipc = ipc;
}

void CSetSoundPlayType::done(int result) {
  stopAll();
  CBoxDialog::done(result);
}

void CSetSoundPlayType::closeCapture() {
  if (!m_recording) return;
  // Once it returns, the engine never calls onAudioCapture again. Without a
  // facade (the dialog going after it at shut-down) the engine that
  // captured is gone with it.
  if (CGlobalLogic* logic = CGlobalLogic::existing()) {
    const bool closed = logic->closeAudioRecord(kLocalVendor);
    qCDebug(lcDeviceConfig) << "closeAudioRecord nRet = " << closed;
  }
  m_recording = false;
}

void CSetSoundPlayType::stopAll() {
  closeCapture();
  m_testing = false;
  m_stopTest = true;
  joinTestPlay();
  m_file.close();
  m_time->setText(QString::number(kSecondsLimit));
  updateButtons();
}

void CSetSoundPlayType::joinTestPlay() {
  // The worker leaves its loop within one frame's pause.
  PageWorkers::instance().join(m_testWorker);
  m_testWorker = 0;
}

void CSetSoundPlayType::on_btnStart_clicked() {
  if (m_recording) return;
  if (m_file.open(m_voiceFile, "wb+") < 0) {
    FancyMessageBox::showMessage(tr("Open Audio File Fail"));
    return;
  }
  m_voiceBytes = 0;
  if (CGlobalLogic::Instance()->openAudioRecord(&CSetSoundPlayType::onAudioCapture, kCaptureBits,
                                                kCaptureRate, kCaptureBlock, nullptr, this, kLocalVendor)) {
    m_recording = true;
  } else {
    m_file.close();
    FancyMessageBox::showMessage(tr("Open Audio Fail"));
  }
  updateButtons();
}

int CSetSoundPlayType::onAudioCapture(short* pcm, int bytes, void* user) {
  return user ? static_cast<CSetSoundPlayType*>(user)->writeAudioFrame(pcm, bytes) : 0;
}

int CSetSoundPlayType::writeAudioFrame(const short* pcm, int bytes) {
  if (!pcm || bytes < 2) return 0;
  if (!m_file.isOpen()) return -2;
  const int samples = bytes / 2;
  // A block that would pass the limit is dropped whole.
  if (m_voiceBytes + samples > kMaxVoiceBytes) {
    emit stopRecordAudio();
    return -3;
  }
  // However long the block, it is encoded a bounded chunk at a time.
  uint8_t encoded[kChunkSamples];
  for (int from = 0; from < samples; from += kChunkSamples) {
    const int n = std::min(kChunkSamples, samples - from);
    size_t length = 0;
    kelmbase::encodeAlawBlock(reinterpret_cast<const uint8_t*>(pcm + from), encoded, size_t(n) * 2, &length);
    if (m_file.write(reinterpret_cast<const char*>(encoded), int(length)) < 0) {
      emit stopRecordAudio();
      return -4;
    }
    m_voiceBytes += int(length);
  }
  emit updateTimeLimit((100 - m_voiceBytes * 100 / kMaxVoiceBytes) / 20);
  return 0;
}

void CSetSoundPlayType::onUpdateLabelTimeLimit(int count) { m_time->setText(QString::number(count)); }

void CSetSoundPlayType::on_btnStop_clicked() {
  closeCapture();
  // A running test play leaves its loop at its next check; it is over
  // before anything else may start (within one frame's pause).
  m_testing = false;
  m_time->setText(QString::number(kSecondsLimit));
  m_file.close();
  joinTestPlay();
  updateButtons();
}

void CSetSoundPlayType::onTestPlayEnded() {
  // The word of a play stopped before, while another one runs: not its end.
  if (m_testThreadBusy) return;
  joinTestPlay();
  m_testing = false;
  updateButtons();
}

void CSetSoundPlayType::on_btnTest_clicked() {
  if (m_testing) {
    FancyMessageBox::showMessage(tr("Record exists"));
    return;
  }
  // A play that was stopped may still be closing its port.
  joinTestPlay();
  m_testing = true;
  updateButtons();
  if (m_file.open(m_voiceFile, "rb+") < 0) {
    m_file.close();
    m_testing = false;
    FancyMessageBox::showMessage(tr("Open Audio Fail"));
    updateButtons();
    return;
  }
  if (!CGlobalLogic::Instance()->openTalk(kTalkPort, true)) {
    m_file.close();
    m_testing = false;
    FancyMessageBox::showMessage(tr("OpenDecodeFail"));
    updateButtons();
    return;
  }
  m_stopTest = false;
  m_testThreadBusy = true;
  // The facade is taken here: it joins the worker before it goes. The
  // dialog joins it before it goes itself, so the play may use the dialog.
  m_testWorker = PageWorkers::instance().start(
      this, [this, logic = CGlobalLogic::Instance(), opened = m_file.ticket()] { testPlay(logic, opened); },
      nullptr);
}

void CSetSoundPlayType::testPlay(CGlobalLogic* logic, quint64 opened) {
  char frame[kPlayBufferBytes];
  while (m_testing && !m_stopTest && !QThread::currentThread()->isInterruptionRequested()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMs));
    std::fill(std::begin(frame), std::end(frame), '\0');
    if (m_file.readFrame(opened, frame, kPlayBufferBytes, kFrameBytes) < 0) break;
    logic->inputAudioData(kTalkPort, frame, CustomAlarmVoiceFile::kHeadBytes + kFrameBytes);
  }
  // The port is closed however the play ended, a stop included; the file
  // only if it is still the one this play opened.
  m_file.close(opened);
  logic->openTalk(kTalkPort, false);
  m_testThreadBusy = false;
  emit stopTestRecord();
}

void CSetSoundPlayType::on_btnCancel_clicked() { reject(); }

void CSetSoundPlayType::on_btnSend_clicked() {
  m_file.close();
  m_uploadText = m_ipc ? QByteArray() : QStringLiteral("[%1]").arg(m_channel).toLocal8Bit();
  m_uploadPending = true;
  m_uploadDevice = m_deviceId;
  // The engine reads the text after the call returns: it stays untouched
  // until the upload's result has arrived. It goes with its terminator, so a
  // camera's empty text is still a request the engine takes.
  const int posted = CGlobalLogic::Instance()->setDeviceConfig(
      int(m_deviceId), m_channel, kUploadType, m_uploadText.constData(), int(m_uploadText.size()) + 1);
  if (posted < 1) {
    // Never sent: no result will come for it.
    m_uploadPending = false;
    FancyMessageBox::showMessage(QStringLiteral("%1 %2").arg(tr("Save Fail"), resultText(posted)));
  }
}

void CSetSoundPlayType::onDeviceConfigSaved(int device, int, int type, int result) {
  // Only the answer to this dialog's own upload (other dialogs send theirs).
  if (type != kUploadType || !m_uploadPending || device != m_uploadDevice) return;
  m_uploadPending = false;
  if (result > 0) {
    FancyMessageBox::showMessage(tr("Save Success !"));
    return;
  }
  FancyMessageBox::showMessage(QStringLiteral("%1 %2").arg(tr("Save Fail"), resultText(result)));
}

QString CSetSoundPlayType::resultText(int result) {
  switch (result) {
    case -103: return tr("OverLimit");
    case -109: return tr("NotFile");
    case -3: return tr("ConnectError");
    case -1:
    case -101:
    case -117:
    case -515: return tr("UnKnowError");
    default: return QStringLiteral("nError = %1").arg(result);
  }
}

void CSetSoundPlayType::updateButtons() {
  const bool busy = m_recording || m_testing;
  for (QPushButton* b : {m_start, m_test, m_send, m_cancel}) b->setEnabled(!busy);
  // Stop is the one button that works in every state.
  m_stop->setEnabled(true);
}
