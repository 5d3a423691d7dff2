// Configuration by type with fake devices: the DDNS apply and its wait, the
// command writes through the connection, and the reports of file transfers
// (each import under its own kind per login handle).
#include <cstring>
#include <vector>

#include "ConfigModuleFixture.h"
#include "core/HandleTable.h"
#include "device/config/module/ConfigTypeCompoundRoutes.h"
#include "device/config/module/FileTransferReports.h"

using namespace configmdltest;

namespace {
constexpr int32_t kDevice = 4;
constexpr int32_t kLoginHandle = 501;

struct Staged {
  explicit Staged(size_t size, uint8_t fill = 0) : bytes(size, fill) {
    handle = HandleTable::instance().add(bytes.data());
  }
  ~Staged() { HandleTable::instance().remove(handle); }
  std::vector<uint8_t> bytes;
  int32_t handle = 0;
};

ProcessMessage write(int32_t device, int32_t type, const Staged& record) {
  ProcessMessage m;
  m.code() = BusCode::SetConfig;
  m.word(11) = device;
  m.word(5) = type;
  m.word(6) = int32_t(record.bytes.size());
  m.word(9) = record.handle;
  return m;
}
}  // namespace

TEST_F(ConfigModuleTest, DdnsApplySendsTheSettingsPartAndWaitsForTheDevice) {
  directory.addDevice(kDevice, kLoginHandle);
  Staged record(2048);
  for (size_t i = 0; i < record.bytes.size(); ++i) record.bytes[i] = uint8_t(i);
  int32_t answer = 0;
  std::vector<uint8_t> sent;
  connection.set = [&](int32_t login, uint32_t command, int channel, const void* buffer, uint32_t size,
                       bool raw) {
    EXPECT_EQ(login, kLoginHandle);
    EXPECT_EQ(command, configtype::special::kDdnsApplyCommand);
    EXPECT_EQ(channel, -1);
    EXPECT_TRUE(raw);
    sent.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
    return answer;
  };
  struct Case {
    int32_t raw;
    int waitMs;
    int32_t answered;  // the provider's codes negated, every other result as it is
  };
  for (const Case& c :
       {Case{601, 3000, -601}, Case{910, 3000, -910}, Case{908, 3000, -908}, Case{701, 8000, -701},
        Case{803, 8000, -803}, Case{901, 8000, -901}, Case{912, 8000, -912}, Case{913, 8000, 913},
        Case{1, 8000, 1}, Case{-1, 8000, -1}, Case{-3, 8000, -3}}) {
    SCOPED_TRACE(c.raw);
    answer = c.raw;
    pauses.clear();
    const auto posted = request(write(kDevice, 10, record));
    const auto saved = of(posted, MessageKind::Notification, BusCode::ConfigSaved);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].word(6), c.answered);
    EXPECT_EQ(pauses, std::vector<int>{c.waitMs});
    ASSERT_EQ(sent.size(), configtype::special::kDdnsSettingsBytes);
    EXPECT_EQ(sent.front(), uint8_t(configtype::special::kDdnsStateBytes));
  }

  // An unknown device: nothing sent, no wait, not supported.
  pauses.clear();
  connection.setCalls = 0;
  const auto saved = of(request(write(99, 10, record)), MessageKind::Notification, BusCode::ConfigSaved);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].word(6), -25);
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(connection.setCalls, 0);
}

TEST_F(ConfigModuleTest, CommandWritesSendTheirCommandWithTheCallersSize) {
  directory.addDevice(kDevice, kLoginHandle);
  uint32_t command = 0, size = 0;
  connection.set = [&](int32_t, uint32_t c, int, const void*, uint32_t s, bool) {
    command = c;
    size = s;
    return 1;
  };
  struct Case {
    int32_t type;
    uint32_t command;
  };
  for (const Case& c : {Case{93, 93}, Case{340, 340}, Case{348, 96}, Case{349, 115}}) {
    SCOPED_TRACE(c.type);
    Staged record(37);
    const auto saved =
        of(request(write(kDevice, c.type, record)), MessageKind::Notification, BusCode::ConfigSaved);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].word(6), 1);
    EXPECT_EQ(command, c.command);
    EXPECT_EQ(size, 37u);
  }
}

