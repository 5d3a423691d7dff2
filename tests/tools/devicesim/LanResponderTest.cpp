// devicesim on the LAN: a device fresh from the factory announces its random
// account until "ChangeRandomUser" replaces it, an accepted address change
// moves the device (its next answer and its listener), and devices that
// listen on ::1 answer an IPv6 search.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "devicesim/DeviceSim.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

namespace {

constexpr int kSearchMs = 500;
constexpr uint32_t kReplyBytes = 1024;

// Runs the simulator and the SDK against each other in one process. The simulator has to start
// first, because its LAN port is known only then, and the SDK must be initialised before it is
// told to search on that port.
class LanResponder : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[] = "/tmp/devicesim-lan-XXXXXX.json";
    // mkstemps fills in the X characters in place, so the template is a writable array; 5 is the
    // length of the ".json" ending that must stay as it is.
    const int fd = mkstemps(path, 5);
    ASSERT_GE(fd, 0);
    close(fd);
    m_config = path;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the simulator reads it. The first device gets a factory account, the second an account
    // of its own.
    std::ofstream(m_config) << R"({"lanPort": 0, "devices": [
        {"serial": "FAC-1", "mac": "02:00:5e:00:30:01", "address": "127.0.0.1", "factoryAccount": true},
        {"serial": "OWN-2", "mac": "02:00:5e:00:30:02", "address": "127.0.0.2",
         "users": [{"name": "admin", "password": "secret"}]}]})";
    kelmtest::DeviceSim::Options o;
    // No numbered devices are made here; the two come from the configuration file.
    o.devices = 0;
    o.configFile = m_config;
    o.lanSearch = true;
    std::string error;
    ASSERT_TRUE(sim.start(o, &error)) << error;
    ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
    ASSERT_NE(KESTO_SetLanSearchPort(sim.lanPort()), 0);
  }
  // OwnAddresses inherits this without having written a file; the removal then simply fails, and
  // its result is not looked at.
  void TearDown() override {
    KESTO_Cleanup();
    sim.stop();
    std::remove(m_config.c_str());
  }

  // Runs one search and sorts the answers by serial. Two answers with the same serial leave one
  // entry, the later one, so the size of the map counts different serials and not answers.
  std::map<std::string, SdkLanEntry> search() {
    std::vector<SdkLanEntry> found;
    EXPECT_EQ(KESTO_SearchLanCallback(&LanResponder::onFound, &found, kSearchMs), 1);
    std::map<std::string, SdkLanEntry> bySerial;
    for (const SdkLanEntry& e : found) bySerial[e.serial] = e;
    return bySerial;
  }
  // The SDK takes a plain function with a user pointer, hence a static member. It stores a copy of
  // the entry, so nothing depends on how long the SDK keeps its own.
  static void onFound(const SdkLanEntry* e, void* user) {
    static_cast<std::vector<SdkLanEntry>*>(user)->push_back(*e);
  }
  // The parameter is a reference to an array of exactly four bytes, so a field of another length
  // does not compile.
  static std::string dotted(const uint8_t (&a)[4]) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, a, text, sizeof text);
    return text;
  }
  // The "Ret" of the device's answer to a command without login; the SDK's
  // code when there is no answer.
  int restoreCommand(const char* address, int port, const char* command, const std::string& parameter) {
    char reply[kReplyBytes] = {};
    uint32_t size = 0;
    const int rc =
        KESTO_SetRestorePwdInfo(address, port, command, parameter.c_str(), reply, sizeof reply, &size, 0);
    // The SDK's failures come back as zero or less, and the answers the tests expect from the
    // device are positive (100, 102, 117, 203, 217), so a caller can tell the two apart in one
    // number.
    if (rc <= 0) return rc;
    Json::Value doc;
    // The answer is cut to the size the SDK reported, so the rest of the buffer is never parsed.
    // Text that is no JSON object gives -1.
    if (!kelmbase::parseJsonObject(std::string(reply, size), doc)) return -1;
    return doc["Ret"].asInt();
  }
  static std::string changeText(const std::string& randomUser, const std::string& randomPassword,
                                const std::string& newUser, const std::string& newPassword) {
    Json::Value doc;
    doc["RandomName"] = randomUser;
    doc["RandomPwd"] = randomPassword;
    doc["NewName"] = newUser;
    doc["NewPwd"] = newPassword;
    return vornet::toJson(doc);
  }
  // Tells whether an account works at an address: KESTO_OK or the SDK's login error. A successful
  // session is closed at once, so repeated checks leave none open.
  int login(const char* address, int port, const char* user, const char* password) {
    SdkDeviceInfo info{};
    int error = 0;
    const int32_t h = KESTO_Login(address, uint16_t(port), user, password, &info, &error, KESTO_LOGIN_DIRECT);
    if (h > 0) {
      KESTO_Logout(h);
      return KESTO_OK;
    }
    return error;
  }

  std::string m_config;
  kelmtest::DeviceSim sim;
};

