// The ONVIF password appears in no log line: neither the library's own
// (Qt logging) nor FFmpeg's, whatever happens (refused logins, streams with
// and without a refused RTSP login); stream addresses are logged masked.
#include <QtGlobal>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include "CamlexTestBase.h"
#include "FrameCollector.h"
#include "WaitFor.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;

void qtHandler(QtMsgType, const QMessageLogContext&, const QString& text) {
  std::lock_guard lock(g_mutex);
  g_lines.push_back(text.toStdString());
}

void ffmpegHandler(void*, int, const char* format, va_list args) {
  char line[2048];
  std::vsnprintf(line, sizeof(line), format, args);
  std::lock_guard lock(g_mutex);
  g_lines.push_back(line);
}

class CamlexSecrecyTest : public CamlexTestBase {
 protected:
  void SetUp() override {
    CamlexTestBase::SetUp();
    m_previous = qInstallMessageHandler(&qtHandler);
    av_log_set_level(AV_LOG_DEBUG);
    av_log_set_callback(&ffmpegHandler);
  }
  void TearDown() override {
    CamlexTestBase::TearDown();
    av_log_set_callback(&av_log_default_callback);
    av_log_set_level(AV_LOG_INFO);
    qInstallMessageHandler(m_previous);
  }
  onvifsim::SimConfig cameraConfig() override {
    auto config = CamlexTestBase::cameraConfig();
    config.streamUriHost = "127.0.0.1";
    return config;
  }

  QtMessageHandler m_previous = nullptr;
};

TEST_F(CamlexSecrecyTest, ThePasswordIsInNoLogLine) {
  EXPECT_EQ(login("wrong"), 0);
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  FrameCollector collector;
  CamlexClientInfo client{};
  const int32_t play = CAMLEX_RealPlayStart(handle, client, &FrameCollector::onData, &collector);
  ASSERT_GT(play, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return collector.keyFrames() >= 1; }));
  camera->dropStreams();  // the reopening is logged too
  ASSERT_TRUE(kelmtest::waitFor([&] { return camera->playingStreams() == 1; }));
  CAMLEX_RealPlayStop(play);
  CAMLEX_Cleanup();

  std::lock_guard lock(g_mutex);
  ASSERT_FALSE(g_lines.empty());
  bool maskedAddress = false;
  for (const std::string& line : g_lines) {
    // The password's distinctive part, plain and percent-encoded.
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(line.find("p%40ss"), std::string::npos) << line;
    maskedAddress = maskedAddress || line.find("rtsp://127.0.0.1:") != std::string::npos;
  }
  EXPECT_TRUE(maskedAddress);
}

}  // namespace
