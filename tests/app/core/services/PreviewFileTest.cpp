// preview.xml: what is saved, what comes back, and what a bad file gives.
#include <QFile>
#include <QTemporaryDir>

#include "ServicesFakes.h"
#include "core/services/CGlobalData.h"
#include "core/services/PreviewFile.h"
#include "gtest/gtest.h"

using servicestest::FakePages;

namespace {
// A failed ASSERT returns from this helper alone; the calling test is marked as failed but goes
// on.
void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}
}  // namespace

TEST(PreviewFileTest, SavedWindowsComeBackAsResumeEntriesOfTheirPages) {
  QTemporaryDir dir;
  CGlobalData saved;
  saved.setPageOpened(0, true);
  saved.setPageWndCount(0, 4);
  saved.setPageOpened(2, true);
  saved.setPageWndCount(2, 16);
  // The arguments are device, channel, window, stream, then the record and audio flags. Window
  // numbers run on across pages, 64 to a page.
  saved.addPlayInfo(3, 0, 0, 1, true, true);
  saved.addPlayInfo(5, 1, 2, 0, false, false);
  // 130 / 64 = 2, so this is window 2 of the page with index 2, which was opened above.
  saved.addPlayInfo(7, 2, 130, 1, false, false);  // monitor page 3
  saved.addPlayInfo(9, 0, 70, 0, false, false);   // page 2 is closed: left out
  ASSERT_TRUE(saved.savePreview(dir.path()));

  CGlobalData loaded;
  FakePages pages;
  // The result counts the restored windows, 3 of the 4 added. Page indexes 0 and 2 are shown as
  // page ids 2 and 4, so the id is the index plus 2.
  EXPECT_EQ(loaded.loadPreview(dir.path(), pages), 3);
  EXPECT_EQ(pages.shown, (QVector<int>{2, 4}));
  EXPECT_EQ(pages.counts, (QVector<QPair<int, int>>{{2, 4}, {4, 16}}));
  const auto resume = loaded.resumeInfoList();
  ASSERT_EQ(resume.size(), 3u);
  EXPECT_EQ(resume[0].deviceId, 3);
  EXPECT_EQ(resume[0].window, 0);
  EXPECT_EQ(resume[0].streamType, 1);
  EXPECT_FALSE(resume[0].record) << "record and audio are saved as 0";
  EXPECT_EQ(resume[1].window, 2);
  EXPECT_EQ(resume[2].window, 130);
  EXPECT_EQ(resume[2].channel, 2);
}

TEST(PreviewFileTest, OpenPagesWithoutPlayingWindowsAreStillWritten) {
  PreviewFile::Layout layout;
  layout.pageOpen = {true, true, false, false};
  layout.windowCount = {1, 4, 0, 0};
  // Goes through the text form without any file, so an open page with no windows has to have an
  // element of its own.
  const auto read = PreviewFile::read(PreviewFile::write(layout));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->pages.size(), 2u);
  EXPECT_EQ(read->pages[1].pageNo, 1);
  EXPECT_EQ(read->pages[1].windowCount, 4);
  EXPECT_TRUE(read->pages[1].windows.empty());
}

TEST(PreviewFileTest, ValuesOutsideTheirRangesAreSkippedAndReported) {
  // Seven problems are expected. On page 0 the five bad monitors are window 64 (the page ends at
  // 63), channel -1, stream 2, the non-number x4 and a device ID too large for an int. Page 7
  // counts once, its monitor not again, and the count of 1000 is the seventh.
  const QByteArray xml =
      "<?xml version=\"1.0\"?><preview>"
      "<page PageNo=\"0\" WndCount=\"9\">"
      "<Monitor WndNo=\"1\" DeviceID=\"3\" Channel=\"0\" Stream=\"1\"/>"
      "<Monitor WndNo=\"64\" DeviceID=\"3\" Channel=\"0\" Stream=\"0\"/>"
      "<Monitor WndNo=\"2\" DeviceID=\"3\" Channel=\"-1\" Stream=\"0\"/>"
      "<Monitor WndNo=\"3\" DeviceID=\"3\" Channel=\"0\" Stream=\"2\"/>"
      "<Monitor WndNo=\"x4\" DeviceID=\"3\" Channel=\"0\" Stream=\"0\"/>"
      "<Monitor WndNo=\"5\" DeviceID=\"99999999999\" Channel=\"0\" Stream=\"0\"/>"
      "<Monitor DeviceID=\"4\"/>"
      "</page>"
      "<page PageNo=\"7\" WndCount=\"4\"><Monitor WndNo=\"448\" DeviceID=\"1\"/></page>"
      "<page PageNo=\"1\" WndCount=\"1000\"/>"
      "</preview>";
  QStringList problems;
  const auto read = PreviewFile::read(xml, &problems);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->pages.size(), 2u);
  EXPECT_EQ(read->pages[0].windowCount, 9);
  ASSERT_EQ(read->pages[0].windows.size(), 2u);
  EXPECT_EQ(read->pages[0].windows[0].window, 1);
  EXPECT_EQ(read->pages[0].windows[1].window, 0) << "missing attributes read as 0";
  EXPECT_EQ(read->pages[0].windows[1].deviceId, 4);
  // A bad count does not cost the page: it is still listed, while page 7 with its bad number is
  // dropped.
  EXPECT_EQ(read->pages[1].windowCount, 0) << "a count no page has is not applied";
  EXPECT_EQ(problems.size(), 7);
}

TEST(PreviewFileTest, AFileThatIsNotAPreviewRestoresNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("preview.xml"));
  // The last text gives its length because it holds a zero byte, at which a plain string
  // constructor would stop.
  for (const QByteArray& text : {QByteArray(), QByteArray("<preview><page"), QByteArray("<other/>"),
                                 QByteArray("\xff\xfe\x00garbage", 10)}) {
    writeFile(path, text);
    // Fresh objects for each text, so that nothing restored from one can hide in the next.
    CGlobalData data;
    FakePages pages;
    EXPECT_EQ(data.loadPreview(dir.path(), pages), 0);
    EXPECT_TRUE(pages.shown.isEmpty());
  }
  CGlobalData data;
  FakePages pages;
  // A folder that does not exist counts like a bad file: nothing is restored.
  EXPECT_EQ(data.loadPreview(dir.filePath(QStringLiteral("missing")), pages), 0);
}

TEST(PreviewFileTest, StartUpPagesAndTourGoThroughTheMainWindow) {
  FakePages pages;
  CGlobalData::createFunctionPages(pages);
  // The comparison includes the order, so page 2 has to be the last one shown.
  EXPECT_EQ(pages.shown, (QVector<int>{12, 51, 8, 7, 6, 2}));
  FakePages tour;
  CGlobalData::startAutoTour(tour);
  EXPECT_EQ(tour.shown, QVector<int>{2});
  // Shown pages and tours are recorded in separate lists, so this checks that page 2 got both
  // calls, not which came first.
  EXPECT_EQ(tour.tours, QVector<int>{2});
}
