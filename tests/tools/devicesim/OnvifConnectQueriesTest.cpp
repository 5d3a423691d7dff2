// What ONVIF clients other than ours ask a simulated camera on connect: the
// shape of each answer (video sources, scopes, host name, NTP, snapshot
// address, event topics), and the snapshot itself, a JPEG of the profile's
// picture behind digest authentication.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HttpClient.h"
#include "JpegSize.h"
#include "OnvifCamera.h"
#include "RtspDigest.h"
#include "SimXml.h"
#include "SoapEnvelope.h"
#include "SoapReply.h"
#include "camlex/CamlexSdk.h"
#include "vornet/Socket.h"

namespace {

using onvifsim::simxml::child;
using onvifsim::simxml::localName;
using onvifsim::simxml::text;
using simtest::jpegSize;
using tinyxml2::XMLElement;

constexpr const char* kUser = "viewer";
// The colon and the at sign are awkward on purpose-built paths: a colon also separates the parts
// that digestAnswer hashes, and an at sign ends the user part of a URL. Here the password is
// hashed whole, so neither needs escaping.
constexpr const char* kPassword = "pa:ss@word";
// Generous: a loaded CI machine answers well within it.
constexpr int kTimeoutMs = 10000;

// Direct children only, in document order, matched through localName so that the prefix the camera
// chose doesn't matter. A null parent gives an empty list, so a missing element shows up as a
// wrong count instead of a crash.
std::vector<const XMLElement*> children(const XMLElement* parent, const char* name) {
  std::vector<const XMLElement*> out;
  for (const XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
    if (localName(e->Name()) == name) out.push_back(e);
  return out;
}

// A status of 0 means that no usable answer came: the connection or the sending failed, or the
// bytes had no HTTP/1.1 status line or no blank line after the headers. Tests that compare the
// status therefore fail on those cases too.
struct HttpAnswer {
  int status = 0;
  std::string head;
  std::string body;
};

// One GET over loopback; the whole answer (the camera closes after it).
HttpAnswer httpGet(uint16_t port, const std::string& path, const std::string& authorization = {}) {
  HttpAnswer answer;
  vornet::Socket socket;
  if (vornet::Socket::connectTo("127.0.0.1", port, vornet::deadlineIn(kTimeoutMs), socket) !=
      vornet::Socket::IoResult::Ok)
    return answer;
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // An empty authorization sends no header at all, which is how the test draws the first 401 with
  // its challenge.
  if (!authorization.empty()) request += "Authorization: " + authorization + "\r\n";
  request += "\r\n";
  if (socket.sendAll(request.data(), request.size(), vornet::deadlineIn(kTimeoutMs)) !=
      vornet::Socket::IoResult::Ok)
    return answer;
  std::string raw;
  char buffer[16384];
  // Reads until the camera closes, as Content-Length is not looked at. Each receive has a new
  // deadline, and a timeout or error also ends the loop; whatever arrived before it is still
  // parsed below.
  for (;;) {
    size_t received = 0;
    if (socket.receiveSome(buffer, sizeof buffer, received, vornet::deadlineIn(kTimeoutMs)) !=
            vornet::Socket::IoResult::Ok ||
        received == 0)
      break;
    raw.append(buffer, received);
  }
  const size_t end = raw.find("\r\n\r\n");
  if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return answer;
  // "HTTP/1.1 " is 9 characters long, so the three digits of the code start at index 9: "HTTP/1.1
  // 401 ..." gives 401.
  answer.status = std::stoi(raw.substr(9, 3));
  // The head keeps the status line but not the final line break, so its last header ends at the
  // end of the string. digestAnswer has to cope with that.
  answer.head = raw.substr(0, end);
  answer.body = raw.substr(end + 4);
  return answer;
}

// A quoted parameter of a digest challenge.
std::string parameter(const std::string& challenge, const std::string& name) {
  // Looks for the name with its equals sign and opening quote; the 2 below skips those two
  // characters. In 'Digest realm="x"' the name is found at 7, the value starts at 7 + 5 + 2 = 14,
  // the closing quote is at 15, and the result is "x".
  const size_t at = challenge.find(name + "=\"");
  if (at == std::string::npos) return {};
  const size_t from = at + name.size() + 2;
  return challenge.substr(from, challenge.find('"', from) - from);
}

// Builds the Authorization value from the head of a 401 answer. The path must be the one then
// requested, since it is both hashed and sent as the uri. The password is an argument so that a
// test can also answer wrongly; without a challenge the result is empty.
std::string digestAnswer(const std::string& head, const std::string& path, const std::string& password) {
  const size_t at = head.find("WWW-Authenticate: ");
  if (at == std::string::npos) return {};
  // When the challenge is the last header no line break follows it: find gives npos, the length
  // becomes huge, and substr cuts it at the end of the head.
  const std::string challenge = head.substr(at, head.find("\r\n", at) - at);
  const std::string realm = parameter(challenge, "realm"), nonce = parameter(challenge, "nonce");
  using onvifsim::RtspDigest;
  // The digest form without qop: MD5(MD5(user:realm:password):nonce:MD5(GET:path)). No client
  // nonce or counter goes in, so the same challenge and path give the same response each time.
  const std::string response =
      RtspDigest::md5Hex(RtspDigest::md5Hex(std::string(kUser) + ":" + realm + ":" + password) + ":" + nonce +
                         ":" + RtspDigest::md5Hex("GET:" + path));
  return "Digest username=\"" + std::string(kUser) + "\", realm=\"" + realm + "\", nonce=\"" + nonce +
         "\", uri=\"" + path + "\", response=\"" + response + "\"";
}

// Each test runs against its own camera. Elements returned by call() live in the document that
// reply owns, and the next call() replaces it, so a test must finish with one answer, or copy from
// it, before asking the next question.
class OnvifConnectQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    onvifsim::SimConfig config;
    config.user = kUser;
    config.password = kPassword;
    // The spaces matter: the scopes test expects them as %20 in the name scope and dropped from
    // the host name, which becomes "YardCamera2".
    config.name = "Yard Camera 2";
    config.discovery = false;
    config.loopFrames = 10;
    config.gop = 5;
    camera = std::make_unique<onvifsim::OnvifCamera>(config);
    std::string error;
    ASSERT_TRUE(camera->start(&error)) << error;
  }
  void TearDown() override {
    if (camera) camera->stop();
  }

