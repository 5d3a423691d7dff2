// The decoder display box on the fake engine: the split a decoder opens with
// and the splits the bar may choose, the window labels from the decoder's
// record (device values out of range too), the bytes a bind writes, the
// refusals of a bind, the window menu, splits sent to the decoder and its
// answers, the windows registered as the grid makes them, and closing.
#include <QCheckBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <cstring>
#include <memory>

#include "CGlobalLogic.h"
#include "TvWallFixture.h"
#include "WaitFor.h"
#include "tvwall/CDecoderDisplayBox.h"
#include "tvwall/DigitalChannelRecord.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace DCR = DigitalChannelRecord;
using tvwalltest::tvWallEngine;
using tvwalltest::TvWallTest;

int32_t intAt(const std::vector<unsigned char>& bytes, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

void putInt(std::vector<unsigned char>& bytes, size_t offset, int32_t v) {
  std::memcpy(bytes.data() + offset, &v, sizeof v);
}

class TvWallDisplayBox : public TvWallTest {
 protected:
  // Opens the box on a decoder and waits for its record.
  void open(CDecoderDisplayBox& box, int decoder) {
    ASSERT_TRUE(box.setDecoder(decoder));
    ASSERT_TRUE(kelmtest::waitFor([&] { return !box.isBusy(); }));
  }

  // Drops records on the window at index, as the operator does.
  static void dropOn(CDecoderDisplayBox& box, int index, const QList<ModelDragRecords::Roles>& records) {
    CVideoWidget* window = box.grid()->GetVideoWidget(box.grid()->GetWndHandle(index));
    ASSERT_TRUE(window);
    QWidget* surface = window->cell()->surface();
    std::unique_ptr<QMimeData> data(itemDrag(records));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &drop);
    ASSERT_TRUE(kelmtest::waitFor([&] { return !box.isBusy(); }));
  }

  static void setRecord(int decoder, const std::function<void(std::vector<unsigned char>&)>& edit) {
    std::lock_guard lock(tvWallEngine().mutex);
    edit(tvWallEngine().records[decoder]);
  }

  static std::vector<std::vector<unsigned char>> splits() {
    std::lock_guard lock(tvWallEngine().mutex);
    return tvWallEngine().splitRecords;
  }
};

TEST_F(TvWallDisplayBox, TheSplitFollowsTheChannelCountAndTheBarRefusesSplitsTooLarge) {
  struct Case {
    int total;
    int split;
  };
  const Case opens[] = {{0, 1}, {1, 1},   {2, 4},   {4, 4},   {5, 6},   {6, 6},   {7, 8},   {8, 8},
                        {9, 9}, {10, 16}, {16, 16}, {17, 25}, {26, 36}, {36, 36}, {37, 64}, {64, 64}};
  for (const Case& c : opens) EXPECT_EQ(DCR::splitFor(c.total), c.split) << c.total;

  addDecoder(5, 0, 5);
  CDecoderDisplayBox box;
  open(box, 5);
  EXPECT_EQ(box.currentSplit(), 6);
  struct Choice {
    int split;
    bool taken;
  };
  for (const Choice& c :
       {Choice{8, false}, Choice{9, false}, Choice{1, true}, Choice{4, true}, Choice{6, true}}) {
    const int before = box.currentSplit();
    box.changePageNo(c.split);
    EXPECT_EQ(box.currentSplit(), c.taken ? c.split : before) << c.split;
  }
  EXPECT_TRUE(splits().empty());  // unchecked "SyncWndMode" sends nothing
}

