// The alarm-link store: its file survives a round trip whole, in the order
// of its key texts; files that are damaged are refused and kept; the
// quirks of reading (first kind element only, low 16 bits, attributes
// required) hold.
#include <gtest/gtest.h>

#include "XmlTestFiles.h"
#include "store/xml/CAlarmLinkConfig.h"
#include "store/xml/XmlFields.h"

using namespace xmltest;

namespace {

// Gives each test a temporary folder of its own, so one test's files cannot be found by another
// and the folder listings start out empty.
class AlarmLinkConfigTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.path() + "/alarmlink.xml"; }

  // A store with two entries whose key texts sort against their numbers,
  // policies with extreme values, and an alarm set with an awkward path.
  static void fill(CAlarmLinkConfig& store) {
    // An entry is identified by three numbers together: device, channel and channel type. The
    // negative channel checks that the sign survives the file.
    CAlarmLinkDevice& a = store.addLink(2147483647u, -3, 1);
    CAlarmLinkKind& motion = a.addKind(AlarmLinkKindCode::kMotion);
    motion.values() = {1, 0, 1, 1, 5, 600};
    // 4294967295 and 4000000000 do not fit a signed 32-bit number, and 32767 and -32768 are the
    // ends of the signed 16-bit range, so a reader that goes through too narrow a type changes a
    // value here.
    motion.addPolicy({4294967295u, 32767, -1, 63, 2147483647, 4000000000u, -32768});
    motion.addPolicy({7, 0, 3, 2, 30, 0, 1});
    a.addKind(AlarmLinkKindCode::kVideoLoss);  // defaults, no policies
    CAlarmLinkDevice& b = store.addLink(0, 0, 0);
    // A second entry with all numbers 0 shows that 0 is a usable key and not taken as absent.
    b.addKind(AlarmLinkKindCode::kAlarmSensor).addPolicy({1, 1, 1, 1, 1, 1, 1});
    AlarmSetItem& set = store.addAlarmSet(AlarmLinkKindCode::kVideoBlind);
    set.Enable = 1;
    set.Sound = 1;
    set.Capture = 0;
    set.SoundPath = kAwkwardText;
  }

  // Copies the entries out in walking order so two stores can be compared with ==. The walk's
  // position is kept in the store itself, which is why the store is not const and why two walks
  // over one store would disturb each other.
  static std::vector<CAlarmLinkDevice> entries(CAlarmLinkConfig& store) {
    std::vector<CAlarmLinkDevice> out;
    for (CAlarmLinkDevice* e = store.firstLink(); e; e = store.nextLink()) out.push_back(*e);
    return out;
  }

  QTemporaryDir m_dir;
};

TEST_F(AlarmLinkConfigTest, EveryEntryKindPolicyAndSetComesBackAfterSaveAndLoad) {
  CAlarmLinkConfig written;
  fill(written);
  ASSERT_EQ(written.save(path()), 0);

  CAlarmLinkConfig read;
  ASSERT_EQ(read.load(path()), 0);
  // Both lists come from a walk, so this compares the order of the entries as well as their
  // content.
  EXPECT_EQ(entries(read), entries(written));
  EXPECT_EQ(read.alarmSets(), written.alarmSets());
  EXPECT_EQ(read.findAlarmSet(AlarmLinkKindCode::kVideoBlind)->SoundPath, kAwkwardText);
  // Nothing but the file itself stays in the folder.
  EXPECT_EQ(filesIn(m_dir.path()), QStringList{"alarmlink.xml"});
}

TEST_F(AlarmLinkConfigTest, EntriesAreWrittenInTheOrderOfTheirKeyTexts) {
  CAlarmLinkConfig store;
  // Added in numeric order on purpose: as text \"12\" comes before \"2\", because '1' sorts before
  // '2', so neither insertion order nor numeric order would pass.
  store.addLink(2, 0, 0);
  store.addLink(12, 0, 0);
  ASSERT_EQ(store.save(path()), 0);
  const QByteArray text = readBytes(path());
  EXPECT_LT(text.indexOf("DevID=\"12\""), text.indexOf("DevID=\"2\""));
  // The walk in memory follows the same text order as the file.
  EXPECT_EQ(store.firstLink()->DevID(), 12u);
}

