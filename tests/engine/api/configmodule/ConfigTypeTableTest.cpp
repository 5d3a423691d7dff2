// Every configuration type id through Kelm_Client_GetDeviceConfig and
// Kelm_Client_SetDeviceConfig against a devicesim recorder, driven by the
// module's own type table: each read and write gives its event with the size
// asked for; types without a route answer 0 (read, buffer untouched) or -25
// (write); the copy rules hold for buffers longer and shorter than the record.
#include <QDir>
#include <QFile>
#include <cstring>
#include <set>
#include <vector>

#include "ConfigEngineFixture.h"
#include "device/config/module/ConfigTypeTable.h"

using namespace configengine;
using configtype::Copy;

namespace {
constexpr uint8_t kUntouched = 0xEE;
// Bytes past the size word that a read must leave alone (or clear).
constexpr size_t kTail = 64;
// The size word of the rows whose size the caller names.
constexpr uint32_t kCallerSize = 256;
// Bytes a short buffer lacks of its record.
constexpr uint32_t kShortBy = 8;
// The path of a transfer buffer starts here; its first word is a length.
constexpr size_t kPathOffset = 68;
// Read selectors: 65 reads the local list (a search by protocol waits for
// answers from the network).
int flagOf(int type) { return type == 65 ? -1 : 0; }
// Writes left to the module's tests: the DDNS apply waits seconds for the
// device, a restore of defaults makes it restart its configuration.
const std::set<int> kWritesNotSentHere = {10, 40};

uint32_t sizeOf(const TypeRoute& row) { return row.size ? row.size : kCallerSize; }
// Records that carry the caller's pointers (a data callback, a result area):
// zero, so that no pointer is followed.
bool carriesPointers(int type) { return type == 362 || type == 363 || type == 372 || type == 373; }
bool isTransfer(int type) {
  return type == 346 || type == 365 || type == 366 || type == 368 || type == 369 || type == 370;
}

struct Sample {
  int type;
  const TypeRoute* row;
};
std::vector<Sample> everyType() {
  std::vector<Sample> out;
  int count = 0;
  const TypeRoute* rows = configtype::rows(&count);
  for (int i = 0; i < count; ++i)
    for (int type = rows[i].first; type <= rows[i].last; ++type) out.push_back({type, &rows[i]});
  return out;
}
}  // namespace

class ConfigTypeTableTest : public ConfigEngineTest {
 protected:
  // A buffer of a record of the type followed by kTail bytes: a transfer
  // names a file in the test's folder after its length word.
  std::vector<uint8_t> buffer(int type, size_t size, uint8_t fill) {
    std::vector<uint8_t> b(size + kTail, fill);
    if (carriesPointers(type)) std::memset(b.data(), 0, size);
    if (isTransfer(type) && size > kPathOffset + 1) {
      const QByteArray path =
          QDir(m_files.path()).filePath(QStringLiteral("transfer%1.bin").arg(type)).toUtf8();
      QFile file(QString::fromUtf8(path));
      if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(100, 'x'));
      const uint32_t length = 100;
      std::memcpy(b.data(), &length, sizeof length);
      std::memset(b.data() + kPathOffset, 0, size - kPathOffset);
      std::memcpy(b.data() + kPathOffset, path.constData(), size_t(path.size()));
    }
    return b;
  }

  // Reads a type into a buffer whose size word is `size` and returns the
  // event; the buffer is checked by the caller.
  kelmtest::RecordedEvent read(int device, int type, std::vector<uint8_t>& b, uint32_t size) {
    const size_t before = configEvents(0, device, type).size();
    EXPECT_EQ(Kelm_Client_GetDeviceConfig(device, 0, type, b.data(), int(size), flagOf(type)), 1);
    EXPECT_TRUE(waitConfigEvents(0, device, type, before + 1)) << "no read event for type " << type;
    const auto events = configEvents(0, device, type);
    return events.size() > before ? events[before] : kelmtest::RecordedEvent{};
  }

  QTemporaryDir m_files;
};

