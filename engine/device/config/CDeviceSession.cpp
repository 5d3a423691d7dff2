#include "device/config/CDeviceSession.h"

CDeviceSession::CDeviceSession(const QString& key, int32_t deviceId, int32_t word1, int32_t word2)
    : m_key(key), m_deviceId(deviceId), m_word1(word1), m_word2(word2) {}
