// The user's map pictures: a picture is copied in under the map's name and
// never over an existing one; files that are no picture or too large to
// decode are refused before anything is copied; only files inside the maps
// folder are ever deleted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "WidgetTestSupport.h"
#include "emap/MapPictures.h"

namespace {

// A 30000 × 30000 PNG with an empty data chunk: a reader learns the size
// from the header before it allocates anything.
const QByteArray kHugePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x75\x30\x00\x00\x75\x30\x08"
    "\x02\x00\x00\x00\xe9\x45\x6f\xed\x00\x00\x00\x00\x49\x44\x41\x54\x35\xaf\x06\x1e\x00\x00\x00\x00\x49\x45"
    "\x4e\x44\xae\x42\x60\x82",
    57);

class MapPicturesTest : public ::testing::Test {
 protected:
  // Decoding a picture into a pixmap needs the application.
  MapPicturesTest() { widgettest::app(); }
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    QDir().mkpath(m_dir.filePath(QStringLiteral("maps")));
    QImage lobby(80, 60, QImage::Format_RGB32);
    lobby.fill(Qt::darkCyan);
    ASSERT_TRUE(lobby.save(m_dir.filePath(QStringLiteral("lobby.jpg"))));
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString mapsFolder() const { return m_dir.filePath(QStringLiteral("maps")); }

  QTemporaryDir m_dir;
};

TEST_F(MapPicturesTest, APictureIsCopiedUnderTheMapsNameAndNeverOverwritten) {
  MapPictures pictures(mapsFolder());
  QString target;
  EXPECT_EQ(pictures.copyIn(m_dir.filePath(QStringLiteral("lobby.jpg")), QStringLiteral("Lobby"), &target),
            MapPictures::CopyResult::Copied);
  EXPECT_EQ(target, mapsFolder() + QStringLiteral("/Lobby.jpg"));
  EXPECT_FALSE(MapPictures::load(target).isNull());

  // Another picture for the same name and extension is refused; the first stays.
  QImage other(10, 10, QImage::Format_RGB32);
  other.fill(Qt::red);
  ASSERT_TRUE(other.save(m_dir.filePath(QStringLiteral("other.jpg"))));
  EXPECT_EQ(pictures.copyIn(m_dir.filePath(QStringLiteral("other.jpg")), QStringLiteral("Lobby"), &target),
            MapPictures::CopyResult::Exists);
  EXPECT_EQ(MapPictures::load(target).size(), QSize(80, 60));
}

TEST_F(MapPicturesTest, FilesThatAreNoPictureOrTooLargeAreRefusedAndNothingIsCopied) {
  MapPictures pictures(mapsFolder());
  struct Case {
    const char* what;
    QString source;
    MapPictures::CopyResult result;
  };
  const Case cases[] = {
      {"text named png", file(QStringLiteral("notes.png"), "just some words"),
       MapPictures::CopyResult::NotAnImage},
      {"empty", file(QStringLiteral("empty.bmp"), QByteArray()), MapPictures::CopyResult::NotAnImage},
      {"header of a huge picture", file(QStringLiteral("huge.png"), kHugePng),
       MapPictures::CopyResult::TooLarge},
      {"missing", m_dir.filePath(QStringLiteral("gone.jpg")), MapPictures::CopyResult::Failed},
      {"name with a separator", m_dir.filePath(QStringLiteral("lobby.jpg")), MapPictures::CopyResult::Failed},
  };
  for (const Case& c : cases) {
    const QString name = QLatin1String(c.what) == QLatin1String("name with a separator")
                             ? QStringLiteral("../Escape")
                             : QStringLiteral("Map");
    EXPECT_EQ(pictures.copyIn(c.source, name, nullptr), c.result) << c.what;
    EXPECT_TRUE(MapPictures::load(c.source).isNull() || c.result == MapPictures::CopyResult::Failed)
        << c.what;
  }
  EXPECT_TRUE(QDir(mapsFolder()).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Escape.jpg"))));
}

TEST_F(MapPicturesTest, OnlyFilesInsideTheMapsFolderAreDeleted) {
  MapPictures pictures(mapsFolder());
  const QString inside = file(QStringLiteral("maps/Lobby.jpg"), "x");
  const QString outside = file(QStringLiteral("precious.jpg"), "x");
  const QString dotted = mapsFolder() + QStringLiteral("/../precious.jpg");
  ASSERT_TRUE(QFile::link(outside, mapsFolder() + QStringLiteral("/link.jpg")));

  EXPECT_FALSE(pictures.removeInside(outside));
  EXPECT_FALSE(pictures.removeInside(dotted));
  EXPECT_FALSE(pictures.removeInside(mapsFolder() + QStringLiteral("/link.jpg")));
  EXPECT_FALSE(pictures.removeInside(QString()));
  EXPECT_TRUE(QFile::exists(outside));

  EXPECT_TRUE(pictures.removeInside(inside));
  EXPECT_FALSE(QFile::exists(inside));
  // A folder that does not exist holds nothing.
  EXPECT_FALSE(MapPictures(m_dir.filePath(QStringLiteral("none"))).removeInside(outside));
}

}  // namespace
