// Device addresses on the LAN through the login module, against devicesim on
// loopback with an injected interface list and pinger: the automatic repair
// before a relogin, the suggestion of a free address (event (1, 15)) and the
// address changes of a registered and of a LAN-list device (event (1, 16)).
#include <QMutex>
#include <cstring>
#include <memory>

#include "LoginEngineFixture.h"
#include "vornet/KestoSdk.h"

namespace logintest {
namespace {

// This PC as the tests describe it: loopback addresses only.
constexpr const char* kPcMac = "02:00:00:0A:0B:0C";
constexpr const char* kPcMask = "255.0.0.0";

// The tests change the data while the module may be reading it on another thread, so both sides
// take the lock and the reader gets a copy.
class FakePcNetwork : public IPcNetwork {
 public:
  PcNetworkData firstInterfaceUp() const override {
    QMutexLocker lock(&m_mutex);
    return m_data;
  }
  // The mask is set in either state, but an interface that is down has no MAC.
  void set(bool up, const QByteArray& address) {
    QMutexLocker lock(&m_mutex);
    m_data.interfaceUp = up;
    m_data.address = address;
    m_data.mask = kPcMask;
    m_data.mac = up ? QByteArray(kPcMac) : QByteArray();
  }

 private:
  mutable QMutex m_mutex;
  PcNetworkData m_data;
};

template <size_t N>
void put(char (&field)[N], const char* text) {
  // Clearing the field first and copying at most N - 1 characters leaves a terminating zero even
  // when the text is too long.
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

class AddressRepairTest : public LoginEngineTest {
 protected:
  void SetUp() override {
    LoginEngineTest::SetUp();
    kelmtest::DeviceSim::Options options = simOptions(1);
    options.lanSearch = true;
    ASSERT_TRUE(startSim(options));
    startEngine();
    ASSERT_NE(KESTO_SetLanSearchPort(m_sim.lanPort()), 0);
    m_network = std::make_shared<FakePcNetwork>();
    m_network->set(true, "127.0.0.10");
    loginModule()->addressRepair().setNetwork(m_network);
    const Json::Value list = m_sim.query("list");
    ASSERT_TRUE(list.isArray() && list.size() == 1u);
    m_mac = list[0]["mac"].asString();
    m_serial = list[0]["serial"].asString();
  }

  // The LAN search's answer of the simulated device, as the cache keeps it.
  Kelm_LanDeviceInfo lanRecord(const char* address) const {
    Kelm_LanDeviceInfo lan = Kelm_DefaultLanDeviceInfo();
    put(lan.IPAddress, address);
    put(lan.SubMask, kPcMask);
    put(lan.MAC, m_mac.c_str());
    put(lan.SerialNo, m_serial.c_str());
    lan.TCPPort = m_sim.devicePort(1);
    return lan;
  }
  // Storing and looking up a LAN entry must use this same form, serial and MAC joined by an
  // underscore.
  QString lanKey() const { return QString::fromStdString(m_serial + "_" + m_mac); }

  // The tag is the number the request was made with: a device id or any number the asker chose. It
  // keeps the answers of different requests apart.
  std::vector<kelmtest::RecordedEvent> eventsOf(int event, int tag) const {
    std::vector<kelmtest::RecordedEvent> out;
    for (const auto& e : m_events.events())
      if (e.category == KELM_EVENT_DEVICE && e.event == event && e.a3 == tag) out.push_back(e);
    return out;
  }
  // The answer arrives later as an event, whose a5 holds the result. If none comes, the failed
  // wait is recorded and -9999 is returned, a value the tests never expect as a result.
  int waitForResult(int event, int tag) {
    EXPECT_TRUE(kelmtest::waitFor([&] { return !eventsOf(event, tag).empty(); }));
    const auto found = eventsOf(event, tag);
    return found.empty() ? -9999 : found.front().a5;
  }

  // The address in the record is the new one wanted, while the MAC and serial say which device
  // should take it.
  LanAddressConfig changeRequest(const char* address, const char* password) const {
    LanAddressConfig request;
    std::memset(&request, 0, sizeof request);
    request.lanDevInfo = lanRecord(address);
    put(request.lanDevInfo.Gateway, "127.0.0.1");
    put(request.UserName, "admin");
    put(request.Password, password);
    return request;
  }

  std::shared_ptr<FakePcNetwork> m_network;
  std::string m_mac;
  std::string m_serial;
};

// With the PC at .10 and another host at .11, the first free address is .12. Only the ping is
// faked: the simulator itself still accepts the change.
TEST_F(AddressRepairTest, AnUnreachableDeviceKnownOnTheLanGetsTheFirstFreeAddress) {
  m_pinger->setReachable("127.0.0.1", false);  // the device does not answer
  m_pinger->setReachable("127.0.0.11", true);  // another host has .11
  ASSERT_EQ(Kelm_Client_EnableAutoModDeviceIP(true), 1);
  // The LAN entry has to be in the cache before the device is added, because adding starts the
  // login that the repair precedes.
  CDataCenter::current()->lanCache().storeLanDevice(lanKey(), lanRecord("127.0.0.1"));
  const int id =
      Kelm_Client_AddDeviceByIP("127.0.0.1", m_sim.devicePort(1), "admin", "", 0, "Cam", 0, 0, 2, true);
  ASSERT_GT(id, 0);

  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.received(1)["netConfigs"].size() >= 1u; }, kRounds));
  EXPECT_EQ(m_sim.received(1)["netConfigs"][0]["address"].asString(), "127.0.0.12");
  // The device receives the change before the engine's record is updated, so this needs a wait of
  // its own.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    Kelm_DeviceInfo d{};
    return Kelm_Client_GetDeviceInfo(id, &d) == 1 && std::strcmp(d.Address, "127.0.0.12") == 0;
  })) << "the device's record follows the change it accepted";
  Kelm_DeviceInfo d{};
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  EXPECT_STREQ(d.Name, "Cam") << "a name of its own is kept";
  bool probedOwn = false;
  for (const auto& [host, timeoutMs] : m_pinger->calls()) probedOwn = probedOwn || host == "127.0.0.10";
  EXPECT_FALSE(probedOwn) << "the PC's own address is never a candidate";
}

