// Downloads by file and by time through the exports: the request each posts,
// the events of the module's progress reports, the stop at 1000 or after a
// stall, and the registry's entry going once the module has the stop; and
// the AVI conversion's end event.
#include "PlaybackFixture.h"

namespace playbacktest {
namespace {

// Drives downloads through the exports while a scripted module answers, and checks both sides: the
// requests the module gets and the events the program gets. A download posts an open request
// carrying its handle, and the registry keeps an entry under that handle while progress reports
// come in. The entry goes after a stop or a failed open, and later reports for it are dropped.
// Since requests and events pile up during a test, the helpers and checks count them and wait for
// the next one. Conversions use the media double instead and are checked without waiting.
class PlaybackDownloadTest : public PlaybackFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it provides the engine and the module that the next lines
    // use.
    PlaybackFixture::SetUp();
    ASSERT_EQ(Kelm_Client_SetDownloadPath("/data/downloads"), 1);
    // The module confirms stops, as the real one does.
    module()->replyTo(BusCode::StopSession, 0);
  }

  // Starts a download by file and returns its handle (from the 403).
  int startFileDownload(Kelm_RecordInfo file) {
    EXPECT_EQ(Kelm_Client_StartDownloadRecordFile(&file, &ProgressLog::callback, &m_progress), 1);
    // Waits for the open request with the next number, so a second download does not pick up the
    // handle of the first.
    return waitForSent(BusCode::OpenSession, ++m_opens).word(4);
  }
  // Asks for a 600 second range and returns the handle from the open request, sharing the request
  // counter with the file downloads.
  int startTimeDownload(const char* name) {
    TimeDownloadRequest r;
    std::memset(&r, 0, sizeof r);
    r.DeviceID = m_device;
    r.Channel = kChannel;
    r.BeginTime = 1'700'000'000;
    r.EndTime = 1'700'000'600;
    // Copies one byte less than the field holds; the memset above has already put the terminator
    // in the last byte.
    std::strncpy(r.FileName, name, sizeof r.FileName - 1);
    EXPECT_EQ(Kelm_Client_DownloadByTime(&r, &ProgressLog::callback, &m_progress), 1);
    return waitForSent(BusCode::OpenSession, ++m_opens).word(4);
  }

  // Open requests seen so far by the two start helpers. A download started without them must not
  // post an open request, or the next helper call would return the wrong handle.
  size_t m_opens = 0;
};

TEST_F(PlaybackDownloadTest, ADownloadByFileTakesTheFirstFileAndANewHandle) {
  // A null file list returns 1 but posts nothing: the first open request, checked below, is the
  // picture's.
  EXPECT_EQ(Kelm_Client_StartDownloadRecordFile(nullptr, nullptr, nullptr), 1);
  auto picture = recordInfo(1, 100, 200, "pic.jpg", 9);
  picture.TempPicture = 1;
  const int handle = startFileDownload(picture);
  EXPECT_GE(handle, CPlaybackSessionRegistry::kFirstHandle);
  const ProcessMessage open = sent(BusCode::OpenSession)[0];
  // Word 5 tells the kinds apart: 2 is a download by file, 3 a download by time. Stops and
  // progress reports use the same numbers.
  EXPECT_EQ(open.word(5), 2);
  EXPECT_STREQ(open.body.payload(), "/data/downloads");
  auto request = registry().fileSession(handle);
  ASSERT_TRUE(request);
  // A download belongs to no window, which the file request marks with -1.
  EXPECT_EQ(request->windowId, -1);
  EXPECT_EQ(request->deviceId, m_device);
  EXPECT_EQ(request->channel, kChannel);
  ASSERT_EQ(request->files.size(), 1u);
  EXPECT_EQ(request->files[0].IsPicture, 1);
  EXPECT_EQ(request->files[0].TempPicture, 1);
  EXPECT_STREQ(request->files[0].FilePath, "pic.jpg");
  // A second download gets a handle of its own.
  EXPECT_NE(startFileDownload(recordInfo(1, 100, 200, "b")), handle);
}

