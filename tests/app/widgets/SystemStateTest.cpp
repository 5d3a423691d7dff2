// The system state strip: /proc parsing, the usage rules and the strip's
// texts and colours, on chosen figures and on this process's own.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <optional>

#include "WidgetTestSupport.h"
#include "widgets/status/CSystemState.h"
#include "widgets/status/ProcessStats.h"
#include "widgets/status/ProcessStatsSource.h"

namespace {

using widgettest::WidgetTest;

TEST(ProcessStats, ParsersReadProcFilesAndRefuseMalformedText) {
  // A command name with spaces and parentheses does not shift the fields.
  EXPECT_EQ(
      ProcessStats::processCpuTicks("4242 (a (b) c) S 1 4242 4242 0 -1 4194560 100 0 0 0 150 25 0 0 20 0 1"),
      175u);
  EXPECT_FALSE(ProcessStats::processCpuTicks("4242 (x) S 1 2"));
  EXPECT_FALSE(ProcessStats::processCpuTicks("no parenthesis at all 1 2 3 4 5 6 7 8 9 10 11 12 13 14"));
  EXPECT_FALSE(ProcessStats::processCpuTicks("1 (x) S 1 1 1 0 -1 0 0 0 0 0 abc 25 0"));
  EXPECT_FALSE(ProcessStats::processCpuTicks(""));

  const auto times = ProcessStats::systemTimes("cpu  100 5 50 800 40 3 2 0 9 9\ncpu0 1 2 3 4\n");
  ASSERT_TRUE(times);
  EXPECT_EQ(times->idle, 840u);
  EXPECT_EQ(times->total, 1000u);  // guest times are inside user and nice already
  EXPECT_FALSE(ProcessStats::systemTimes("cpu0 1 2 3 4\n"));
  EXPECT_FALSE(ProcessStats::systemTimes("cpu 1 2\n"));
  EXPECT_FALSE(ProcessStats::systemTimes("cpu 1 2 x 4\n"));

  EXPECT_EQ(ProcessStats::residentPages("1000 250 30 4 0 80 0\n"), 250u);
  EXPECT_FALSE(ProcessStats::residentPages("1000"));
  EXPECT_FALSE(ProcessStats::residentPages("1000 -5 1"));
}

TEST(ProcessStats, ResidentMegabytesFromStatmTexts) {
  struct Case {
    const char* statm;
    long pageSize;
    std::optional<int64_t> megabytes;
  };
  const Case cases[] = {
      {"1000 256 30 4 0 80 0\n", 4096, 1},             // exactly one megabyte
      {"1000 255 30 4 0 80 0\n", 4096, 0},             // truncated, not rounded
      {"9 294400 1 1 0 1 0", 4096, 1150},              // the refusal threshold
      {"9 294656 1 1 0 1 0", 4096, 1151},              // just above it
      {"9 4096 1 1 0 1 0", 65536, 256},                // large pages
      {"9 18446744073709551615 1 1 0 1 0", 4096, {}},  // overflows
      {"9 256 1", 0, {}},                              // no page size
      {"9 256 1", -4096, {}},
      {"9", 4096, {}},
      {"9 -256 1", 4096, {}},
      {"9 2x6 1", 4096, {}},
      {"", 4096, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProcessStats::residentMegabytes(c.statm, c.pageSize), c.megabytes)
        << c.statm << " " << c.pageSize;
}

TEST(ProcessStats, ProcessIdByNameFindsTheLowestIdOfThatCommandName) {
  QTemporaryDir proc;
  ASSERT_TRUE(proc.isValid());
  const auto addProcess = [&](const QString& pid, const QByteArray& comm) {
    ASSERT_TRUE(QDir(proc.path()).mkpath(pid));
    if (comm.isNull()) return;  // a process that ended: no comm file
    QFile file(proc.path() + "/" + pid + "/comm");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(comm);
  };
  addProcess("812", "norvdesk\n");
  addProcess("77", "norvdesk\n");
  addProcess("90", "norvdesk-helper\n");
  addProcess("91", QByteArray());
  addProcess("self", "norvdesk\n");  // not a process id
  addProcess("500", "averyveryverylon\n");
  addProcess("501", "averyveryverylo\n");  // what the kernel keeps of a long name

  EXPECT_EQ(ProcessStats::processIdByName("norvdesk", proc.path()), 77);
  EXPECT_EQ(ProcessStats::processIdByName("norvdesk-helper", proc.path()), 90);
  EXPECT_EQ(ProcessStats::processIdByName("averyveryverylongname", proc.path()), 501);
  EXPECT_EQ(ProcessStats::processIdByName("absent", proc.path()), 0);
  EXPECT_EQ(ProcessStats::processIdByName("", proc.path()), 0);
  EXPECT_EQ(ProcessStats::processIdByName("../norvdesk", proc.path()), 0);
  EXPECT_EQ(ProcessStats::processIdByName("norvdesk", proc.path() + "/missing"), 0);
}

TEST(ProcessStats, UsageRules) {
  const struct {
    uint64_t before, now, elapsed;
    int processors, usage;
  } cases[] = {
      {0, 450, 1000, 4, 11},                           // 45 % of one processor on four
      {0, 900, 1000, 1, 90},  {0, 5000, 1000, 1, 0},   // above 100 %: shown as 0
      {100, 100, 1000, 2, 0}, {500, 400, 1000, 2, 0},  // a counter that went backwards is no usage
      {0, 100, 0, 2, -1},                              // no time passed: the figure stays
      {0, 100, 1000, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProcessStats::processUsage(c.before, c.now, c.elapsed, c.processors), c.usage)
        << c.before << " " << c.now << " " << c.elapsed;

  EXPECT_EQ(ProcessStats::systemUsage({100, 200}, {150, 400}), 75);
  EXPECT_EQ(ProcessStats::systemUsage({100, 200}, {100, 200}), -1);
  EXPECT_EQ(ProcessStats::systemUsage({100, 400}, {50, 500}), -1);
  EXPECT_EQ(ProcessStats::percentText(11), "   11%");
  EXPECT_EQ(ProcessStats::megabyteText(1023), "   1023MB");
}

// Figures chosen by the test; the clock advances only when told.
class ScriptedSource : public ProcessStatsSource {
 public:
  QByteArray stat, system, statm;
  uint64_t now = 10'000;
  int cpus = 4;
  QByteArray processStat() const override { return stat; }
  QByteArray systemStat() const override { return system; }
  QByteArray processStatm() const override { return statm; }
  uint64_t monotonicMs() const override { return now; }
  int processors() const override { return cpus; }
  long ticksPerSecond() const override { return 100; }
  long pageSize() const override { return 4096; }

  void setCpuTicks(uint64_t ticks) {
    stat = QByteArray("7 (norvdesk) S 1 7 7 0 -1 0 0 0 0 0 ") + QByteArray::number(ticks) + " 0 0 0";
  }
  void setResidentBytes(uint64_t bytes) { statm = "9999 " + QByteArray::number(bytes / 4096) + " 1 1 0 1 0"; }
};

struct Strip {
  std::unique_ptr<CSystemState> widget;
  ScriptedSource* source;
  QLabel* cpu;
  QLabel* memory;
  QLabel* all;
};

Strip makeStrip(bool monitor) {
  auto source = std::make_unique<ScriptedSource>();
  ScriptedSource* raw = source.get();
  raw->system = "cpu 100 0 100 800 0 0 0 0\n";
  raw->setCpuTicks(0);
  raw->setResidentBytes(0);
  Strip s{std::make_unique<CSystemState>(nullptr, monitor, std::move(source)), raw, nullptr, nullptr,
          nullptr};
  s.cpu = s.widget->findChild<QLabel*>("labelCpu");
  s.memory = s.widget->findChild<QLabel*>("labelMemory");
  s.all = s.widget->findChild<QLabel*>("labelAllCpu");
  return s;
}

// Red in the palette and on the screen (the skin's style sheet must not win).
bool isRed(QLabel* label) {
  if (label->palette().color(QPalette::WindowText) != QColor(Qt::red)) return false;
  const QImage image = label->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
    }
  return false;
}

TEST_F(WidgetTest, StripShowsUsageAndMemoryWithRedPastTheirThresholds) {
  Strip s = makeStrip(true);
  EXPECT_TRUE(s.widget->isMonitoring());
  EXPECT_TRUE(s.all->isHidden());
  EXPECT_TRUE(s.widget->findChild<QLabel*>("labelAllCpuTag")->isHidden());

  // One second with 0.45 s of processor time on four processors.
  s.source->now += 1000;
  s.source->setCpuTicks(45);
  s.source->setResidentBytes(uint64_t(1023.9 * 1024 * 1024));
  s.source->system = "cpu 150 0 150 900 0 0 0 0\n";  // 100 busy of 200
  s.widget->sample();
  EXPECT_EQ(s.cpu->text(), "   11%");
  EXPECT_FALSE(isRed(s.cpu));
  EXPECT_EQ(s.memory->text(), "   1023MB");
  EXPECT_FALSE(isRed(s.memory));
  EXPECT_EQ(s.all->text(), "   50%");

  // Then 3.6 s in the next second on four processors: 90 %, red; 1 GiB, red.
  s.source->now += 1000;
  s.source->setCpuTicks(45 + 360);
  s.source->setResidentBytes(1024ull * 1024 * 1024);
  s.widget->sample();
  EXPECT_EQ(s.cpu->text(), "   90%");
  EXPECT_TRUE(isRed(s.cpu));
  EXPECT_EQ(s.memory->text(), "   1024MB");
  EXPECT_TRUE(isRed(s.memory));
  s.widget->show();
  widgettest::saveScreenshot(*s.widget);

  // No time passed: the processor figure stays; unreadable memory empties.
  s.source->statm = "garbage";
  s.widget->sample();
  EXPECT_EQ(s.cpu->text(), "   90%");
  EXPECT_TRUE(s.memory->text().isEmpty());
}

TEST_F(WidgetTest, FirstSampleAboveAHundredShowsZeroAndAStripWithoutMonitoringNeverRuns) {
  Strip s = makeStrip(true);
  s.source->now += 1000;
  s.source->setCpuTicks(5000);  // 50 s since start, seen in 1 s
  s.widget->sample();
  EXPECT_EQ(s.cpu->text(), "   0%");

  Strip idle = makeStrip(false);
  EXPECT_FALSE(idle.widget->isMonitoring());
  EXPECT_TRUE(idle.cpu->text().isEmpty());
}

TEST_F(WidgetTest, MemoryQueryReadsTheSourceAndIsZeroWhenUnreadable) {
  auto source = std::make_unique<ScriptedSource>();
  ScriptedSource* raw = source.get();
  CSystemState strip(nullptr);
  EXPECT_FALSE(strip.isMonitoring());
  strip.setSource(std::move(source));
  raw->setResidentBytes(900ull * 1024 * 1024);
  EXPECT_EQ(strip.getProcessMemoryMB(), 900);
  raw->statm = "garbage";
  EXPECT_EQ(strip.getProcessMemoryMB(), 0);
}

TEST_F(WidgetTest, StripReadsThisProcessOwnFigures) {
  CSystemState strip(nullptr, true);
  strip.sample();
  const QString memory = strip.findChild<QLabel*>("labelMemory")->text();
  ASSERT_TRUE(memory.startsWith("   ") && memory.endsWith("MB")) << memory.toStdString();
  bool ok = false;
  const int megabytes = memory.mid(3, memory.size() - 5).toInt(&ok);
  EXPECT_TRUE(ok);
  EXPECT_GT(megabytes, 0);  // a test program under the sanitizers holds megabytes
  EXPECT_GT(strip.getProcessMemoryMB(), 0);
}

}  // namespace