// The login succeeds although the ping fails, because the simulator really listens on the old
// address. That shows the failed ping alone does not stop the attempt.
TEST_F(AddressRepairTest, WithTheSwitchOffNothingIsChangedAndTheOldAddressIsTried) {
  m_pinger->setReachable("127.0.0.1", false);
  CDataCenter::current()->lanCache().storeLanDevice(lanKey(), lanRecord("127.0.0.1"));
  const int id =
      Kelm_Client_AddDeviceByIP("127.0.0.1", m_sim.devicePort(1), "admin", "", 0, "Cam", 0, 0, 2, true);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitForLoginResults(id, 1, kRounds));
  EXPECT_EQ(loginResults(id).front(), 1);
  EXPECT_EQ(m_sim.received(1)["netConfigs"].size(), 0u);
}

// Result 1 means an address was found, 0 that none was free and -1 that no interface is up. With 0
// the address is emptied but the PC's MAC, mask and gateway are still filled in; with -1 the
// address stays as the asker left it.
TEST_F(AddressRepairTest, ASuggestionFillsThePcsDataAndTheFirstAddressThatDoesNotAnswer) {
  struct Case {
    bool up;
    const char* pc;
    int result;
    const char* ip;
  };
  m_pinger->setReachable("127.0.0.11", true);
  const Case cases[] = {
      {true, "127.0.0.10", 1, "127.0.0.12"},
      {true, "127.0.0.254", 0, ""},  // nothing above it: never the broadcast address
      {false, "", -1, "untouched"},  // no interface up
  };
  // The recorder is told to keep the bytes of the record that comes with event 15, so they can be
  // examined after the event has passed.
  m_events.copyRecord = {KELM_EVENT_DEVICE, 15, sizeof(Kelm_LanDeviceInfo)};
  int tag = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pc);
    m_network->set(c.up, c.pc);
    // The asker lets its record go at once: the answer carries the filled copy.
    auto asked = std::make_unique<Kelm_LanDeviceInfo>(Kelm_DefaultLanDeviceInfo());
    put(asked->IPAddress, "untouched");
    // A return of 1 only says that the request was taken. Each case uses a new tag, 41 to 43, so
    // an earlier answer cannot be mistaken for this one.
    ASSERT_EQ(Kelm_Client_GetAutoGetAddress(++tag, asked.get()), 1);
    asked.reset();
    EXPECT_EQ(waitForResult(15, tag), c.result);
    ASSERT_FALSE(eventsOf(15, tag).empty()) << "the answer";
    const std::string bytes = eventsOf(15, tag).front().record;
    ASSERT_EQ(bytes.size(), sizeof(Kelm_LanDeviceInfo));
    Kelm_LanDeviceInfo record;
    std::memcpy(&record, bytes.data(), sizeof record);
    EXPECT_STREQ(record.IPAddress, c.ip);
    if (c.up) {
      EXPECT_STREQ(record.MAC, kPcMac);
      EXPECT_STREQ(record.SubMask, kPcMask);
      EXPECT_STREQ(record.Gateway, "127.0.0.1");
    }
  }
}

