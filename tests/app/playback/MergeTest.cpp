// Merging finished downloads with real files: row order, deleted sources,
// rows pointed at the output, the 2 GiB limit (sparse files), names within
// one second, outputs that cannot be written, and the list's hand-over.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "CPlaybackRecordList.h"
#include "DownloadMerger.h"
#include "PlaybackFixture.h"
#include "RecordItemRole.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"

namespace {

using namespace playbacktest;

const QDateTime kStamp = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));

class MergeTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    m_dir = m_folder.filePath(QStringLiteral("dl"));
    ASSERT_TRUE(QDir().mkpath(m_dir));
  }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(m_dir).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static DownloadMerger::Entry entry(const QString& path, int channel = 0, const char* device = "NVR") {
    DownloadMerger::Entry e;
    e.deviceId = 7;
    e.channel = channel;
    e.deviceName = QLatin1String(device);
    e.savedPath = path;
    return e;
  }
  // Runs the merger to its end; the finish signal's arguments.
  static QList<QVariant> runToEnd(DownloadMerger& merger, const QString& folder) {
    QSignalSpy finished(&merger, &DownloadMerger::mergeFinished);
    EXPECT_TRUE(merger.start(folder));
    EXPECT_TRUE(kelmtest::waitFor([&] { return !finished.isEmpty(); }));
    return finished.isEmpty() ? QList<QVariant>() : finished.takeFirst();
  }

  QString m_dir;
};

TEST_F(MergeTest, SourcesJoinInRowOrderPerChannelAndGo) {
  DownloadMerger merger;
  merger.setClock([] { return kStamp; });
  const QString a = write(QStringLiteral("a.h265x"), QByteArray(200000, 'a'));
  const QString b = write(QStringLiteral("b.h265x"), QByteArray(5, 'b'));
  const QString c = write(QStringLiteral("c.h265x"), QByteArray(7, 'c'));
  const QString d = write(QStringLiteral("d.h265x"), QByteArray(3, 'd'));
  merger.add(4, entry(c));
  merger.add(1, entry(a));
  merger.add(2, entry(b));
  merger.add(3, entry(d, 5));
  merger.add(9, entry(QDir(m_dir).filePath(QStringLiteral("gone.h265x"))));
  QSignalSpy rows(&merger, &DownloadMerger::rowMerged);
  const QList<QVariant> end = runToEnd(merger, m_dir);
  EXPECT_EQ(end.value(0).toInt(), 4);
  EXPECT_EQ(end.value(1).toInt(), 1);
  EXPECT_TRUE(end.value(2).toString().isEmpty());
  const QString out0 = QDir(m_dir).filePath(QStringLiteral("NVR_0_20260301_100000.h265x"));
  const QString out5 = QDir(m_dir).filePath(QStringLiteral("NVR_5_20260301_100000.h265x"));
  EXPECT_EQ(read(out0), QByteArray(200000, 'a') + QByteArray(5, 'b') + QByteArray(7, 'c'));
  EXPECT_EQ(read(out5), QByteArray(3, 'd'));
  for (const QString& source : {a, b, c, d}) EXPECT_FALSE(QFile::exists(source)) << source.toStdString();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0][0].toInt(), 1);
  EXPECT_EQ(rows[0][2].toString(), out0);
  EXPECT_EQ(merger.pendingCount(), 0);
}

TEST_F(MergeTest, OutputsStayWithinTheLimit) {
  // The size rule on a small limit: equal to the limit still appends.
  const struct {
    int existing;
    int source;
    bool appends;
  } cases[] = {{60, 40, true}, {60, 41, false}, {0, 100, true}};
  for (const auto& c : cases) {
    QDir(m_dir).removeRecursively();
    QDir().mkpath(m_dir);
    DownloadMerger merger;
    merger.setLimit(100);
    merger.setClock([] { return kStamp; });
    const QString out =
        DownloadMerger::outputPath(m_dir, QStringLiteral("NVR"), 0, QStringLiteral("20260301_100000"));
    if (c.existing > 0) write(QFileInfo(out).fileName(), QByteArray(c.existing, 'o'));
    merger.add(0, entry(write(QStringLiteral("s.h265x"), QByteArray(c.source, 's'))));
    merger.add(1, entry(write(QStringLiteral("t.h265x"), QByteArray())));
    runToEnd(merger, m_dir);
    const QString numbered = out.chopped(6) + QStringLiteral("_1.h265x");
    EXPECT_EQ(QFileInfo(out).size(), c.appends ? c.existing + c.source : c.existing) << c.source;
    // Within the same second the new file is numbered.
    EXPECT_EQ(QFile::exists(numbered), !c.appends) << c.source;
  }
}

