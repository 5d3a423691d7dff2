// The remote playback page as an operator uses it, on the real engine
// against devicesim: tick a channel, search twenty minutes of its
// catalogue, double-click a file and see it play (the window shows a
// picture), pause, speed up, step and seek (the device receives each), and
// download a file, and part of one by time, whose bytes equal what the
// device served, then play that file on the local page through Open File;
// merge three downloads into one stream that the reader splits and the AVI
// conversion turns into a video; search pictures, key and analysis clips,
// and show a downloaded picture.
#include <sys/resource.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItem>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <memory>

#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackToolBtnPanel.h"
#include "CPlaybackWidget.h"
#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceSim.h"
#include "DownloadMerger.h"
#include "PageOnEngineTest.h"
#include "QSubWidget.h"
#include "RecordItemRole.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "strymo/StrymoApi.h"
#include "videogrid/CDisplayWidget.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kMinute = 60;

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, no file of this process grows past kLimit bytes: a write
// beyond it fails (EFBIG) as a full disk refuses one, and the signal that
// would end the process for it is ignored. A download by time, whose file
// is new and named by the device, outgrows the limit at once; the small
// stores of the test's data root stay well within it.
class FullDisk {
 public:
  static constexpr rlim_t kLimit = 256 * 1024;
  FullDisk() : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_was);
    rlimit limited = m_was;
    limited.rlim_cur = std::min<rlim_t>(kLimit, m_was.rlim_max);
    m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &m_was);
    std::signal(SIGXFSZ, m_signal);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool set() const { return m_set; }

 private:
  void (*m_signal)(int);
  rlimit m_was{};
  bool m_set = false;
};

// Whether bytes are exactly what the device served for one download.
::testing::AssertionResult holdsServed(const QByteArray& bytes,
                                       const kelmtest::DeviceSim::ServedDownload& served) {
  if (!served.found) return ::testing::AssertionFailure() << "the device served no such download";
  if (bytes.size() != served.bytes)
    return ::testing::AssertionFailure() << bytes.size() << " bytes, the device served " << served.bytes;
  if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString() != served.sha256)
    return ::testing::AssertionFailure() << "the bytes differ from what the device served";
  return ::testing::AssertionSuccess();
}

// Whether ffprobe opens the file and finds a video stream in it.
bool opensAsVideo(const QString& ffprobe, const QString& file) {
  QProcess probe;
  probe.start(ffprobe,
              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"), file});
  return probe.waitForFinished(20000) && probe.exitCode() == 0 &&
         probe.readAllStandardOutput().contains("codec_type=video");
}

// What the stream reader makes of a file, put in blocks of 64 KiB.
struct StreamRead {
  int videoFrames = 0;
  int broken = 0;            // frames not whole
  int64_t frameBytes = 0;    // bytes of every frame handed out
  int64_t skippedBytes = 0;  // bytes the reader skipped as no frame
  unsigned frameRate = 0;
  bool keyTimesInOrder = true;
};

StreamRead readThroughStrymo(const QByteArray& bytes) {
  StreamRead read;
  const std::unique_ptr<StrymoReader, void (*)(STRYMO_HANDLE)> reader(STRYMO_Create(0), &STRYMO_Destroy);
  uint32_t lastKeyTime = 0;
  for (qsizetype at = 0; reader && at < bytes.size();) {
    const int put =
        STRYMO_PutData(reader.get(), bytes.constData() + at, int(qMin<qsizetype>(65536, bytes.size() - at)));
    if (put <= 0) break;
    at += put;
    while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(reader.get())) {
      read.frameBytes += f->length;
      read.skippedBytes += f->skippedBytes;
      if (f->complete != 1) ++read.broken;
      if (f->kind != STRYMO_KIND_VIDEO) continue;
      ++read.videoFrames;
      read.frameRate = f->frameRate;
      if (f->keyFlag == 0) {
        read.keyTimesInOrder = read.keyTimesInOrder && f->packedTime >= lastKeyTime;
        lastKeyTime = f->packedTime;
      }
    }
  }
  return read;
}

