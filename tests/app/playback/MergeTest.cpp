// Merging finished downloads with real files: row order, deleted sources,
// rows pointed at the output, the 2 GiB limit (sparse files), names within
// one second, outputs that cannot be opened or written (a full disk), and
// the list's hand-over.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <future>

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

  // A list of three rows of device 7 channel 1, each checked and marked for merging, the
  // first one's download started and the others waiting.
  void markThreeRows(CPlaybackRecordList& list) {
    addDevice(7, "NVR");
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      facadetest::fakeEngine().addResult = 2;
    }
    CGlobalLogic::Instance()->setDownloadPath(m_dir);
    list.merger()->setClock([] { return kStamp; });
    for (int i = 0; i < 3; ++i)
      list.onRecordSearched(7, 1,
                            record(7, 1, 3, kMorning + i, kMorning + i + 60,
                                   QStringLiteral("f%1").arg(i).toLatin1().constData()),
                            1);
    list.onSearchStateChanged(false);
    list.onCheckMergeStateChanged(2);
    for (int row = 0; row < 3; ++row) list.model()->item(row, 0)->setCheckState(Qt::Checked);
    list.onDownloadBySelect();
    ASSERT_EQ(list.mergeRows(), (QList<int>{0, 1, 2}));
  }
  // The engine's reports of a row's download that reached its end: the file, written here.
  QString finishRow(CPlaybackRecordList& list, int row) {
    const QString path = write(QStringLiteral("f%1.h265x").arg(row), QByteArray(3, char('x' + row)));
    list.onUpdateDownloadFilesPos(7, 1, row, QStringLiteral("f%1").arg(row), path, 1000);
    list.onUpdateDownloadFileState(7, 1, QStringLiteral("f%1").arg(row), -2);
    return path;
  }

  QString m_dir;
};

// The process may write no file beyond bytes while it lives; a write that
// would is refused (EFBIG), as a disk that fills up refuses one (ENOSPC).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  bool isSet() const { return m_set; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_set = false;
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

// A full disk: the output refuses every write. Each source stays whole where
// it was and the finish names the output, so nobody is told the merge worked.
TEST_F(MergeTest, AFullDiskIsReportedAndLosesNothing) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full on this machine";
  DownloadMerger merger;
  merger.setClock([] { return kStamp; });
  const QString out =
      DownloadMerger::outputPath(m_dir, QStringLiteral("NVR"), 0, QStringLiteral("20260301_100000"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), out));
  const QString a = write(QStringLiteral("a.h265x"), QByteArray(300000, 'a'));
  const QString b = write(QStringLiteral("b.h265x"), QByteArray("bb"));
  merger.add(0, entry(a));
  merger.add(1, entry(b));
  QSignalSpy rows(&merger, &DownloadMerger::rowMerged);
  const QList<QVariant> end = runToEnd(merger, m_dir);
  EXPECT_EQ(end.value(0).toInt(), 0);
  EXPECT_EQ(end.value(1).toInt(), 2);
  EXPECT_EQ(end.value(2).toString(), out);
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_EQ(read(a), QByteArray(300000, 'a'));
  EXPECT_EQ(read(b), QByteArray("bb"));
}

// A copy that stops part way, in a large block or in a last one smaller than
// Qt's write buffer, leaves the output as it was and the source in place.
TEST_F(MergeTest, ACopyThatCannotBeWrittenWholeIsCutBackOffTheOutput) {
  constexpr int kLimit = 1 << 20;
  const struct {
    int existing;
    int source;
  } cases[] = {{10, 12 * DownloadMerger::kBlockBytes}, {kLimit - 3000, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.existing);
    QDir(m_dir).removeRecursively();
    QDir().mkpath(m_dir);
    DownloadMerger merger;
    merger.setClock([] { return kStamp; });
    const QString out =
        DownloadMerger::outputPath(m_dir, QStringLiteral("NVR"), 0, QStringLiteral("20260301_100000"));
    const QByteArray held(c.existing, 'o');
    write(QFileInfo(out).fileName(), held);
    const QByteArray bytes(c.source, 's');
    const QString source = write(QStringLiteral("s.h265x"), bytes);
    merger.add(0, entry(source));
    QList<QVariant> end;
    {
      FileSizeLimit limit(kLimit);
      ASSERT_TRUE(limit.isSet());
      end = runToEnd(merger, m_dir);
    }
    EXPECT_EQ(end.value(0).toInt(), 0);
    EXPECT_EQ(end.value(1).toInt(), 1);
    EXPECT_EQ(end.value(2).toString(), out);
    EXPECT_EQ(QFileInfo(out).size(), c.existing);
    EXPECT_EQ(read(out), held);
    EXPECT_EQ(read(source), bytes);
  }
}