TEST_F(PlaybackDownloadTest, ADownloadTheModuleCouldNotOpenEndsAndItsRequestGoes) {
  struct Case {
    int result;
    bool ended;  // reported as ended (-2); a busy channel the module reports itself (-1)
  };
  // Results -1 and 5 both end in the -2 event, so failure is not limited to negative values; 2 is
  // the busy channel, where the requests go without an event.
  const Case cases[] = {{-1, true}, {5, true}, {2, false}};
  size_t ends = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    module()->replyTo(BusCode::OpenSession, c.result);
    const int file = startFileDownload(recordInfo(1, 100, 200, "clip"));
    const int range = startTimeDownload("range");
    // Both entries must be gone before the next case changes the module's reply.
    ASSERT_TRUE(kelmtest::waitFor([&] {
      return !registry().fileSession(file) && !registry().timeDownload(range);
    })) << "the requests go";
    if (!c.ended) continue;
    // Events add up over the cases, so the expected total per kind is 1 after the first case and 2
    // after the second.
    ++ends;
    ASSERT_TRUE(waitForEvent(AppEvents::FileDownloadState, ends));
    ASSERT_TRUE(waitForEvent(AppEvents::TimeDownloadState, ends));
    const kelmtest::RecordedEvent fileEnd = eventsOf(AppEvents::FileDownloadState).back();
    EXPECT_EQ(std::vector<int>({fileEnd.a3, fileEnd.a4, fileEnd.a5}),
              std::vector<int>({m_device, kChannel, -2}));
    EXPECT_EQ(fileEnd.text, "clip");
    const kelmtest::RecordedEvent timeEnd = eventsOf(AppEvents::TimeDownloadState).back();
    EXPECT_EQ(std::vector<int>({timeEnd.a3, timeEnd.a4, timeEnd.a5}),
              std::vector<int>({m_device, kChannel, -2}));
    EXPECT_EQ(timeEnd.text, "range");
  }
  // Checked after the loop, when the busy case has run last: a stray event from it would make the
  // total 3.
  EXPECT_EQ(eventsOf(AppEvents::FileDownloadState).size(), ends) << "a busy channel adds no end";
  EXPECT_EQ(eventsOf(AppEvents::TimeDownloadState).size(), ends);
}

TEST_F(PlaybackDownloadTest, ProgressBecomesEventsAndTheEndStopsTheDownload) {
  const int handle = startFileDownload(recordInfo(1, 100, 200, "clip"));
  report(4, 2, handle, 400, "clip", "/data/downloads/yard_4_2026121713000.h265x");
  ASSERT_TRUE(waitForEvent(AppEvents::FileDownloadProgress));
  auto progress = eventsOf(AppEvents::FileDownloadProgress);
  EXPECT_EQ(progress[0].a3, m_device);
  EXPECT_EQ(progress[0].a4, kChannel);
  EXPECT_EQ(progress[0].a5, handle);
  EXPECT_EQ(progress[0].text, "clip");
  EXPECT_EQ(progress[0].a8, 400);
  // 400 is short of 1000, so the download goes on and no stop may have been posted.
  EXPECT_TRUE(sent(BusCode::StopSession).empty());

  // 1000 is the end value: the engine itself posts the stop, with the same handle and kind, and
  // still passes the report on as a second event.
  report(4, 2, handle, 1000, "clip", "/data/downloads/x.h265x");
  const ProcessMessage stop = waitForSent(BusCode::StopSession);
  EXPECT_EQ(stop.word(4), handle);
  EXPECT_EQ(stop.word(5), 2);
  ASSERT_TRUE(waitForEvent(AppEvents::FileDownloadProgress, 2));
  EXPECT_EQ(eventsOf(AppEvents::FileDownloadProgress)[1].a8, 1000);
  // Once the module has the stop, the request goes.
  EXPECT_TRUE(kelmtest::waitFor([&] { return !registry().fileSession(handle); }));
  // Reports of a download that is gone are not passed on.
  report(4, 2, handle, 1000, "clip", "late");
  // Code 9 reports a stall. This handle is already gone, so it must not cause another stop.
  report(9, 2, handle, 0);
  const int other = startFileDownload(recordInfo(1, 100, 200, "next"));
  report(9, 2, other, 0);
  // The second stop overall belongs to the new download, which shows that the stall report for the
  // old handle was ignored.
  EXPECT_EQ(waitForSent(BusCode::StopSession, 2).word(4), other);
  EXPECT_EQ(eventsOf(AppEvents::FileDownloadProgress).size(), 2u);
}

TEST_F(PlaybackDownloadTest, ATimeDownloadReportsAndStopsAtTheEndOrWhenStalled) {
  // Unlike the file download, which takes a null list as nothing to do, a null request is an error
  // here.
  EXPECT_EQ(Kelm_Client_DownloadByTime(nullptr, nullptr, nullptr), -1);
  const int handle = startTimeDownload("evening");
  const ProcessMessage open = sent(BusCode::OpenSession)[0];
  EXPECT_EQ(open.word(5), 3);
  EXPECT_STREQ(open.body.payload(), "/data/downloads");
  EXPECT_STREQ(open.body.text2(), "evening");
  auto range = registry().timeDownload(handle);
  ASSERT_TRUE(range);
  // The range is kept as begin and end: 1700000600 - 1700000000 = 600 seconds.
  EXPECT_EQ(range->end - range->begin, 600);
  EXPECT_EQ(range->deviceId, m_device);
  EXPECT_LE(range->windowId, 0);

  report(4, 3, handle, 250, "evening", "/data/downloads/sdk-name.h265x");
  ASSERT_TRUE(waitForEvent(AppEvents::TimeDownloadProgress));
  const auto progress = eventsOf(AppEvents::TimeDownloadProgress)[0];
  EXPECT_EQ(progress.a5, handle);
  EXPECT_EQ(progress.a8, 250);
  report(4, 3, handle, 1000, "evening", "/data/downloads/sdk-name.h265x");
  EXPECT_EQ(waitForSent(BusCode::StopSession).word(5), 3);
  EXPECT_TRUE(kelmtest::waitFor([&] { return !registry().timeDownload(handle); }));

  // A stalled time download is stopped as well.
  const int stalled = startTimeDownload("night");
  // The stall comes without a progress report before it, so a download that never moved is stopped
  // too.
  report(9, 3, stalled, 0);
  const ProcessMessage stop = waitForSent(BusCode::StopSession, 2);
  EXPECT_EQ(stop.word(4), stalled);
  EXPECT_EQ(stop.word(5), 3);
}

