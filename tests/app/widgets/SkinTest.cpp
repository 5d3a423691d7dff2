// The skin: colour parsing, the carry-over rule of the colour table, the
// style-sheet substitution, and the program's own skins with their pictures.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WidgetTestSupport.h"
#include "widgets/Skin.h"

namespace {

using widgettest::WidgetTest;

// The dark blue these tests expect from skinColor() for an id that no skin entry gives a valid
// colour, directly or by carry-over.
const QColor kFallback(0, 0, 128);

// A program folder of its own, with skins written by the test.
class SkinFileTest : public WidgetTest {
 protected:
  // The base set-up runs first, then the folder is pointed at the temporary one, and the skin is
  // reset last, before a test loads its own. Names survive from one load to the next, so without
  // the reset an earlier skin's entries could appear here. A failed ASSERT in SetUp keeps the test
  // body from running.
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_folder.isValid());
    m_environment.folder = m_folder.path();
    resetSkin();
  }

  // Writes style.ss just when a sheet is given, so a skin can be left without one of its own. Both
  // files are closed by their destructors on return, which puts the bytes on disk before load()
  // reads them.
  void writeSkin(const QString& theme, const QByteArray& xml, const QByteArray& styleSheet = {}) {
    const QString dir = m_folder.path() + "/skin/" + theme;
    QDir().mkpath(dir);
    QFile file(dir + "/skin.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    if (!styleSheet.isEmpty()) {
      QFile sheet(dir + "/style.ss");
      ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
      sheet.write(styleSheet);
    }
  }

  // loadSkin() takes no argument, so the theme has to be set in the environment first. The theme
  // may be one that was never written, as the tests for missing skins do.
  void load(const QString& theme) {
    m_environment.themeName = theme;
    loadSkin();
  }

  // Removed with its contents when the fixture is destroyed. GoogleTest builds a new fixture for
  // each test, so skins written by one test are not seen by another.
  QTemporaryDir m_folder;
};

// Puts the items in a colour list inside the root element, the usual place; the test for a list
// beside the root writes its XML by hand instead.
QByteArray colourFile(const QByteArray& items) { return "<Skin><Color>" + items + "</Color></Skin>"; }

TEST(SkinColourText, ParsesTheTwoFormsAndLeavesOtherTextAlone) {
  const QColor before(1, 1, 1);
  struct Case {
    const char* text;
    QColor expected;
  };
  // Spaces around the text and the case of "RGB" do not matter. In "#1A2B3C" the pairs give 1A =
  // 26, 2B = 43 and 3C = 60. A part that is not a number counts as 0, but a wrong number of digits
  // or parts leaves the colour untouched.
  const Case cases[] = {
      {" #1A2B3C ", QColor(26, 43, 60)},
      {"#GG0000", QColor(0, 0, 0)},
      {"RGB(1,2,3)", QColor(1, 2, 3)},
      {"rgb(10, 20, 30)", QColor(10, 20, 30)},
      {"rgb(x,2,3)", QColor(0, 2, 3)},
      {"#1A2B3", before},
      {"#123", before},
      {"#11223344", before},
      {"rgb(1,2)", before},
      {"rgb(1,2,3,4)", before},
      {"", before},
      {"red", before},
  };
  for (const Case& c : cases) {
    // Starting again from `before` shows whether the parser wrote anything, as none of the parsed
    // results equals (1, 1, 1).
    QColor colour = before;
    parseSkinColor(QString::fromLatin1(c.text), colour);
    EXPECT_EQ(colour, c.expected) << c.text;
  }
  // 300 is above 255, but the form is right, so the colour is overwritten with an invalid one
  // instead of being left alone. The carry-over test below relies on this difference.
  QColor outOfRange = before;
  parseSkinColor("rgb(300,0,0)", outOfRange);
  EXPECT_FALSE(outOfRange.isValid());
}

