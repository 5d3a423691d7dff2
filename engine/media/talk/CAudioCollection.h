// A capture of the PC's default microphone that hands the raw PCM, block by
// block as the audio input writes it, to a caller's callback: 8000 Hz, mono,
// 16-bit signed little-endian whatever the caller asks for. A second path
// beside the player's capture that talk uses; the engine itself creates none.
//
//   microphone (IMicrophone, push mode) -> QMyIODevice sink -> callback
//
// Threads: the object lives on the thread that made it, which runs an event
// loop (the audio input writes into the sink from there). Other threads open
// and close by emitting the signals: a blocking queued connection runs the
// slot on the object's thread and the emitter waits for its result. The
// object's own thread calls the plain operations instead (emitting there
// would wait on itself).
#pragma once

#include <QAudioFormat>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "media/talk/IMicrophone.h"
#include "media/talk/QMyIODevice.h"

namespace media {

class CAudioCollection : public QObject {
  Q_OBJECT
 public:
  using MicrophoneFactory = std::function<std::unique_ptr<IMicrophone>()>;

  // The capture format, fixed.
  static constexpr int kSampleRate = 8000;
  static constexpr int kChannels = 1;

  // A null factory uses the Qt Multimedia default input.
  explicit CAudioCollection(QObject* parent = nullptr, MicrophoneFactory factory = {});
  ~CAudioCollection() override;

  // The process-wide instance, made on first use with no parent.
  static CAudioCollection* Instance();
  static void releaseInstance();

  // Object's thread. callback: a QMyIODevice::PcmCallback; bits, rate,
  // length and reserved are not used. False while recording already (the
  // running capture goes on) or when the default input cannot capture the
  // format. A null user records without calling the callback.
  bool openAudioRecord(void* callback, int32_t bits, int32_t rate, int32_t length, int32_t reserved,
                       void* user);
  void closeAudioRecord();
  // Any thread.
  bool isRecording() const { return m_recording.load(); }

 Q_SIGNALS:
  void sig_OpenAudioRecord(void* callback, int32_t bits, int32_t rate, int32_t length, int32_t reserved,
                           void* user, bool* ret);
  void sig_CloseAudioRecord(bool* ret);

 private Q_SLOTS:
  void slot_ReadBuffer();
  void slot_OpenAudioRecord(void* callback, int32_t bits, int32_t rate, int32_t length, int32_t reserved,
                            void* user, bool* ret);
  // ret is left as the caller set it.
  void slot_CloseAudioRecord(bool* ret);

 private:
  MicrophoneFactory m_factory;
  QAudioFormat m_format;
  std::unique_ptr<IMicrophone> m_input;
  QMyIODevice m_sink;
  std::atomic<bool> m_recording{false};
};

}  // namespace media
