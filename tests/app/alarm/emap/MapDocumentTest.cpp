// The map file: a new file's shape, ids handed out from NextMap and never
// again, positions as the file holds them, maps found at any depth, and
// damaged or unwritable files reported and never overwritten.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "emap/MapDocument.h"

namespace {

// A missing file reads the same as an empty one, so tests that need the file to exist check its
// contents.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need it. A failure ends only this helper, not the test
// that called it.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class MapDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // Neither users nor admin exists in a fresh folder, so open() has to create them. Tests that
  // write the file themselves must make the folders first.
  QString path() const { return m_dir.filePath(QStringLiteral("users/admin/map.xml")); }

  // Adds a top-level map as the page does: id taken, element linked.
  QString addTopLevel(MapDocument& doc, const QString& name) {
    const QString id = doc.takeNextMapId();
    // An empty id means that none could be given, so nothing is linked.
    if (id.isEmpty()) return id;
    doc.maps()->InsertEndChild(doc.newMap(id, {}, name, QStringLiteral("/x/") + name));
    return id;
  }

  QTemporaryDir m_dir;
};

TEST_F(MapDocumentTest, AMissingFileIsCreatedWithEmptyMapsAndNextMapOne) {
  MapDocument doc;
  ASSERT_EQ(doc.open(path()), MapDocument::OpenStatus::Created);
  EXPECT_FALSE(doc.isDamaged());
  const QByteArray written = readAll(path());
  EXPECT_TRUE(written.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << written.constData();

  // A second document reads the file back, so the checks cover what reached the disk and not what
  // the first one holds in memory.
  MapDocument reread;
  ASSERT_EQ(reread.open(path()), MapDocument::OpenStatus::Ok);
  ASSERT_NE(reread.root(), nullptr);
  EXPECT_STREQ(reread.root()->Name(), "MapInfo");
  ASSERT_NE(reread.maps(), nullptr);
  EXPECT_EQ(reread.maps()->FirstChild(), nullptr);
  ASSERT_NE(reread.nextMap(), nullptr);
  EXPECT_STREQ(reread.nextMap()->Attribute("id"), "1");
  // Maps comes before NextMap.
  EXPECT_EQ(reread.root()->FirstChildElement(), reread.maps());
}

TEST_F(MapDocumentTest, IdsComeFromNextMapAndAreNeverReused) {
  MapDocument doc;
  ASSERT_EQ(doc.open(path()), MapDocument::OpenStatus::Created);
  EXPECT_EQ(addTopLevel(doc, QStringLiteral("A")), QStringLiteral("1"));
  EXPECT_EQ(addTopLevel(doc, QStringLiteral("B")), QStringLiteral("2"));
  EXPECT_EQ(addTopLevel(doc, QStringLiteral("C")), QStringLiteral("3"));
  EXPECT_STREQ(doc.nextMap()->Attribute("id"), "4");
  ASSERT_TRUE(doc.save());

  MapDocument reread;
  ASSERT_EQ(reread.open(path()), MapDocument::OpenStatus::Ok);
  tinyxml2::XMLElement* two = reread.findMap(QStringLiteral("2"));
  ASSERT_NE(two, nullptr);
  // Removes a map from the middle. The gap at 2 is not filled: the next map gets 4 from the stored
  // NextMap, so an old reference to 2 can never point to a different map.
  reread.maps()->DeleteChild(two);
  EXPECT_EQ(addTopLevel(reread, QStringLiteral("D")), QStringLiteral("4"));
  EXPECT_STREQ(reread.nextMap()->Attribute("id"), "5");
}

TEST_F(MapDocumentTest, AHandEditedNextMapNeverHandsOutAnIdInUse) {
  struct Case {
    const char* next;
    const char* expected;
  };
  // Maps 1, 2 and 7 exist (7 as a sub-map of 2).
  const Case cases[] = {{"2", "8"}, {"abc", "8"}, {"0", "8"}, {"9", "9"}, {"99999999999999999999", ""}};
  // The highest id in use is 7. A next id of 2, 0 or "abc" is therefore raised to 7 + 1 = 8, while
  // 9 is already free and used as it is. The twenty-digit number does not fit an integer, so no id
  // is given.
  for (const Case& c : cases) {
    MapDocument doc;
    const QByteArray xml =
        QByteArray(R"(<MapInfo><Maps><Map id="1"/><Map id="2"><Map id="7"/></Map></Maps>)") +
        R"(<NextMap id=")" + c.next + R"("/></MapInfo>)";
    ASSERT_EQ(doc.parse(xml), MapDocument::OpenStatus::Ok);
    EXPECT_EQ(doc.takeNextMapId(), QString::fromLatin1(c.expected)) << c.next;
  }
  MapDocument noNext;
  // A file without NextMap still parses and its maps can be shown, but there is nowhere to count
  // ids, so none is handed out.
  ASSERT_EQ(noNext.parse(R"(<MapInfo><Maps/></MapInfo>)"), MapDocument::OpenStatus::Ok);
  EXPECT_TRUE(noNext.takeNextMapId().isEmpty());
}

TEST_F(MapDocumentTest, PositionsReadAsTheFileHoldsThem) {
  struct Case {
    const char* pos;  // null: no attribute
    QPoint expected;
  };
  // Each axis is judged on its own: "-30:40" loses its negative x but keeps 40. A single number
  // serves for both axes, a missing or unreadable part becomes 0, and so does a value that is too
  // large, such as 2000000. Of "10:20:30" only the x is kept.
  const Case cases[] = {{"120:45", {120, 45}},    {"abc", {0, 0}},       {"-30:40", {0, 40}},
                        {nullptr, {0, 0}},        {"75", {75, 75}},      {"5:", {5, 0}},
                        {"4294967296:3", {0, 3}}, {"2000000:1", {0, 1}}, {"10:20:30", {10, 0}}};
  for (const Case& c : cases) {
    // The element belongs to this document, which therefore has to live until the position is
    // read.
    tinyxml2::XMLDocument xml;
    auto* e = xml.NewElement("Camera");
    xml.InsertEndChild(e);
    if (c.pos) e->SetAttribute("pos", c.pos);
    EXPECT_EQ(MapDocument::readPos(e), c.expected) << (c.pos ? c.pos : "(none)");
  }
  EXPECT_EQ(MapDocument::formatPos({120, 45}), QByteArray("120:45"));
}

TEST_F(MapDocumentTest, PointIdsSplitIntoDeviceAndChannel) {
  struct Case {
    const char* id;
    bool ok;
    int device;
    int channel;
  };
  // Exactly two non-negative numbers with one underscore between them are accepted.
  const Case cases[] = {{"12_3", true, 12, 3}, {"12_3_4", false, 0, 0}, {"12", false, 0, 0},
                        {"_3", false, 0, 0},   {"a_b", false, 0, 0},    {"-1_2", false, 0, 0},
                        {"", false, 0, 0}};
  for (const Case& c : cases) {
    int device = 0;
    int channel = 0;
    EXPECT_EQ(MapDocument::splitPointId(QString::fromLatin1(c.id), device, channel), c.ok) << c.id;
    // A refused id must not leave half a result: "12_3_4" gives 0 and 0, not device 12.
    EXPECT_EQ(device, c.device) << c.id;
    EXPECT_EQ(channel, c.channel) << c.id;
  }
  EXPECT_EQ(MapDocument::pointId(12, 3), QStringLiteral("12_3"));
}

TEST_F(MapDocumentTest, FindsMapsAtAnyDepthAndNamesOnlyAtTheTop) {
  MapDocument doc;
  ASSERT_EQ(doc.parse(R"(<MapInfo><Maps><Map id="1" name="Lobby"><Camera id="1_0"/>)"
                      R"(<Map id="2" name="Floor"><Map id="3" name="Room"/></Map></Map></Maps>)"
                      R"(<NextMap id="4"/></MapInfo>)"),
            MapDocument::OpenStatus::Ok);
  ASSERT_NE(doc.findMap(QStringLiteral("3")), nullptr);
  EXPECT_EQ(MapDocument::text(doc.findMap(QStringLiteral("3")), "name"), QStringLiteral("Room"));
  // This id exists but belongs to a Camera, and findMap answers for Map elements only.
  EXPECT_EQ(doc.findMap(QStringLiteral("1_0")), nullptr);
  EXPECT_EQ(doc.findMap(QString()), nullptr);
  EXPECT_TRUE(doc.topLevelNameTaken(QStringLiteral("Lobby")));
  // Room is used by a nested map, which leaves the name free at the top level.
  EXPECT_FALSE(doc.topLevelNameTaken(QStringLiteral("Room")));
}

TEST_F(MapDocumentTest, ADamagedFileIsReportedKeptAndNeverOverwritten) {
  QDir().mkpath(QFileInfo(path()).absolutePath());
  const QByteArray good =
      R"(<MapInfo><Maps><Map id="1" name="Lobby" image="x"/></Maps><NextMap id="2"/></MapInfo>)";
  struct Case {
    const char* what;
    QByteArray bytes;
    MapDocument::OpenStatus status;
  };
  // The second case passes its length because the bytes contain zeros, where a plain string would
  // end. The last is one byte over the limit and holds only spaces, so the answer TooLarge, not
  // Malformed, shows that the size is judged first.
  const Case cases[] = {
      {"truncated", good.left(good.size() / 2), MapDocument::OpenStatus::Malformed},
      {"not xml", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), MapDocument::OpenStatus::Malformed},
      {"two roots", good + good, MapDocument::OpenStatus::Malformed},
      {"too large", QByteArray(MapDocument::kMaxFileBytes + 1, ' '), MapDocument::OpenStatus::TooLarge},
  };
  for (const Case& c : cases) {
    writeAll(path(), c.bytes);
    MapDocument doc;
    EXPECT_EQ(doc.open(path()), c.status) << c.what;
    EXPECT_TRUE(doc.isDamaged()) << c.what;
    EXPECT_FALSE(doc.lastError().isEmpty()) << c.what;
    // Without maps(), an id or a working save(), no caller can add to a damaged document or write
    // it over the file.
    EXPECT_EQ(doc.maps(), nullptr) << c.what;
    EXPECT_TRUE(doc.takeNextMapId().isEmpty()) << c.what;
    EXPECT_FALSE(doc.save()) << c.what;
    EXPECT_EQ(readAll(path()), c.bytes) << c.what;
  }
}