TEST_F(TvWallDisplayBox, LabelsComeFromTheRecordAndBadDeviceValuesShowAsNotConfigured) {
  addDecoder(5, 2, 8);
  const size_t e0 = DCR::entryOffset(0);
  setRecord(5, [&](std::vector<unsigned char>& r) {
    // Entry 0: slot 1 chosen and filled.
    putInt(r, e0 + DCR::kSelected, 2);
    std::strcpy(reinterpret_cast<char*>(r.data() + DCR::slotOffset(0, 1) + DCR::kSlotAddress), "10.0.0.9");
    putInt(r, DCR::slotOffset(0, 1) + DCR::kSlotChannel, 3);
    // Entry 1: nothing chosen. Entry 2: slot 3 chosen but empty.
    putInt(r, DCR::entryOffset(2) + DCR::kSelected, 3);
    // Entry 3: a selection beyond the 32 slots; entry 4: the largest unsigned value.
    putInt(r, DCR::entryOffset(3) + DCR::kSelected, 33);
    putInt(r, DCR::entryOffset(4) + DCR::kSelected, -1);
    // Entry 5: a tour; entry 6: disabled.
    putInt(r, DCR::entryOffset(5) + DCR::kMode, 1);
    putInt(r, DCR::entryOffset(5) + DCR::kSelected, 1);
    r[DCR::entryOffset(6) + DCR::kEnabled] = 0;
    // Entry 7: an address that fills its field with no terminator.
    putInt(r, DCR::entryOffset(7) + DCR::kSelected, 1);
    std::memset(r.data() + DCR::slotOffset(7, 0) + DCR::kSlotAddress, 'a', 200);
    putInt(r, DCR::slotOffset(7, 0) + DCR::kSlotChannel, 0x7fffffff);
  });
  CDecoderDisplayBox box;
  box.resize(800, 600);
  box.show();
  open(box, 5);
  ASSERT_EQ(box.currentSplit(), 16);
  const QString full64(64, QLatin1Char('a'));
  const QStringList expected = {"Analog Channel", "Analog Channel",      "10.0.0.9:4",     "Not Configured",
                                "Not Configured", "Not Configured",      "Not Configured", "Tour Configured",
                                "UnEnable",       full64 + ":2147483648"};
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(box.windowLabel(i), expected[i]) << i;
  EXPECT_EQ(box.windowLabel(10), QStringLiteral("Not Configured"));  // beyond the digital channels
  widgettest::saveScreenshot(box);
}

TEST_F(TvWallDisplayBox, ACameraDroppedOnTheFirstDigitalWindowIsBoundInSlotZero) {
  addDecoder(5, 4, 4);
  addSource(9, 2, 1, "192.168.1.64", 34567);
  const std::vector<unsigned char> before = record(5);
  setRecord(5, [](std::vector<unsigned char>& r) {
    putInt(r, DCR::entryOffset(0) + DCR::kMode, 0);
    // Something in a later slot and the entry's tail: the slots are cleared, the tail kept.
    r[DCR::slotOffset(0, 5) + DCR::kSlotEnable] = 1;
    for (int i = 0; i < 8; ++i) r[19644 + size_t(i)] = uint8_t(0xA0 + i);
  });
  CDecoderDisplayBox box;
  open(box, 5);
  ASSERT_EQ(box.currentSplit(), 8);
  dropOn(box, 4, {cameraRecord(9)});
  const std::vector<unsigned char> r = record(5);
  EXPECT_EQ(r[296], 1);
  EXPECT_EQ(intAt(r, 300), 0);  // the connection mode stays
  EXPECT_EQ(intAt(r, 308), 1);
  EXPECT_EQ(r[312], 1);
  EXPECT_EQ(r[316], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[317]), "viewer");
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[381]), "pw9");
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[445]), "192.168.1.64");
  EXPECT_EQ(intAt(r, 316 + 260), 0);
  EXPECT_EQ(intAt(r, 580), 34567);
  EXPECT_EQ(intAt(r, 584), 0);  // channel 0 of a camera
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[592]), "Auto");
  EXPECT_EQ(intAt(r, 316 + 340), 0);  // an IP camera
  EXPECT_EQ(intAt(r, 316 + 344), 0);
  EXPECT_TRUE(std::all_of(r.begin() + 920, r.begin() + 19644, [](unsigned char b) { return b == 0; }));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r[19644 + size_t(i)], 0xA0 + i);
  EXPECT_TRUE(std::equal(r.begin() + 19652, r.end(), before.begin() + 19652));
  EXPECT_EQ(box.windowLabel(4), QStringLiteral("192.168.1.64:1"));
  EXPECT_EQ(facadetest::fakeEngine().callsOf("SetDeviceConfig_V2").back(), "SetDeviceConfig_V2(5,0,63)");

  // A recorder's channel 2 on the second digital window: the fourth byte from 1 says "not a camera".
  addSource(10, 0, 4, "10.1.1.2", 34568);
  dropOn(box, 5, {channelRecord(10, 2)});
  const std::vector<unsigned char> second = record(5);
  const size_t slot = DCR::slotOffset(1, 0);
  EXPECT_EQ(intAt(second, slot + DCR::kSlotChannel), 2);
  EXPECT_EQ(intAt(second, slot + DCR::kSlotKind), 1);
  EXPECT_EQ(box.windowLabel(5), QStringLiteral("10.1.1.2:3"));
  EXPECT_TRUE(std::equal(second.begin() + 296, second.begin() + 296 + 19356, r.begin() + 296));
}

