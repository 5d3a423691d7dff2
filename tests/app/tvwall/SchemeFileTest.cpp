// The scheme file: the written layout, reload, names, ids, and damaged files
// (kept aside byte for byte, readable schemes kept, the next save valid).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tvwall/CXmlDecoderPreProgramManager.h"

namespace {

using M = CXmlDecoderPreProgramManager;

// A file that can't be opened reads as an empty array, the same as an empty file, so a check on
// the result should expect some content or compare it with known bytes.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The gtest ASSERT macros return from a void function, so this one returns nothing. A failure here
// leaves this helper but not the test that called it.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The order is that of the map's iteration, and the tests compare whole lists, so a change in that
// order fails them too.
QStringList names(const M& m) {
  QStringList out;
  for (const auto& [id, scheme] : m.preProgramMap()) out << scheme->name;
  return out;
}

// The scheme owns the window. The returned pointer stays good while the window is in the scheme,
// even if the vector grows, because the vector holds unique_ptrs and the window itself doesn't
// move.
PreProgramWndInfo* addWindow(PreProgramInfo* scheme, int dev, QRect rect, const QString& name) {
  auto w = std::make_unique<PreProgramWndInfo>();
  w->devId = dev;
  w->rect = rect;
  w->name = name;
  scheme->windows.push_back(std::move(w));
  return scheme->windows.back().get();
}

class TvWallSchemeFile : public ::testing::Test {
 protected:
  // This picks the path without creating a file, so a test starts with no scheme file unless it
  // writes one.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("DecoderXml.xml"));
  }
  // The files in the folder besides the scheme file itself.
  QStringList asideFiles() const {
    // Sorting by name makes the result comparable with a fixed list: a plain time stamp comes
    // before the same stamp with "-1" after it.
    return QDir(m_dir.path()).entryList({QStringLiteral("DecoderXml.xml.bad-*")}, QDir::Files, QDir::Name);
  }
  QTemporaryDir m_dir;
  QString m_path;
};

TEST_F(TvWallSchemeFile, WritesTheSchemeWithInclusiveEdgesAndReloadsTheSameSizes) {
  {
    M m;
    // The load fails, yet it still tells the manager its path: saveToFile below takes no argument
    // and writes to this place.
    EXPECT_EQ(m.loadFromFile(m_path), M::kFileFailed);  // no file yet
    EXPECT_TRUE(m.keptAsidePath().isEmpty());
    PreProgramInfo* hall = m.addPreProgram(QStringLiteral("Hall"));
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->id, 1);
    hall->used = true;
    // The file stores the last pixel inside the window, so right is 40 + 100 - 1 = 139 and bottom
    // is 30 + 80 - 1 = 109.
    addWindow(hall, 7, QRect(40, 30, 100, 80), QStringLiteral("Decoder 7"));
    ASSERT_EQ(m.saveToFile(), M::kOk);
  }
  const QByteArray xml = readAll(m_path);
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<PPRPROGRAM>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<PROGRAM id=\"1\" name=\"Hall\" used=\"1\">")) << xml.constData();
  EXPECT_TRUE(xml.contains(
      "<WND devID=\"7\" name=\"Decoder 7\" left=\"40\" top=\"30\" right=\"139\" bottom=\"109\"/>"))
      << xml.constData();
  // The index is the next free id, 2 after scheme 1. If the element is missing, indexOf gives -1
  // and the comparison fails.
  EXPECT_GT(xml.indexOf("<GLOBAL index=\"2\"/>"), xml.indexOf("</PROGRAM>")) << xml.constData();

  // A second manager has nothing in memory, so what it shows came from the file. Its width is
  // rebuilt as 139 - 40 + 1 = 100.
  M again;
  ASSERT_EQ(again.loadFromFile(m_path), M::kOk);
  ASSERT_EQ(again.preProgramMap().size(), 1u);
  const PreProgramInfo& hall = *again.preProgramMap().at(1);
  EXPECT_TRUE(hall.used);
  ASSERT_EQ(hall.windows.size(), 1u);
  EXPECT_EQ(hall.windows[0]->rect, QRect(40, 30, 100, 80));
  EXPECT_EQ(hall.windows[0]->devId, 7);
  EXPECT_EQ(again.nextId(), 2);
}

