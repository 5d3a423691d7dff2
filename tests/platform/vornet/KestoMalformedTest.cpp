// Device answers the SDK cannot trust, from a scripted device on loopback:
// members of the wrong type or range, records that break their promises. Each
// is a failed call with a clear code (or a dropped event), never a crash, and
// what the SDK hands out keeps its promises.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ScriptedDevice.h"
#include "WaitFor.h"
#include "WireBytes.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

namespace {

using kelmtest::joined;
using kelmtest::loginAccepted;
using kelmtest::wireEvent;
using kelmtest::wireReply;
using Bytes = std::vector<uint8_t>;

// The first request after the login carries sequence number 1.
constexpr uint32_t kFirstRequest = 1;
// In milliseconds, used both as the connect setting and as the wait argument of the search, log
// and control calls, so a call the device leaves unanswered gives up after three seconds.
constexpr int kCallMs = 3000;

// Each test first scripts the bytes the device will send, then makes one SDK call and checks three
// things: the return value, the last error, and what the callbacks stored in seen. The SDK is
// initialised per test, so no login or callback outlives the test that made it.
class KestoMalformed : public ::testing::Test {
 protected:
  // The SDK's callbacks fill this while the test thread reads it, so both sides take the mutex for
  // every access.
  struct Seen {
    std::mutex mutex;
    // Login handles rather than a flag, so a test can wait for the loss of one particular session.
    std::set<int32_t> lost;
    std::vector<std::pair<int32_t, std::vector<char>>> messages;  // (kind, bytes)
    std::vector<std::pair<int32_t, int32_t>> positions;           // (total, current)
    std::vector<std::string> uploads;
  };

  void SetUp() override {
    ASSERT_NE(KESTO_Init(&KestoMalformed::onDisconnect, &seen), 0);
    KESTO_SetMessageCallback(&KestoMalformed::onMessage, &seen);
    KESTO_SetConnectSettings(kCallMs, 1);
    ASSERT_TRUE(device.start());
  }
  // The SDK is shut down before the device stops and while seen still exists, because the
  // callbacks registered in SetUp keep a pointer to seen.
  void TearDown() override {
    KESTO_Cleanup();
    device.stop();
  }

  // Scripts the device and logs in to it. The result is the login handle, positive on success; the
  // error code is dropped here, so callers assert on the handle.
  int32_t loginWith(const Bytes& control, const Bytes& answer = {}, const Bytes& media = {}) {
    // The slots are, in order, the control connection from the login on, the answer to the first
    // request, the media connection, the registry and the LAN port. An empty slot sends nothing.
    device.setScript({control, answer, media, {}, {}});
    SdkDeviceInfo info{};
    int error = 0;
    return KESTO_Login("127.0.0.1", device.devicePort(), "admin", "x", &info, &error, KESTO_LOGIN_DIRECT);
  }
  // The device ends the session after its answer; once the SDK reports the
  // loss, every event before it has reached its callback.
  void waitForLoss(int32_t login) {
    // The lock is taken anew for each poll and released in between; holding it across the wait
    // would keep onDisconnect from recording the loss. A timeout ends only this helper, not the
    // calling test.
    ASSERT_TRUE(kelmtest::waitFor([&] {
      std::lock_guard<std::mutex> lock(seen.mutex);
      return seen.lost.count(login) > 0;
    }));
  }

  static void onDisconnect(int32_t login, const char*, int32_t, void* user) {
    auto* s = static_cast<Seen*>(user);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->lost.insert(login);
  }
  static int onMessage(int32_t, const char* buffer, uint32_t length, void* user, int32_t kind, int32_t) {
    auto* s = static_cast<Seen*>(user);
    std::lock_guard<std::mutex> lock(s->mutex);
    // Copied by length and not as a text, since alarm records have zero bytes inside.
    s->messages.emplace_back(kind, std::vector<char>(buffer, buffer + length));
    return 1;
  }
  // The pair has two meanings: normally total and current position, but when current is
  // KESTO_POSITION_FAILED the total carries an error code instead.
  static void onPosition(int32_t, int32_t total, int32_t current, void* user) {
    auto* s = static_cast<Seen*>(user);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->positions.emplace_back(total, current);
  }
  static void onUpload(int32_t, int32_t, const char* data, uint32_t length, void* user) {
    auto* s = static_cast<Seen*>(user);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->uploads.emplace_back(data, length);
  }