TEST_F(MapDocumentTest, AnEmptyFileStartsAfresh) {
  QDir().mkpath(QFileInfo(path()).absolutePath());
  writeAll(path(), QByteArray());
  MapDocument doc;
  // An empty file holds nothing that could be lost, so it is treated like a missing one and not as
  // damaged.
  EXPECT_EQ(doc.open(path()), MapDocument::OpenStatus::Created);
  EXPECT_NE(doc.maps(), nullptr);
}

TEST_F(MapDocumentTest, AFailedWriteIsReported) {
  // The user's folder is a file: nothing can be written below it.
  writeAll(m_dir.filePath(QStringLiteral("blocked")), "x");
  MapDocument doc;
  // A folder cannot be made below a regular file, so creating the map file fails. The caller
  // learns this from open() itself and not only at the next save().
  EXPECT_EQ(doc.open(m_dir.filePath(QStringLiteral("blocked/map.xml"))), MapDocument::OpenStatus::NotWritten);
  EXPECT_FALSE(doc.save());
  EXPECT_FALSE(doc.lastError().isEmpty());
}

TEST_F(MapDocumentTest, RandomAndCutOffBytesAreRefusedOrReadNeverCrash) {
  MapDocument sample;
  ASSERT_EQ(sample.parse(R"(<?xml version="1.0"?><MapInfo><Maps><Map id="1" pos="3:4" name="A" image="a">)"
                         R"(<Camera id="1_0" type="1" direction="0" pos="9:9"/><Map id="2" pos="1"/></Map>)"
                         R"(</Maps><NextMap id="3"/></MapInfo>)"),
            MapDocument::OpenStatus::Ok);
  const QByteArray full = sample.toBytes();
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  QRandomGenerator random(38);
  // Tries each shorter length from 0 up. A cut near the end may still leave a complete document,
  // so the loop demands only that whatever is not Ok is marked as damaged.
  for (qsizetype cut = 0; cut < full.size(); ++cut) {
    MapDocument doc;
    const auto status = doc.parse(full.left(cut));
    if (status != MapDocument::OpenStatus::Ok) { EXPECT_TRUE(doc.isDamaged()) << cut; }
  }
  for (int round = 0; round < 500; ++round) {
    QByteArray bytes = full;
    // Overwrites one to eight bytes: bounded(8) gives 0 to 7, and 1 is added.
    for (int flips = 1 + int(random.bounded(8)); flips > 0; --flips)
      bytes[qsizetype(random.bounded(quint32(bytes.size())))] = char(random.bounded(256));
    MapDocument doc;
    if (doc.parse(bytes) == MapDocument::OpenStatus::Ok) {
      const QString id = doc.takeNextMapId();
      // Changed bytes may still parse with a different NextMap or different map ids. An id that is
      // handed out must then still be unused; handing out none is also a valid answer.
      if (!id.isEmpty()) { EXPECT_EQ(doc.findMap(id), nullptr) << bytes.constData(); }
    }
  }
}

}  // namespace