TEST_F(TvWallDisplayBox, DropsDuringARecordJobWaitTheirTurn) {
  addDecoder(5, 0, 4);
  addSource(9, 2, 1, "10.0.0.9", 34567);
  addSource(10, 2, 1, "10.0.0.10", 34567);
  CDecoderDisplayBox box;
  ASSERT_TRUE(box.setDecoder(5));  // the read runs: the drops below queue behind it
  QList<int> results;
  QObject::connect(&box, &CDecoderDisplayBox::recordJobDone, [&](int result) { results << result; });
  for (auto [window, camera] : {std::pair{0, 9}, std::pair{1, 10}}) {
    CVideoWidget* cell = box.grid()->GetVideoWidget(box.grid()->GetWndHandle(window));
    std::unique_ptr<QMimeData> data(itemDrag({cameraRecord(camera)}));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell->cell()->surface(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell->cell()->surface(), &drop);
  }
  EXPECT_TRUE(box.isBusy());
  ASSERT_TRUE(kelmtest::waitFor([&] { return results.size() == 3; }));
  EXPECT_FALSE(box.isBusy());
  // Each bind read the record the one before it wrote: both are on the decoder.
  const std::vector<unsigned char> r = record(5);
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[DCR::slotOffset(0, 0) + DCR::kSlotAddress]), "10.0.0.9");
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[DCR::slotOffset(1, 0) + DCR::kSlotAddress]), "10.0.0.10");
  EXPECT_EQ(box.windowLabel(0), QStringLiteral("10.0.0.9:1"));
  EXPECT_EQ(box.windowLabel(1), QStringLiteral("10.0.0.10:1"));
}

TEST_F(TvWallDisplayBox, BindsThatCannotBeMadeSayWhyAndLeaveTheRecord) {
  addDecoder(5, 4, 1);  // 5 channels: split 6, window 5 has no channel
  addSource(9, 2, 1, "192.168.1.64", 34567);
  addSource(10, 2, 1, "192.168.1.65", 34567, false);
  addSource(11, 0, 4, "10.1.1.2", 34568);
  struct Case {
    const char* what;
    int window;
    ModelDragRecords::Roles record;
    int readResult;
    int writeResult;
    const char* toast;
  };
  const Case cases[] = {
      {"analog window", 2, cameraRecord(9), 1, 1, "This channel is an analog channel."},
      {"window without a channel", 5, cameraRecord(9), 1, 1, "Set channel failed, check channel is exist."},
      {"camera offline", 4, cameraRecord(10), 1, 1, "The device is not Online."},
      {"unknown device", 4, cameraRecord(77), 1, 1, "The device is not Online."},
      {"digital channel of a recorder", 4, channelRecord(11, 4), 1, 1, "Digital channel can not set."},
      {"negative channel", 4, channelRecord(11, -1), 1, 1, "Digital channel can not set."},
      {"read fails", 4, cameraRecord(9), -11200, 1, "set channel failed"},
      {"write fails", 4, cameraRecord(9), 1, -11200, "set channel failed"},
  };
  CDecoderDisplayBox box;
  open(box, 5);
  ASSERT_EQ(box.currentSplit(), 6);
  const std::vector<unsigned char> before = record(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FancyMessageBox::Instance()->clear();
    {
      std::lock_guard lock(tvWallEngine().mutex);
      tvWallEngine().readResult = c.readResult;
      tvWallEngine().writeResult = c.writeResult;
    }
    dropOn(box, c.window, {c.record});
    EXPECT_EQ(toast(), QLatin1String(c.toast));
    EXPECT_TRUE(record(5) == before);
    EXPECT_NE(box.windowLabel(c.window).left(3), QStringLiteral("192"));
  }
}

