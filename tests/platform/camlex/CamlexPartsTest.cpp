// The library's parts without a network: password digests, credential
// masking, address rewriting, the HTTP answer parser and the discovery
// answer parser.
#include <gtest/gtest.h>

#include <string>

#include "CamlexLog.h"
#include "DiscoveryReply.h"
#include "HttpResponseParser.h"
#include "ServiceUrl.h"
#include "UsernameToken.h"
#include "XmlAccess.h"

namespace camlex {
namespace {

TEST(CamlexDigest, MatchesKnownVectors) {
  // The worked example that ONVIF's programmer's guide gives.
  const auto nonce = base64Decode("LKqI6G/AikKCQrN0zqZFlg==", 64);
  ASSERT_TRUE(nonce);
  EXPECT_EQ(passwordDigest(*nonce, "2010-09-16T07:50:45Z", "userpassword"), "tuOSpGlFlIXsozq4HFNeeGeFLEI=");
  std::vector<uint8_t> counting(16);
  for (size_t i = 0; i < counting.size(); ++i) counting[i] = uint8_t(i);
  EXPECT_EQ(passwordDigest(counting, "2024-05-06T07:08:09Z", "s3cret:p@ss/w%rd&<x>"),
            "t8VyUaepWXqypt2qQae+z7jB7LM=");
}

TEST(CamlexDigest, TokensAreFreshAndInTheGivenClock) {
  const auto when = std::chrono::system_clock::from_time_t(1700000000);
  const UsernameToken a = makeUsernameToken("pw", when);
  const UsernameToken b = makeUsernameToken("pw", when);
  EXPECT_EQ(a.created, "2023-11-14T22:13:20Z");
  EXPECT_NE(a.nonceBase64, b.nonceBase64);
  EXPECT_NE(a.digestBase64, b.digestBase64);
  const auto nonce = base64Decode(a.nonceBase64, 64);
  ASSERT_TRUE(nonce);
  EXPECT_EQ(nonce->size(), 16u);
  EXPECT_EQ(passwordDigest(*nonce, a.created, "pw"), a.digestBase64);
  EXPECT_FALSE(base64Decode("not base64!", 64));
  EXPECT_FALSE(base64Decode(std::string(200, 'A'), 64));
}

TEST(CamlexMasking, CredentialsNeverSurvive) {
  const std::pair<const char*, const char*> cases[] = {
      {"rtsp://user:pw@host:554/a", "rtsp://***@host:554/a"},
      {"rtsp://user:p@w@host/a?b=c@d", "rtsp://***@host/a?b=c@d"},
      {"rtsp://host/a@b", "rtsp://host/a@b"},
      {"rtsp://user@host", "rtsp://***@host"},
      {"not a url", "not a url"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(maskUrlCredentials(in), out) << in;
}

TEST(CamlexAddresses, AnnouncedHostsAreReplacedByTheDevice) {
  const HttpTarget device = deviceServiceTarget("10.0.0.5", 8080);
  EXPECT_EQ(device.port, 8080);
  EXPECT_EQ(device.path, "/onvif/device_service");
  EXPECT_EQ(deviceServiceTarget("cam", 0).port, 80);

  auto media = serviceTarget("http://192.168.1.1:8000/onvif/Media?x=1", device);
  ASSERT_TRUE(media);
  EXPECT_EQ(media->host, "10.0.0.5");
  EXPECT_EQ(media->port, 8000);
  EXPECT_EQ(media->path, "/onvif/Media?x=1");
  media = serviceTarget("http://192.168.1.1/onvif/Media", device);
  ASSERT_TRUE(media);
  EXPECT_EQ(media->port, 80);
  media = serviceTarget("https://192.168.1.1:443/onvif/Media", device);
  ASSERT_TRUE(media);
  EXPECT_EQ(media->port, 8080);  // plain HTTP on the device service's port
  EXPECT_FALSE(serviceTarget("ftp://x/y", device));
  EXPECT_FALSE(serviceTarget("garbage", device));
  EXPECT_FALSE(serviceTarget("", device));

  const auto stream =
      streamAddress("rtsp://olduser:oldpw@172.16.0.9/live/main", "10.0.0.5", "u ser", "p@ss:/w");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->masked, "rtsp://10.0.0.5:554/live/main");
  EXPECT_EQ(stream->url, "rtsp://u%20ser:p%40ss%3A%2Fw@10.0.0.5:554/live/main");
  const auto v6 = streamAddress("rtsp://x:8554/s", "fe80::1", "", "");
  ASSERT_TRUE(v6);
  EXPECT_EQ(v6->url, "rtsp://[fe80::1]:8554/s");
  EXPECT_FALSE(streamAddress("http://x/s", "h", "u", "p"));
}

TEST(CamlexAddresses, HostsAndPortsAreWrittenAsUrlsWriteThem) {
  const struct {
    const char* host;
    uint16_t port;
    const char* header;  // the Host header leaves out port 80
    const char* url;
  } cases[] = {
      {"10.0.0.5", 80, "10.0.0.5", "http://10.0.0.5:80/onvif/device_service"},
      {"10.0.0.5", 8080, "10.0.0.5:8080", "http://10.0.0.5:8080/onvif/device_service"},
      {"cam.local", 1, "cam.local:1", "http://cam.local:1/onvif/device_service"},
      {"fe80::1", 80, "[fe80::1]", "http://[fe80::1]:80/onvif/device_service"},
      {"::1", 65535, "[::1]:65535", "http://[::1]:65535/onvif/device_service"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const HttpTarget target = deviceServiceTarget(c.host, c.port);
    EXPECT_EQ(authority(target, true), c.header);
    EXPECT_EQ(targetUrl(target), c.url);
  }
  // An announcement without a path reaches the root; its query comes along.
  const HttpTarget device = deviceServiceTarget("10.0.0.5", 80);
  auto bare = serviceTarget("http://192.168.1.1:81", device);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->path, "/");
  bare = serviceTarget("http://192.168.1.1:81?a=b%20c", device);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->path, "/?a=b%20c");
}

struct ParseCase {
  const char* what;
  std::string bytes;
  bool closeAfter;
  HttpResponseParser::State expected;
  int status;
  std::string body;
};

TEST(CamlexHttpParser, BoundedAndStrict) {
  const ParseCase cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, HttpResponseParser::State::Done,
       200, "hello"},
      {"chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2;x=y\r\nlo\r\n0\r\nT: 1\r\n\r\n",
       false, HttpResponseParser::State::Done, 200, "hello"},
      {"until close", "HTTP/1.0 500 Oops\r\n\r\nhello", true, HttpResponseParser::State::Done, 500, "hello"},
      {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
       false, HttpResponseParser::State::Done, 200, "ok"},
      {"no body", "HTTP/1.1 204 No Content\r\n\r\n", false, HttpResponseParser::State::Done, 204, ""},
      {"truncated length", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", true,
       HttpResponseParser::State::Error, 0, ""},
      {"truncated chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nhel", true,
       HttpResponseParser::State::Error, 0, ""},
      {"body over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n", false,
       HttpResponseParser::State::Error, 0, ""},
      {"chunks over the limit",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n" + std::string(64, 'a') + "\r\n1\r\n",
       false, HttpResponseParser::State::Error, 0, ""},
      {"close body over the limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(65, 'a'), false,
       HttpResponseParser::State::Error, 0, ""},
      {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
       HttpResponseParser::State::Error, 0, ""},
      {"conflicting lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false,
       HttpResponseParser::State::Error, 0, ""},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false,
       HttpResponseParser::State::Error, 0, ""},
      {"bad status", "HTTP/1.1 2x0 OK\r\n\r\n", false, HttpResponseParser::State::Error, 0, ""},
      {"not HTTP", "SSH-2.0-x\r\n\r\n", false, HttpResponseParser::State::Error, 0, ""},
      {"header without colon", "HTTP/1.1 200 OK\r\nnonsense\r\n\r\n", false, HttpResponseParser::State::Error,
       0, ""},
      {"head too large", "HTTP/1.1 200 OK\r\nX: " + std::string(20000, 'x'), false,
       HttpResponseParser::State::Error, 0, ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole and byte by byte: the pieces must not matter.
    for (size_t piece : {c.bytes.size(), size_t(1)}) {
      HttpResponseParser parser(64);
      for (size_t i = 0; i < c.bytes.size() && parser.state() == HttpResponseParser::State::NeedMore;
           i += piece)
        parser.feed(std::string_view(c.bytes).substr(i, piece));
      if (c.closeAfter) parser.finishAtClose();
      EXPECT_EQ(parser.state(), c.expected);
      if (c.expected == HttpResponseParser::State::Done) {
        EXPECT_EQ(parser.response().status, c.status);
        EXPECT_EQ(parser.response().body, c.body);
      }
    }
  }
}

