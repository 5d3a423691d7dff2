/*
 * Opens and closes one microphone capture at a time, whether asked through the blocking signals or
 * the direct calls, since both end in the same slots. Opening prepares the sink, then starts an
 * input from the factory; m_input is kept only once it has started. Closing undoes this in
 * reverse, and m_recording guards both.
 */
#include "media/talk/CAudioCollection.h"

#include <mutex>

#include "media/talk/QtMicrophone.h"

namespace media {

namespace {
std::mutex g_instanceMutex;
CAudioCollection* g_instance = nullptr;
}  // namespace

CAudioCollection::CAudioCollection(QObject* parent, MicrophoneFactory factory)
    : QObject(parent), m_factory(std::move(factory)) {
  if (!m_factory) m_factory = [] { return std::make_unique<QtMicrophone>(); };
  connect(this, &CAudioCollection::sig_OpenAudioRecord, this, &CAudioCollection::slot_OpenAudioRecord,
          Qt::BlockingQueuedConnection);
  connect(this, &CAudioCollection::sig_CloseAudioRecord, this, &CAudioCollection::slot_CloseAudioRecord,
          Qt::BlockingQueuedConnection);
}

CAudioCollection::~CAudioCollection() {
  // The input goes before the sink it writes into.
  if (m_input) m_input->stop();
  // Members are destroyed in reverse order, which would take m_sink before m_input, so the input
  // is released here by hand.
  m_input.reset();
}

CAudioCollection* CAudioCollection::Instance() {
  std::lock_guard lock(g_instanceMutex);
  // The new object belongs to the thread that calls first, and the slots then run there.
  if (!g_instance) g_instance = new CAudioCollection;
  return g_instance;
}

void CAudioCollection::releaseInstance() {
  std::lock_guard lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

bool CAudioCollection::openAudioRecord(void* callback, int32_t bits, int32_t rate, int32_t length,
                                       int32_t reserved, void* user) {
  bool ret = false;
  slot_OpenAudioRecord(callback, bits, rate, length, reserved, user, &ret);
  return ret;
}

void CAudioCollection::closeAudioRecord() {
  bool ret = false;
  slot_CloseAudioRecord(&ret);
}

void CAudioCollection::slot_ReadBuffer() {}

void CAudioCollection::slot_OpenAudioRecord(void* callback, int32_t, int32_t, int32_t, int32_t, void* user,
                                            bool* ret) {
  if (ret) *ret = false;
  if (m_recording) return;
  // The sink may still be open from an earlier attempt whose input failed to start.
  if (!m_sink.isOpen()) m_sink.open(QIODevice::ReadWrite | QIODevice::Truncate);
  // Set before the input starts, so the first captured block already finds its callback.
  m_sink.setCallback(reinterpret_cast<QMyIODevice::PcmCallback>(callback), user);
  m_format = QAudioFormat();
  m_format.setSampleRate(kSampleRate);
  m_format.setChannelCount(kChannels);
  m_format.setSampleFormat(QAudioFormat::Int16);
  std::unique_ptr<IMicrophone> input = m_factory();
  // On failure the local input is destroyed and m_recording stays false, so a later open can try
  // again.
  if (!input || !input->supports(m_format) || !input->start(m_format, &m_sink)) return;
  m_input = std::move(input);
  m_recording = true;
  if (ret) *ret = true;
}

void CAudioCollection::slot_CloseAudioRecord(bool*) {
  if (!m_recording) return;
  // Stopping first means no write is under way while the callback is cleared and the sink closed.
  m_input->stop();
  m_sink.setCallback(nullptr, nullptr);
  m_input.reset();
  m_recording = false;
  m_sink.close();
}

}  // namespace media
