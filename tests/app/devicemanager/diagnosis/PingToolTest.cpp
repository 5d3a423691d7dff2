// The device ping page: the address write, the stream started by its answer,
// the statistics and log lines of the reports, and the stop.
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <cstring>

#include "DiagnosisFixture.h"
#include "diagnosis/CNetworkTools.h"
#include "diagnosis/PingStatistics.h"

namespace diagnosistest {
namespace {

// Tests the ping in two layers: PingStatistics alone, fed with plain reports, and then the
// CNetworkTools page, worked through its form. On the page, a click writes the address under
// kAddress, and an answer of 1 starts the stream under kPing. Reports then come in through the
// callback of that start and end up in the log and the labels. A stop is a write under kPing with
// the same stream name but no callback and no user pointer.
constexpr int kAddress = 361;
constexpr int kPing = 362;

// Ret and time go in as bare numbers and the address in quotes, the types that
// PingStatistics::parse insists on.
QByteArray pingJson(int ret, int time, const char* ip) {
  return QStringLiteral(R"({"Ret":%1,"time":%2,"realIP":"%3"})").arg(ret).arg(time).arg(ip).toUtf8();
}

TEST(PingStatistics, FiguresAndLinesFollowTheReports) {
  // Each row is a whole run of reports with the figures after the last one. In the row without
  // reports no line is ever made, and the rate and average are a bare "0" without a unit.
  const struct {
    std::vector<PingReport> reports;
    QString lastLine;
    int received, lost, minimum, maximum;
    QString lossRate, average;
  } cases[] = {
      {{}, {}, 0, 0, 0, 0, "0", "0"},
      {{{1, 10, "10.0.0.1"}, {1, 30, "10.0.0.1"}, {1, 20, "10.0.0.1"}},
       "64 bytes from 10.0.0.1:seq= 3 ttl=63 time=20.000 ms",
       3,
       0,
       10,
       30,
       "0 %",
       "20 ms"},
      // A time-out counts as received and lost, with the time it carries.
      {{{1, 12, "10.0.0.1"}, {0, 1000, "10.0.0.1"}}, "Response Time Out", 2, 1, 12, 1000, "50 %", "506 ms"},
      {{{0, 0, "x"}, {1, 5, "x"}, {1, 7, "x"}},
       "64 bytes from x:seq= 3 ttl=63 time=7.000 ms",
       3,
       1,
       5,
       7,
       "33 %",
       "4 ms"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, since the figures build up over every add.
    PingStatistics s;
    QString line;
    for (const auto& r : c.reports) line = s.add(r);
    EXPECT_EQ(line, c.lastLine);
    EXPECT_EQ(s.received(), c.received);
    EXPECT_EQ(s.lost(), c.lost);
    // In the last row the lost report carries time 0, yet the minimum is 5: that zero is not taken
    // as the shortest time.
    EXPECT_EQ(s.minimum(), c.minimum);
    EXPECT_EQ(s.maximum(), c.maximum);
    // The rate is lost over received, where received includes the lost ones: 1 of 2 gives 50 % and
    // 1 of 3 gives 33 %.
    EXPECT_EQ(s.lossRateText(), c.lossRate);
    // Time-outs weigh in the average too: (12 + 1000) / 2 = 506, and (0 + 5 + 7) / 3 = 4.
    EXPECT_EQ(s.averageText(), c.average);
  }
  // The sequence number is padded to two characters, "seq= 3" but "seq=13", so a two-digit count
  // is needed to see both forms.
  PingStatistics wide;
  for (int i = 0; i < 12; ++i) wide.add({1, 1, "h"});
  EXPECT_EQ(wide.add({1, 1, "h"}), "64 bytes from h:seq=13 ttl=63 time=1.000 ms");
}

TEST(PingStatistics, OnlyWellFormedReportsAreRead) {
  const auto good = PingStatistics::parse(R"({"Ret":1,"time":4,"realIP":"127.0.0.1"})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->ret, 1);
  EXPECT_EQ(good->time, 4);
  EXPECT_EQ(good->realIp, "127.0.0.1");
  // Valid JSON is not enough: an array, a quoted Ret, a fractional or absent time and a numeric
  // address are all refused, as is 1e20, which no int can hold.
  for (const char* bad : {"", "not json", "[1,2]", R"({"Ret":"1","time":4,"realIP":"a"})",
                          R"({"Ret":1,"time":4.5,"realIP":"a"})", R"({"Ret":1,"realIP":"a"})",
                          R"({"Ret":1,"time":4,"realIP":7})", R"({"Ret":1,"time":1e20,"realIP":"a"})"})
    EXPECT_FALSE(PingStatistics::parse(bad)) << bad;
}

class PingTool : public DiagnosisTest {
 protected:
  void SetUp() override {
    DiagnosisTest::SetUp();
    page = std::make_unique<CNetworkTools>();
    page->setDeviceId(kDevice);
    // The page must be visible, because a hidden one does not start its stream when the address is
    // answered.
    page->show();
  }
  void TearDown() override {
    // Destroying a page with a running stream still sends a stop, so this has to happen while the
    // fixture is up.
    page.reset();
    DiagnosisTest::TearDown();
  }
  template <typename T>
  T* child(const char* name) {
    return page->findChild<T*>(name);
  }
  // Looks up by accessible name, unlike child(), which goes by object name. A name that is not
  // found gives null.
  QToolButton* button(const char* formName) {
    for (auto* b : page->findChildren<QToolButton*>())
      if (b->accessibleName() == formName) return b;
    return nullptr;
  }
  QString sentAddress() {
    const auto writes = requests(kAddress, 1);
    // Keeps "nothing was sent" apart from an empty address, which is a valid write for the
    // gateway.
    if (writes.empty()) return "(none)";
    // Reads up to the first zero byte, so the unused rest of the buffer does not show.
    return QString::fromUtf8(writes.back().bytes.constData());
  }
  // An empty log still gives one empty line, never an empty list.
  QStringList logLines() { return child<QTextEdit>("textEdit")->toPlainText().split('\n'); }
  // Covers the whole start, answer included. It expects a stopped page, since the same button
  // stops a running one.
  void startPinging(const QString& address) {
    child<QLineEdit>("lineEdit")->setText(address);
    button("btnStart")->click();
    answerWrite(kAddress, 1);
  }

  std::unique_ptr<CNetworkTools> page;
};

TEST_F(PingTool, StartSendsTheAddressAndItsAnswerStartsTheStream) {
  for (const auto& [label, text] : {std::pair{"labelPacketRecv", "0"},
                                    {"labelPacketLoss", "0"},
                                    {"labelPacketLossRate", "0"},
                                    {"labelAverageResponse", "0"},
                                    {"labelMaxResponse", "0 ms"},
                                    {"labelMinResponse", "0 ms"}})
    EXPECT_EQ(child<QLabel>(label)->text(), text) << label;
  child<QLineEdit>("lineEdit")->setText("127.0.0.1");
  button("btnStart")->click();
  const auto writes = requests(kAddress, 1);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].device, kDevice);
  // The full buffer is sent whatever the length of the address, here nine characters.
  EXPECT_EQ(writes[0].size, 128);
  EXPECT_EQ(sentAddress(), "127.0.0.1");
  EXPECT_FALSE(button("btnStart")->isEnabled()) << "waits for the answer";
  EXPECT_FALSE(button("btnPingGateway")->isEnabled());
  EXPECT_TRUE(requests(kPing).empty()) << "nothing starts before the answer";

  answerWrite(kAddress, 1);
  EXPECT_TRUE(page->isRunning());
  // One button serves both ways: it turns into the stop button, while the gateway button stays
  // locked for the whole run.
  EXPECT_EQ(button("btnStart")->text(), "Stop");
  EXPECT_TRUE(button("btnStart")->isEnabled());
  EXPECT_FALSE(button("btnPingGateway")->isEnabled());
  const UploadDataRequest start = lastStart(kPing);
  EXPECT_EQ(start.type, 8);
  EXPECT_STREQ(start.name, "ping");
  EXPECT_NE(UploadDataCallback(start.callback), nullptr);
  EXPECT_NE(static_cast<void*>(start.user), nullptr);
  EXPECT_NE(static_cast<void*>(start.user), static_cast<void*>(page.get()))
      << "a token, never the page's address";
  EXPECT_EQ(logLines(), QStringList{"ping [127.0.0.1] 56 bytes data in ICMP packets."});

  for (int time : {10, 30, 20}) report(start, pingJson(1, time, "127.0.0.1"));
  EXPECT_EQ(logLines().value(3), "64 bytes from 127.0.0.1:seq= 3 ttl=63 time=20.000 ms");
  for (const auto& [label, text] : {std::pair{"labelPacketRecv", "3"},
                                    {"labelPacketLoss", "0"},
                                    {"labelPacketLossRate", "0 %"},
                                    {"labelAverageResponse", "20 ms"},
                                    {"labelMaxResponse", "30 ms"},
                                    {"labelMinResponse", "10 ms"}})
    EXPECT_EQ(child<QLabel>(label)->text(), text) << label;
  report(start, pingJson(0, 1000, "127.0.0.1"));
  EXPECT_EQ(logLines().last(), "Response Time Out");
  EXPECT_EQ(child<QLabel>("labelPacketLoss")->text(), "1");
  report(start, "{broken");
  // Three replies and the time-out make four; the broken text adds nothing.
  EXPECT_EQ(page->statistics().received(), 4) << "a report that does not parse is dropped";

  // Stop leaves the log as it is; reports still on their way count no more.
  const QStringList before = logLines();
  button("btnStart")->click();
  const auto stops = requests(kPing, 1);
  ASSERT_EQ(stops.size(), 1u);
  UploadDataRequest stop{};
  // The request is recorded as raw bytes, so it is copied into a real struct before its fields are
  // read.
  std::memcpy(&stop, stops[0].bytes.constData(), sizeof stop);
  EXPECT_STREQ(stop.name, "ping");
  EXPECT_EQ(UploadDataCallback(stop.callback), nullptr);
  EXPECT_EQ(static_cast<void*>(stop.user), nullptr);
  EXPECT_FALSE(page->isRunning());
  EXPECT_EQ(button("btnStart")->text(), "Start");
  EXPECT_TRUE(button("btnPingGateway")->isEnabled());
  // Sent through the callback of the start that has just been stopped, as a report already under
  // way would be.
  report(start, pingJson(1, 5, "127.0.0.1"));
  EXPECT_EQ(logLines(), before);
}

TEST_F(PingTool, AddressesAreCutToTheBufferAndFailuresAreShown) {
  // 127 bytes fit; a two-byte character is not split at the end.
  child<QLineEdit>("lineEdit")->setText(QString(126, 'a') + QString::fromUtf8("é") + "tail");
  button("btnStart")->click();
  // With the "é" the text would take 128 bytes, one too many, so the whole character goes and 126
  // remain.
  EXPECT_EQ(sentAddress(), QString(126, 'a'));
  // A negative answer must show the notice, free the button and start no stream.
  answerWrite(kAddress, -11);
  EXPECT_EQ(lastNotice(), "Set Ping Address Failed");
  EXPECT_FALSE(page->isRunning());
  EXPECT_TRUE(button("btnStart")->isEnabled());
  EXPECT_TRUE(requests(kPing).empty());

  // Without this, a click that sent nothing would leave the earlier address to be read as the new
  // one.
  clearRequests();
  child<QLineEdit>("lineEdit")->setText(QString(200, 'b'));
  button("btnStart")->click();
  // 127 of the 200 bytes are kept, which leaves the last of the 128 for the terminating zero.
  EXPECT_EQ(sentAddress(), QString(127, 'b'));
}

TEST_F(PingTool, PingGatewaySendsTheGatewayAndAHiddenPageDoesNotStart) {
  // The diagnosis dialog has no gateway text: the device fills in its own.
  button("btnPingGateway")->click();
  EXPECT_EQ(sentAddress(), "");
  // Hidden between the write and its answer, the moment at which the stream would otherwise start.
  page->hide();
  answerWrite(kAddress, 1);
  EXPECT_FALSE(page->isRunning());
  EXPECT_TRUE(requests(kPing).empty());
  EXPECT_TRUE(button("btnPingGateway")->isEnabled()) << "the answer still frees the buttons";

  page->show();
  // The first address fills the edit field, the second is the one the gateway button sends.
  page->setAddresses("10.2.2.9", "10.2.2.1");
  EXPECT_EQ(child<QLineEdit>("lineEdit")->text(), "10.2.2.9");
  button("btnPingGateway")->click();
  EXPECT_EQ(sentAddress(), "10.2.2.1");
  // An answer for another device starts nothing here.
  answerWrite(kAddress, 1, kDevice + 1);
  EXPECT_FALSE(page->isRunning());
  // The other device's answer has not used up the wait: the right one still starts the stream.
  answerWrite(kAddress, 1);
  EXPECT_TRUE(page->isRunning());
  // No stop was pressed here; the failed answer alone brings up the notice.
  answerWrite(kPing, -1);
  EXPECT_EQ(lastNotice(), "Stop Ping Address Failed");
}

TEST_F(PingTool, StopDetectAndDestructionStopARunningStream) {
  startPinging("127.0.0.1");
  ASSERT_TRUE(page->isRunning());
  page->stopDetect();
  page->stopDetect();
  EXPECT_EQ(requests(kPing, 1).size(), 1u) << "one stop";
  // A stopped page can be started again, and it is left running for the destructor to stop.
  startPinging("127.0.0.1");
  // Copied before the page goes, to have a callback and token for the late report.
  const UploadDataRequest start = lastStart(kPing);
  page.reset();
  EXPECT_EQ(requests(kPing, 1).size(), 2u);
  // A report after the page is gone finds no page (ASan would see a touch).
  report(start, pingJson(1, 3, "127.0.0.1"));
}

}  // namespace
}  // namespace diagnosistest