// The numbers 7 and 8 are not registered devices here, just tags for the answers.
TEST_F(AddressRepairTest, ALanDeviceChangeIsSentByMacAndCachedOnlyWhenAccepted) {
  LanAddressConfig refused = changeRequest("127.0.0.30", "not-the-password");
  ASSERT_EQ(Kelm_Client_ModifyDeviceIP(7, &refused, 1), 1);
  EXPECT_LT(waitForResult(16, 7), 0);
  Kelm_LanDeviceInfo cached;
  // The setup stores nothing in the cache, so finding no entry proves that the refused change was
  // not written there.
  EXPECT_EQ(CDataCenter::current()->lanCache().lanDeviceByKey(lanKey(), &cached), 0);

  // The asker lets its request go at once: the module works on a copy.
  auto request = std::make_unique<LanAddressConfig>(changeRequest("127.0.0.20", ""));
  ASSERT_EQ(Kelm_Client_ModifyDeviceIP(8, request.get(), 1), 1);
  request.reset();
  EXPECT_EQ(waitForResult(16, 8), 1);
  const Json::Value changes = m_sim.received(1)["netConfigs"];
  // The simulator also records the request it refused, so the accepted one is the second, at index
  // 1.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1]["address"].asString(), "127.0.0.20");
  ASSERT_EQ(CDataCenter::current()->lanCache().lanDeviceByKey(lanKey(), &cached), 1);
  EXPECT_STREQ(cached.IPAddress, "127.0.0.20");
}

// Added without a name, the device is named after its address, and the name must then follow the
// move. Compare the first test, where the name Cam stays.
TEST_F(AddressRepairTest, ARegisteredDeviceMovesWithItsNameWhenTheNameWasItsAddress) {
  CDataCenter::current()->lanCache().storeLanDevice(lanKey(), lanRecord("127.0.0.1"));
  const int id =
      Kelm_Client_AddDeviceByIP("127.0.0.1", m_sim.devicePort(1), "admin", "", 0, nullptr, 0, 0, 2, true);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitForLoginResults(id, 1));

  auto request = std::make_unique<LanAddressConfig>(changeRequest("127.0.0.21", ""));
  ASSERT_EQ(Kelm_Client_ModifyDeviceIP(id, request.get(), 0), 1);
  request.reset();
  EXPECT_EQ(waitForResult(16, id), 1);
  Kelm_DeviceInfo d{};
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  EXPECT_STREQ(d.Address, "127.0.0.21");
  EXPECT_STREQ(d.Name, "127.0.0.21");

  // An unknown id is still accepted by the call itself; the failure is reported only through the
  // event, as -1.
  LanAddressConfig unknown = changeRequest("127.0.0.22", "");
  ASSERT_EQ(Kelm_Client_ModifyDeviceIP(id + 100, &unknown, 0), 1);
  EXPECT_EQ(waitForResult(16, id + 100), -1);
}

}  // namespace
}  // namespace logintest
