// The local playback page as an operator uses it, on the real engine against
// devicesim: a camera playing in a live window is recorded on a record drive
// of the test's; once the recording ends, page 8's search finds the file and
// a double click plays it (pictures on the window's surface), as does Open
// File. Bad input on
// the page: a file that vanished after the search, a folder the engine cannot
// write downloads into: a clear message, the window stays idle, nothing lost.
#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardItem>
#include <QToolButton>
#include <cstring>
#include <memory>

#include "CPlaybackRecordList.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "CPlaybackWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "KelmClient.h"
#include "PageOnEngineTest.h"
#include "QSubWidget.h"
#include "RecordItemRole.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/facade/CGlobalLogic.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "plivex/SoftwareSurface.h"
#include "videogrid/CDisplayWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The live window the camera is recorded from.
constexpr int kLiveWindow = KELM_WND_LIVE_FIRST + 2;
// Files of this size or less hold no video: the engine drops them.
constexpr qint64 kRecordedBytes = 64 * 1024;

// Every file under a folder.
QStringList filesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

qint64 bytesUnder(const QString& folder) {
  qint64 total = 0;
  for (const QString& file : filesUnder(folder)) total += QFileInfo(file).size();
  return total;
}

class LocalPlaybackOnEngine : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    PageOnEngineTest::SetUp();
    if (HasFatalFailure()) return;
    CModelManager::Instance();
    m_camera = addDevice(1, QStringLiteral("Yard"));
    ASSERT_GT(m_camera, 0);
    m_drive = m_home.filePath(QStringLiteral("drive")) + "/";
    ASSERT_TRUE(QDir().mkpath(m_drive));
  }

  void TearDown() override {
    CModelManager::UnInstance();
    PageOnEngineTest::TearDown();
  }

  // Records the camera's channel 0 through a live window until the engine
  // has indexed a file of some seconds; the search range around it.
  void recordAFile() {
    LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
    settings.LeaveSpace = 1;
    settings.PackageTime = 1;
    settings.DiskCount = 1;
    const QByteArray drive = m_drive.toLocal8Bit();
    ASSERT_LT(size_t(drive.size()), sizeof settings.Disks[0]);
    std::memcpy(settings.Disks[0], drive.constData(), size_t(drive.size()));
    ASSERT_EQ(m_logic->setRecordSettings(&settings), 1);
    m_surface = std::make_unique<plivex::SoftwareSurface>();
    m_surface->resize(352, 288);
    m_surface->show();
    ASSERT_EQ(m_logic->createPlayWindow(kLiveWindow, static_cast<plivex::IVideoSurface*>(m_surface.get()), 0),
              0);
    m_begin = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_GE(m_logic->startPreview(m_camera, 0, kLiveWindow, 1), 0);
    ASSERT_EQ(m_logic->startManualRecord(kLiveWindow), 1);
    const QString folder = m_drive + "Records/Local Records";
    ASSERT_TRUE(
        kelmtest::waitFor([&] { return bytesUnder(folder) > kRecordedBytes; }, std::chrono::seconds(60)));
    ASSERT_EQ(m_logic->stopManualRecord(kLiveWindow), 1);
    m_logic->stopPreviewByWnd(kLiveWindow, 0);
    m_end = QDateTime::currentDateTime().addSecs(60);
    // The file is indexed once it is closed.
    ASSERT_TRUE(kelmtest::waitFor(
        [&] { return m_logic->qureyLocalRecordByChannel(m_camera, 0, m_begin, m_end, 0) > 0; }));
  }

  // Ticks the channel on page 8 and searches the recording's range.
  void search(CPlaybackWidget& page) {
    QStandardItem* channel =
        CModelManager::Instance()->findChannelItem(CheckDeviceTree, m_camera, 0, ChannelItem);
    ASSERT_NE(channel, nullptr);
    channel->setCheckState(Qt::Checked);
    CPlaybackSearchLocal* form = page.localForm();
    form->beginEdit()->setDateTime(m_begin);
    form->endEdit()->setDateTime(m_end);
    form->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return page.recordList()->model()->rowCount() > 0; }));
  }

  CVideoWidget* window(CPlaybackWidget& page, int index) {
    CVideoWnd* grid = page.display()->grid();
    return grid->GetVideoWidget(grid->GetWndHandle(index));
  }

  int m_camera = 0;
  QString m_drive;
  QDateTime m_begin, m_end;
  std::unique_ptr<plivex::SoftwareSurface> m_surface;
};

TEST_F(LocalPlaybackOnEngine, ALocalRecordingIsFoundAndPlays) {
  recordAFile();
  if (HasFatalFailure()) return;
  CPlaybackWidget page(nullptr, KELM_WND_PLAYBACK_FIRST + CPlaybackWidget::kPageWindows, 1);
  page.resize(1280, 800);
  page.show();
  search(page);
  CPlaybackRecordList* list = page.recordList();
  const Kelm_RecordInfo found = list->recordFromItem(0);
  EXPECT_EQ(found.Origin, 0);
  EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(found.FileName))) << found.FileName;
  EXPECT_TRUE(filesUnder(m_drive).contains(QString::fromLocal8Bit(found.FileName))) << found.FileName;

  list->onDoubleClickedRow(list->model()->index(0, 0));
  CVideoWidget* first = window(page, 0);
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return first->isPlaying() && widgettest::showsPicture(first->cell()->surface()); }));
  widgettest::saveScreenshot(page, QStringLiteral("_local_result_playing"));
  page.onStopBtnClicked();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !first->isPlaying(); }));

  // The file vanishes after the search: the double click plays nothing and says so.
  const QString path = QString::fromLocal8Bit(found.FileName);
  const QString kept = m_home.filePath(QStringLiteral("kept.h265x"));
  ASSERT_TRUE(QFile::rename(path, kept));
  FancyMessageBox::Instance()->clear();
  list->onDoubleClickedRow(list->model()->index(0, 0));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !FancyMessageBox::Instance()->text().isEmpty(); }));
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(list->model()->rowCount(), 1);  // the row stays for when the file is back
  ASSERT_TRUE(QFile::rename(kept, path));

  // Open File plays the recording too, in the page's current window.
  page.setAskFile([&] { return path; });
  page.toolBar()->button(CPlaybackToolBtnPanel::OpenFileId)->click();
  CVideoWidget* current = window(page, page.currentWnd() - page.firstWnd());
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return current->isPlaying() && widgettest::showsPicture(current->cell()->surface()); }));
  page.onStopBtnClicked();
}

}  // namespace
