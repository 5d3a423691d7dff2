#include "modules/monitor/SessionRecords.h"

#include "modules/monitor/LiveDirectory.h"
#include "modules/monitor/RealPlaySession.h"

namespace {
SessionRecorder::EventSink eventsOf(RealPlaySession& session) {
  LiveDirectory* directory = session.services().directory;
  return [directory](int event, int device, int channel, int window, int value) {
    if (directory)
      directory->appEvent(AppEvent{KELM_EVENT_MEDIA, event}, device, channel, window, value, 0, 0);
  };
}
}  // namespace

SessionRecords::SessionRecords(RealPlaySession& session)
    : m_session(session), m_recorder({}, eventsOf(session)) {}

SessionRecords::~SessionRecords() = default;

SessionRecorder::Target SessionRecords::target() const {
  SessionRecorder::Target t;
  t.channel = m_session.decodeChannel();
  Kelm_DeviceInfo device;
  if (m_session.deviceRecord(&device)) t.device = device;
  t.realPlayHandle = m_session.realPlayHandle();
  t.deviceId = m_session.deviceId();
  t.channelNo = m_session.channel();
  t.window = m_session.window();
  return t;
}

int SessionRecords::deviceId() const { return m_session.deviceId(); }
int SessionRecords::channel() const { return m_session.channel(); }
int SessionRecords::window() const { return m_session.window(); }
void SessionRecords::setWindow(int window) { m_session.setWindow(window); }
bool SessionRecords::isOpen() const { return m_session.isOpen(); }
bool SessionRecords::openHidden(int window) { return m_session.OpenVideo(nullptr, window); }
void SessionRecords::closeVideo() { m_session.CloseVideo(nullptr); }