  Seen seen;
  kelmtest::ScriptedDevice device;
};

TEST_F(KestoMalformed, LoginAnswersOfTheWrongShapeFailTheLogin) {
  struct Case {
    const char* answer;
    int code;
  };
  // 1e300 fits no integer type, and 4294967296 is 2^32, which would become 0 if cut to 32 bits, so
  // numbers have to be range-checked before they are converted. The last row is well formed: a
  // proper refusal maps to its own code and not to the protocol error.
  const Case cases[] = {
      {R"({"ret":"0"})", KESTO_ERR_PROTOCOL},
      {R"({"ret":1e300})", KESTO_ERR_PROTOCOL},
      {R"({"ret":5})", KESTO_ERR_PROTOCOL},  // codes are 0 or negative
      {R"([0])", KESTO_ERR_PROTOCOL},
      {R"({"token":"t"})", KESTO_ERR_PROTOCOL},
      {R"({"ret":0,"token":{},"info":{}})", KESTO_ERR_PROTOCOL},
      {R"({"ret":0,"token":"t","info":"x"})", KESTO_ERR_PROTOCOL},
      {R"({"ret":0,"token":"t","info":{"analog":"4"}})", KESTO_ERR_PROTOCOL},
      {R"({"ret":0,"token":"t","info":{"digital":4294967296}})", KESTO_ERR_PROTOCOL},
      {R"({"ret":-11301})", KESTO_ERR_PASSWORD},
  };
  for (const Case& c : cases) {
    // The login is the first exchange of a connection, so its reply carries sequence number 0. The
    // script is set again for every case because each login opens a new session.
    device.setScript({wireReply(0, c.answer), {}, {}, {}, {}});
    SdkDeviceInfo info{};
    int error = 0;
    EXPECT_EQ(KESTO_Login("127.0.0.1", device.devicePort(), "admin", "x", &info, &error, KESTO_LOGIN_DIRECT),
              0)
        << c.answer;
    // The error parameter and the last error have to agree, as callers may look at either one.
    EXPECT_EQ(error, c.code) << c.answer;
    EXPECT_EQ(KESTO_GetLastError(), c.code) << c.answer;
  }
  // A well-formed answer still logs in, with every text of the record terminated.
  std::string answer = R"({"ret":0,"token":"t","info":{"version":")";
  // Closes the version text that the line above left open. Its 200 characters overfill the field,
  // so the SDK has to cut the text.
  answer.append(200, 'v').append(R"(","analog":8,"digital":2}})");
  device.setScript({wireReply(0, answer), {}, {}, {}, {}});
  SdkDeviceInfo info{};
  int error = 0;
  const int32_t login = KESTO_Login("127.0.0.1", device.devicePort(), "admin", "x", &info, &error, 0);
  ASSERT_GT(login, 0);
  EXPECT_EQ(info.analogChannels, 8);
  EXPECT_EQ(info.digitalChannels, 2);
  // strnlen gives the whole field size when it finds no zero. One less than that shows both that
  // the text filled the field and that the last byte is the terminator.
  EXPECT_EQ(strnlen(info.softwareVersion, sizeof info.softwareVersion), sizeof info.softwareVersion - 1);
  KESTO_Logout(login);
}

