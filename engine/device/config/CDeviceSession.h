// The per-device session base: a key in its owner's map, the device it works
// on and two words its creators pass (always -1; nothing reads them).
//
// Created, used and destroyed on its owner's thread.
#pragma once

#include <QString>
#include <cstdint>

class CDeviceSession {
 public:
  CDeviceSession(const QString& key, int32_t deviceId, int32_t word1, int32_t word2);
  ~CDeviceSession() = default;
  CDeviceSession(const CDeviceSession&) = delete;
  CDeviceSession& operator=(const CDeviceSession&) = delete;

  const QString& key() const { return m_key; }
  int32_t GetDeviceId() const { return m_deviceId; }
  int32_t word1() const { return m_word1; }
  int32_t word2() const { return m_word2; }

 private:
  QString m_key;
  int32_t m_deviceId;
  int32_t m_word1;
  int32_t m_word2;
};