TEST_F(LanResponder, AFactoryAccountIsAnnouncedUntilTheOperatorsAccountReplacesIt) {
  auto found = search();
  ASSERT_EQ(found.size(), 2u);
  // The announced account is copied, because it is still needed after the device has stopped
  // announcing it.
  const std::string user = found["FAC-1"].randomUser;
  const std::string password = found["FAC-1"].randomPassword;
  EXPECT_FALSE(user.empty());
  EXPECT_FALSE(password.empty());
  EXPECT_STREQ(found["OWN-2"].randomUser, "") << "a device with its own account announces none";
  EXPECT_STREQ(found["OWN-2"].randomPassword, "");
  const int port = found["FAC-1"].tcpPort;
  EXPECT_EQ(login("127.0.0.1", port, user.c_str(), password.c_str()), KESTO_OK);
  EXPECT_EQ(login("127.0.0.1", port, "admin", ""), KESTO_ERR_NO_USER)
      << "the factory account is the only one";

  struct Case {
    const char* what;
    std::string parameter;
    int ret;
  };
  // Each row breaks one thing. A wrong current name or password gives 203, a reserved new name
  // 217, and a missing or unreadable member 117. None of them may alter the account, which the
  // login after the loop proves.
  const Case refused[] = {
      {"wrong random password", changeText(user, "nope", "operator", "Str0ng#pw"), 203},
      {"wrong random user", changeText("nobody", password, "operator", "Str0ng#pw"), 203},
      {"reserved new name", changeText(user, password, "default", "Str0ng#pw"), 217},
      {"no new name", changeText(user, password, "", "Str0ng#pw"), 117},
      {"not JSON", "{\"RandomName\":", 117},
      {"a member of the wrong type", R"({"RandomName":1,"RandomPwd":"x","NewName":"n","NewPwd":"p"})", 117},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(restoreCommand("127.0.0.1", port, "ChangeRandomUser", c.parameter), c.ret);
  }
  EXPECT_EQ(login("127.0.0.1", port, user.c_str(), password.c_str()), KESTO_OK) << "refusals change nothing";

  EXPECT_EQ(restoreCommand("127.0.0.1", port, "ChangeRandomUser",
                           changeText(user, password, "operator", "Str0ng#pw")),
            100);
  EXPECT_EQ(login("127.0.0.1", port, "operator", "Str0ng#pw"), KESTO_OK);
  EXPECT_EQ(login("127.0.0.1", port, user.c_str(), password.c_str()), KESTO_ERR_NO_USER);
  // A new search is made, since the entries found at the start still hold the old account.
  EXPECT_STREQ(search()["FAC-1"].randomUser, "") << "the device no longer announces an account";
  // The same, once correct, random account is now answered with 102 and not with the 203 of a
  // wrong one: there is no factory account left to replace.
  EXPECT_EQ(restoreCommand("127.0.0.1", port, "ChangeRandomUser", changeText(user, password, "again", "x")),
            102);
  // The read-back names the command, never the parameter's passwords.
  const std::string received = vornet::toJson(sim.received(1));
  EXPECT_NE(received.find("ChangeRandomUser"), std::string::npos);
  EXPECT_EQ(received.find("Str0ng#pw"), std::string::npos);
}