TEST_F(ConfigModuleTest, NullBuffersGetNoAnswerButTheBusRefusal) {
  for (int32_t code : {BusCode::GetConfig, BusCode::SetConfig}) {
    ProcessMessage m = message(code, kDevice);
    m.word(5) = 2;
    const auto posted = request(m);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
    EXPECT_EQ(posted[0].result(), -1);
  }
}

TEST(FileTransferReportsTest, CallbackStatesGiveTheirResultsAndTypes) {
  EXPECT_EQ(FileTransferReports::receivedResult(100), 1);
  EXPECT_EQ(FileTransferReports::receivedResult(99), 0);
  EXPECT_EQ(FileTransferReports::exportType(2), 365);
  EXPECT_EQ(FileTransferReports::exportType(5), 369);
  EXPECT_EQ(FileTransferReports::exportType(6), 370);
  EXPECT_EQ(FileTransferReports::exportType(3), 0);
  EXPECT_EQ(FileTransferReports::importResult(1, 0), 1);
  EXPECT_EQ(FileTransferReports::importResult(2, 603), -100);
  EXPECT_EQ(FileTransferReports::importResult(2, 604), 0);
  EXPECT_EQ(FileTransferReports::importResult(3, 603), 0);
  EXPECT_EQ(FileTransferReports::importType(1), 366);
  EXPECT_EQ(FileTransferReports::importType(4), 368);
  EXPECT_EQ(FileTransferReports::alarmVoiceResult(1, 0), 1);
  EXPECT_EQ(FileTransferReports::alarmVoiceResult(2, 17), -17);
  EXPECT_EQ(FileTransferReports::alarmVoiceResult(3, 0), -3);
  EXPECT_EQ(FileTransferReports::alarmVoiceResult(7, 0), -1);
}

TEST_F(ConfigModuleTest, TwoImportsAtOnceEachReportUnderTheirOwnKind) {
  directory.addDevice(kDevice, kLoginHandle);
  directory.addDevice(kDevice + 1, kLoginHandle + 1);
  FileTransferReports reports(module->context());
  reports.setImportKind(kLoginHandle, FileTransferReports::kConfigImport);
  reports.setImportKind(kLoginHandle + 1, FileTransferReports::kCameraConfigImport);
  // The first import ends after the second started.
  FileTransferReports::sent(kLoginHandle, 1, 0, 0, reports.userWord());
  FileTransferReports::sent(kLoginHandle + 1, 2, 603, 0, reports.userWord());
  // A login handle no device holds reports nothing; an unknown user word neither.
  FileTransferReports::sent(9999, 1, 0, 0, reports.userWord());
  FileTransferReports::sent(kLoginHandle, 1, 0, 0, reinterpret_cast<void*>(uintptr_t(0xFFFFFF)));
  const auto posted = router.take();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].code(), BusCode::ConfigSaved);
  EXPECT_EQ(posted[0].word(11), kDevice);
  EXPECT_EQ(posted[0].word(5), 366);
  EXPECT_EQ(posted[0].word(6), 1);
  EXPECT_EQ(posted[1].word(11), kDevice + 1);
  EXPECT_EQ(posted[1].word(5), 368);
  EXPECT_EQ(posted[1].word(6), -100);

  // An export reports a read without a buffer.
  FileTransferReports::received(kLoginHandle, 3, FileTransferReports::kCameraLogExport, 100,
                                reports.userWord());
  const auto read = router.take();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].code(), BusCode::ConfigRead);
  EXPECT_EQ(read[0].word(4), 3);
  EXPECT_EQ(read[0].word(5), 370);
  EXPECT_EQ(read[0].word(9), 0);
  EXPECT_EQ(read[0].word(6), 0);
  EXPECT_EQ(read[0].word(7), 1);
}

TEST_F(ConfigModuleTest, ACallbackAfterTheReportsWentDoesNothing) {
  directory.addDevice(kDevice, kLoginHandle);
  void* user = nullptr;
  {
    FileTransferReports reports(module->context());
    user = reports.userWord();
  }
  FileTransferReports::sent(kLoginHandle, 1, 0, 0, user);
  EXPECT_TRUE(router.take().empty());
}