class PlaybackOnDeviceSim : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() {
    startSimulator(1);
    s_started = std::time(nullptr);
  }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    PageOnEngineTest::SetUp();
    if (HasFatalFailure()) return;
    CModelManager::Instance();
    m_device = addDevice(1, QStringLiteral("Gate"));
    ASSERT_GT(m_device, 0);
    ASSERT_TRUE(QDir().mkpath(folder()));
    m_logic->setDownloadPath(folder());
  }

  void TearDown() override {
    CModelManager::UnInstance();
    PageOnEngineTest::TearDown();
  }

  QString folder() const { return m_home.filePath(QStringLiteral("downloads")); }

  // Searches minutes of channel 0 on the remote page, ending 20 minutes before devicesim started,
  // for the record type of the form's type list (with Picture chosen, its pictures).
  static void searchRecords(CPlaybackWidget& page, int device, int minutes, int type = 0,
                            bool pictures = false) {
    QStandardItem* channel =
        CModelManager::Instance()->findChannelItem(CheckDeviceTree, device, 0, ChannelItem);
    ASSERT_NE(channel, nullptr);
    channel->setCheckState(Qt::Checked);
    CPlaybackSearchDevice* form = page.deviceForm();
    form->findChild<QRadioButton*>(pictures ? QStringLiteral("PlaybackPictureRadio")
                                            : QStringLiteral("PlaybackVideoRadio"))
        ->click();
    form->typeBox()->setCurrentIndex(form->typeBox()->findData(type));
    const std::time_t end = s_started - s_started % kMinute - 20 * kMinute;
    form->beginEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(end - minutes * kMinute));
    form->endEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(end));
    form->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return page.pendingKeys().isEmpty(); }));
  }

  static void search(CPlaybackWidget& page, int device, int minutes) {
    searchRecords(page, device, minutes);
    ASSERT_EQ(page.recordList()->model()->rowCount(), minutes);
  }

  // Shows the page with three minutes of the device's records listed; the
  // second record's start plus ten seconds, where a download by time begins.
  int64_t showWithThreeRecords(CPlaybackWidget& page) const {
    page.resize(1280, 800);
    page.show();
    search(page, m_device, 3);
    return page.recordList()->recordFromItem(1).StartTime + 10;
  }

  // Downloads thirty seconds from begin of the second row by its time button,
  // the message box cleared first; the row.
  static QStandardItem* downloadByTime(CPlaybackRecordList& list, int64_t begin) {
    list.setAskRange([begin](const Kelm_RecordInfo&, QDateTime* from, QDateTime* to) {
      *from = QDateTime::fromSecsSinceEpoch(begin);
      *to = QDateTime::fromSecsSinceEpoch(begin + 30);
      return true;
    });
    FancyMessageBox::Instance()->clear();
    list.timeButton(1)->click();
    return list.model()->item(1, 0);
  }

  static inline std::time_t s_started = 0;
  int m_device = 0;
};