TEST_F(PlaybackDownloadTest, TheProgramStopsDownloadsByHandle) {
  const int file = startFileDownload(recordInfo(1, 100, 200, "a"));
  const int time = startTimeDownload("b");
  EXPECT_EQ(Kelm_Client_StopDownloadRecordFile(file), 1);
  EXPECT_EQ(Kelm_Client_StopDownloadRecordByTime(time), 1);
  // Waits for both stops before reading the list; they arrive in the order of the calls.
  waitForSent(BusCode::StopSession, 2);
  const auto stops = sent(BusCode::StopSession);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].word(4), file);
  EXPECT_EQ(stops[0].word(5), 2);
  EXPECT_EQ(stops[1].word(4), time);
  EXPECT_EQ(stops[1].word(5), 3);
}

TEST_F(PlaybackDownloadTest, AFolderTooLongForTheRequestIsRefusedNotCut) {
  const std::string longFolder = "/data/" + std::string(300, 'd');
  // Setting the path accepts all 306 characters; the length is checked when a download starts,
  // which is where the -1 appears.
  ASSERT_EQ(Kelm_Client_SetDownloadPath(longFolder.c_str()), 1);
  auto file = recordInfo(1, 100, 200, "a");
  EXPECT_EQ(Kelm_Client_StartDownloadRecordFile(&file, nullptr, nullptr), -1);
  TimeDownloadRequest r;
  std::memset(&r, 0, sizeof r);
  EXPECT_EQ(Kelm_Client_DownloadByTime(&r, nullptr, nullptr), -1);
  // The longest folder that fits goes whole.
  const std::string fits = "/" + std::string(254, 'f');
  // One slash and 254 letters make 255 characters, which leaves the last of 256 bytes for the
  // terminator.
  ASSERT_EQ(Kelm_Client_SetDownloadPath(fits.c_str()), 1);
  startFileDownload(file);
  EXPECT_EQ(sent(BusCode::OpenSession)[0].body.payload(), fits);
  // One open request in total: the two refused downloads posted nothing to the module.
  EXPECT_EQ(sent(BusCode::OpenSession).size(), 1u);
}

TEST_F(PlaybackDownloadTest, TheConversionReportsItsEndOnce) {
  // The last argument is the flag that puts the source path into the end event.
  EXPECT_EQ(Kelm_Client_ChangedRecordFormatFromH264ToAVI(QStringLiteral("/rec/a.h265x"),
                                                         QStringLiteral("/rec/a.avi"), 1),
            1);
  EXPECT_EQ(media().count("convert /rec/a.h265x /rec/a.avi"), 1u);
  // 10 of 100 is still under way and raises no event; the end is reported when both numbers are
  // equal.
  media().convertProgress(10, 100);
  EXPECT_TRUE(eventsOf(AppEvents::AviConverted).empty());
  media().convertProgress(100, 100);
  // No wait is needed: the event is recorded by the time convertProgress returns.
  auto done = eventsOf(AppEvents::AviConverted);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].a3, 0);
  EXPECT_EQ(done[0].text, "/rec/a.h265x");
  // Without the flag the event carries an empty text.
  Kelm_Client_ChangedRecordFormatFromH264ToAVI(QStringLiteral("/rec/b.h265x"), QStringLiteral("/rec/b.avi"),
                                               0);
  // The end does not depend on 100: 5 of 5 counts as well.
  media().convertProgress(5, 5);
  done = eventsOf(AppEvents::AviConverted);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1].text, "");
}

// A conversion that failed, or could not start, says so and never names its
// source: the program removes a named source, the only copy of the recording.
TEST_F(PlaybackDownloadTest, AFailedConversionIsReportedAndKeepsItsSource) {
  const struct {
    const char* name;
    bool starts;
  } cases[] = {{"failed", true}, {"not started", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The events of earlier cases stay recorded, so each case is measured from the count it starts
    // with.
    const size_t before = eventsOf(AppEvents::AviConverted).size();
    media().convertOk = c.starts;
    Kelm_Client_ChangedRecordFormatFromH264ToAVI(QStringLiteral("/rec/c.h265x"), QStringLiteral("/rec/c.avi"),
                                                 1);
    // A conversion that started fails through a progress of -1 and -1. One that could not start
    // gets no progress at all, so its event has to come from the export call itself.
    if (c.starts) media().convertProgress(-1, -1);
    const auto done = eventsOf(AppEvents::AviConverted);
    ASSERT_EQ(done.size(), before + 1);
    // Both ways of failing give the same code and an empty text, even though the flag asked for
    // the source path.
    EXPECT_EQ(done.back().a3, CPlaybackHandle::kConversionFailed);
    EXPECT_EQ(done.back().text, "");
  }
  media().convertOk = true;
}

}  // namespace
}  // namespace playbacktest