TEST_F(KestoMalformed, EventsReachTheirCallbackWholeOrNotAtAll) {
  SdkAlarmInfo alarm{};
  alarm.channel = 2;
  alarm.event = KESTO_ALARM_MOTION;
  std::memset(alarm.description, 'd', sizeof alarm.description);  // no terminating zero
  // A record with 28 extra bytes behind the known fields. It has to arrive cut to
  // sizeof(SdkAlarmInfo), not be dropped like the short one.
  std::vector<uint8_t> longer(sizeof alarm + 28, 0);
  std::memcpy(longer.data(), &alarm, sizeof alarm);
  // Seven events follow the login reply. The first four are malformed and must leave no message;
  // the notice and the two full alarms make the three messages expected below.
  const Bytes control = joined({
      loginAccepted(),
      wireEvent(R"({"event":"alarm"})", &alarm, 8),  // shorter than an alarm record: dropped
      wireEvent(R"({"event":{}})"),                  // an event name of the wrong type: dropped
      wireEvent(R"({"event":"upload","type":"0"})", "{}", 2),
      wireEvent(R"({"event":"talk","talkId":[1]})", "\xd5", 1),
      wireEvent(R"({"event":"notice"})", "hello", 5),
      wireEvent(R"({"event":"alarm"})", &alarm, sizeof alarm),
      wireEvent(R"({"event":"alarm"})", longer.data(), longer.size()),
  });
  const int32_t login = loginWith(control);
  ASSERT_GT(login, 0);
  // The result is not looked at. The request moves the device to the end of its script, where it
  // closes the session, and that loss is what the next line waits for.
  KESTO_ChannelRefresh(login, 0, 0);
  waitForLoss(login);
  std::lock_guard<std::mutex> lock(seen.mutex);
  // Fatal, because the lines below index three entries.
  ASSERT_EQ(seen.messages.size(), 3u);
  EXPECT_EQ(seen.messages[0].first, KESTO_MSG_NOTICE);
  // The text is built from the pointer alone, so it needs a zero in the delivered buffer although
  // the device sent just the five letters.
  EXPECT_EQ(std::string(seen.messages[0].second.data()), "hello");
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(seen.messages[i].first, KESTO_MSG_ALARM);
    ASSERT_EQ(seen.messages[i].second.size(), sizeof(SdkAlarmInfo));
    SdkAlarmInfo got;
    // Copied out because a char buffer is not guaranteed to be aligned for the record.
    std::memcpy(&got, seen.messages[i].second.data(), sizeof got);
    EXPECT_EQ(got.channel, 2);
    EXPECT_TRUE(vornet::isTerminated(got.description));
  }
}

TEST_F(KestoMalformed, AnswersOfTheWrongShapeFailTheCall) {
  struct Case {
    const char* what;
    Bytes answer;
    // A plain function pointer, so the lambdas below cannot capture and get the login as an
    // argument. Each returns the SDK's own result, where 0 means failure.
    int (*call)(int32_t login);
  };
  static SdkLogResult overfullPage{};
  // The page claims 1000 entries while the reply carries the bytes of one SdkLogResult, so the
  // count must be checked before anything loops over the items.
  overfullPage.count = 1000;
  static SdkFileRecord unterminated{};
  // No zero anywhere in the name. Log texts in the same state are cut and accepted, but here the
  // call has to fail, since a cut name would stand for another file.
  std::memset(unterminated.fileName, 'A', sizeof unterminated.fileName);
  static SdkFileRecord files[3]{};
  // Each reply is numbered kFirstRequest because the call under test makes the first request after
  // the login.
  const Case cases[] = {
      {"talk id of text", wireReply(kFirstRequest, R"({"ret":0,"talkId":"3"})"),
       [](int32_t login) { return int(KESTO_StartVoiceCom(login, nullptr, nullptr)); }},
      {"file-send state of text", wireReply(kFirstRequest, R"({"ret":0,"state":"1"})"),
       [](int32_t login) {
         // A real one-byte file gives the call something to send, so the failure comes from the
         // device's answer and not from a file that cannot be read.
         const auto file = std::filesystem::path(::testing::TempDir()) / "kesto_send.bin";
         FILE* f = std::fopen(file.c_str(), "wb");
         std::fputs("x", f);
         std::fclose(f);
         return KESTO_SendFileDataToDevice(login, file.c_str(), nullptr, nullptr);
       }},
      {"reply code out of range", wireReply(kFirstRequest, R"({"ret":1e300})"),
       [](int32_t login) { return KESTO_ChannelRefresh(login, 0, 0); }},
      {"log page over its size", wireReply(kFirstRequest, R"({"ret":0})", &overfullPage, sizeof overfullPage),
       [](int32_t login) {
         SdkLogCondition c{};
         auto page = std::make_unique<SdkLogResult>();
         return KESTO_QueryDeviceLog(login, &c, page.get(), sizeof(SdkLogResult), kCallMs);
       }},
      {"file name without its zero",
       wireReply(kFirstRequest, R"({"ret":0})", &unterminated, sizeof unterminated),
       [](int32_t login) {
         SdkFindCondition c{};
         // Room for four while one record arrives, so the refusal is due to the name and not to a
         // lack of space.
         SdkFileRecord out[4];
         int count = 0;
         return KESTO_FindFile(login, &c, out, sizeof out, &count, kCallMs);
       }},
      {"more files than asked", wireReply(kFirstRequest, R"({"ret":0})", files, sizeof files),
       [](int32_t login) {
         SdkFindCondition c{};
         // Room for two while the reply holds three. The SDK learns the limit from the byte size,
         // and must fail the call instead of writing past the array or quietly dropping the third
         // record.
         SdkFileRecord out[2];
         int count = 0;
         return KESTO_FindFile(login, &c, out, sizeof out, &count, kCallMs);
       }},
  };
  for (const Case& c : cases) {
    // A fresh login for each case starts the sequence numbers again, which keeps kFirstRequest
    // right for every reply in the table.
    const int32_t login = loginWith(loginAccepted(), c.answer);
    ASSERT_GT(login, 0) << c.what;
    EXPECT_EQ(c.call(login), 0) << c.what;
    EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PROTOCOL) << c.what;
    KESTO_Logout(login);
  }
}