TEST_F(SkinFileTest, WithoutAColourListEveryIdIsDarkBlueAndOnlyTheSkinPathIsReplaced) {
  writeSkin("plain", "<Skin><Other name=\"#StaticText\" value=\"#FFFFFF\"/></Skin>");
  load("plain");
  EXPECT_EQ(skinPath(), m_folder.path() + "/skin/plain");
  // Runs from one below to one above the ids 0 to 39, so ids outside the table are covered as
  // well.
  for (SkinColorId id = -1; id <= 40; ++id) EXPECT_EQ(skinColor(id), kFallback) << id;
  QString sheet = "QLabel{color:#StaticText;background:url(@skinpath/a.png)}";
  applySkinToStyleSheet(sheet);
  EXPECT_EQ(sheet, "QLabel{color:#StaticText;background:url(" + m_folder.path() + "/skin/plain/a.png)}");
}

TEST_F(SkinFileTest, AColourListBesideTheRootIsFound) {
  // The list follows a root that is already closed. Well-formed XML has a single root element, so
  // the loader must accept more than a strict reading would.
  writeSkin("sibling", "<Skin/><Color><Item name=\"#Border\" value=\"#102030\"/></Color>");
  load("sibling");
  EXPECT_EQ(skinColor(SkinColor::Border), QColor(0x10, 0x20, 0x30));
}

// ButtonText has no entry and takes StaticText's (1, 2, 3). TitleBackBegin has an entry of the
// right form but out of range, so it does not inherit and ends as the fallback. TitleBackEnd is
// read as (10, 11, 12) and carries on to the last id. The white item without a name must affect
// nothing.
TEST_F(SkinFileTest, AMissingOrBadEntryTakesTheColourOfTheEntryReadBeforeIt) {
  writeSkin("gaps", colourFile("<Item name=\"#StaticText\" value=\"#010203\"/>"
                               "<Item name=\"#TitleBackBegin\" value=\"rgb(300,0,0)\"/>"
                               "<Item name=\"#TitleBackEnd\" value=\"#0A0B0C\"/>"
                               "<Item value=\"#FFFFFF\"/>"));
  load("gaps");
  EXPECT_EQ(skinColor(SkinColor::StaticText), QColor(1, 2, 3));
  EXPECT_EQ(skinColor(SkinColor::ButtonText), QColor(1, 2, 3));  // missing: the one before it
  EXPECT_EQ(skinColor(SkinColor::TitleBackBegin), kFallback);    // out of range: invalid
  EXPECT_EQ(skinColor(SkinColor::TitleBackEnd), QColor(10, 11, 12));
  EXPECT_EQ(skinColor(SkinColor::FancyMessageBoxTitleBackEnd), QColor(10, 11, 12));  // carried to the end
  // Ids 1, 6, 7 and 8 lie within the table but have no name, so the carry-over must pass them by;
  // 40 and -1 lie outside it.
  for (SkinColorId unnamed : {1, 6, 7, 8, 40, -1}) EXPECT_EQ(skinColor(unnamed), kFallback) << unnamed;
}

// StaticText is the first id, so there is no earlier colour to take over.
TEST_F(SkinFileTest, WithoutStaticTextTheFirstIdIsDarkBlue) {
  writeSkin("nostatic", colourFile("<Item name=\"#ButtonText\" value=\"#445566\"/>"));
  load("nostatic");
  EXPECT_EQ(skinColor(SkinColor::StaticText), kFallback);
  EXPECT_EQ(skinColor(SkinColor::ButtonText), QColor(0x44, 0x55, 0x66));
}

// "#Extra" comes from the first skin and outlives the second load, while "#Border" is replaced by
// the newer value. "12px" is no colour, yet it is substituted, because the style sheet takes the
// value as plain text.
TEST_F(SkinFileTest, ALaterLoadKeepsNamesItDoesNotDefineAndAnUnreadableFileChangesNothing) {
  writeSkin("first",
            colourFile("<Item name=\"#Extra\" value=\"12px\"/><Item name=\"#Border\" value=\"#111111\"/>"));
  writeSkin("second", colourFile("<Item name=\"#Border\" value=\"#222222\"/>"));
  load("first");
  load("second");
  QString sheet = "a{margin:#Extra;color:#Border}";
  applySkinToStyleSheet(sheet);
  EXPECT_EQ(sheet, "a{margin:12px;color:#222222}");

  // The path follows the new theme even though its file can't be read, while the colours stay
  // those of "second".
  load("missing");
  EXPECT_EQ(skinPath(), m_folder.path() + "/skin/missing");
  EXPECT_EQ(skinColor(SkinColor::Border), QColor(0x22, 0x22, 0x22));
}