TEST_F(LanResponder, AnAcceptedAddressChangeMovesTheDevice) {
  // The port is read once and used throughout, because a move changes the address the device
  // listens on and keeps its port.
  const int port = search()["OWN-2"].tcpPort;
  ASSERT_EQ(login("127.0.0.2", port, "admin", "secret"), KESTO_OK);
  // Builds a request to the device OWN-2, found by the MAC address from the configuration file.
  // The mask and gateway are the same in each request, so they can be checked after the one that
  // is accepted.
  auto request = [](const char* address, const char* password) {
    SdkNetConfig c{};
    vornet::copyText(c.mac, sizeof c.mac, "02:00:5e:00:30:02");
    vornet::copyText(c.user, sizeof c.user, "admin");
    vornet::copyText(c.password, sizeof c.password, password);
    inet_pton(AF_INET, address, &c.address);
    inet_pton(AF_INET, "255.0.0.0", &c.mask);
    inet_pton(AF_INET, "127.0.0.254", &c.gateway);
    return c;
  };
  struct Case {
    const char* address;
    const char* password;
    int answer;
    // Where the device must be found after the request, whether it was accepted or not.
    const char* listensOn;
  };
  const Case cases[] = {
      {"127.0.0.9", "nope", KESTO_ERR_PASSWORD, "127.0.0.2"},
      // Outside loopback the simulator cannot follow: refused, the device stays.
      {"192.0.2.5", "secret", KESTO_ERR_CONFIG_FAILED, "127.0.0.2"},
      {"127.0.0.9", "secret", KESTO_OK, "127.0.0.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + std::string(" ") + c.password);
    SdkNetConfig r = request(c.address, c.password);
    EXPECT_EQ(KESTO_SetConfigOverNet(20, 254, &r, sizeof r, 3000), c.answer);
    // A new search and a login follow each request, so the announced address and the real listener
    // are both checked and cannot drift apart.
    const SdkLanEntry answer = search()["OWN-2"];
    EXPECT_EQ(dotted(answer.address), c.listensOn);
    EXPECT_EQ(login(c.listensOn, port, "admin", "secret"), KESTO_OK);
  }
  const SdkLanEntry moved = search()["OWN-2"];
  EXPECT_EQ(dotted(moved.mask), "255.0.0.0");
  EXPECT_EQ(dotted(moved.gateway), "127.0.0.254");
  EXPECT_NE(login("127.0.0.2", port, "admin", "secret"), KESTO_OK) << "nothing listens on the old address";
  // The list counts devices from 0, while received() counts them from 1, so both lines speak of
  // OWN-2.
  EXPECT_EQ(sim.query("list")[1]["address"].asString(), "127.0.0.9");
  const Json::Value changes = sim.received(2)["netConfigs"];
  // Refused requests are recorded as well, which puts the accepted one last, at index 2.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[2]["address"].asString(), "127.0.0.9");
  EXPECT_EQ(changes[2]["mask"].asString(), "255.0.0.0");
  EXPECT_EQ(changes[2]["gateway"].asString(), "127.0.0.254");
}

TEST_F(LanResponder, DevicesListeningOnIpv6LoopbackAnswerWithIpv6Texts) {
  auto found = search();
  const SdkLanEntry own = found["OWN-2"];
  EXPECT_STREQ(own.text2, "") << "127.0.0.2 has no IPv6 address";
  const SdkLanEntry both = found["FAC-1"];
  // A machine without ::1 shows in the empty text of the device on 127.0.0.1. The check on the
  // other device above needs no IPv6 and has run by then.
  if (both.text2[0] == 0) GTEST_SKIP() << "this machine has no IPv6 loopback";
  EXPECT_STREQ(both.text2, "::1");
  EXPECT_STREQ(both.text1, "::1");
  EXPECT_STREQ(both.text3, "ffff:ffff:ffff:ffff::");
  std::string user = both.randomUser, password = both.randomPassword;
  EXPECT_EQ(login("::1", both.tcpPort, user.c_str(), password.c_str()), KESTO_OK);
}

}  // namespace

// Devices made with --own-addresses listen each on its own loopback address
// only, and their LAN answers name it, so a search lists every one of them.
class OwnAddresses : public LanResponder {
 protected:
  // Replaces the base set-up entirely: the devices come from options and not from a file, while
  // the order of simulator, SDK and search port stays the same.
  void SetUp() override {
    kelmtest::DeviceSim::Options o;
    o.devices = 3;
    o.lanSearch = true;
    o.ownAddresses = true;
    std::string error;
    ASSERT_TRUE(sim.start(o, &error)) << error;
    ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
    ASSERT_NE(KESTO_SetLanSearchPort(sim.lanPort()), 0);
  }
};

TEST_F(OwnAddresses, EachDeviceListensAndAnswersOnItsOwnAddress) {
  const auto found = search();
  ASSERT_EQ(found.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::string address = "127.0.0." + std::to_string(n + 1);
    EXPECT_EQ(sim.address(n), address);
    // A lookup with find lets a missing serial fail the test; the map's brackets would add an
    // empty entry, and a const map has none.
    const auto entry = found.find(sim.serial(n));
    ASSERT_NE(entry, found.end());
    EXPECT_EQ(dotted(entry->second.address), address);
    EXPECT_EQ(entry->second.tcpPort, sim.devicePort(n));
    EXPECT_EQ(login(address.c_str(), sim.devicePort(n), "admin", ""), KESTO_OK);
    EXPECT_NE(login("127.0.0.1", sim.devicePort(n), "admin", ""), KESTO_OK) << "nothing on 127.0.0.1";
  }
}