TEST_F(KestoMalformed, DeviceLogTextsAreTerminated) {
  auto page = std::make_unique<SdkLogResult>();
  // The count is valid, so the page as a whole is accepted and just the two unterminated texts
  // need repair.
  page->count = 1;
  std::memset(page->items[0].type, 'T', sizeof page->items[0].type);
  std::memset(page->items[0].data, 'D', sizeof page->items[0].data);
  const int32_t login =
      loginWith(loginAccepted(), wireReply(kFirstRequest, R"({"ret":0})", page.get(), sizeof *page));
  ASSERT_GT(login, 0);
  SdkLogCondition c{};
  auto out = std::make_unique<SdkLogResult>();
  ASSERT_EQ(KESTO_QueryDeviceLog(login, &c, out.get(), sizeof(SdkLogResult), kCallMs), 1);
  EXPECT_EQ(out->count, 1);
  EXPECT_EQ(strnlen(out->items[0].type, sizeof out->items[0].type), sizeof out->items[0].type - 1);
  EXPECT_TRUE(vornet::isTerminated(out->items[0].data));
  KESTO_Logout(login);
}

TEST_F(KestoMalformed, FlagCallsAnswerZeroOnFailure) {
  // A refused reboot or log clearing is 0 (the code through the last error), never a negative value.
  for (int type : {KESTO_CONTROL_REBOOT, KESTO_CONTROL_CLEAR_LOG}) {
    // A well-formed refusal this time: -11000 from the device becomes KESTO_ERR_NOT_SUPPORTED in
    // the last error, while the call itself returns 0. The new login makes the request number 1
    // again for the second control type.
    const int32_t login = loginWith(loginAccepted(), wireReply(kFirstRequest, R"({"ret":-11000})"));
    ASSERT_GT(login, 0);
    EXPECT_EQ(KESTO_ControlDevice(login, type, kCallMs), 0);
    EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_NOT_SUPPORTED);
    KESTO_Logout(login);
  }
}

