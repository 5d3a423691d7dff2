// The ONVIF client's RTSP side against an RTSP server that is not ours:
// GStreamer's (Debian's gir1.2-gst-rtsp-server-1.0 through python3-gi),
// started here on loopback behind digest authentication. The simulated
// camera answers the SOAP side and announces the GStreamer server's address
// as its stream. Skipped, saying why, where GStreamer is not installed.
#include <QFile>
#include <QProcess>
#include <QString>
#include <memory>

#include "CamlexTestBase.h"
#include "FrameCollector.h"
#include "WaitFor.h"

namespace {

// Plays a stream from GStreamer's RTSP server through the library, to show that the client copes
// with a server other than the simulator. The suite starts the server process once and keeps
// either its port or the reason it cannot run. Before each test that reason decides between
// skipping and starting the simulated camera, whose announced stream address is built from the
// port. One fixture logs in with the account the server knows, the derived one with an account
// only the camera knows.
constexpr const char* kPython = "/usr/bin/python3";
// The visitor has an ONVIF account on the camera but none on the RTSP server.
constexpr const char* kVisitor = "visitor";
constexpr const char* kVisitorPassword = "visitor-pw";

// The GStreamer RTSP server of the suite: started once, ended when its input closes.
class GstRtspServer {
 public:
  // Empty skip text when it runs; else why it cannot.
  QString start(const char* user, const char* password) {
    if (!QFile::exists(QString::fromLatin1(kPython))) return QStringLiteral("no /usr/bin/python3");
    m_process.setProgram(QString::fromLatin1(kPython));
    m_process.setArguments(
        {QStringLiteral(KELM_GST_RTSP_SERVER), QString::fromUtf8(user), QString::fromUtf8(password)});
    // Merged, so that a Python error message lands in the text read below and from there in the
    // skip reason.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    if (!m_process.waitForStarted(int(kelmtest::kGenerous.count())))
      return QStringLiteral("python3 did not start");
    QByteArray said;
    // Output may come in pieces, so it is gathered until a line is complete. A server that exits
    // early ends the wait too, instead of using up the whole time-out.
    kelmtest::waitFor([&] {
      m_process.waitForReadyRead(1);
      said += m_process.readAll();
      return said.contains('\n') || m_process.state() == QProcess::NotRunning;
    });
    // Without a newline indexOf gives -1 and left(-1) an empty array, so the start falls through
    // to the skip text with whatever was said.
    const QByteArray line = said.left(said.indexOf('\n')).trimmed();
    if (line.startsWith("PORT ")) {
      // "PORT 8554" gives 8554. Text that is no number converts to 0, which is reported as a
      // missing port.
      m_port = uint16_t(line.mid(5).toUInt());
      return m_port ? QString() : QStringLiteral("the server named no port");
    }
    return QStringLiteral(
               "GStreamer's RTSP server does not run here (apt-get install python3-gi "
               "gir1.2-gst-rtsp-server-1.0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good "
               "gstreamer1.0-plugins-ugly; scripts/install-deps.sh does): ") +
           QString::fromUtf8(said.trimmed());
  }
  // Closing its input asks the server to end, and kill is the fallback. The last wait lets the
  // process finish before the QProcess is destroyed.
  ~GstRtspServer() {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(int(kelmtest::kGenerous.count()))) m_process.kill();
    m_process.waitForFinished();
  }
  uint16_t port() const { return m_port; }

 private:
  QProcess m_process;
  uint16_t m_port = 0;
};

class CamlexThirdPartyRtspTest : public CamlexTestBase {
 protected:
  // googletest calls this pair for the derived refusal suite as well, so that suite starts a
  // server of its own in the same static members.
  static void SetUpTestSuite() {
    s_server = std::make_unique<GstRtspServer>();
    s_skip = new QString(s_server->start(kUser, kPassword));
  }
  static void TearDownTestSuite() {
    s_server.reset();
    delete s_skip;
    s_skip = nullptr;
  }

  // Called from the base SetUp, after all constructors have run, so it sees the account a derived
  // fixture has put into user and password. The server must already have named its port.
  onvifsim::SimConfig cameraConfig() override {
    onvifsim::SimConfig config = CamlexTestBase::cameraConfig();
    config.user = user;
    config.password = password;
    config.streamUri = "rtsp://127.0.0.1:" + std::to_string(s_server->port()) + "/live";
    return config;
  }

  void SetUp() override {
    // Returns before the base SetUp, so no camera exists in a skipped test. TearDown still runs,
    // and its check for a null camera covers that.
    if (!s_skip->isEmpty()) GTEST_SKIP() << s_skip->toStdString();
    CamlexTestBase::SetUp();
  }

  int32_t startPlay(int32_t handle) {
    CamlexClientInfo client{};
    return CAMLEX_RealPlayStart(handle, client, &FrameCollector::onData, &collector);
  }

  std::string user = kUser;
  std::string password = kPassword;
  FrameCollector collector;
  static inline std::unique_ptr<GstRtspServer> s_server;
  static inline QString* s_skip = nullptr;
};

TEST_F(CamlexThirdPartyRtspTest, ItsStreamArrivesAsDecodableFramesAfterTheDigestLogin) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  const int32_t play = startPlay(handle);
  ASSERT_GT(play, 0) << CAMLEX_GetLastError();
  ASSERT_TRUE(kelmtest::waitFor([&] { return collector.keyFrames() >= 2; }));
  ASSERT_GT(CAMLEX_RealPlayStop(play), 0);

  const auto frames = collector.frames();
  std::vector<CollectedFrame> video;
  for (const CollectedFrame& f : frames) {
    framehead::FrameHeader h;
    ASSERT_TRUE(framehead::parseHeader(f.bytes.data(), f.bytes.size(), h));
    EXPECT_EQ(h.headerSize + h.payloadLength, f.bytes.size());
    if (h.kind == framehead::FrameKind::Audio) continue;
    // Audio is passed over above, so this looks at the first video frame even if sound came
    // earlier.
    if (video.empty()) {
      EXPECT_EQ(h.kind, framehead::FrameKind::KeyFrame) << "the stream starts at a key frame";
    }
    if (h.kind == framehead::FrameKind::KeyFrame) {
      EXPECT_EQ(h.codec, framehead::VideoCodec::H264);
      EXPECT_EQ(h.width, 320u);
      EXPECT_EQ(h.height, 240u);
    }
    video.push_back(f);
  }
  const DecodeResult decoded = decodeFrames(video, framehead::VideoCodec::H264);
  EXPECT_FALSE(decoded.errors);
  EXPECT_EQ(decoded.width, 320);
  EXPECT_EQ(decoded.height, 240);
  // Only a lower bound is asked here, not one picture per frame as for the simulator's streams.
  EXPECT_GT(decoded.pictures, 1);
}

class CamlexThirdPartyRtspRefusalTest : public CamlexThirdPartyRtspTest {
 protected:
  CamlexThirdPartyRtspRefusalTest() {
    user = kVisitor;
    password = kVisitorPassword;
  }
};

TEST_F(CamlexThirdPartyRtspRefusalTest, AnAccountTheServerDoesNotKnowIsRefusedAsAPasswordError) {
  // The camera accepts this account, so the refusal below can only come from the RTSP login.
  const int32_t handle = login(kVisitorPassword, nullptr, kVisitor);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(startPlay(handle), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PASSWORD);
}

}  // namespace
