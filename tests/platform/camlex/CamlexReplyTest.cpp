// Untrusted answers: malformed, truncated, oversized or out-of-bounds SOAP
// replies fail the call cleanly with a clear code, a silent device times out,
// and the library stays usable afterwards.
#include <string>

#include "CamlexTestBase.h"
#include "FrameCollector.h"

namespace {

std::string http(int status, const std::string& body, const std::string& extraHeaders = {}) {
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Type: application/soap+xml\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n" + extraHeaders + "\r\n" + body;
}

std::string envelope(const std::string& body) {
  return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
         "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
         "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\" "
         "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\">"
         "<s:Body>" +
         body + "</s:Body></s:Envelope>";
}

std::string deviceInformation(const std::string& serial) {
  return envelope(
      "<tds:GetDeviceInformationResponse><tds:Manufacturer>M</tds:Manufacturer><tds:Model>X</tds:Model>"
      "<tds:FirmwareVersion>1</tds:FirmwareVersion><tds:SerialNumber>" +
      serial + "</tds:SerialNumber><tds:HardwareId>H</tds:HardwareId></tds:GetDeviceInformationResponse>");
}

std::string profile(const std::string& token, int width) {
  return "<trt:Profiles token=\"" + token +
         "\"><tt:Name>p</tt:Name><tt:VideoSourceConfiguration><tt:SourceToken>s</tt:SourceToken>"
         "</tt:VideoSourceConfiguration><tt:VideoEncoderConfiguration><tt:Encoding>H264</tt:Encoding>"
         "<tt:Resolution><tt:Width>" +
         std::to_string(width) +
         "</tt:Width><tt:Height>360</tt:Height></tt:Resolution></tt:VideoEncoderConfiguration>"
         "</trt:Profiles>";
}

std::string profiles(int count, int width = 640, const std::string& token = "t") {
  std::string body;
  for (int i = 0; i < count; ++i) body += profile(token + std::to_string(i), width);
  return envelope("<trt:GetProfilesResponse>" + body + "</trt:GetProfilesResponse>");
}

std::string streamUri(const std::string& uri) {
  return envelope("<trt:GetStreamUriResponse><trt:MediaUri><tt:Uri>" + uri +
                  "</tt:Uri></trt:MediaUri></trt:GetStreamUriResponse>");
}

std::string fault(const std::string& code, const std::string& subcode) {
  return envelope("<s:Fault><s:Code><s:Value>" + code + "</s:Value><s:Subcode><s:Value>" + subcode +
                  "</s:Value></s:Subcode></s:Code><s:Reason><s:Text>x</s:Text></s:Reason></s:Fault>");
}

struct BadReply {
  const char* what;
  const char* action;
  std::string raw;
  int expected;
  bool hang = false;
};

std::vector<BadReply> badReplies() {
  const std::string big(3 * 1024 * 1024, 'a');
  std::string deep;
  for (int i = 0; i < 150; ++i) deep += "<a>";
  return {
      {"malformed XML", "GetDeviceInformation", http(200, "<s:Envelope><s:Body><tds:X>"),
       CAMLEX_ERR_BAD_REPLY},
      {"not SOAP", "GetDeviceInformation", http(200, "<html><body>hello</body></html>"),
       CAMLEX_ERR_BAD_REPLY},
      {"empty body", "GetDeviceInformation", http(200, ""), CAMLEX_ERR_BAD_REPLY},
      {"empty SOAP body", "GetDeviceInformation", http(200, envelope("")), CAMLEX_ERR_BAD_REPLY},
      {"truncated body", "GetDeviceInformation",
       "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + deviceInformation("S").substr(0, 100),
       CAMLEX_ERR_BAD_REPLY},
      {"truncated head", "GetDeviceInformation", "HTTP/1.1 200 OK\r\nContent-Le", CAMLEX_ERR_BAD_REPLY},
      {"garbage status line", "GetDeviceInformation", "HTTP/9 abc\r\n\r\n", CAMLEX_ERR_BAD_REPLY},
      {"oversized announced body", "GetDeviceInformation",
       "HTTP/1.1 200 OK\r\nContent-Length: 3000000\r\n\r\n<s:", CAMLEX_ERR_BAD_REPLY},
      {"oversized chunk", "GetDeviceInformation",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2DC6C0\r\n" + big.substr(0, 1000),
       CAMLEX_ERR_BAD_REPLY},
      {"oversized body until close", "GetDeviceInformation", "HTTP/1.1 200 OK\r\n\r\n" + big,
       CAMLEX_ERR_BAD_REPLY},
      {"oversized headers", "GetDeviceInformation",
       "HTTP/1.1 200 OK\r\nX: " + big.substr(0, 40000) + "\r\n\r\n", CAMLEX_ERR_BAD_REPLY},
      {"text over its bound", "GetDeviceInformation", http(200, deviceInformation(std::string(10000, 'S'))),
       CAMLEX_ERR_BAD_REPLY},
      {"control character", "GetDeviceInformation", http(200, deviceInformation("ab&#x1;cd")),
       CAMLEX_ERR_BAD_REPLY},
      {"invalid UTF-8", "GetDeviceInformation", http(200, deviceInformation("ab\xC3\x28")),
       CAMLEX_ERR_BAD_REPLY},
      {"nesting too deep", "GetDeviceInformation", http(200, envelope(deep)), CAMLEX_ERR_BAD_REPLY},
      {"device fault", "GetDeviceInformation", http(500, fault("s:Receiver", "ter:Busy")),
       CAMLEX_ERR_DEVICE_FAULT},
      {"HTTP 401", "GetDeviceInformation", http(401, ""), CAMLEX_ERR_PASSWORD},
      {"HTTP 404", "GetDeviceInformation", http(404, "not here"), CAMLEX_ERR_NOT_SUPPORTED},
      {"silence", "GetDeviceInformation", "", CAMLEX_ERR_TIMEOUT, true},
      {"too many profiles", "GetProfiles", http(200, profiles(300)), CAMLEX_ERR_BAD_REPLY},
      {"picture too large", "GetProfiles", http(200, profiles(1, 99999)), CAMLEX_ERR_BAD_REPLY},
      {"profile without token", "GetProfiles",
       http(200, envelope("<trt:GetProfilesResponse>" + profile("", 640) + "</trt:GetProfilesResponse>")),
       CAMLEX_ERR_BAD_REPLY},
      {"token over its bound", "GetProfiles", http(200, profiles(1, 640, std::string(100, 't'))),
       CAMLEX_ERR_BAD_REPLY},
      {"capabilities without a body", "GetCapabilities",
       http(200, envelope("<tds:GetCapabilitiesResponse/>")), CAMLEX_ERR_BAD_REPLY},
      {"service address not http", "GetCapabilities",
       http(200,
            envelope("<tds:GetCapabilitiesResponse><tds:Capabilities><tt:Media><tt:XAddr>ftp://x/</tt:XAddr>"
                     "</tt:Media></tds:Capabilities></tds:GetCapabilitiesResponse>")),
       CAMLEX_ERR_BAD_REPLY},
  };
}

class CamlexReplyTest : public CamlexTestBase {};

TEST_F(CamlexReplyTest, BadLoginAnswersFailTheLoginCleanly) {
  // One request time-out is as long as a silent device may take.
  ASSERT_NE(CAMLEX_SetConnectSettings(1000, 1), 0);
  for (const BadReply& bad : badReplies()) {
    SCOPED_TRACE(bad.what);
    onvifsim::SimHttpReply reply;
    reply.raw = bad.raw;
    reply.hang = bad.hang;
    camera->setReplyOverride(bad.action, reply, 1);
    int error = 0;
    EXPECT_EQ(login(kPassword, &error), 0);
    EXPECT_EQ(error, bad.expected);
    // The next login, with the device's own answers, works.
    EXPECT_GT(login(), 0);
  }
}

class CamlexStreamReplyTest : public CamlexTestBase {
 protected:
  int32_t startPlay(int32_t handle) {
    CamlexClientInfo client{};
    return CAMLEX_RealPlayStart(handle, client, &FrameCollector::onData, &collector);
  }
  FrameCollector collector;
};

TEST_F(CamlexStreamReplyTest, BadStreamAddressesFailTheStart) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  const BadReply cases[] = {
      {"not RTSP", "GetStreamUri", http(200, streamUri("http://127.0.0.1/stream")), CAMLEX_ERR_BAD_REPLY},
      {"too long", "GetStreamUri", http(200, streamUri("rtsp://127.0.0.1/" + std::string(2000, 'x'))),
       CAMLEX_ERR_BAD_REPLY},
      {"missing", "GetStreamUri", http(200, envelope("<trt:GetStreamUriResponse/>")), CAMLEX_ERR_BAD_REPLY},
      {"bad port", "GetStreamUri", http(200, streamUri("rtsp://127.0.0.1:99999/x")), CAMLEX_ERR_BAD_REPLY},
      {"unknown profile", "GetStreamUri", http(400, fault("s:Sender", "ter:InvalidArgVal")),
       CAMLEX_ERR_DEVICE_FAULT},
  };
  for (const BadReply& bad : cases) {
    SCOPED_TRACE(bad.what);
    camera->setReplyOverride(bad.action, {bad.raw, false}, 1);
    EXPECT_EQ(startPlay(handle), 0);
    EXPECT_EQ(CAMLEX_GetLastError(), bad.expected);
  }
  EXPECT_EQ(collector.count(), 0u);
  EXPECT_GT(startPlay(handle), 0);
}