TEST_F(KestoMalformed, DownloadNamesThatNameNoFileAreRefused) {
  // A folder of its own: the name that fits is the same for every run.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  // Texts appended, not joined with operator+: GCC 12 warns (wrongly) about
  // the joined temporaries once inlined.
  std::string longName(40, 'n');
  // 40 + 5 = 45 characters, more than the file name field takes. The other names in the list are
  // short enough but leave the folder, are hidden or are empty.
  longName += ".h264";
  for (const std::string& name :
       {longName, std::string("../up.h264"), std::string("a/b"), std::string(".hidden"), std::string("")}) {
    // The name goes into the JSON unescaped, which works because none of the names holds a quote
    // or a backslash.
    std::string reply = R"({"ret":0,"fileName":")";
    reply.append(name).append(R"("})");
    // The media connection counts for itself, so its first reply is number 0 even though a login
    // came before it on the control connection.
    const Bytes media = wireReply(0, reply);
    const int32_t login = loginWith(loginAccepted(), {}, media);
    ASSERT_GT(login, 0);
    SdkFindCondition c{};
    EXPECT_EQ(KESTO_DownloadByTime(login, &c, folder.c_str(), 1, onPosition, &seen, 0), 0) << name;
    EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PROTOCOL) << name;
    // The condition started out zeroed, so a first byte other than 0 would mean that a refused
    // name was still handed to the caller.
    EXPECT_EQ(c.fileName[0], 0) << name;
    KESTO_Logout(login);
  }
  // A name that fits is the file's name.
  const Bytes media = joined({wireReply(0, R"({"ret":0,"fileName":"ch01_1700000000.h264"})"),
                              wireEvent(R"({"event":"position","total":"60","current":1})"),
                              wireEvent(R"({"event":"position","total":60,"current":-1})")});
  const int32_t login = loginWith(loginAccepted(), {}, media);
  ASSERT_GT(login, 0);
  SdkFindCondition c{};
  const int32_t download = KESTO_DownloadByTime(login, &c, folder.c_str(), 1, onPosition, &seen, 0);
  ASSERT_GT(download, 0);
  EXPECT_STREQ(c.fileName, "ch01_1700000000.h264");
  // Checked without waiting: the file has to exist by the time the call returns.
  EXPECT_TRUE(std::filesystem::exists(folder + "/" + c.fileName));
  ASSERT_TRUE(kelmtest::waitFor([&] {
    std::lock_guard<std::mutex> lock(seen.mutex);
    return !seen.positions.empty();
  }));
  // Both calls come before the lock below, since a position callback still running needs the same
  // mutex to finish.
  KESTO_StopDownload(download);
  KESTO_Logout(login);
  // The position of the wrong type was left out; the end mark came.
  std::lock_guard<std::mutex> lock(seen.mutex);
  // Two positions were sent; a size of 2 here would mean the one with the text total had been
  // passed on.
  ASSERT_EQ(seen.positions.size(), 1u);
  EXPECT_EQ(seen.positions[0], std::make_pair(60, int32_t(KESTO_POSITION_END)));
}

// A name the device gives that a file already holds is numbered; when the
// numbered name no longer fits the field, the download is refused and the
// file that held the name is left as it was.
TEST_F(KestoMalformed, ADownloadNameAFileHoldsIsNumberedOrRefusedNeverReopened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  std::string full(25, 'n');  // with ".h264" the field's 31 bytes and its terminator
  full += ".h264";
  struct Case {
    std::string name;
    const char* made;  // null: refused
  };
  // The first name becomes ch01_1700000000_2.h264 and still fits. The second has 25 + 5 = 30
  // characters; with "_2" it would have 32 and need 33 bytes with its zero, which is too long.
  const Case cases[] = {{"ch01_1700000000.h264", "ch01_1700000000_2.h264"}, {full, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Puts a four-byte file under the very name the device is about to give, so the download
      // meets a name that is taken.
      std::FILE* held = std::fopen((folder + "/" + c.name).c_str(), "wb");
      ASSERT_TRUE(held);
      std::fputs("held", held);
      std::fclose(held);
    }
    std::string reply = R"({"ret":0,"fileName":")";
    reply.append(c.name).append(R"("})");
    const int32_t login = loginWith(loginAccepted(), {}, wireReply(0, reply));
    ASSERT_GT(login, 0);
    SdkFindCondition condition{};
    const int32_t download = KESTO_DownloadByTime(login, &condition, folder.c_str(), 1, onPosition, &seen, 0);
    if (c.made) {
      EXPECT_GT(download, 0);
      EXPECT_STREQ(condition.fileName, c.made);
      EXPECT_TRUE(std::filesystem::exists(folder + "/" + c.made));
      KESTO_StopDownload(download);
    } else {
      EXPECT_EQ(download, 0);
      // A file error and not a protocol error, because the device's name was valid and it is the
      // folder that has no place for it.
      EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_FILE_WRITE);
      EXPECT_EQ(condition.fileName[0], 0);
    }
    KESTO_Logout(login);
    // Checked in both cases: still the four bytes of "held", so the older file was neither
    // truncated nor appended to.
    EXPECT_EQ(std::filesystem::file_size(folder + "/" + c.name), 4u) << "the file that held the name";
  }
}