TEST_F(PlaybackOnDeviceSim, SearchPlayControlAndDownload) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  QStandardItem* channel =
      CModelManager::Instance()->findChannelItem(CheckDeviceTree, m_device, 0, ChannelItem);
  ASSERT_NE(channel, nullptr);
  channel->setCheckState(Qt::Checked);
  // Twenty whole minutes well inside the catalogue (the six hours before devicesim started).
  const std::time_t end = s_started - s_started % kMinute - 20 * kMinute;
  const std::time_t begin = end - 20 * kMinute;
  page.deviceForm()->beginEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(begin));
  page.deviceForm()->endEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(end));
  page.deviceForm()->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page.pendingKeys().isEmpty(); }));
  CPlaybackRecordList* list = page.recordList();
  ASSERT_EQ(list->storedCount(), 20);
  ASSERT_EQ(list->model()->rowCount(), 20);
  const Kelm_RecordInfo first = list->recordFromItem(0);
  EXPECT_EQ(first.StartTime, begin);
  EXPECT_EQ(first.EndTime, begin + kMinute);
  EXPECT_EQ(list->recordFromItem(19).StartTime, end - kMinute);
  EXPECT_TRUE(QString::fromLatin1(first.FileName).startsWith(QStringLiteral("/sim/")));

  // A double click plays the file in the page's first window.
  list->onDoubleClickedRow(list->model()->index(2, 0));
  CVideoWnd* grid = page.display()->grid();
  CVideoWidget* window = grid->GetVideoWidget(grid->GetWndHandle(0));
  ASSERT_TRUE(kelmtest::waitFor([&] { return window->isPlaying(); }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return widgettest::showsPicture(window->cell()->surface()); }));
  widgettest::saveScreenshot(page, QStringLiteral("_playing"));

  // The controls act on the active window: make the playing one active.
  page.onActiveWnd(0);
  sim().clearReceived(1);
  CPlaybackToolBtnPanel* bar = page.toolBar();
  bar->button(CPlaybackToolBtnPanel::PlayId)->click();  // pause
  ASSERT_TRUE(kelmtest::waitFor([&] { return !sim().playbackControls(1).empty(); }));
  bar->button(CPlaybackToolBtnPanel::PlayId)->click();  // resume
  bar->button(CPlaybackToolBtnPanel::FastId)->click();
  QSlider* slider = page.slider();
  slider->setValue(0);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
  bar->button(CPlaybackToolBtnPanel::NextFrameId)->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim().playbackControls(1).size() >= 5; }))
      << ::testing::PrintToString(sim().playbackControls(1));
  std::vector<std::string> ops;
  for (const std::string& c : sim().playbackControls(1)) ops.push_back(c.substr(0, c.find(' ')));
  for (const char* op : {"pause", "fast", "seek"})
    EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << op << ::testing::PrintToString(ops);
  // A frame step is the player's: it shows the next picture it holds, and the
  // device only receives the hold of its stream (a pause after the seek) so
  // nothing it sends meanwhile is lost. devicesim records no step as such.
  const auto seekAt = std::find(ops.begin(), ops.end(), "seek");
  EXPECT_NE(std::find(seekAt, ops.end(), "pause"), ops.end()) << ::testing::PrintToString(ops);
  bar->button(CPlaybackToolBtnPanel::StopId)->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window->isPlaying(); }));

  // The row's Download button writes the file the device served.
  const Kelm_RecordInfo wanted = list->recordFromItem(5);
  list->fileButton(5)->click();
  QStandardItem* row = list->model()->item(5, 0);
  widgettest::saveScreenshot(page, QStringLiteral("_downloading"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !list->isBusy(); }));
  ASSERT_EQ(row->data(RoleFileState).toInt(), 0);
  EXPECT_EQ(list->fileButton(5)->text(), QStringLiteral("Go to File"));
  const QString saved = row->data(RoleSavedPath).toString();
  kelmtest::DeviceSim::ServedDownload served;
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return (served = sim().servedDownload(1, wanted.FileName, wanted.StartTime)).found; }));
  EXPECT_TRUE(holdsServed(readFile(saved), served)) << saved.toStdString();

  // The local page's Open File plays the downloaded file in its first window.
  const QString copy = m_home.filePath(QStringLiteral("rec.h265x"));
  ASSERT_TRUE(QFile::copy(saved, copy));
  CPlaybackWidget local(nullptr, 320, 1);
  local.setAskFile([&] { return copy; });
  local.resize(1280, 800);
  local.show();
  local.toolBar()->button(CPlaybackToolBtnPanel::OpenFileId)->click();
  CVideoWnd* localGrid = local.display()->grid();
  CVideoWidget* localWindow = localGrid->GetVideoWidget(localGrid->GetWndHandle(0));
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return localWindow->isPlaying() && widgettest::showsPicture(localWindow->cell()->surface()); }));
  widgettest::saveScreenshot(local, QStringLiteral("_local_file"));
  local.onStopBtnClicked();
}

