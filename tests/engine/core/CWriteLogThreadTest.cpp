#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "core/CWriteLogThread.h"

namespace {
class CWriteLogThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    qputenv("NORVDESK_HOME", home.path().toUtf8());
  }
  void TearDown() override {
    CWriteLogThread::UnInstance();
    qunsetenv("NORVDESK_HOME");
  }
  QByteArray contents(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir home;
};

const QByteArray kHeader = "--------------------->Norv Error Info Start<----------------------\r\n";
}  // namespace

TEST_F(CWriteLogThreadTest, FreshStartCreatesFolderAndHeaderedFile) {
  ASSERT_FALSE(QDir(home.path() + "/ErrorLog").exists());
  CWriteLogThread* w = CWriteLogThread::Instance();
  QFileInfo info(w->fileName());
  EXPECT_EQ(info.absolutePath(), home.path() + "/ErrorLog");
  EXPECT_TRUE(QRegularExpression("^Norv_Error_Log_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.txt$")
                  .match(info.fileName())
                  .hasMatch())
      << info.fileName().toStdString();
  w->appendLog("first line");
  w->appendLog("");
  w->appendLog("two\nlines");
  w->appendLog(QString::fromUtf8("Kamera Südtor"));
  const QString name = w->fileName();
  CWriteLogThread::UnInstance();  // writes everything queued before it ends
  EXPECT_EQ(contents(name), kHeader + "first line\r\n\r\ntwo\nlines\r\n" +
                                QString::fromUtf8("Kamera Südtor").toUtf8() + "\r\n");
}

TEST_F(CWriteLogThreadTest, LinesFromManyThreadsArriveWholeAndInHandOverOrderPerThread) {
  CWriteLogThread* w = CWriteLogThread::Instance();
  constexpr int kThreads = 6, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) w->appendLog(QString("t%1 line %2 end").arg(t).arg(i));
    });
  for (auto& th : threads) th.join();
  const QString name = w->fileName();
  CWriteLogThread::UnInstance();
  const QList<QByteArray> lines = contents(name).split('\n');
  std::vector<int> next(kThreads, 0);
  int count = 0;
  for (int i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    QRegularExpressionMatch m =
        QRegularExpression("^t(\\d) line (\\d+) end\r$").match(QString::fromUtf8(lines[i]));
    ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
    int t = m.captured(1).toInt();
    EXPECT_EQ(m.captured(2).toInt(), next[t]++);
    ++count;
  }
  EXPECT_EQ(count, kThreads * kEach);
}

TEST_F(CWriteLogThreadTest, DeletedFileIsRecreatedWithoutHeader) {
  CWriteLogThread* w = CWriteLogThread::Instance();
  const QString name = w->fileName();
  w->appendLog("before");
  ASSERT_TRUE(kelmtest::waitFor([&] { return contents(name).endsWith("before\r\n"); }));
  ASSERT_TRUE(QFile::remove(name));
  w->appendLog("after");
  ASSERT_TRUE(kelmtest::waitFor([&] { return QFile::exists(name) && contents(name) == "after\r\n"; }));
}

TEST_F(CWriteLogThreadTest, EachStartOpensItsOwnFileName) {
  const QString first = CWriteLogThread::Instance()->fileName();
  CWriteLogThread::UnInstance();
  EXPECT_EQ(CWriteLogThread::current(), nullptr);
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_TRUE(contents(first).startsWith(kHeader));
}

TEST_F(CWriteLogThreadTest, LinesHandedOverWhileTheWriterStopsNeverReachAFreedWriter) {
  // Threads log while the writer is started and stopped over and over; each
  // line is either queued with a running writer or refused. ASan fails the
  // test on any use of a freed writer.
  std::atomic<bool> stop{false};
  std::atomic<long> accepted{0}, refused{0};
  std::vector<std::thread> loggers;
  for (int i = 0; i < 4; ++i)
    loggers.emplace_back([&] {
      while (!stop) (CWriteLogThread::append(QStringLiteral("line")) ? accepted : refused)++;
    });
  for (int round = 0; round < 30; ++round) {
    CWriteLogThread::Instance();
    const long before = accepted.load();
    ASSERT_TRUE(kelmtest::waitFor([&] { return accepted.load() > before; }));
    CWriteLogThread::UnInstance();
  }
  stop = true;
  for (auto& t : loggers) t.join();
  EXPECT_EQ(CWriteLogThread::current(), nullptr) << "logging never creates a writer";
  EXPECT_GT(refused.load(), 0);
}