TEST_F(TvWallDisplayBox, TheWindowMenuPreviewsAndClosesTheDecodersChannels) {
  addDecoder(5, 0, 4);
  CDecoderDisplayBox box;
  box.resize(800, 600);
  box.show();
  open(box, 5);
  {
    std::lock_guard lock(tvWallEngine().mutex);
    tvWallEngine().playing.insert(CDecoderDisplayBox::kFirstWindow + 1);
  }
  struct Case {
    int window;
    const char* entry;
    QStringList offered;
    std::string call;
  };
  const Case cases[] = {
      {0, "Preview", {"Preview", "Close All Windows"}, "StartPreview(5,384,0,0,0)"},
      {1, "Close Window", {"Close Window", "Close All Windows"}, "StopPreviewByWnd(385,0)"},
  };
  for (const Case& c : cases) {
    facadetest::fakeEngine().takeCalls();
    QStringList offered;
    whenMenu([&](QMenu* menu) {
      offered = menuTexts(menu);
      choose(menu, QLatin1String(c.entry));
    });
    emit box.grid()->sig_OnRightMouseClick(box.grid()->GetWndHandle(c.window));
    EXPECT_EQ(offered, c.offered);
    const auto calls = facadetest::fakeEngine().takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), c.call), calls.end()) << c.call;
  }
  whenMenu([&](QMenu* menu) { choose(menu, QStringLiteral("Close All Windows")); });
  emit box.grid()->sig_OnRightMouseClick(box.grid()->GetWndHandle(2));
  EXPECT_EQ(facadetest::fakeEngine().callsOf("StopPreviewByWnd").size(),
            size_t(CDecoderDisplayBox::kWindows));
}