TEST_F(PlaybackOnDeviceSim, ATimeAxisClickPlaysFromTheClickedSecond) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  page.toolBar()->modeBox()->setCurrentIndex(1);
  QStandardItem* channel =
      CModelManager::Instance()->findChannelItem(CheckDeviceTree, m_device, 1, ChannelItem);
  ASSERT_NE(channel, nullptr);
  channel->setCheckState(Qt::Checked);
  // Time mode searches one day: ten minutes that do not cross midnight.
  QDateTime end = QDateTime::fromSecsSinceEpoch(s_started - s_started % kMinute - 20 * kMinute);
  if (end.addSecs(-10 * kMinute).date() != end.date())
    end = QDateTime(end.date(), QTime(0, 0)).addSecs(-kMinute);
  const QDateTime begin = end.addSecs(-10 * kMinute);
  page.deviceForm()->beginEdit()->setDateTime(begin);
  page.deviceForm()->endEdit()->setDateTime(end);
  page.deviceForm()->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page.pendingKeys().isEmpty(); }));
  CPlaybackRecordTime* time = page.recordTime();
  ASSERT_EQ(time->lastRow(), 0);
  ASSERT_EQ(time->rowRecords(0).size(), 10);
  ASSERT_TRUE(time->isVisible());
  widgettest::saveScreenshot(page, QStringLiteral("_time"));

  // A click (no drag) on a pixel whose moment lies inside a later file of the row.
  CTimePanel* panel = time->timePanel();
  CTimePanelItem* strip = panel->strip(0);
  int x = -1;
  QDateTime clicked;
  QDateTime fileBegin;
  for (int px = 0; px < strip->width() && x < 0; ++px) {
    const QDateTime t = panel->ruler()->xToTime(px);
    const qint64 into = begin.secsTo(t);
    if (into >= 2 * kMinute && into < 9 * kMinute && into % kMinute > 0) {
      x = px;
      clicked = t;
      fileBegin = begin.addSecs(into - into % kMinute);
    }
  }
  ASSERT_GE(x, 0);
  sim().clearReceived(1);
  for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, 5), strip->mapToGlobal(QPointF(x, 5)), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &event);
  }
  CVideoWnd* grid = page.display()->grid();
  CVideoWidget* window = grid->GetVideoWidget(grid->GetWndHandle(0));
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return window->isPlaying() && widgettest::showsPicture(window->cell()->surface()); }));
  const std::string seek = "seek " + std::to_string(fileBegin.secsTo(clicked));
  ASSERT_TRUE(kelmtest::waitFor([&] {
    const auto controls = sim().playbackControls(1);
    return std::find(controls.begin(), controls.end(), seek) != controls.end();
  })) << seek
      << " " << ::testing::PrintToString(sim().playbackControls(1));
  page.onStopBtnClicked();
}