TEST_F(MergeTest, FilesFinishedDuringARunWaitForTheNext) {
  DownloadMerger merger;
  // The run holds at its start until the late file has been handed in.
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  merger.setClock([released] {
    released.wait();
    return kStamp;
  });
  merger.add(0, entry(write(QStringLiteral("a.h265x"), QByteArray(1 << 20, 'a'))));
  QSignalSpy finished(&merger, &DownloadMerger::mergeFinished);
  ASSERT_TRUE(merger.start(m_dir));
  merger.add(1, entry(write(QStringLiteral("late.h265x"), QByteArray("l"))));
  EXPECT_FALSE(merger.start(m_dir));
  EXPECT_EQ(merger.pendingCount(), 1);
  release.set_value();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !finished.isEmpty(); }));
  EXPECT_TRUE(kelmtest::waitFor([&] { return !merger.isRunning(); }));
  EXPECT_EQ(finished.takeFirst().value(0).toInt(), 1);
  EXPECT_EQ(merger.pendingCount(), 1);
  EXPECT_TRUE(QFile::exists(QDir(m_dir).filePath(QStringLiteral("late.h265x"))));
}

TEST_F(MergeTest, TheListMergesMarkedRowsOnceAllHaveFinished) {
  CPlaybackRecordList list(256, 0, nullptr);
  markThreeRows(list);
  for (int row = 0; row < 3; ++row) finishRow(list, row);
  const QString out = QDir(m_dir).filePath(QStringLiteral("NVR_1_20260301_100000.h265x"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return toastText() == QStringLiteral("Merge File Finish"); }));
  EXPECT_EQ(read(out), QByteArray("xxxyyyzzz"));
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(list.model()->item(row, 0)->data(RoleSavedPath).toString(), out);
  EXPECT_FALSE(list.merger()->isRunning());
}

// A marked row whose download breaks off part way leaves the merge list: the
// rows that finished still merge, without it.
TEST_F(MergeTest, AMarkedRowThatFailsPartWayDoesNotHoldBackTheOthers) {
  CPlaybackRecordList list(256, 0, nullptr);
  markThreeRows(list);
  finishRow(list, 0);
  list.onUpdateDownloadFilesPos(7, 1, 1, QStringLiteral("f1"),
                                QDir(m_dir).filePath(QStringLiteral("f1.h265x")), 500);
  EXPECT_EQ(list.mergeRows(), (QList<int>{1, 2}));
  list.onUpdateDownloadFileState(7, 1, QStringLiteral("f1"), -2);
  EXPECT_EQ(toastText(), QStringLiteral("Download Failed"));
  EXPECT_EQ(list.mergeRows(), QList<int>{2});
  EXPECT_EQ(list.model()->item(1, 0)->data(RoleFileState).toInt(), -1);
  finishRow(list, 2);
  const QString out = QDir(m_dir).filePath(QStringLiteral("NVR_1_20260301_100000.h265x"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return toastText() == QStringLiteral("Merge File Finish"); }));
  EXPECT_EQ(read(out), QByteArray("xxxzzz"));
  EXPECT_EQ(list.model()->item(0, 0)->data(RoleSavedPath).toString(), out);
  EXPECT_EQ(list.model()->item(2, 0)->data(RoleSavedPath).toString(), out);
}

// The list says which output failed; the rows keep pointing at their own
// files, which are all still there.
TEST_F(MergeTest, TheListNamesTheOutputOfAFailedMerge) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full on this machine";
  CPlaybackRecordList list(256, 0, nullptr);
  markThreeRows(list);
  const QString out = QDir(m_dir).filePath(QStringLiteral("NVR_1_20260301_100000.h265x"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), out));
  QStringList sources;
  for (int row = 0; row < 3; ++row) sources << finishRow(list, row);
  const QString failed = QStringLiteral("Merge failed ") + out;
  ASSERT_TRUE(kelmtest::waitFor([&] { return toastText() == failed; })) << toastText().toStdString();
  EXPECT_TRUE(kelmtest::waitFor([&] { return !list.merger()->isRunning(); }));
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.model()->item(row, 0)->data(RoleSavedPath).toString(), sources[row]);
    EXPECT_EQ(read(sources[row]), QByteArray(3, char('x' + row)));
  }
}

}  // namespace
