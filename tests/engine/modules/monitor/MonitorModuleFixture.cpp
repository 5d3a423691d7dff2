/*
 * Puts the live-view module between a recording router and fake device-side objects for each test,
 * and gives the tests helpers to push messages and wait for their effects. SetUp starts the router
 * before the module that posts to it, and TearDown stops the module before the surface goes away.
 * Pushed messages are handled on the module's thread, so a test has to wait before it checks:
 * openAndWait waits for one more open result, settle for the reply to a numbered probe. The
 * decode-channel pool and the handle table are shared by the whole process, so TearDown clears
 * what a test left in them.
 */
#include "MonitorModuleFixture.h"

#include "SmallStream.h"

namespace monitortest {
namespace {
// Blocks of the size a network read hands over.
constexpr size_t kBlock = 4096;
// A request code no module answers: its -1 reply marks the end of the queue.
constexpr int kProbeCode = 199;
}  // namespace

// QApplication keeps using argc and argv for as long as it lives, so both are static. The instance
// is not deleted, and each later call returns the same one.
QApplication& app() {
  static int argc = 1;
  static char name[] = "engine_monitor_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

const std::vector<uint8_t>& testStream() {
  static const std::vector<uint8_t> stream = synthvideo::makePrivateStream(
      kelmtest::smallStreamProfile(framehead::VideoCodec::H264, "LIVE"), false, {2026, 12, 17, 8, 0, 0});
  return stream;
}

void MonitorModuleTest::SetUp() {
  app();
  ASSERT_TRUE(m_dir.isValid());
  media::CDecodeChannelPool::Instance()->setChannelCount(media::CDecodeChannelPool::kMaxChannels);
  m_directory.addDevice(kDevice, kLogin);
  m_router = std::make_unique<RecordingRouter>();
  m_router->startThread(CProcessBase::kInheritPriority);
  m_module =
      std::make_unique<CMonitorMdl>(m_router.get(), &m_directory, [this](int vendor) -> ISocketInterFace* {
        // Vendors 0 and 1 share the one fake; another vendor gets null, which is how a test
        // provokes an open without a connection.
        return vendor == 0 || vendor == 1 ? &m_connection : nullptr;
      });
  // Under sanitizers on a loaded machine the first picture may take long;
  // the wait ends as soon as it is there.
  m_module->setCaptureWaitMs(int(kelmtest::kGenerous.count()));
  m_module->startThread(CProcessBase::kInheritPriority);
  m_surface = std::make_unique<plivex::SoftwareSurface>();
  m_surface->resize(320, 240);
  m_surface->show();
  m_given = std::make_unique<enginetest::GivenSurface>(m_surface.get());
}

void MonitorModuleTest::TearDown() {
  if (m_module) {  // a test may have ended the module itself
    m_module->StopThread(-1);
    m_module->waitStopped();
    m_module.reset();
  }
  // The pool outlives the test: its channels must forget this test's surfaces.
  auto* pool = media::CDecodeChannelPool::Instance();
  for (int i = 0; i < media::CDecodeChannelPool::kMaxChannels; ++i) pool->releaseChannel(i);
  // The table entry points at m_surface, so it is removed before the surface is destroyed.
  if (m_surfaceHandle) HandleTable::instance().remove(m_surfaceHandle);
  m_given.reset();
  m_surface.reset();
}

int32_t MonitorModuleTest::surfaceHandle() {
  if (!m_surfaceHandle)
    m_surfaceHandle = HandleTable::instance().add(static_cast<plivex::IVideoSurface*>(m_surface.get()));
  return m_surfaceHandle;
}

void MonitorModuleTest::request(ClientEvent e) {
  e.kind() = MessageKind::Request;
  ProcessMessage m(e, ModuleId::Application, ModuleId::Monitor);
  m_module->pushMessage(m);
}

void MonitorModuleTest::notify(ClientEvent e) {
  e.kind() = MessageKind::Notification;
  ProcessMessage m(e, ModuleId::Application, ModuleId::Monitor);
  m_module->pushMessage(m);
}

std::vector<ProcessMessage> MonitorModuleTest::replies(int code) const {
  std::vector<ProcessMessage> out;
  for (const ProcessMessage& m : m_router->withCode(code))
    if (m.kind() == MessageKind::Reply) out.push_back(m);
  return out;
}

// Each probe carries its own number in word 20, so the recorded reply to probe 1 cannot end the
// wait for probe 2.
void MonitorModuleTest::settle() {
  ClientEvent probe;
  probe.code() = kProbeCode;
  probe.word(20) = ++m_probes;
  request(probe);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (const ProcessMessage& m : replies(kProbeCode))
      if (m.word(20) == m_probes) return true;
    return false;
  }));
}

// The window travels in word 5 here, whereas open() puts it in word 13 and uses word 5 for the
// stream type.
ClientEvent closeWindow(int device, int channel, int window) {
  ClientEvent e;
  e.code() = BusCode::CloseWindowVideo;
  e.word(4) = channel;
  e.word(5) = window;
  e.word(11) = device;
  return e;
}

void MonitorModuleTest::open(int device, int channel, int window, int stream, int32_t surface, int number) {
  ClientEvent e;
  e.code() = BusCode::OpenVideo;
  e.word(4) = channel;
  e.word(5) = stream;
  e.word(9) = surface;
  e.word(10) = number;
  e.word(11) = device;
  e.word(13) = window;
  notify(e);
}

// Counts the results before pushing, so earlier ones don't end the wait. A failed open ends it
// too; callers check word 4 for the outcome.
void MonitorModuleTest::openAndWait(int window, int stream, int number) {
  const size_t before = openResults().size();
  open(kDevice, kChannel, window, stream, surfaceHandle(), number);
  ASSERT_TRUE(kelmtest::waitFor([&] { return openResults().size() > before; }));
}

void MonitorModuleTest::feedStream(int32_t handle) {
  const std::vector<uint8_t>& stream = testStream();
  for (size_t at = 0; at < stream.size(); at += kBlock)
    m_connection.feed(handle, stream.data() + at, uint32_t(std::min(kBlock, stream.size() - at)));
}

}  // namespace monitortest