// Merge ticked, every row checked, DownloadSelect: the three downloads end up
// in one file, the three as the device served them one after the other;
// every row points at it, the sources are gone. The file reads as one stream
// of whole frames, and the facade's AVI conversion of it opens as a video.
TEST_F(PlaybackOnDeviceSim, CheckedRowsMergeIntoOneFile) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  search(page, m_device, 3);
  CPlaybackRecordList* list = page.recordList();
  list->merger()->setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); });
  page.toolBar()->fileMerge()->setChecked(true);
  page.toolBar()->selectAll()->setChecked(true);
  page.toolBar()->downloadButton()->click();
  const QString merged =
      DownloadMerger::outputPath(folder(), QStringLiteral("Gate"), 0, QStringLiteral("20260301_100000"));
  std::vector<kelmtest::DeviceSim::ServedDownload> downloads;
  int64_t served = 0;
  ASSERT_TRUE(kelmtest::waitFor([&] {
    downloads.clear();
    served = 0;
    for (int row = 0; row < 3; ++row) {
      const Kelm_RecordInfo r = list->recordFromItem(row);
      downloads.push_back(sim().servedDownload(1, r.FileName, r.StartTime));
      if (!downloads.back().found) return false;
      served += downloads.back().bytes;
    }
    for (int row = 0; row < 3; ++row)
      if (list->model()->item(row, 0)->data(RoleSavedPath).toString() != merged) return false;
    return !list->merger()->isRunning() && QFileInfo(merged).size() == served;
  })) << QFileInfo(merged).size()
      << " " << served;
  EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QFileInfo(merged).fileName()});
  const QByteArray bytes = readFile(merged);
  qsizetype at = 0;
  for (const kelmtest::DeviceSim::ServedDownload& download : downloads) {
    EXPECT_TRUE(holdsServed(bytes.mid(at, download.bytes), download)) << "at " << at;
    at += download.bytes;
  }

  // Three minutes of pictures: every byte in a whole frame, the key frames' times in row order.
  const StreamRead read = readThroughStrymo(bytes);
  EXPECT_EQ(read.broken, 0);
  EXPECT_EQ(read.skippedBytes, 0);
  EXPECT_EQ(read.frameBytes, bytes.size());
  EXPECT_GT(read.frameRate, 0u);
  EXPECT_EQ(read.videoFrames, int(3 * kMinute * read.frameRate));
  EXPECT_TRUE(read.keyTimesInOrder);

  const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
  if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  const QString avi = m_home.filePath(QStringLiteral("merged.avi"));
  CGlobalLogic::Instance()->changedRecordFormatFromH264ToAVI(merged, avi, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return QFileInfo(avi).size() > 0 && opensAsVideo(ffprobe, avi); }))
      << avi.toStdString();
  EXPECT_TRUE(QFileInfo::exists(merged));
}

// Part of a file by time: the saved file (renamed to the stream suffix) holds
// what the device served for exactly that range.
TEST_F(PlaybackOnDeviceSim, ADownloadByTimeHoldsWhatTheDeviceServed) {
  CPlaybackWidget page(nullptr, 256, 0);
  const int64_t begin = showWithThreeRecords(page);
  CPlaybackRecordList* list = page.recordList();
  QStandardItem* row = downloadByTime(*list, begin);
  ASSERT_TRUE(kelmtest::waitFor([&] { return row->data(RoleTimeState).toInt() == 2 && !list->isBusy(); }));
  widgettest::saveScreenshot(page, QStringLiteral("_finished"));
  EXPECT_NE(FancyMessageBox::Instance()->text(), QStringLiteral("Download Failed"));
  const QString name = row->data(RoleTimeSavedName).toString();
  EXPECT_TRUE(name.endsWith(QStringLiteral(".h265x"))) << name.toStdString();
  const QString path = QDir(folder()).filePath(name);
  kelmtest::DeviceSim::ServedDownload served;
  ASSERT_TRUE(kelmtest::waitFor([&] { return (served = sim().servedDownload(1, "", begin)).found; }));
  // The engine closes the file just after its last report.
  kelmtest::waitFor([&] { return QFileInfo(path).size() == served.bytes; });
  const QByteArray bytes = readFile(path);
  EXPECT_TRUE(holdsServed(bytes, served)) << path.toStdString();
  // Thirty seconds of pictures.
  const StreamRead read = readThroughStrymo(bytes);
  EXPECT_GT(read.frameRate, 0u);
  EXPECT_EQ(read.videoFrames, int(30 * read.frameRate));
}