TEST(CamlexDiscoveryParser, AnswersToOtherProbesAndBrokenEntriesAreRefused) {
  const std::string id = "urn:uuid:11111111-2222-3333-4444-555555555555";
  auto answer = [](const std::string& relatesTo, const std::string& match) {
    return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
           "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\"><s:Header><a:RelatesTo>" +
           relatesTo + "</a:RelatesTo></s:Header><s:Body><d:ProbeMatches>" + match +
           "</d:ProbeMatches></s:Body></s:Envelope>";
  };
  auto match = [](const std::string& endpoint, const std::string& xaddrs, const std::string& scopes) {
    return "<d:ProbeMatch><a:EndpointReference><a:Address>" + endpoint +
           "</a:Address></a:EndpointReference><d:XAddrs>" + xaddrs + "</d:XAddrs><d:Scopes>" + scopes +
           "</d:Scopes></d:ProbeMatch>";
  };
  std::vector<DiscoveredDevice> out;
  const std::string good =
      answer(id, match("urn:uuid:aaaa",
                       "http://[fe80::1]/onvif/device_service http://10.1.2.3:8080/onvif/device_service",
                       "onvif://www.onvif.org/name/Front%20Door onvif://www.onvif.org/MAC/zz:zz"));
  ASSERT_EQ(readProbeMatches(good, id, out), 0);
  ASSERT_EQ(out.size(), 1u);
  CamlexLanEntry entry{};
  ASSERT_TRUE(fillLanEntry(out[0], entry));
  EXPECT_STREQ(entry.address, "10.1.2.3");
  EXPECT_EQ(entry.port, 8080);
  EXPECT_STREQ(entry.hostName, "Front Door");
  EXPECT_STREQ(entry.mac, "");  // not a MAC address
  EXPECT_STREQ(entry.serial, "aaaa");

  EXPECT_NE(readProbeMatches(answer("urn:uuid:other", match("urn:uuid:a", "http://1.2.3.4/", "")), id, out),
            0);
  EXPECT_NE(readProbeMatches(answer(id, match("", "http://1.2.3.4/", "")), id, out), 0);
  std::string many;
  for (int i = 0; i < 20; ++i) many += match("urn:uuid:" + std::to_string(i), "http://1.2.3.4/", "");
  EXPECT_NE(readProbeMatches(answer(id, many), id, out), 0);
  std::string addresses;
  for (int i = 0; i < 9; ++i) addresses += "http://1.2.3." + std::to_string(i) + "/ ";
  EXPECT_NE(readProbeMatches(answer(id, match("urn:uuid:a", addresses, "")), id, out), 0);
  EXPECT_NE(readProbeMatches("<not xml", id, out), 0);

  ASSERT_EQ(readProbeMatches(answer(id, match("urn:uuid:a", "http://[::1]/x https://1.2.3.4/", "")), id, out),
            0);
  EXPECT_FALSE(fillLanEntry(out[0], entry));
}