TEST_F(SkinFileTest, TheStyleSheetIsReadAsLatin1AndSubstitutedInNameOrder) {
  writeSkin("order", colourFile("<Item name=\"#A\" value=\"1\"/><Item name=\"#AB\" value=\"2\"/>"),
            "x{a:#AB;b:#A;c:\xE9;d:url(@skinpath/i.png)}");
  load("order");
  // "#A" sorts first and is replaced inside "#AB" too: skins avoid such pairs.
  EXPECT_EQ(skinStyleSheet(),
            QString("x{a:1B;b:1;c:\u00E9;d:url(%1/skin/order/i.png)}").arg(m_folder.path()));
  // Neither this theme nor the skin folder above it has a style.ss, so the result is empty.
  load("none");
  EXPECT_TRUE(skinStyleSheet().isEmpty());
}

TEST(SkinResources, CompiledImagesAreFoundByFileName) {
  // This test has no fixture, so it asks for the application itself: Qt needs a GUI application
  // before it can make pixmaps.
  widgettest::app();
  EXPECT_FALSE(resourceIcon("cleartext.png").isNull());
  EXPECT_FALSE(resourceIcon("norv.png").isNull());
  EXPECT_TRUE(resourceIcon("no-such-image.png").isNull());
}

// The program's own skins.
class ProgramSkinTest : public WidgetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramSkinTest, EveryColourIdHasAColourAndTheStyleSheetUsesOnlyKnownNames) {
  useSkin(GetParam());
  // Leaves out 1, 6, 7 and 8, which have no name. The fallback counts as missing here, so a skin
  // can't use rgb(0,0,128) itself for one of these ids.
  for (SkinColorId id : {0,  2,  3,  4,  5,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                         22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39})
    EXPECT_NE(skinColor(id), kFallback) << id;