TEST_F(PlaybackOnDeviceSim, WithTheAviSettingDownloadsConvertAndNothingMerges) {
  const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
  if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  CMainIni::setPlaybackDownFormat(1);
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  search(page, m_device, 2);
  CPlaybackRecordList* list = page.recordList();
  page.toolBar()->fileMerge()->setChecked(true);
  page.toolBar()->selectAll()->setChecked(true);
  page.toolBar()->downloadButton()->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (int row = 0; row < 2; ++row)
      if (list->model()->item(row, 0)->data(RoleFileState).toInt() != 0) return false;
    return !list->isBusy();
  }));
  EXPECT_EQ(list->merger()->pendingCount(), 0);
  EXPECT_FALSE(list->merger()->isRunning());
  for (int row = 0; row < 2; ++row) {
    const QString avi = list->model()->item(row, 0)->data(RoleSavedPath).toString();
    ASSERT_TRUE(avi.endsWith(QStringLiteral(".avi"))) << avi.toStdString();
    ASSERT_TRUE(kelmtest::waitFor([&] { return QFileInfo(avi).size() > 0; })) << avi.toStdString();
    ASSERT_TRUE(kelmtest::waitFor([&] { return opensAsVideo(ffprobe, avi); })) << avi.toStdString();
  }
}

// Picture mode: ten minutes hold ten pictures, each typed by its tag; a
// double click downloads one (the JPEG the device served) and shows it.
TEST_F(PlaybackOnDeviceSim, APictureSearchListsPicturesAndShowsTheDownloadedOne) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  searchRecords(page, m_device, 10, 0, true);
  CPlaybackRecordList* list = page.recordList();
  ASSERT_EQ(list->model()->rowCount(), 10);
  for (int row = 0; row < 10; ++row) {
    const Kelm_RecordInfo r = list->recordFromItem(row);
    EXPECT_TRUE(r.RecordType >= 8 && r.RecordType <= 11) << r.RecordType;
    EXPECT_EQ(r.EndTime - r.StartTime, 1);
    EXPECT_TRUE(QByteArray(r.FileName).endsWith(".jpg")) << r.FileName;
  }
  widgettest::saveScreenshot(page, QStringLiteral("_pictures"));

  const Kelm_RecordInfo wanted = list->recordFromItem(3);
  list->onDoubleClickedRow(list->model()->index(3, 0));
  kelmtest::DeviceSim::ServedDownload served;
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return !list->isBusy() && (served = sim().servedDownload(1, wanted.FileName, wanted.StartTime)).found;
  }));
  const QString saved = list->model()->item(3, 0)->data(RoleSavedPath).toString();
  // Shown, not kept: the window owns the file, so it is the folder's temporary picture.
  EXPECT_EQ(saved, QDir(folder()).filePath(QStringLiteral("Temp.jpg")));
  EXPECT_TRUE(holdsServed(readFile(saved), served)) << saved.toStdString();
  CVideoWnd* grid = page.display()->grid();
  CVideoFrame* surface = grid->GetVideoWidget(grid->GetWndHandle(0))->cell()->surface();
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return surface->picturePath() == saved && widgettest::showsPicture(surface); }));
  widgettest::saveScreenshot(page, QStringLiteral("_picture_shown"));

  // The row's Download button keeps the picture: a file of its own, whole.
  const Kelm_RecordInfo kept = list->recordFromItem(4);
  list->fileButton(4)->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return !list->isBusy() && (served = sim().servedDownload(1, kept.FileName, kept.StartTime)).found &&
           list->model()->item(4, 0)->data(RoleFileState).toInt() == 0;
  }));
  const QString keptPath = list->model()->item(4, 0)->data(RoleSavedPath).toString();
  EXPECT_NE(keptPath, saved);
  EXPECT_TRUE(holdsServed(readFile(keptPath), served)) << keptPath.toStdString();
}