TEST(CamlexXml, TextsAreCheckedForEncodingAndLength) {
  EXPECT_TRUE(xml::checkedText("plain", 5));
  EXPECT_FALSE(xml::checkedText("plain", 4));
  EXPECT_TRUE(xml::checkedText("\xC3\xA9t\xC3\xA9", 16));  // "été"
  EXPECT_TRUE(xml::checkedText("\xF0\x9F\x98\x80", 16));   // an emoji
  EXPECT_FALSE(xml::checkedText("\xC3", 16));              // cut short
  EXPECT_FALSE(xml::checkedText("\xC0\xAF", 16));          // overlong
  EXPECT_FALSE(xml::checkedText("\xED\xA0\x80", 16));      // surrogate
  EXPECT_FALSE(xml::checkedText("a\tb", 16));              // control character
  EXPECT_FALSE(xml::checkedText(std::string("a\0b", 3), 16));
  long long n = 0;
  EXPECT_TRUE(xml::integerText(" 42 ", 0, 100, n));
  EXPECT_EQ(n, 42);
  EXPECT_FALSE(xml::integerText("101", 0, 100, n));
  EXPECT_FALSE(xml::integerText("4x", 0, 100, n));
  EXPECT_FALSE(xml::integerText("", 0, 100, n));
  EXPECT_TRUE(xml::numberText("25.000", 0, 100, n));
  EXPECT_EQ(n, 25);
  EXPECT_FALSE(xml::numberText("25.0x", 0, 100, n));
}

}  // namespace
}  // namespace camlex
