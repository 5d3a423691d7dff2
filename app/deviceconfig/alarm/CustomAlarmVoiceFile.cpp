/*
 * Guards one C file handle with a mutex and a ticket number. Opening gives out the next ticket,
 * and reading and writing go ahead only while a file is open. Both public closes end in
 * closeLocked, which takes no lock itself and needs the mutex held by its caller.
 */
#include "alarm/CustomAlarmVoiceFile.h"

#include <QFile>
#include <cstring>

#include "framework/DeviceConfigLog.h"

CustomAlarmVoiceFile::~CustomAlarmVoiceFile() { close(); }

int CustomAlarmVoiceFile::open(const QString& path, const char* mode) {
  std::lock_guard lock(m_mutex);
  if (m_file) {
    qCDebug(lcDeviceConfig) << "OpenAudioFile -1";
    return -1;
  }
  m_file = std::fopen(QFile::encodeName(path).constData(), mode);
  if (!m_file) {
    qCDebug(lcDeviceConfig) << "OpenAudioFile -2";
    return -2;
  }
  // Counts up from 1 and is not reset by a close, so 0 stays free to mean that no file is open.
  m_ticket = ++m_lastTicket;
  return 0;
}

void CustomAlarmVoiceFile::close() {
  std::lock_guard lock(m_mutex);
  closeLocked();
}

void CustomAlarmVoiceFile::close(quint64 ticket) {
  std::lock_guard lock(m_mutex);
  if (ticket == m_ticket) closeLocked();
}

void CustomAlarmVoiceFile::closeLocked() {
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
    m_ticket = 0;
    qCDebug(lcDeviceConfig) << "CloseAudioFile == NULL";
  }
}

quint64 CustomAlarmVoiceFile::ticket() const {
  std::lock_guard lock(m_mutex);
  return m_ticket;
}

bool CustomAlarmVoiceFile::isOpen() const {
  std::lock_guard lock(m_mutex);
  return m_file != nullptr;
}

int CustomAlarmVoiceFile::write(const char* data, int length) {
  std::lock_guard lock(m_mutex);
  if (!m_file || !data || length < 0) return -1;
  const size_t written = std::fwrite(data, 1, size_t(length), m_file);
  std::fflush(m_file);
  return written == size_t(length) ? length : -1;
}

int CustomAlarmVoiceFile::readFrame(quint64 ticket, char* frame, int frameSize, int length) {
  std::lock_guard lock(m_mutex);
  if (!m_file || ticket != m_ticket || !frame || length <= 0 || length > 0xFFFF ||
      frameSize < kHeadBytes + length)
    return -1;
  // The length goes in low byte first: 320 is 0x0140 and is stored as 0x40, 0x01. It has two
  // bytes, hence the limit of 0xFFFF above.
  const unsigned char head[kHeadBytes] = {
      0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02, uint8_t(length & 0xFF), uint8_t(length >> 8)};
  std::memcpy(frame, head, kHeadBytes);
  return std::fread(frame + kHeadBytes, 1, size_t(length), m_file) == size_t(length) ? length : -1;
}