TEST_F(MergeTest, TwoGibibytesOnSparseFiles) {
  DownloadMerger merger;
  merger.setClock([] { return kStamp; });
  const QString out =
      DownloadMerger::outputPath(m_dir, QStringLiteral("NVR"), 0, QStringLiteral("20260301_100000"));
  QFile existing(out);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  ASSERT_TRUE(existing.resize(DownloadMerger::kDefaultLimit - 4));
  existing.close();
  merger.add(0, entry(write(QStringLiteral("fits.h265x"), QByteArray(4, 'f'))));
  merger.add(1, entry(write(QStringLiteral("over.h265x"), QByteArray(1, 'o'))));
  runToEnd(merger, m_dir);
  EXPECT_EQ(QFileInfo(out).size(), DownloadMerger::kDefaultLimit);
  EXPECT_EQ(read(out.chopped(6) + QStringLiteral("_1.h265x")), QByteArray("o"));
}

TEST_F(MergeTest, AnOutputThatCannotBeWrittenIsReportedAndNothingIsLost) {
  DownloadMerger merger;
  merger.setClock([] { return kStamp; });
  const QString a = write(QStringLiteral("a.h265x"), QByteArray("aa"));
  const QString b = write(QStringLiteral("b.h265x"), QByteArray("bb"));
  merger.add(0, entry(a, 0, "../escape"));
  merger.add(1, entry(b, 0, "../escape"));
  const QString missing = QDir(m_dir).filePath(QStringLiteral("no/such/folder"));
  const QList<QVariant> end = runToEnd(merger, missing);
  EXPECT_EQ(end.value(0).toInt(), 0);
  EXPECT_EQ(end.value(1).toInt(), 2);
  // The device name cannot leave the folder.
  EXPECT_EQ(end.value(2).toString(),
            QDir(missing).filePath(QStringLiteral(".._escape_0_20260301_100000.h265x")));
  EXPECT_EQ(read(a), QByteArray("aa"));
  EXPECT_EQ(read(b), QByteArray("bb"));
}

TEST_F(MergeTest, FilesFinishedDuringARunWaitForTheNext) {
  DownloadMerger merger;
  merger.setClock([] { return kStamp; });
  merger.add(0, entry(write(QStringLiteral("a.h265x"), QByteArray(1 << 20, 'a'))));
  QSignalSpy finished(&merger, &DownloadMerger::mergeFinished);
  ASSERT_TRUE(merger.start(m_dir));
  merger.add(1, entry(write(QStringLiteral("late.h265x"), QByteArray("l"))));
  EXPECT_FALSE(merger.start(m_dir) && merger.pendingCount() != 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !finished.isEmpty(); }));
  EXPECT_TRUE(kelmtest::waitFor([&] { return !merger.isRunning(); }));
  EXPECT_EQ(merger.pendingCount(), 1);
  EXPECT_TRUE(QFile::exists(QDir(m_dir).filePath(QStringLiteral("late.h265x"))));
}

TEST_F(MergeTest, TheListMergesMarkedRowsOnceAllHaveFinished) {
  addDevice(7, "NVR");
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().addResult = 2;
  }
  CGlobalLogic::Instance()->setDownloadPath(m_dir);
  CPlaybackRecordList list(256, 0, nullptr);
  list.merger()->setClock([] { return kStamp; });
  for (int i = 0; i < 3; ++i)
    list.onRecordSearched(
        7, 1,
        record(7, 1, 3, kMorning + i, kMorning + i + 60, QStringLiteral("f%1").arg(i).toLatin1().constData()),
        1);
  list.onSearchStateChanged(false);
  list.onCheckMergeStateChanged(2);
  for (int row = 0; row < 3; ++row) list.model()->item(row, 0)->setCheckState(Qt::Checked);
  list.onDownloadBySelect();
  EXPECT_EQ(list.mergeRows(), (QList<int>{0, 1, 2}));
  QStringList paths;
  for (int row = 0; row < 3; ++row) {
    paths << write(QStringLiteral("f%1.h265x").arg(row), QByteArray(3, char('x' + row)));
    list.onUpdateDownloadFilesPos(7, 1, row, QStringLiteral("f%1").arg(row), paths.last(), 1000);
    list.onUpdateDownloadFileState(7, 1, QStringLiteral("f%1").arg(row), -2);
  }
  const QString out = QDir(m_dir).filePath(QStringLiteral("NVR_1_20260301_100000.h265x"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return toastText() == QStringLiteral("Merge File Finish"); }));
  EXPECT_EQ(read(out), QByteArray("xxxyyyzzz"));
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(list.model()->item(row, 0)->data(RoleSavedPath).toString(), out);
  EXPECT_FALSE(list.merger()->isRunning());
}

}  // namespace