  // The answer's response element (null on any failure; the reply keeps the document).
  const XMLElement* call(const std::string& service, const std::string& action,
                         const std::function<void(tinyxml2::XMLPrinter&)>& arguments = {}) {
    camlex::SoapCredentials credentials{kUser, kPassword, {}};
    // The prefix follows the service the request goes to; a service other than media or events is
    // treated as the device service.
    const std::string prefix = service == "media_service"    ? "trt"
                               : service == "events_service" ? "tev"
                                                             : "tds";
    // The printer keeps the name's pointer until the element closes.
    const std::string element = prefix + ":" + action;
    const std::string envelope = camlex::buildEnvelope(&credentials, [&](tinyxml2::XMLPrinter& out) {
      out.OpenElement(element.c_str());
      if (arguments) arguments(out);
      out.CloseElement();
    });
    camlex::HttpTarget target;
    target.host = "127.0.0.1";
    target.port = camera->httpPort();
    target.path = "/onvif/" + service;
    const camlex::HttpResult result =
        camlex::httpPost(target, camlex::soapContentType(action), envelope, camlex::deadlineIn(kTimeoutMs));
    // Replaced before the transport result is looked at, so the previous answer's elements are
    // gone even if this request fails, and reply is never null after a call.
    reply = std::make_unique<camlex::SoapReply>();
    if (result.error != 0) return nullptr;
    lastError = reply->parse(result.response.status, result.response.body);
    return lastError == 0 ? reply->response() : nullptr;
  }

  std::unique_ptr<onvifsim::OnvifCamera> camera;
  std::unique_ptr<camlex::SoapReply> reply;
  // Written when an HTTP answer has been parsed; a transport failure leaves the value of the call
  // before.
  int lastError = 0;
};

TEST_F(OnvifConnectQueries, DeviceAnswersScopesHostnameAndNtp) {
  const XMLElement* scopes = call("device_service", "GetScopes");
  ASSERT_TRUE(scopes) << lastError;
  EXPECT_EQ(localName(scopes->Name()), "GetScopesResponse");
  std::vector<std::string> items;
  for (const XMLElement* s : children(scopes, "Scopes")) {
    EXPECT_EQ(text(child(s, "ScopeDef")), "Fixed");
    // Copied into strings because the GetHostname call below discards the document these elements
    // belong to.
    items.push_back(text(child(s, "ScopeItem")));
  }
  // Compares order as well as content. The two literal checks after it would still notice a
  // mistake that scopesOf and the camera's answer have in common.
  EXPECT_EQ(items, onvifsim::scopesOf(camera->config()));
  EXPECT_NE(std::find(items.begin(), items.end(), "onvif://www.onvif.org/Profile/S"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "onvif://www.onvif.org/name/Yard%20Camera%202"),
            items.end());

  const XMLElement* host = child(call("device_service", "GetHostname"), "HostnameInformation");
  ASSERT_TRUE(host) << lastError;
  EXPECT_EQ(text(child(host, "FromDHCP")), "false");
  EXPECT_EQ(text(child(host, "Name")), "YardCamera2");

  const XMLElement* ntp = child(call("device_service", "GetNTP"), "NTPInformation");
  ASSERT_TRUE(ntp) << lastError;
  EXPECT_EQ(text(child(ntp, "FromDHCP")), "false");
  EXPECT_EQ(text(child(child(ntp, "NTPManual"), "Type")), "IPv4");
  EXPECT_EQ(text(child(child(ntp, "NTPManual"), "IPv4Address")), "127.0.0.1");
}

