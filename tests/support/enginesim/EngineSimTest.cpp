/*
 * Runs the engine through its exported functions against a device simulator on loopback. The
 * simulator is static and must be started before the first SetUp; each SetUp then prepares the
 * data root and the pinger, calls beforeInit and only then initialises the engine, logs in and
 * waits for the stores. Engine events enter through a static callback, which passes them to the
 * fixture's virtual handler. The fixture owns the window surfaces and drops them only after the
 * engine has been shut down.
 */
#include "EngineSimTest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

#include "KelmClient.h"
#include "core/util/Pinger.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"

namespace kelmtest {

namespace {
// Device login state of the data centre once a device is logged in.
constexpr int kLoginStateOnline = 2;
constexpr int kLoggedIn = 1;
// The bound for the stores' start-up load.
constexpr int kLoadTimeoutMs = 20000;

// The application lives to the end of the process: widgets and the player
// outlive every test's objects.
void ensureApplication() {
  // QApplication keeps references to argc and argv, so both must live as long as it does; hence
  // the statics.
  static int argc = 1;
  static char name[] = "engine_sim_test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
}
}  // namespace

EngineSimTest::EngineSimTest() = default;
EngineSimTest::~EngineSimTest() = default;

void EngineSimTest::startSimulator(const DeviceSim::Options& options) {
  ensureApplication();
  s_sim = std::make_unique<DeviceSim>();
  std::string error;
  ASSERT_TRUE(s_sim->start(options, &error)) << error;
}

void EngineSimTest::stopSimulator() { s_sim.reset(); }

void EngineSimTest::startEngine() {
  // The fixture itself is the callback's user pointer, so it must outlive the engine's run. Init
  // reports success as 0, the login as 1.
  ASSERT_EQ(Kelm_Client_Init(0, &EngineSimTest::callback, this, 0), 0);
  ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
  ASSERT_TRUE(CDataCenter::current()->waitForLoad(kLoadTimeoutMs));
}

void EngineSimTest::restartEngine() {
  // The engine goes first because it was given pointers to these surfaces. The data root and the
  // pinger stay in place, beforeInit is not called again, and m_events still holds the events from
  // before the restart.
  Kelm_Client_UnInit();
  m_surfaces.clear();
  startEngine();
}

void EngineSimTest::SetUp() {
  ensureApplication();
  // A fatal failure in startSimulator leaves only that function, so each test checks here that the
  // simulator really runs.
  ASSERT_TRUE(s_sim && s_sim->running()) << "the suite's simulator runs";
  ASSERT_TRUE(m_home.isValid());
  qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  // Logins ping their device: only loopback answers, and no packet leaves.
  m_pinger = std::make_shared<FakePinger>();
  m_pinger->setReachable("127.0.0.1", true);
  setPinger(m_pinger);
  beforeInit();
  startEngine();
}

void EngineSimTest::TearDown() {
  Kelm_Client_UnInit();
  setPinger(nullptr);
  m_surfaces.clear();
}

int EngineSimTest::callback(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                            int a8, void* user) {
  static_cast<EngineSimTest*>(user)->onEngineEvent(category, event, a3, a4, a5, pointer, a7, a8);
  return 0;
}

void EngineSimTest::onEngineEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer,
                                  intptr_t a7, int a8) {
  // An override that does not call this one leaves m_events without the event, and then events()
  // and position() cannot find it.
  EventRecorder::callback(category, event, a3, a4, a5, pointer, a7, a8, &m_events);
}

int EngineSimTest::addDevice(int simDevice, const std::string& name) {
  const int id = Kelm_Client_AddDeviceByIP("127.0.0.1", s_sim->devicePort(simDevice), "admin", "", 0,
                                           name.c_str(), 0, 0, 2, false);
  // EXPECT is used because ASSERT needs a function returning void. The id is therefore returned
  // even after a failure, and the test goes on.
  EXPECT_GT(id, 0) << "device " << simDevice << " is added";
  EXPECT_TRUE(waitLoggedIn(id)) << "device " << simDevice << " logs in";
  return id;
}

bool EngineSimTest::waitLoggedIn(int deviceId) {
  return waitFor([&] {
    Kelm_DeviceInfo d{};
    // The data centre's state and the exported device info must agree, and the handle must be
    // positive, before the device counts as logged in.
    return CDataCenter::current()->states().loginState(deviceId) == kLoginStateOnline &&
           Kelm_Client_GetDeviceInfo(deviceId, &d) == 1 && d.LoginResult == kLoggedIn && d.LoginHandle > 0;
  });
}

plivex::SoftwareSurface* EngineSimTest::openWindow(int windowId, int kind, QSize size) {
  auto surface = std::make_unique<plivex::SoftwareSurface>();
  surface->resize(size);
  surface->show();
  // The cast hands over the address of the interface part, which can differ from the address of
  // the surface object itself.
  EXPECT_EQ(Kelm_Client_CreatePlayWindow(windowId, static_cast<plivex::IVideoSurface*>(surface.get()), kind),
            0);
  plivex::SoftwareSurface* raw = surface.get();
  m_surfaces[windowId] = std::move(surface);
  return raw;
}

plivex::SoftwareSurface* EngineSimTest::surface(int windowId) const {
  const auto it = m_surfaces.find(windowId);
  return it == m_surfaces.end() ? nullptr : it->second.get();
}

bool EngineSimTest::showsPictures(int windowId) {
  plivex::SoftwareSurface* s = surface(windowId);
  if (!s) return false;
  // Only a picture converted after this point counts: with 12 converted so far, the wait ends at
  // 13 or more, so a picture already on screen is not enough.
  const uint64_t before = s->convertedCount();
  return waitFor([&] { return s->convertedCount() > before; });
}

std::vector<RecordedEvent> EngineSimTest::events(int category, int event) const {
  std::vector<RecordedEvent> out;
  for (const RecordedEvent& e : m_events.events())
    if (e.category == category && e.event == event) out.push_back(e);
  return out;
}

long EngineSimTest::position(int category, int event) const {
  // Search and subtraction work on one local copy, while engine threads may go on recording. A
  // test that compares two positions must rule out -1 first, since an absent event would seem to
  // come before all others.
  const auto all = m_events.events();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const RecordedEvent& e) { return e.category == category && e.event == event; });
  return it == all.end() ? -1 : long(it - all.begin());
}

::testing::AssertionResult holdsServedBytes(const std::string& path,
                                            const DeviceSim::ServedDownload& served) {
  if (!served.found) return ::testing::AssertionFailure() << "the device served no such download";
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << path << " cannot be read";
  const QByteArray bytes = f.readAll();
  // Sizes are compared first so that a truncated file is reported with both lengths instead of as
  // a mere difference in content.
  if (bytes.size() != served.bytes)
    return ::testing::AssertionFailure()
           << path << " holds " << bytes.size() << " bytes, the device served " << served.bytes;
  const std::string digest =
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
  // toHex gives lowercase digits, so the served digest must be lowercase hex too.
  if (digest != served.sha256)
    return ::testing::AssertionFailure() << path << " differs from what the device served";
  return ::testing::AssertionSuccess();
}

}  // namespace kelmtest