TEST_F(TvWallDisplayBox, SplitsSentToTheDecoderShowOnlyWhenItAccepts) {
  addDecoder(5, 0, 16);
  CDecoderDisplayBox box;
  open(box, 5);
  ASSERT_EQ(box.currentSplit(), 16);
  QCheckBox* sync = box.findChild<QCheckBox*>(QStringLiteral("SyncWndMode"));
  ASSERT_TRUE(sync);
  QTest::mouseClick(sync, Qt::LeftButton);
  ASSERT_EQ(splits().size(), 1u);
  const std::vector<unsigned char> all = {0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(splits()[0], all);

  box.changePageNo(4);
  EXPECT_EQ(box.currentSplit(), 16);  // waits for the decoder
  emit CGlobalLogic::Instance()->decoderSplitSet(5, -11200);
  EXPECT_EQ(box.currentSplit(), 16);
  EXPECT_EQ(toast(), QStringLiteral("The configuration failed! May the device not support this split."));

  box.changePageNo(4);
  emit CGlobalLogic::Instance()->decoderSplitSet(6, 1);  // another decoder's answer
  EXPECT_EQ(box.currentSplit(), 16);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  EXPECT_EQ(box.currentSplit(), 4);

  FancyMessageBox::Instance()->clear();
  box.changePageNo(9);
  box.onSplitAnswerTimeout();  // no answer in time
  EXPECT_EQ(box.currentSplit(), 4);
  EXPECT_EQ(toast(), QStringLiteral("The configuration failed! May the device not support this split."));
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);  // too late: changes nothing
  EXPECT_EQ(box.currentSplit(), 4);

  // A double click on window 3 shows it alone on the decoder too; back to the split with mode 0.
  emit box.grid()->sig_DoubleClickChangedWndType(box.grid()->GetWndHandle(3), 1);
  const std::vector<unsigned char> alone = {3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(splits().back(), alone);
  emit box.grid()->sig_DoubleClickChangedWndType(box.grid()->GetWndHandle(3), 0);
  EXPECT_EQ(splits().back()[0], 0);
  EXPECT_EQ(splits().back()[4], 4);

  // A refusal straight from the call keeps the grid too.
  {
    std::lock_guard lock(tvWallEngine().mutex);
    tvWallEngine().splitResult = -1;
  }
  const size_t sent = splits().size();
  sync->setChecked(false);
  box.changePageNo(1);
  EXPECT_EQ(splits().size(), sent);  // unchecked: nothing sent
  EXPECT_EQ(box.currentSplit(), 1);
}

TEST_F(TvWallDisplayBox, ABoxClosedBeforeItsSplitIsAnsweredLeavesTheRecordToTheEngine) {
  addDecoder(5, 0, 16);
  auto box = std::make_unique<CDecoderDisplayBox>();
  open(*box, 5);
  QTest::mouseClick(box->findChild<QCheckBox*>(QStringLiteral("SyncWndMode")), Qt::LeftButton);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  ASSERT_EQ(box->openSplitRequests(), 0u);
  const size_t sent = splits().size();
  box->changePageNo(4);
  ASSERT_EQ(box->openSplitRequests(), 1u);
  box.reset();
  // The engine reads the record when it gets to the request, after the box is gone.
  int32_t word = 0;
  {
    std::lock_guard lock(tvWallEngine().mutex);
    std::memcpy(&word, tvWallEngine().splitRecordPlaces.at(sent) + 4, sizeof word);
  }
  EXPECT_EQ(word, 4);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
}

TEST_F(TvWallDisplayBox, EachAnswerIsItsOwnRequestsAndEveryRequestKeepsItsRecordUntilThen) {
  addDecoder(5, 0, 16);
  CDecoderDisplayBox box;
  open(box, 5);
  const QString refused = QStringLiteral("The configuration failed! May the device not support this split.");
  QTest::mouseClick(box.findChild<QCheckBox*>(QStringLiteral("SyncWndMode")), Qt::LeftButton);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  ASSERT_EQ(box.openSplitRequests(), 0u);
  // The split word of the record where the request left it, as the engine
  // reads it when it gets to the request.
  auto sentSplit = [](size_t request) {
    std::lock_guard lock(tvWallEngine().mutex);
    int32_t word = 0;
    std::memcpy(&word, tvWallEngine().splitRecordPlaces.at(request) + 4, sizeof word);
    return word;
  };
  const size_t first = splits().size();

  // Two splits at once: 4 is taken, 9 refused. Each record still says its own.
  FancyMessageBox::Instance()->clear();
  box.changePageNo(4);
  box.changePageNo(9);
  ASSERT_EQ(box.openSplitRequests(), 2u);
  EXPECT_EQ(sentSplit(first), 4);
  EXPECT_EQ(sentSplit(first + 1), 9);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  EXPECT_EQ(box.currentSplit(), 4);
  EXPECT_EQ(toast(), QString());
  emit CGlobalLogic::Instance()->decoderSplitSet(5, -11200);
  EXPECT_EQ(box.currentSplit(), 4) << "the decoder refused 9";
  EXPECT_EQ(toast(), refused);

  // A window shown alone asks for no grid: its answer is not taken for the split after it.
  FancyMessageBox::Instance()->clear();
  emit box.grid()->sig_DoubleClickChangedWndType(box.grid()->GetWndHandle(3), 1);
  box.changePageNo(9);
  ASSERT_EQ(box.openSplitRequests(), 2u);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  EXPECT_EQ(box.currentSplit(), 4);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  EXPECT_EQ(box.currentSplit(), 9);
  EXPECT_EQ(toast(), QString());

  // No answer in time: the grid stays and the record waits for its late answer.
  const size_t late = splits().size();
  box.changePageNo(16);
  box.onSplitAnswerTimeout();
  EXPECT_EQ(toast(), refused);
  EXPECT_EQ(box.openSplitRequests(), 1u);
  EXPECT_EQ(sentSplit(late), 16);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  EXPECT_EQ(box.currentSplit(), 9);
  EXPECT_EQ(box.openSplitRequests(), 0u);
  // Another decoder's answer takes no request of this one.
  box.changePageNo(4);
  emit CGlobalLogic::Instance()->decoderSplitSet(6, 1);
  EXPECT_EQ(box.openSplitRequests(), 1u);
  emit CGlobalLogic::Instance()->decoderSplitSet(5, 1);
  EXPECT_EQ(box.currentSplit(), 4);
  box.resize(800, 600);
  box.show();
  widgettest::saveScreenshot(box);
}

TEST_F(TvWallDisplayBox, WindowsAreRegisteredOnceTheGridMakesThem) {
  addDecoder(5, 0, 64);
  CDecoderDisplayBox box;
  auto registered = [] {
    std::set<std::string> windows;
    for (const std::string& c : facadetest::fakeEngine().callsOf("CreatePlayWindow(")) windows.insert(c);
    return windows;
  };
  const auto first = registered();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_TRUE(first.count("CreatePlayWindow(384,p,0)"));
  EXPECT_FALSE(first.count("CreatePlayWindow(420,p,0)"));
  open(box, 5);
  EXPECT_EQ(box.currentSplit(), 64);
  const auto all = facadetest::fakeEngine().callsOf("CreatePlayWindow(");
  EXPECT_EQ(all.size(), 64u);  // each once
  EXPECT_EQ(registered().count("CreatePlayWindow(447,p,0)"), 1u);
  EXPECT_EQ(facadetest::fakeEngine().callsOf("CreatePlayWindow(448").size(), 0u);
}

TEST_F(TvWallDisplayBox, ClosedVideoRepaintsItsWindowAndClosingTheBoxOnlyHidesIt) {
  addDecoder(5, 0, 4);
  CDecoderDisplayBox box;
  box.show();
  open(box, 5);
  QList<int> repainted;
  QObject::connect(&box, &CDecoderDisplayBox::windowRepainted, [&](int i) { repainted << i; });
  for (int window : {383, 386, 448}) emit CGlobalLogic::Instance()->closeVideoRsp(window);
  EXPECT_EQ(repainted, QList<int>{2});

  facadetest::fakeEngine().takeCalls();
  QPointer<CDecoderDisplayBox> alive(&box);
  box.close();
  EXPECT_TRUE(alive);
  EXPECT_FALSE(box.isVisible());
  const auto stops = facadetest::fakeEngine().callsOf("StopPreviewByWnd");
  ASSERT_EQ(stops.size(), 64u);
  EXPECT_EQ(stops.front(), "StopPreviewByWnd(384,0)");
  EXPECT_EQ(stops.back(), "StopPreviewByWnd(447,0)");
}

TEST_F(TvWallDisplayBox, AFailedReadSaysSoAndHidesTheBox) {
  addDecoder(5, 0, 4);
  {
    std::lock_guard lock(tvWallEngine().mutex);
    tvWallEngine().readResult = -11200;
  }
  CDecoderDisplayBox box;
  box.show();
  ASSERT_TRUE(box.setDecoder(5));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !box.isBusy(); }));
  EXPECT_EQ(toast(), QStringLiteral("Get digital channel config failed."));
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