TEST_F(TvWallSchemeFile, NamesAreMadeUniqueAndSurviveNonAsciiText) {
  M m;
  m.loadFromFile(m_path);
  m.addPreProgram(QStringLiteral("Hall"));
  m.addPreProgram(QStringLiteral("Hall 1"));
  // "Hall" is taken and so is "Hall 1", so the number goes up to the first free name, "Hall 2".
  EXPECT_EQ(m.addPreProgram(QStringLiteral("Hall"))->name, QStringLiteral("Hall 2"));
  EXPECT_TRUE(m.hasName(QStringLiteral("Hall 2")));
  EXPECT_FALSE(m.hasName(QStringLiteral("hall")));  // case counts
  // The text mixes letters beyond ASCII with quotes and XML's own special characters, so both the
  // encoding and the escaping must survive the round trip, as a scheme name and as a window name.
  const QString wide = QStringLiteral("Saal \u00fc \u5927\u5385 \"<&>\"");
  addWindow(m.addPreProgram(wide), 3, QRect(0, 0, 20, 20), wide);
  ASSERT_EQ(m.saveToFile(), M::kOk);

  M again;
  ASSERT_EQ(again.loadFromFile(m_path), M::kOk);
  EXPECT_EQ(names(again), (QStringList{"Hall", "Hall 1", "Hall 2", wide}));
  EXPECT_EQ(again.findByName(wide)->windows[0]->name, wide);
  // Ids follow the order of adding, not the number in the name: "Hall 1" was added second and has
  // id 2.
  EXPECT_EQ(again.findById(2)->name, QStringLiteral("Hall 1"));
}

TEST_F(TvWallSchemeFile, EmptyRectanglesAndNegativeDevicesAreLeftOutOfTheFile) {
  M m;
  m.loadFromFile(m_path);
  PreProgramInfo* s = m.addPreProgram(QStringLiteral("Hall"));
  // A QRect made from two corners includes both, so this one is 9 - 10 + 1 = 0 wide and 0 high.
  addWindow(s, 1, QRect(QPoint(10, 10), QPoint(9, 9)), QStringLiteral("empty"));
  addWindow(s, -1, QRect(0, 0, 50, 50), QStringLiteral("negative"));
  // One pixel is the smallest size kept. Its left and right edges are both 0 in the file, which
  // must not be taken for empty.
  addWindow(s, 2, QRect(0, 0, 1, 1), QStringLiteral("kept"));
  ASSERT_EQ(m.saveToFile(), M::kOk);
  M again;
  ASSERT_EQ(again.loadFromFile(m_path), M::kOk);
  const auto& windows = again.findById(1)->windows;
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->name, QStringLiteral("kept"));
}

// The next id is the larger of the GLOBAL index and the largest loaded id plus one. With scheme 5
// loaded, index 2 gives 6 and index 9 gives 9.
TEST_F(TvWallSchemeFile, TheNextIdNeverDisplacesALoadedScheme) {
  struct Case {
    const char* global;
    int next;
  };
  const Case cases[] = {
      {"", 6},                       // no GLOBAL element
      {"<GLOBAL index=\"2\"/>", 6},  // an index below the largest id
      {"<GLOBAL index=\"9\"/>", 9},  // a larger index holds
  };
  for (const Case& c : cases) {
    writeAll(m_path, QByteArray("<PPRPROGRAM><PROGRAM id=\"5\" name=\"A\" used=\"0\"/>") + c.global +
                         "</PPRPROGRAM>");
    M m;
    ASSERT_EQ(m.loadFromFile(m_path), M::kOk) << c.global;
    EXPECT_EQ(m.addPreProgram(QStringLiteral("B"))->id, c.next) << c.global;
    // Two schemes in the map show that the new one did not replace scheme 5.
    EXPECT_EQ(m.preProgramMap().size(), 2u) << c.global;
  }
}

TEST_F(TvWallSchemeFile, RemovingASchemeSavesTheFile) {
  M m;
  m.loadFromFile(m_path);
  const int a = m.addPreProgram(QStringLiteral("A"))->id;
  m.addPreProgram(QStringLiteral("B"));
  ASSERT_EQ(m.saveToFile(), M::kOk);
  // An unknown id removes nothing and reports false.
  EXPECT_FALSE(m.removePreProgram(99));
  EXPECT_TRUE(m.removePreProgram(a));
  // No saveToFile follows the removal, so the reload finds "A" gone only if removePreProgram wrote
  // the file itself.
  M again;
  ASSERT_EQ(again.loadFromFile(m_path), M::kOk);
  EXPECT_EQ(names(again), QStringList{"B"});
  EXPECT_EQ(again.nextId(), 3);
}