// Key and analysis clips are searched by their own types and nothing else comes with them.
TEST_F(PlaybackOnDeviceSim, ASearchByKeyOrAnalysisTypeListsOnlyThoseClips) {
  struct Case {
    int type;
    const char* tag;
  };
  for (const Case& c : {Case{5, "[K]"}, Case{6, "[I]"}}) {
    SCOPED_TRACE(c.type);
    CPlaybackWidget page(nullptr, 256, 0);
    page.resize(1280, 800);
    page.show();
    // Twenty whole minutes hold two of each: one in every ten.
    searchRecords(page, m_device, 20, c.type);
    CPlaybackRecordList* list = page.recordList();
    ASSERT_EQ(list->model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
      const Kelm_RecordInfo r = list->recordFromItem(row);
      EXPECT_EQ(r.RecordType, c.type);
      EXPECT_EQ(r.EndTime - r.StartTime, kMinute);
      EXPECT_NE(QByteArray(r.FileName).indexOf(c.tag), -1) << r.FileName;
    }
  }
}

// A full disk under a download by time: the file the download makes in the
// download folder takes its first bytes and refuses the rest.
TEST_F(PlaybackOnDeviceSim, ADownloadByTimeOntoAFullDiskFailsClearly) {
  CPlaybackWidget page(nullptr, 256, 0);
  const int64_t begin = showWithThreeRecords(page);
  CPlaybackRecordList* list = page.recordList();
  QStandardItem* row = nullptr;
  {
    FullDisk full;
    ASSERT_TRUE(full.set());
    row = downloadByTime(*list, begin);
    ASSERT_TRUE(kelmtest::waitFor([&] { return !FancyMessageBox::Instance()->text().isEmpty(); }));
  }
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Download Failed"));
  EXPECT_EQ(row->data(RoleTimeState).toInt(), 0);
  EXPECT_FALSE(list->isBusy());
  widgettest::saveScreenshot(page, QStringLiteral("_full_disk"));

  // With room again the same range downloads whole.
  list->timeButton(1)->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return row->data(RoleTimeState).toInt() == 2 && !list->isBusy(); }));
  const QString path = QDir(folder()).filePath(row->data(RoleTimeSavedName).toString());
  kelmtest::DeviceSim::ServedDownload served;
  ASSERT_TRUE(kelmtest::waitFor([&] { return (served = sim().servedDownload(1, "", begin)).found; }));
  kelmtest::waitFor([&] { return QFileInfo(path).size() == served.bytes; });
  EXPECT_TRUE(holdsServed(readFile(path), served)) << path.toStdString();
}

// A download folder the engine cannot write into (its parent is a file, so
// not even root can make it): the row fails clearly and goes back to idle;
// with a usable folder the same row downloads whole.
TEST_F(PlaybackOnDeviceSim, AnUnwritableDownloadFolderFailsClearlyAndLosesNothing) {
  const QString blocker = m_home.filePath(QStringLiteral("blocker"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  m_logic->setDownloadPath(blocker + QStringLiteral("/downloads"));
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  search(page, m_device, 2);
  CPlaybackRecordList* list = page.recordList();
  FancyMessageBox::Instance()->clear();
  list->fileButton(0)->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return !list->isBusy() && !FancyMessageBox::Instance()->text().isEmpty(); }));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Download Failed"));
  QStandardItem* row = list->model()->item(0, 0);
  EXPECT_EQ(row->data(RoleFileState).toInt(), -1);
  EXPECT_EQ(list->fileButton(0)->text(), QStringLiteral("Download"));

  m_logic->setDownloadPath(folder());
  const Kelm_RecordInfo wanted = list->recordFromItem(0);
  list->fileButton(0)->click();
  kelmtest::DeviceSim::ServedDownload served;
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return !list->isBusy() && (served = sim().servedDownload(1, wanted.FileName, wanted.StartTime)).found;
  }));
  ASSERT_EQ(row->data(RoleFileState).toInt(), 0);
  EXPECT_EQ(QFileInfo(row->data(RoleSavedPath).toString()).size(), served.bytes);
}

}  // namespace
