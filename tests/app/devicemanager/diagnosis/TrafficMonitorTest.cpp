// The traffic monitor: rate texts, the graph's scale and curves, the
// "netflow" stream started with the page and stopped when it is hidden.
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

#include "DiagnosisFixture.h"
#include "diagnosis/CNetTrafficDataWidget.h"
#include "diagnosis/CNetTrafficDetection.h"
#include "diagnosis/CardinalSpline.h"

namespace diagnosistest {
namespace {

// Checks the traffic page from its pure parts upwards: rate texts, the graph's scale and
// histories, the spline behind the curves, and last the page with its stream. A report carries
// bytes per second; the page multiplies by eight, shows the result as text and adds it to the
// graph in bits. The stream starts with startDetect and ends when the page is hidden, stopped or
// destroyed.
constexpr int kTraffic = 363;

TEST(TrafficTexts, FormatRateFollowsTheValueItFormats) {
  // The unit changes only above 1024 and 1048576, so those two values keep the smaller unit.
  // Kilobits are cut to whole numbers, 8000 / 1024 = 7.8 giving 7, and megabits carry two
  // decimals. The last value needs 64 bits.
  const std::pair<qint64, const char*> cases[] = {
      {0, "0 bit/s"},         {1024, "1024 bit/s"},
      {1025, "1 Kbits/s"},    {1048576, "1024 Kbits/s"},
      {1048577, "1.00 Mb/s"}, {8000, "7 Kbits/s"},
      {1600, "1 Kbits/s"},    {5LL * 1024 * 1024 * 1024, "5120.00 Mb/s"},
  };
  for (const auto& [bps, text] : cases) EXPECT_EQ(CNetTrafficDetection::formatRate(bps), text) << bps;
}

// The graph is a widget: the tests need the application.
class TrafficGraph : public widgettest::WidgetTest {};

TEST_F(TrafficGraph, TheScaleOnlyGrowsAndStartsAgainWhenCleared) {
  // The scale changes only when the sample, in kilobits, exceeds three times the scale. For
  // 2500000 that is 2441 against 2400; half of it, 1220, divided by 800 gives 1, plus 1 is 2,
  // times 800 is 1600. The last row would overflow an int and stops at INT_MAX.
  const struct {
    int scale;
    qint64 bps;
    int expected;
  } cases[] = {
      {800, 2500000, 1600},     // 2441 kbit > 2400
      {800, 2400 * 1024, 800},  // exactly three times: unchanged
      {800, 2401 * 1024, 1600},
      {2400, 100, 2400},             // a small sample never shrinks it
      {800, 20000LL * 1024, 10400},  // (10000 / 800 + 1) x 800
      {800, qint64(1) << 50, INT_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CNetTrafficDataWidget::adjustScale(c.scale, c.bps), c.expected) << c.bps;

  CNetTrafficDataWidget graph;
  EXPECT_EQ(graph.scale(), 2400);
  // A new graph starts at 2400, where a sample of 2441 kbit would change nothing; clearing brings
  // it down to 800 so that the growth can be seen.
  graph.clearSamples();
  EXPECT_EQ(graph.scale(), 800);
  graph.addSample(2500000, 10);
  EXPECT_EQ(graph.scale(), 1600);
  graph.addSample(10, 10);
  EXPECT_EQ(graph.scale(), 1600);
  graph.clearSamples();
  EXPECT_EQ(graph.scale(), 800);
  EXPECT_TRUE(graph.receiveHistory().isEmpty());
}

TEST_F(TrafficGraph, HistoriesKeepTheLastHundredAndCurvesNeedThreeSamples) {
  CNetTrafficDataWidget graph;
  graph.resize(600, 300);
  // The two directions get separate ranges, 1 to 101 and 1001 to 1101, so a mix-up of the
  // histories would show.
  for (int i = 1; i <= 101; ++i) graph.addSample(i, 1000 + i);
  ASSERT_EQ(graph.receiveHistory().size(), 100);
  EXPECT_EQ(graph.receiveHistory().first(), 2) << "the 101st sample removed the oldest";
  EXPECT_EQ(graph.transmitHistory().last(), 1101);
  // A hundred samples make 99 pieces, each of 16 segments and therefore 17 points.
  EXPECT_EQ(graph.curvePoints(graph.receiveHistory()).size(), 99 * 17);

  graph.clearSamples();
  graph.addSample(5, 5);
  graph.addSample(6, 6);
  // The three-sample minimum is the graph's own rule: cardinalSpline already draws a piece between
  // two points.
  EXPECT_TRUE(graph.curvePoints(graph.receiveHistory()).isEmpty());
  graph.addSample(7, 7);
  EXPECT_EQ(graph.curvePoints(graph.receiveHistory()).size(), 2 * 17);
}

TEST(CardinalSpline, PassesThroughEveryPointWithTheRightCount) {
  const struct {
    // Holds x and y in turn, so four numbers are two points. n points give n - 1 pieces of
    // segments + 1 points each: three points at 4 segments make 2 x 5 = 10. A single point gives
    // none.
    QVector<double> flat;
    int segments;
    int count;
  } cases[] = {
      {{}, 16, 0},
      {{1, 2}, 16, 0},
      {{0, 0, 10, 10}, 16, 17},
      {{0, 0, 10, 10, 20, 0}, 16, 34},
      {{0, 0, 5, 5, 9, 1}, 4, 10},
  };
  for (const auto& c : cases) {
    const QVector<QPointF> points = cardinalSpline(c.flat, 0.5, c.segments);
    // Must stop the test on a mismatch, because the indices below are worked out from this count.
    ASSERT_EQ(points.size(), c.count);
    // Each piece starts and ends on its two sample points.
    for (int piece = 0; piece * (c.segments + 1) < points.size(); ++piece) {
      // Inner sample points appear twice, as the end of one piece and the start of the next: with
      // 16 segments, indices 16 and 17 are the same point.
      EXPECT_EQ(points[piece * (c.segments + 1)], QPointF(c.flat[2 * piece], c.flat[2 * piece + 1]));
      EXPECT_EQ(points[piece * (c.segments + 1) + c.segments],
                QPointF(c.flat[2 * piece + 2], c.flat[2 * piece + 3]));
    }
  }
  // A straight line stays straight.
  for (const QPointF& p : cardinalSpline({0, 0, 10, 10, 20, 20}, 0.5, 16)) EXPECT_NEAR(p.x(), p.y(), 1e-9);
}

class TrafficMonitor : public DiagnosisTest {
 protected:
  void SetUp() override {
    DiagnosisTest::SetUp();
    page = std::make_unique<CNetTrafficDetection>();
    page->resize(614, 473);
    page->setDeviceId(kDevice);
    page->show();
  }
  void TearDown() override {
    // Goes before the base tear-down, as the page may still have a stream to stop through the
    // fixture.
    page.reset();
    DiagnosisTest::TearDown();
  }
  // The lookup is not checked, so the name must match a label in the form.
  QString label(const char* name) { return page->findChild<QLabel*>(name)->text(); }
  QString cell(int column) {
    auto* model = qobject_cast<QStandardItemModel*>(page->findChild<QTableView*>("tableView")->model());
    // The model returns null for a cell that was never filled; that reads as an empty text.
    return model->item(0, column) ? model->item(0, column)->text() : QString();
  }

  std::unique_ptr<CNetTrafficDetection> page;
};

TEST_F(TrafficMonitor, ReportsShowAsTextsTableAndCurves) {
  page->startDetect();
  ASSERT_TRUE(page->isRunning());
  const UploadDataRequest start = lastStart(kTraffic);
  EXPECT_STREQ(start.name, "netflow");
  EXPECT_EQ(start.type, 8);
  ASSERT_NE(UploadDataCallback(start.callback), nullptr);
  // The port name is in the table before the first report comes in.
  EXPECT_EQ(cell(CNetTrafficDetection::PortColumn), "LAN1");

  // 1000 bytes are 8000 bits, shown as 7 Kbits/s; 200 bytes are 1600 bits, shown as 1 Kbits/s.
  report(start, R"({"Ret":1,"RecvRate":1000,"TransRate":200})");
  EXPECT_EQ(label("labelRecvRate"), "7 Kbits/s");
  EXPECT_EQ(label("labelSendRate"), "1 Kbits/s");
  EXPECT_EQ(cell(CNetTrafficDetection::ReceiveColumn), "7 Kbits/s");
  EXPECT_EQ(cell(CNetTrafficDetection::TransColumn), "1 Kbits/s");
  EXPECT_EQ(page->graph()->receiveHistory(), QList<qint64>{8000});
  // Rates past 32 bits of bits per second keep their value.
  report(start, R"({"Ret":1,"RecvRate":1000000000,"TransRate":100})");
  EXPECT_EQ(page->graph()->receiveHistory().last(), 8000000000LL);
  // 8000000000 / 1048576 = 7629.39, so the text as well as the history must be worked out in 64
  // bits.
  EXPECT_EQ(label("labelRecvRate"), "7629.39 Mb/s");
  // Dropped: not JSON, Ret 0, a missing, negative or fractional rate.
  for (const char* bad :
       {"x", R"({"Ret":0,"RecvRate":1,"TransRate":1})", R"({"Ret":1,"TransRate":1})",
        R"({"Ret":1,"RecvRate":-5,"TransRate":1})", R"({"Ret":1,"RecvRate":1.5,"TransRate":1})"})
    report(start, bad);
  // Only the two good reports are in the history; the five bad ones added no sample, not even a
  // zero.
  EXPECT_EQ(page->graph()->receiveHistory().size(), 2);
  widgettest::saveScreenshot(*page);
}

TEST_F(TrafficMonitor, HidingStopsOnceAndShowingStartsAFreshGraph) {
  page->startDetect();
  const UploadDataRequest start = lastStart(kTraffic);
  report(start, R"({"Ret":1,"RecvRate":10,"TransRate":10})");
  // Called while the stream runs: it must reuse the stream but empty the graph.
  page->startDetect();
  EXPECT_EQ(requests(kTraffic, 0).size(), 1u) << "a running stream is not started twice";
  EXPECT_TRUE(page->graph()->receiveHistory().isEmpty()) << "but the graph starts again";

  page->hide();
  const auto stops = requests(kTraffic, 1);
  ASSERT_EQ(stops.size(), 1u);
  UploadDataRequest stop{};
  // Copied out of the recorded bytes to read the fields; a null callback under the same name marks
  // the stop.
  std::memcpy(&stop, stops[0].bytes.constData(), sizeof stop);
  EXPECT_STREQ(stop.name, "netflow");
  EXPECT_EQ(UploadDataCallback(stop.callback), nullptr);
  // Hiding has already stopped the stream, so this must send nothing more.
  page->stopDetect();
  EXPECT_EQ(requests(kTraffic, 1).size(), 1u);
  report(start, R"({"Ret":1,"RecvRate":10,"TransRate":10})");
  // The graph was emptied by the second startDetect and has had no sample since, so a late report
  // that got through would show here.
  EXPECT_TRUE(page->graph()->receiveHistory().isEmpty()) << "a stopped page takes no more reports";

  // For this command 0 counts as a failed answer, just as negative values do elsewhere.
  answerWrite(kTraffic, 0);
  EXPECT_EQ(lastNotice(), "Stop Net Traffic Data Failed");
  page->show();
  page->startDetect();
  EXPECT_EQ(requests(kTraffic, 0).size(), 2u);
  page->setDeviceId(kDevice);
  // The earlier report of 10 bytes came to 80 bit/s; no such old figure may be left after the
  // restart and the device being set again.
  EXPECT_EQ(label("labelRecvRate"), "0 bit/s");
}

TEST_F(TrafficMonitor, APageClosedBeforeItsStartIsAnsweredLeavesTheRequestToTheEngine) {
  page->startDetect();
  const auto reads = requests(kTraffic, 0);
  ASSERT_EQ(reads.size(), 1u);
  // The start is still unanswered here, so the request's memory must not belong to the page.
  page.reset();
  // The engine copies the late answer back into the request it was handed.
  writeBack(reads[0], 0);
  // The answer now finds no page. Nothing is compared afterwards; the test is that neither step
  // touches freed memory.
  answerRead(kTraffic, 1);
}

}  // namespace
}  // namespace diagnosistest