TEST_F(ConfigTypeTableTest, EveryTypeReadsAndWritesWithItsEventsAndCopyRules) {
  const int device = addLoggedInDevice(1);
  ASSERT_GT(device, 0);

  // Reads, with a buffer longer than the record and one shorter.
  for (const Sample& s : everyType()) {
    if (!s.row->read) continue;
    SCOPED_TRACE(testing::Message() << "read of type " << s.type);
    const uint32_t size = sizeOf(*s.row);
    std::vector<uint8_t> longer = buffer(s.type, size, kUntouched);
    const auto e = read(device, s.type, longer, size + kTail);
    EXPECT_EQ(e.a4, 0);
    if (isTransfer(s.type)) {
      // A started export reports from its callback: no buffer, size 0, 1 when
      // the file came complete.
      EXPECT_EQ(e.a7, 0);
      EXPECT_EQ(e.pointer, 0);
      EXPECT_EQ(e.a8, 1);
    } else {
      EXPECT_EQ(e.a7, intptr_t(size + kTail)) << "the event names the size asked for";
    }
    if (s.row->readCopy == Copy::Cleared) {
      for (size_t i = size; i < size + kTail; ++i) ASSERT_EQ(longer[i], 0) << "byte " << i << " not cleared";
    } else if (s.row->readCopy != Copy::CallerSize && !isTransfer(s.type)) {
      for (size_t i = size; i < size + kTail; ++i)
        ASSERT_EQ(longer[i], kUntouched) << "byte " << i << " written";
    }

    if (size > kShortBy && !isTransfer(s.type)) {
      std::vector<uint8_t> shorter = buffer(s.type, size, kUntouched);
      const std::vector<uint8_t> before = shorter;
      const auto shortEvent = read(device, s.type, shorter, size - kShortBy);
      EXPECT_EQ(shortEvent.a7, intptr_t(size - kShortBy));
      for (size_t i = size - kShortBy; i < shorter.size(); ++i)
        ASSERT_EQ(shorter[i], before[i]) << "byte " << i << " past a short buffer written";
    }
    if (s.type == configtype::kEncodeType) {
      // Then the bit-rate blocks of both streams, in order.
      ASSERT_TRUE(waitConfigEvents(2, device, s.type, 2));
    }
  }

  // Writes of a zeroed record of the type's size.
  for (const Sample& s : everyType()) {
    if (!s.row->write || kWritesNotSentHere.count(s.type)) continue;
    SCOPED_TRACE(testing::Message() << "write of type " << s.type);
    const uint32_t size = sizeOf(*s.row);
    std::vector<uint8_t> record = buffer(s.type, size, 0);
    const size_t before = configEvents(1, device, s.type).size();
    EXPECT_EQ(Kelm_Client_SetDeviceConfig(device, 0, s.type, record.data(), int(size)), 1);
    EXPECT_TRUE(waitConfigEvents(1, device, s.type, before + 1)) << "no write event for type " << s.type;
  }
}

TEST_F(ConfigTypeTableTest, TypesWithoutARouteAnswerZeroOrNotSupported) {
  const int device = addLoggedInDevice(1);
  ASSERT_GT(device, 0);
  // Reads: the types without a read route, ids between and beyond the
  // table's, and the bit-rate types, which are served by their own requests.
  std::vector<int> reads = {6,  10,  14,  15,  52,  53,  55,  61,  66,  77,  92,
                            94, 187, 253, 301, 339, 364, 367, 374, 499, 508, -1};
  std::vector<int> writes = {0, 1, 9, 14, 22, 52, 53, 54, 62, 64, 70, 77, 351, 364, 372, 500, 503, 508, -1};
  for (int type : reads) {
    SCOPED_TRACE(testing::Message() << "read of type " << type);
    if (const TypeRoute* row = configtype::findRoute(type)) { EXPECT_EQ(row->read, nullptr); }
    std::vector<uint8_t> b(512, kUntouched);
    const auto e = read(device, type, b, 512);
    EXPECT_EQ(e.a8, 0);
    for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], kUntouched) << "byte " << i;
  }
  for (int type : writes) {
    SCOPED_TRACE(testing::Message() << "write of type " << type);
    if (const TypeRoute* row = configtype::findRoute(type)) { EXPECT_EQ(row->write, nullptr); }
    std::vector<uint8_t> b(512, 0);
    const size_t before = configEvents(1, device, type).size();
    EXPECT_EQ(Kelm_Client_SetDeviceConfig(device, 0, type, b.data(), 512), 1);
    ASSERT_TRUE(waitConfigEvents(1, device, type, before + 1));
    EXPECT_EQ(configEvents(1, device, type)[before].pointer, KELM_ERR_NOT_SUPPORTED);
  }
}