TEST_F(KestoMalformed, ATransferWhoseConnectionEndsEarlyReportsAFailure) {
  // The script stops after position 5 of 60 with no end mark, so the SDK has to notice by itself
  // that the playback was cut short.
  const Bytes media =
      joined({wireReply(0, R"({"ret":0})"), wireEvent(R"({"event":"position","total":60,"current":5})")});
  const int32_t login = loginWith(loginAccepted(), {}, media);
  ASSERT_GT(login, 0);
  SdkFindCondition c{};
  const int32_t play = KESTO_PlayBackByTime(login, &c, nullptr, nullptr, onPosition, &seen);
  ASSERT_GT(play, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    std::lock_guard<std::mutex> lock(seen.mutex);
    // One position from the device and one made by the SDK when the connection ends.
    return seen.positions.size() == 2;
  }));
  KESTO_StopPlayBack(play);
  KESTO_Logout(login);
  std::lock_guard<std::mutex> lock(seen.mutex);
  EXPECT_EQ(seen.positions[0], std::make_pair(60, 5));
  // The failure arrives through the position callback, with the error code where the total
  // normally is.
  EXPECT_EQ(seen.positions[1], std::make_pair(int32_t(KESTO_ERR_CONNECT), int32_t(KESTO_POSITION_FAILED)));
}

TEST_F(KestoMalformed, LanAnswersKeepTheirPromises) {
  KESTO_SetLanSearchPort(device.lanPort());
  SdkLanEntry entry{};
  std::memset(entry.hostName, 'H', sizeof entry.hostName);  // cut to a terminated host name
  vornet::copyText(entry.mac, sizeof entry.mac, "02:00:5e:00:00:01");
  // LAN answers sit in the fifth slot and carry sequence number 1. The entry's bytes are copied
  // into the reply, so a later change to entry needs a new script.
  device.setScript({{}, {}, {}, {}, wireReply(1, R"({"ret":0})", &entry, sizeof entry)});
  SdkLanEntry found[2];
  uint32_t bytes = 0;
  ASSERT_EQ(KESTO_SearchLan(found, sizeof found, &bytes, 300), 1);
  // There is room for two entries, so the byte count is what tells the caller how many were filled
  // in.
  ASSERT_EQ(bytes, sizeof(SdkLanEntry));
  EXPECT_EQ(strnlen(found[0].hostName, sizeof found[0].hostName), sizeof found[0].hostName - 1);
  // An entry whose MAC is not terminated would name another device: dropped.
  std::memset(entry.mac, 'M', sizeof entry.mac);
  device.setScript({{}, {}, {}, {}, wireReply(1, R"({"ret":0})", &entry, sizeof entry)});
  // The search still succeeds; a dropped entry shows as zero bytes and not as an error.
  ASSERT_EQ(KESTO_SearchLan(found, sizeof found, &bytes, 300), 1);
  EXPECT_EQ(bytes, 0u);
  // An address-change answer of the wrong shape is a protocol failure.
  device.setScript({{}, {}, {}, {}, wireReply(1, R"([0])")});
  SdkNetConfig config{};
  // This call returns the error code itself, unlike the calls above that return 0 and leave the
  // code in the last error.
  EXPECT_EQ(KESTO_SetConfigOverNet(20, 254, &config, sizeof config, 2000), KESTO_ERR_PROTOCOL);
}

TEST_F(KestoMalformed, RegistryAnswersOfTheWrongShapeFailTheLogin) {
  const std::string registry = "127.0.0.1:" + std::to_string(device.registryPort());
  // From here on, serial-number logins ask the scripted device's registry port for the address to
  // connect to.
  ASSERT_EQ(KESTO_SetP2PServer(0, registry.c_str(), 0), 1);
  // A negative port, a port sent as text and an address that is an array. Each has ret 0, so the
  // success code alone must not be taken as proof of a usable address.
  for (const char* answer :
       {R"({"ret":0,"address":"127.0.0.1","port":-1})", R"({"ret":0,"address":"127.0.0.1","port":"34567"})",
        R"({"ret":0,"address":[],"port":1})"}) {
    device.setScript({{}, {}, {}, wireReply(0, answer), {}});
    SdkDeviceInfo info{};
    int error = 0;
    // Host and port are replaced by a serial number and 0, as the registry is to supply them. The
    // protocol code shows that the login failed on the registry's answer and not on a later
    // connection attempt.
    EXPECT_EQ(KESTO_Login("SIM1", 0, "admin", "x", &info, &error, KESTO_LOGIN_CLOUD_SERIAL), 0) << answer;
    EXPECT_EQ(error, KESTO_ERR_PROTOCOL) << answer;
  }
}

}  // namespace
