// The write-only sink that the microphone writes captured PCM into: each
// write goes straight to the callback (data, length in bytes, user) when
// both are set; nothing is ever readable. Every write is taken whole, so the
// writer never backs up, also while no callback is set.
//
// Threads: setCallback runs on the owner's thread while no capture writes;
// writeData on the microphone's writing thread.
#pragma once

#include <QIODevice>
#include <cstdint>

namespace media {

class QMyIODevice : public QIODevice {
  Q_OBJECT
 public:
  // The PCM callback: (data, length in bytes, user); its result is not used.
  using PcmCallback = void (*)(const char* data, int32_t length, void* user);

  explicit QMyIODevice(QObject* parent = nullptr);

  void setCallback(PcmCallback callback, void* user);

 protected:
  qint64 readData(char* data, qint64 maxLength) override;
  qint64 writeData(const char* data, qint64 length) override;

 private:
  PcmCallback m_callback = nullptr;
  void* m_user = nullptr;
};

}  // namespace media
