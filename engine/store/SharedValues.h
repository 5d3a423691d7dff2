// Small values the data centre keeps for the whole engine, each readable and
// writable from any thread: the client type set by Kelm_Client_Init, the
// automatic IP modification switch and whether OpenGL rendering works.
#pragma once

#include <atomic>

class SharedValues {
 public:
  // Client types of Kelm_Client_Init.
  static constexpr int kNormalClient = 0;
  static constexpr int kRecordPlanService = 1;
  // OpenGL state: not yet probed, does not work, works.
  static constexpr int kOpenGLUnknown = -1;
  static constexpr int kOpenGLMissing = 0;
  static constexpr int kOpenGLWorks = 1;

  int clientType() const { return m_clientType.load(); }
  void setClientType(int type) { m_clientType.store(type); }
  bool autoModifyIp() const { return m_autoModifyIp.load(); }
  void setAutoModifyIp(bool on) { m_autoModifyIp.store(on); }
  int openGLState() const { return m_openGLState.load(); }
  void setOpenGLState(int state) { m_openGLState.store(state); }

 private:
  std::atomic<int> m_clientType{kNormalClient};
  std::atomic<bool> m_autoModifyIp{false};
  std::atomic<int> m_openGLState{kOpenGLUnknown};
};