TEST_F(OnvifConnectQueries, MediaAnswersVideoSourcesAndSnapshotAddresses) {
  const XMLElement* sources = call("media_service", "GetVideoSources");
  ASSERT_TRUE(sources) << lastError;
  const auto list = children(sources, "VideoSources");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list[0]->Attribute("token"), "video_source_0");
  EXPECT_EQ(text(child(list[0], "Framerate")), "25");
  EXPECT_EQ(text(child(child(list[0], "Resolution"), "Width")), "640");
  EXPECT_EQ(text(child(child(list[0], "Resolution"), "Height")), "360");

  // From here the pointers in list are stale, since each GetSnapshotUri replaces the reply; the
  // checks on the sources have to stay above.
  for (const char* token : {"profile_main", "profile_sub"}) {
    const XMLElement* uri = child(
        call("media_service", "GetSnapshotUri",
             [&](tinyxml2::XMLPrinter& out) { camlex::writeTextElement(out, "trt:ProfileToken", token); }),
        "MediaUri");
    ASSERT_TRUE(uri) << token << " " << lastError;
    EXPECT_EQ(text(child(uri, "Uri")),
              "http://127.0.0.1:" + std::to_string(camera->httpPort()) + "/onvif/snapshot/" + token);
    EXPECT_EQ(text(child(uri, "Timeout")), "PT0S");
  }
  EXPECT_FALSE(call("media_service", "GetSnapshotUri", [](tinyxml2::XMLPrinter& out) {
    camlex::writeTextElement(out, "trt:ProfileToken", "no_such_profile");
  }));
  // A null answer could also come from a failed connection. The loop's successful calls left
  // lastError at 0, so this code can only come from the camera's own reply.
  EXPECT_EQ(lastError, CAMLEX_ERR_DEVICE_FAULT);
  EXPECT_NE(reply->faultText().find("NoProfile"), std::string::npos) << reply->faultText();
}

TEST_F(OnvifConnectQueries, EventsAnswerTheirTopics) {
  const XMLElement* properties = call("events_service", "GetEventProperties");
  ASSERT_TRUE(properties) << lastError;
  EXPECT_EQ(text(child(properties, "FixedTopicSet")), "true");
  const XMLElement* topics = child(properties, "TopicSet");
  const XMLElement* motion = child(child(topics, "VideoSource"), "MotionAlarm");
  ASSERT_TRUE(motion);
  // tinyxml2 knows no namespaces and compares attribute names as written, so the prefix must be
  // spelled out here, unlike for the elements found through localName.
  EXPECT_STREQ(motion->Attribute("wstop:topic"), "true");
  const XMLElement* data = child(child(child(motion, "MessageDescription"), "Data"), "SimpleItemDescription");
  ASSERT_TRUE(data);
  EXPECT_STREQ(data->Attribute("Name"), "State");
  EXPECT_TRUE(child(child(child(topics, "Device"), "Trigger"), "DigitalInput")) << "the camera has an input";
  EXPECT_EQ(children(properties, "TopicExpressionDialect").size(), 2u);
  EXPECT_EQ(text(child(properties, "MessageContentFilterDialect")),
            "http://www.onvif.org/ver10/tev/messageContentFilter/ItemFilter");
}

TEST_F(OnvifConnectQueries, TheSnapshotIsAJpegOfTheProfilesPictureBehindDigestAuthentication) {
  const std::string path = "/onvif/snapshot/profile_main";
  // This refusal supplies the challenge for all four authenticated requests below; the response is
  // worked out again for each path while the nonce stays the same.
  const HttpAnswer refused = httpGet(camera->httpPort(), path);
  ASSERT_EQ(refused.status, 401);
  EXPECT_NE(refused.head.find("WWW-Authenticate: Digest "), std::string::npos) << refused.head;
  EXPECT_EQ(httpGet(camera->httpPort(), path, digestAnswer(refused.head, path, "wrong")).status, 401);

  const HttpAnswer picture = httpGet(camera->httpPort(), path, digestAnswer(refused.head, path, kPassword));
  ASSERT_EQ(picture.status, 200);
  EXPECT_NE(picture.head.find("Content-Type: image/jpeg"), std::string::npos) << picture.head;
  EXPECT_EQ(jpegSize(picture.body), std::make_pair(640, 360));

  const std::string sub = "/onvif/snapshot/profile_sub";
  // The sub profile's size differs from the main one's, which shows that the path selects the
  // picture.
  EXPECT_EQ(jpegSize(httpGet(camera->httpPort(), sub, digestAnswer(refused.head, sub, kPassword)).body),
            std::make_pair(320, 184));
  const std::string unknown = "/onvif/snapshot/nothing";
  // Sent with valid credentials, so that the answer is about the unknown profile; without them a
  // 401 could hide it.
  EXPECT_EQ(httpGet(camera->httpPort(), unknown, digestAnswer(refused.head, unknown, kPassword)).status, 404);
}

}  // namespace