TEST_F(TvWallSchemeFile, AFailedSaveReportsIt) {
  // The scheme file's folder cannot be made: a file stands in its place.
  writeAll(m_dir.filePath(QStringLiteral("user")), "not a folder");
  M m;
  // The load is there to set the path, so its result is not checked.
  m.loadFromFile(m_dir.filePath(QStringLiteral("user/DecoderXml.xml")));
  m.addPreProgram(QStringLiteral("A"));
  EXPECT_EQ(m.saveToFile(), M::kFileFailed);
  // A manager that never loaded a file has no path to save to, which is a bad parameter and not a
  // file error.
  M none;
  EXPECT_EQ(none.saveToFile(), M::kBadParam);
}

// Each damaged file: the first error, the schemes that could be read, a
// byte-identical copy aside, and a next save that writes a valid file
// without touching the copy.
TEST_F(TvWallSchemeFile, DamagedFilesAreKeptAsideAndTheReadableSchemesStay) {
  const QByteArray good =
      "<PROGRAM id=\"1\" name=\"Hall\" used=\"1\"><WND devID=\"7\" name=\"D\" left=\"0\" top=\"0\" "
      "right=\"99\" bottom=\"79\"/></PROGRAM>";
  const QByteArray second = "<PROGRAM id=\"2\" name=\"Lobby\" used=\"0\"/>";
  const QByteArray junk(20 * 1024 * 1024, 'x');
  struct Case {
    const char* what;
    QByteArray bytes;
    int result;
    QStringList schemes;
  };
  // The first cut below leaves ten bytes of the second scheme, so "Hall" is already complete. The
  // other keeps 60 bytes: 33 for the declaration and root, then 27 that end after name="Hall",
  // inside the first start tag.
  const QByteArray whole =
      "<?xml version=\"1.0\"?><PPRPROGRAM>" + good + second + "<GLOBAL index=\"3\"/></PPRPROGRAM>";
  // A bad value drops its whole scheme, even when it is in one window, and reading goes on with
  // the next. Broken XML ends the reading but keeps the schemes already complete. A wrong root
  // keeps nothing, and of two schemes with one id the later stays.
  const Case cases[] = {
      {"truncated after a scheme", whole.left(whole.indexOf(second) + 10), M::kFileFailed, {"Hall"}},
      {"truncated in the first scheme", whole.left(60), M::kFileFailed, {}},
      {"wrong root", "<ROOT>" + good + "</ROOT>", M::kNoRoot, {}},
      {"no used flag",
       "<PPRPROGRAM>" + good + "<PROGRAM id=\"4\" name=\"X\"/>" + second + "</PPRPROGRAM>",
       M::kBadNumber,
       {"Hall", "Lobby"}},
      {"id not a number",
       "<PPRPROGRAM><PROGRAM id=\"1x\" name=\"X\" used=\"0\"/>" + second + "</PPRPROGRAM>",
       M::kBadNumber,
       {"Lobby"}},
      {"edge out of range",
       "<PPRPROGRAM>" + second +
           "<PROGRAM id=\"5\" name=\"X\" used=\"0\"><WND devID=\"1\" name=\"D\" left=\"0\" "
           "top=\"0\" right=\"99999999999\" bottom=\"9\"/></PROGRAM></PPRPROGRAM>",
       M::kBadNumber,
       {"Lobby"}},
      {"window without a device",
       "<PPRPROGRAM><PROGRAM id=\"5\" name=\"X\" used=\"0\"><WND name=\"D\" "
       "left=\"0\" top=\"0\" right=\"9\" bottom=\"9\"/></PROGRAM></PPRPROGRAM>",
       M::kBadText,
       {}},
      {"empty name",
       "<PPRPROGRAM><PROGRAM id=\"5\" name=\"\" used=\"0\"/>" + second + "</PPRPROGRAM>",
       M::kBadText,
       {"Lobby"}},
      {"duplicate ids",
       "<PPRPROGRAM>" + good + "<PROGRAM id=\"1\" name=\"Later\" used=\"0\"/></PPRPROGRAM>",
       M::kBadNumber,
       {"Later"}},
      {"bad global index",
       "<PPRPROGRAM>" + second + "<GLOBAL index=\"-3\"/></PPRPROGRAM>",
       M::kBadNumber,
       {"Lobby"}},
      {"invalid UTF-8",
       "<PPRPROGRAM><PROGRAM id=\"3\" name=\"\xff\xfe\" used=\"0\"/>" + second + "</PPRPROGRAM>",
       M::kBadText,
       {"Lobby"}},
      {"empty file", QByteArray(), M::kFileFailed, {}},
      {"20 MB of junk", junk, M::kFileFailed, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case keeps one case's copy and saved file out of the next.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DecoderXml.xml"));
    writeAll(path, c.bytes);
    M m;
    // The clock captures n by reference and uses it as the seconds, so the third case, with n = 2,
    // expects a name ending in 010202.
    m.setClock([&] { return QDateTime(QDate(2026, 12, 18), QTime(1, 2, n)); });
    EXPECT_EQ(m.loadFromFile(path), c.result);
    EXPECT_EQ(names(m), c.schemes);
    ASSERT_FALSE(m.keptAsidePath().isEmpty());
    EXPECT_EQ(m.keptAsidePath(),
              path + QStringLiteral(".bad-20261218-0102%1").arg(n, 2, 10, QLatin1Char('0')));
    // Comparing inside EXPECT_TRUE keeps gtest from printing both arrays on a failure, which for
    // the junk case would be 20 MB each.
    EXPECT_TRUE(readAll(m.keptAsidePath()) == c.bytes);
    const PreProgramInfo* added = m.addPreProgram(QStringLiteral("New"));
    // The new scheme must sit under its own id and add one to the count, so it can't have taken
    // the place of a scheme that was rescued.
    EXPECT_EQ(m.preProgramMap().at(added->id).get(), added);
    EXPECT_EQ(m.preProgramMap().size(), size_t(c.schemes.size() + 1));
    ASSERT_EQ(m.saveToFile(), M::kOk);
    EXPECT_TRUE(readAll(m.keptAsidePath()) == c.bytes);
    M again;
    EXPECT_EQ(again.loadFromFile(path), M::kOk);
    EXPECT_EQ(names(again), c.schemes + QStringList{"New"});
    EXPECT_TRUE(again.keptAsidePath().isEmpty());
    ++n;
  }
}

TEST_F(TvWallSchemeFile, ASecondDamagedLoadInTheSameSecondGetsItsOwnCopy) {
  writeAll(m_path, "<broken");
  M m;
  // With the clock standing still, both loads want the same copy name, and the second has to find
  // another. That the second load makes a copy also shows the first left the damaged file in
  // place.
  m.setClock([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
  m.loadFromFile(m_path);
  m.loadFromFile(m_path);
  EXPECT_EQ(asideFiles(),
            (QStringList{"DecoderXml.xml.bad-20260102-030405", "DecoderXml.xml.bad-20260102-030405-1"}));
}

TEST_F(TvWallSchemeFile, StringsInAndOut) {
  M m;
  // Empty input is refused as a parameter, while text that can't be parsed gives the same result
  // as a damaged file.
  EXPECT_EQ(m.loadFromString(QByteArray()), M::kBadParam);
  EXPECT_EQ(m.lastError(), QStringLiteral("Invalid Param"));
  EXPECT_EQ(m.loadFromString("<not xml"), M::kFileFailed);
  EXPECT_EQ(m.loadFromString("<PPRPROGRAM><PROGRAM id=\"4\" name=\"A\" used=\"1\"/></PPRPROGRAM>"), M::kOk);
  // Sixteen bytes can't hold the document, and this must be reported as a failure, not answered
  // with a cut text.
  char small[16];
  EXPECT_EQ(m.saveToString(small, sizeof small), M::kFileFailed);
  EXPECT_EQ(m.saveToString(nullptr, 10), M::kBadParam);
  char big[512];
  ASSERT_EQ(m.saveToString(big, sizeof big), M::kOk);
  // QByteArray reads the buffer up to the first zero byte, so equality also proves that the text
  // was terminated.
  EXPECT_EQ(QByteArray(big), m.documentText());
  EXPECT_TRUE(QByteArray(big).contains("<GLOBAL index=\"5\"/>"));
}

}  // namespace