TEST_F(CamlexStreamReplyTest, BadPresetListsFailThePresetCommand) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  std::string many;
  for (int i = 0; i < 1100; ++i)
    many += "<tptz:Preset token=\"p" + std::to_string(i) + "\"><tt:Name>n</tt:Name></tptz:Preset>";
  const std::string cases[] = {
      http(200, envelope("<tptz:GetPresetsResponse>" + many + "</tptz:GetPresetsResponse>")),
      http(200, envelope("<tptz:GetPresetsResponse><tptz:Preset token=\"" + std::string(200, 'p') +
                         "\"/></tptz:GetPresetsResponse>")),
      http(200, envelope("<tptz:GetPresetsResponse><tptz:Preset><tt:Name>3</tt:Name></tptz:Preset>"
                         "</tptz:GetPresetsResponse>")),
  };
  for (const std::string& raw : cases) {
    camera->setReplyOverride("GetPresets", {raw, false}, 1);
    CamlexPtzCommand command{};
    command.command = CAMLEX_PTZ_GOTO_PRESET;
    command.p1 = 3;
    EXPECT_EQ(CAMLEX_PtzControl(handle, 0, command, 0), 0);
    EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_BAD_REPLY);
  }
  EXPECT_TRUE(camera->received().ptz().empty());
}

}  // namespace
