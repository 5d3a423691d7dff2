/*
 * Puts a window's record into its idle state at construction and on reset.
 */
#include "core/PlayWindowInfo.h"

PlayWindowInfo::PlayWindowInfo(int windowId, void* hwnd) : m_hwnd(hwnd), m_windowId(windowId) { reset(); }

void PlayWindowInfo::reset() {
  // Fields clear one by one, so a concurrent reader may see a mix of old and new.
  m_openFlag = 0;
  m_playState = kIdle;
  m_wantOpen = 0;
  m_reopen = false;
  m_deviceId = 0;
  m_channel = 0;
  m_sessionId = 0;
  m_playbackHandle = 0;
  m_timeMode = false;
  m_recording = false;
  m_sound = false;
  m_speed = kNormalSpeed;
}