// Compares the exact bytes, so the four-space indent, the final line end and the AlarmSet element,
// which is written even without items, are all fixed by this test.
TEST_F(AlarmLinkConfigTest, AnEmptyStoreWritesTheDeclarationTheRootAndAnEmptyAlarmSet) {
  CAlarmLinkConfig store;
  ASSERT_EQ(store.save(path()), 0);
  EXPECT_EQ(readBytes(path()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<AlarmLink>\n    <AlarmSet/>\n</AlarmLink>\n"));
}

// One row of the table below. The body is placed between the root tags, result is the code
// expected from load, and entries is the number of links left afterwards, also after a failed
// read.
struct ReadCase {
  const char* name;
  const char* body;  // inside <AlarmLink>
  int result;
  size_t entries;
  const char* check;  // what else the case shows
};

// Joins the file fixture with the parameter interface, so the test body has both path() and
// GetParam().
class AlarmLinkReadTest : public AlarmLinkConfigTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(AlarmLinkReadTest, ReadsAsTheFileSays) {
  const ReadCase& c = GetParam();
  writeBytes(path(), QByteArray("<?xml version=\"1.0\"?><AlarmLink>") + c.body + "</AlarmLink>");
  CAlarmLinkConfig store;
  // Put in before the load to show what happens to existing alarm sets: the 9 survives when the
  // file has no AlarmSet element and gives way when it has one.
  AlarmSetItem& kept = store.addAlarmSet(AlarmLinkKindCode::kMotion);
  kept.Enable = 9;
  EXPECT_EQ(store.load(path()), c.result);
  EXPECT_EQ(store.linkCount(), c.entries);
  // Held as std::string so that == below compares the text and not two pointers.
  const std::string check = c.check;
  if (check == "later") {
    // Both elements carry the key 5, 0, 0 with TimeBefore 1 and then 2. One entry remains, and it
    // holds the 2.
    EXPECT_EQ(store.findLink(5, 0, 0)->findKind(AlarmLinkKindCode::kMotion)->values().TimeBefore, 2);
  } else if (check == "first-kind") {
    const CAlarmLinkKind* kind = store.findLink(5, 0, 0)->findKind(AlarmLinkKindCode::kMotion);
    // The first element has Emap 1 and no policy, the second Emap 0 and one policy. Emap 1 with an
    // empty list shows that nothing was merged from the second.
    EXPECT_EQ(kind->values().Emap, 1);
    EXPECT_TRUE(kind->isEmpty());
  } else if (check == "partial") {
    // The entries before, the current entry and its kind record stay.
    ASSERT_NE(store.findLink(6, 0, 0), nullptr);
    // Device 6 has a complete policy followed by one without Prepoint. The read stops there with
    // -401, so one policy is kept and device 7 is not reached, which leaves the two entries the
    // table expects.
    const CAlarmLinkKind* kind = store.findLink(6, 0, 0)->findKind(AlarmLinkKindCode::kMotion);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->policies().size(), 1u);
  } else if (check == "low-bits") {
    // 65537 is 0x10001, and its low 16 bits are 1, so the entry is found under channel 1.
    EXPECT_TRUE(store.hasLink(5, 1, 0));
  } else if (check == "sets-kept") {
    EXPECT_EQ(store.findAlarmSet(AlarmLinkKindCode::kMotion)->Enable, 9);
  } else if (check == "set-read") {
    EXPECT_EQ(store.findAlarmSet(AlarmLinkKindCode::kMotion)->Enable, 0);
    // The element has no SoundPath and still loads, with an empty path, whereas a missing Capture
    // ends the read with -401.
    EXPECT_EQ(store.findAlarmSet(AlarmLinkKindCode::kVideoLoss)->SoundPath, "");
  }
}

const char* const kKind =
    "AlarmRecord=\"1\" TimeBefore=\"2\" TimeAfter=\"3\" Emap=\"1\" Capture=\"0\" Sound=\"0\"";

// The element names are part of the file format: MotionDetecet has to stay spelled this way, since
// the reader finds the motion kind under it. The last argument turns each row's name into the test
// name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmLinkReadTest,
    ::testing::Values(
        ReadCase{"LaterDuplicateWins",
                 "<AlarmDevice DevID=\"5\" Channel=\"0\" ChannelType=\"0\"><MotionDetecet AlarmRecord=\"0\" "
                 "TimeBefore=\"1\" TimeAfter=\"1\" Emap=\"0\" Capture=\"0\" Sound=\"0\"/></AlarmDevice>"
                 "<AlarmDevice DevID=\"5\" Channel=\"0\" ChannelType=\"0\"><MotionDetecet AlarmRecord=\"0\" "
                 "TimeBefore=\"2\" TimeAfter=\"1\" Emap=\"0\" Capture=\"0\" Sound=\"0\"/></AlarmDevice>",
                 0, 1, "later"},
        ReadCase{"SecondKindElementIgnored",
                 "<AlarmDevice DevID=\"5\" Channel=\"0\" ChannelType=\"0\"><MotionDetecet AlarmRecord=\"1\" "
                 "TimeBefore=\"2\" TimeAfter=\"3\" Emap=\"1\" Capture=\"0\" Sound=\"0\"/><MotionDetecet "
                 "AlarmRecord=\"1\" TimeBefore=\"2\" TimeAfter=\"3\" Emap=\"0\" Capture=\"0\" Sound=\"0\">"
                 "<Policy DevID=\"1\" Channel=\"1\" window=\"1\" stayTime=\"1\" Prepoint=\"1\" Decoder=\"1\" "
                 "DecoderChanner=\"1\"/></MotionDetecet></AlarmDevice>",
                 0, 1, "first-kind"},
        ReadCase{"PolicyWithoutPrepointStopsTheRead",
                 "<AlarmDevice DevID=\"5\" Channel=\"0\" ChannelType=\"0\"/>"
                 "<AlarmDevice DevID=\"6\" Channel=\"0\" ChannelType=\"0\"><MotionDetecet AlarmRecord=\"1\" "
                 "TimeBefore=\"2\" TimeAfter=\"3\" Emap=\"1\" Capture=\"0\" Sound=\"0\">"
                 "<Policy DevID=\"1\" Channel=\"1\" window=\"1\" stayTime=\"1\" Prepoint=\"1\" Decoder=\"1\" "
                 "DecoderChanner=\"1\"/><Policy DevID=\"2\" Channel=\"1\" window=\"1\" stayTime=\"1\" "
                 "Decoder=\"1\" DecoderChanner=\"1\"/></MotionDetecet></AlarmDevice>"
                 "<AlarmDevice DevID=\"7\" Channel=\"0\" ChannelType=\"0\"/>",
                 -401, 2, "partial"},
        ReadCase{"ChannelKeepsItsLow16Bits", "<AlarmDevice DevID=\"5\" Channel=\"65537\" ChannelType=\"0\"/>",
                 0, 1, "low-bits"},
        ReadCase{"DeviceWithoutChannelTypeStops", "<AlarmDevice DevID=\"5\" Channel=\"0\"/>", -401, 0, ""},
        ReadCase{"NoAlarmSetKeepsTheItems", "", 0, 0, "sets-kept"},
        ReadCase{"AlarmSetItemsReplaced",
                 "<AlarmSet><MotionDetecet Enable=\"0\" Sound=\"1\" Capture=\"1\"/><VideoLost Enable=\"1\" "
                 "Sound=\"0\" Capture=\"0\"/></AlarmSet>",
                 0, 0, "set-read"},
        ReadCase{"AlarmSetItemWithoutCapture", "<AlarmSet><VideoLost Enable=\"1\" Sound=\"0\"/></AlarmSet>",
                 -401, 0, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Tells two failures apart: -201 for a readable file whose root is another element, and -101 for
// an empty path, which load and save both refuse.
TEST_F(AlarmLinkConfigTest, WithoutTheRootTheReadGives201) {
  writeBytes(path(), "<?xml version=\"1.0\"?><Other/>");
  CAlarmLinkConfig store;
  EXPECT_EQ(store.load(path()), -201);
  EXPECT_EQ(store.load(QString()), -101);
  EXPECT_EQ(store.save(QString()), -101);
}

TEST_F(AlarmLinkConfigTest, DamagedFilesAreRefusedKeptAndNeverReplacedByAnEmptyStore) {
  CAlarmLinkConfig good;
  fill(good);
  ASSERT_EQ(good.save(path()), 0);
  const QByteArray whole = readBytes(path());

  // Three kinds of damage: a good file cut in half, a tag that is not finished, and bytes that are
  // no XML. The last one needs its length of 9 given, because its first byte is zero and would
  // otherwise end the text.
  for (const QByteArray& damaged : {whole.left(whole.size() / 2), QByteArray("<AlarmLink><AlarmDevice"),
                                    QByteArray("\x00\x01garbage", 9)}) {
    writeBytes(path(), damaged);
    CAlarmLinkConfig store;
    // Filled before the load, so the empty store afterwards is the work of the failed load and not
    // just its starting state.
    fill(store);
    EXPECT_EQ(store.load(path()), -102);
    EXPECT_EQ(store.linkCount(), 0u) << "a failed load leaves nothing of what the store held";
    EXPECT_TRUE(store.alarmSets().empty());
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_EQ(readBytes(path()), damaged) << "the refused file is left as it was";

    // A save after the refusal keeps the damaged file aside.
    ASSERT_EQ(store.save(path()), 0);
    // The end of the set-aside name is not fixed by the test, hence the wildcard.
    const QStringList aside = QDir(m_dir.path()).entryList({"alarmlink.xml.damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readBytes(m_dir.path() + "/" + aside.front()), damaged);
    // Removed so that the next round again finds exactly one set-aside file.
    QFile::remove(m_dir.path() + "/" + aside.front());
  }
}

// A missing file gives the same -102 as a damaged one and also clears both the links and the alarm
// sets, so a caller cannot tell the two apart by the code.
TEST_F(AlarmLinkConfigTest, AMissingFileEmptiesTheStore) {
  CAlarmLinkConfig store;
  fill(store);
  EXPECT_EQ(store.load(path()), -102);
  EXPECT_EQ(store.linkCount(), 0u);
  EXPECT_TRUE(store.alarmSets().empty());
}

TEST_F(AlarmLinkConfigTest, AWriteThatCannotHappenGives102AndLeavesNothingBehind) {
  CAlarmLinkConfig store;
  fill(store);
  const QString missingFolder = m_dir.path() + "/gone";
  // Saving does not create missing folders. The parent folder must stay empty too, so no temporary
  // file may be left there.
  EXPECT_EQ(store.save(missingFolder + "/alarmlink.xml"), -102);
  EXPECT_FALSE(store.lastError().isEmpty());
  EXPECT_FALSE(QDir(missingFolder).exists());
  EXPECT_TRUE(filesIn(m_dir.path()).isEmpty());
}

TEST_F(AlarmLinkConfigTest, ALongSoundPathIsCutOnACharacterBoundary) {
  // 254 letters and a two-byte character make 256 bytes. A plain cut at 255 would keep half of the
  // character, so the whole character goes and 254 bytes remain.
  std::string path255(254, 'a');
  path255 += "\xC3\xBC";  // a two-byte character across the 255-byte edge
  writeBytes(
      path(),
      QByteArray("<AlarmLink><AlarmSet><VideoLost Enable=\"1\" Sound=\"1\" Capture=\"1\" SoundPath=\"") +
          path255.c_str() + "\"/></AlarmSet></AlarmLink>");
  CAlarmLinkConfig store;
  ASSERT_EQ(store.load(path()), 0);
  EXPECT_EQ(store.findAlarmSet(AlarmLinkKindCode::kVideoLoss)->SoundPath, std::string(254, 'a'));
}

TEST(AlarmLinkKindTest, PoliciesAreMatchedOnDeviceAndChannelFirstMatchOnly) {
  CAlarmLinkKind kind(AlarmLinkKindCode::kMotion);
  // A new kind starts with 10 before and 60 after; these values apply until a file or a caller
  // sets others.
  EXPECT_EQ(kind.values().TimeBefore, 10);
  EXPECT_EQ(kind.values().TimeAfter, 60);
  const AlarmLinkPolicy p{3, 2, 1, 1, 10, 0, 0};
  kind.addPolicy(p);
  // Adding the same device and channel again is accepted and makes a second policy, which the
  // first-match checks below depend on.
  kind.addPolicy(p);
  AlarmLinkPolicy changed = p;
  changed.window = 9;
  // The match uses device 3 and channel 2, so the window can differ from the stored one; it is the
  // value being changed.
  EXPECT_EQ(kind.updatePolicy(changed), 0);
  EXPECT_EQ(kind.policies()[0].window, 9);
  EXPECT_EQ(kind.policies()[1].window, 1);
  EXPECT_EQ(kind.removePolicy(3, 2), 0);
  ASSERT_EQ(kind.policies().size(), 1u);
  // The removed policy was the first one, with window 9, so the one left is the untouched
  // duplicate with window 1.
  EXPECT_EQ(kind.policies()[0].window, 1);
  EXPECT_EQ(kind.removePolicy(3, 5), -1);

  AlarmLinkPolicy out;
  // These two copy a policy into out and step a position kept in the kind. One policy is left, so
  // the second call already gives -1.
  EXPECT_EQ(kind.firstPolicy(out), 0);
  EXPECT_EQ(kind.nextPolicy(out), -1);
  kind.clearPolicies();
  EXPECT_EQ(kind.firstPolicy(out), -1);
  EXPECT_EQ(kind.copyFrom(nullptr), -1);
}

TEST(AlarmLinkConfigCopyTest, CloneIsDeepAndTheWalkSurvivesARemoval) {
  CAlarmLinkConfig store;
  store.addLink(1, 0, 0).addKind(AlarmLinkKindCode::kMotion).addPolicy({1, 1, 1, 1, 1, 1, 1});
  store.addLink(2, 0, 0);
  store.addLink(3, 0, 0);
  const auto copy = store.clone();
  // The policy is cleared in the original after cloning; if the copy shared its kinds, it would
  // turn empty as well.
  store.findLink(1, 0, 0)->findKind(AlarmLinkKindCode::kMotion)->clearPolicies();
  EXPECT_FALSE(copy->findLink(1, 0, 0)->findKind(AlarmLinkKindCode::kMotion)->isEmpty());

  EXPECT_EQ(store.firstLink()->DevID(), 1u);
  // Removes the entry the walk would reach next. The walk must go on from entry 1 to entry 3
  // without touching the removed one, and then end with null.
  EXPECT_EQ(store.removeLink(2, 0, 0), 0);
  EXPECT_EQ(store.nextLink()->DevID(), 3u);
  EXPECT_EQ(store.nextLink(), nullptr);
  EXPECT_EQ(store.removeLink(2, 0, 0), -1);
}

// Leading spaces and one sign are accepted, reading stops at the first character that is not a
// digit, and a text without digits gives 0. Values too large for 64 bits stop at the nearest limit
// instead of wrapping.
TEST(XmlFieldsTest, NumbersAreTheLeadingDigitsOfTheText) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {{"12", 12},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {"  -5", -5},
               {"+7", 7},
               {"-", 0},
               {"4294967295", 4294967295LL},
               {"99999999999999999999999", INT64_MAX},
               {"-99999999999999999999999", INT64_MIN}};
  for (const Case& c : cases) EXPECT_EQ(xmlfields::leadingNumber(c.text), c.value) << c.text;
}

TEST(XmlFieldsTest, TextsAreCutOnUtf8Boundaries) {
  EXPECT_EQ(xmlfields::cutUtf8("abc", 3), "abc");
  // The limit counts bytes, not characters: the text has 2 + 3 = 5 bytes, so a limit of 4 drops
  // the whole last character, while 5 keeps everything.
  EXPECT_EQ(xmlfields::cutUtf8("ab\xE6\x9D\xB1", 4), "ab");  // a three-byte character does not fit
  EXPECT_EQ(xmlfields::cutUtf8("ab\xE6\x9D\xB1", 5), "ab\xE6\x9D\xB1");
  EXPECT_EQ(xmlfields::cutUtf8("\xC3\xBC", 1), "");
  // The text has 7 bytes and the limit is 9, so nothing is cut; what changes is that \\r\\n and a
  // lone \\r each become one \\n.
  EXPECT_EQ(xmlfields::cutUtf8("a\r\nb\rc\r", 9), "a\nb\nc\n") << "line ends as XML reads them back";
}

}  // namespace