  QFile file(skinStyleSheetPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString source = QString::fromLatin1(file.readAll());
  const QString sheet = skinStyleSheet();
  EXPECT_FALSE(sheet.contains("@skinpath"));
  EXPECT_TRUE(sheet.contains(skinPath() + "/buttons/sys_cls.png"));

  // Every "#Word" of the source is either a name of skin.xml (and gone from
  // the result) or an object name of a selector (and kept).
  QFile colours(skinPath() + "/skin.xml");
  ASSERT_TRUE(colours.open(QIODevice::ReadOnly));
  const QString xml = QString::fromLatin1(colours.readAll());
  QStringList names;
  const QRegularExpression nameAttribute("name=\"(#\\w+)\"");
  for (const auto& match : nameAttribute.globalMatch(xml)) names << match.captured(1);
  // Names are replaced one after another as plain text, so a name that begins another would damage
  // it: "#A" = 1 turns "#AB" into "1B". Comparing a name with itself is allowed.
  for (const QString& a : names)
    for (const QString& b : names)
      EXPECT_TRUE(a == b || !b.startsWith(a)) << a.toStdString() << " begins " << b.toStdString();

  // A hex colour that starts with a digit is not matched. One that starts with a letter, such as
  // #FFAA00, is treated like an object name and must still be in the result.
  const QRegularExpression word("#[A-Za-z_]\\w*");
  for (const auto& match : word.globalMatch(source)) {
    const QString token = match.captured(0);
    if (names.contains(token))
      EXPECT_FALSE(sheet.contains(QRegularExpression(token + "\\b"))) << token.toStdString();
    else
      EXPECT_TRUE(sheet.contains(token)) << token.toStdString();
  }
  // Guards the loops above, which would pass without checking anything if the expression found no
  // names.
  EXPECT_GT(names.size(), 36);
}

TEST_P(ProgramSkinTest, TheSkinImagesTheWidgetsNameExist) {
  useSkin(GetParam());
  // Checks just that the files exist; whether pictures can be decoded is tested below for another
  // list.
  for (const char* image :
       {"/image/loading_124_124.gif", "/image/loading_64_64.gif", "/image/loading_32_32.gif"})
    EXPECT_TRUE(QFile::exists(skinPath() + image)) << image;
}

// A picture that is missing or unreadable shows as nothing: the splash does
// not appear at all, a title-bar button is an empty square.
TEST_P(ProgramSkinTest, ThePicturesTheProgramAndTheStyleSheetNameLoad) {
  useSkin(GetParam());
  QStringList pictures = {// The splash at start-up and at the end.
                          "logos/logo.png", "logos/logoout.png",
                          // The title bars of the main window and the login dialog.
                          "logos/logo_top_main.png", "logos/logo_top_login.png",
                          // The title bar's user and about buttons, also named by the style sheet.
                          "buttons/sys_user.png", "buttons/sys_user_hover.png", "buttons/sys_about.png",
                          "buttons/sys_about_hover.png", "buttons/sys_cls.png", "icons/norv.png",
                          "icons/filterSearch.png"};
  QFile file(skinStyleSheetPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Captures the path after "@skinpath/" up to the closing bracket: url(@skinpath/buttons/a.png)
  // gives "buttons/a.png", relative to the skin folder like the list above.
  const QRegularExpression url("url\\(@skinpath/([^)]+)\\)");
  for (const auto& match : url.globalMatch(QString::fromLatin1(file.readAll())))
    pictures << match.captured(1);
  // Counted before duplicates are removed. The list above has 11 entries, so at least 20 must come
  // from the style sheet.
  EXPECT_GT(pictures.size(), 30);
  pictures.removeDuplicates();
  for (const QString& picture : pictures) {
    // QImage is null both for a missing file and for one it can't decode, so this one check covers
    // both.
    const QImage image(skinPath() + '/' + picture);
    EXPECT_FALSE(image.isNull()) << picture.toStdString();
  }
  // The splash is a picture to look at, not an icon.
  for (const char* splash : {"/logos/logo.png", "/logos/logoout.png"})
    EXPECT_GE(QImage(skinPath() + splash).width(), 320) << splash;
}

TEST_F(SkinFileTest, ASkinWithoutItsOwnStyleSheetTakesTheOneEverySkinShares) {
  // The shared sheet lies one level above the themes. QFile does not create folders, so it can be
  // opened only after writeSkin() has made the path.
  QFile shared(m_folder.path() + "/skin/style.ss");
  writeSkin("plain", colourFile("<Item name=\"#A\" value=\"1\"/>"));
  writeSkin("own", colourFile("<Item name=\"#A\" value=\"2\"/>"), "own{a:#A}");
  ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
  shared.write("shared{a:#A;b:url(@skinpath/i.png)}");
  // Closed here because load() follows in the same scope, and unflushed text would not be seen by
  // it.
  shared.close();
  load("plain");
  // The shared sheet is still filled in with the loaded skin's own values and path.
  EXPECT_EQ(skinStyleSheet(), QString("shared{a:1;b:url(%1/skin/plain/i.png)}").arg(m_folder.path()));
  load("own");
  EXPECT_EQ(skinStyleSheet(), QStringLiteral("own{a:2}"));
}

// A further skin of the program has to be added here to be checked.
INSTANTIATE_TEST_SUITE_P(Skins, ProgramSkinTest, ::testing::Values("default", "dark"));

// Relies on the fixture starting with the "default" skin, as the path check for `light` shows. The
// light values are copied before useSkin() switches, since the skin functions answer for the
// loaded skin.
TEST_F(WidgetTest, TheStyleSheetChangesWithTheSkin) {
  const QString light = skinStyleSheet();
  const QColor lightBorder = skinColor(SkinColor::Border);
  useSkin("dark");
  const QString dark = skinStyleSheet();
  EXPECT_NE(light, dark);
  EXPECT_NE(skinColor(SkinColor::Border), lightBorder);
  // QColor::name() writes lower-case hex digits while a skin may use capitals, so case is ignored.
  EXPECT_TRUE(dark.contains(skinColor(SkinColor::BoxDialogBack).name(), Qt::CaseInsensitive));
  EXPECT_TRUE(light.contains("/skin/default/buttons/sys_cls.png"));
  EXPECT_TRUE(dark.contains("/skin/dark/buttons/sys_cls.png"));
  EXPECT_EQ(titleTextColor(), skinColor(SkinColor::TitleTextColor));
}

}  // namespace
