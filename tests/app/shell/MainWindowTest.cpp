// The main window after a login: it offers exactly the functions whose pages
// are registered, opens the start pages, has the alarm preview made and
// hidden, refuses a function the user may not use with "No Power!" and keeps
// the current page, and closes only after its close question, writing one
// Logout row on OK; and it takes the steps a benchmark writes into its pipe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <functional>

#include "CAlarmPreviewFrame.h"
#include "CGlobalLogic.h"
#include "CVideoFrame.h"
#include "KelmClient.h"
#include "LogEntry.h"
#include "ShellTestSupport.h"
#include "TestPicture.h"
#include "WaitFor.h"
#include "core/logs/CSqlLogManager.h"
#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/FrameSlot.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTabBar.h"
#include "shell/CNorvMainWidget.h"
#include "widgets/messages/CMessageDlg.h"

void registerPages_shell_panels(PageRegistry& registry);

namespace shelltest {
namespace {

class MainWindowTest : public ShellTest {
 protected:
  // Logs in automatically as user and opens the main window; morePages
  // registers pages beside the fake ones.
  CNorvMainWidget& open(const QString& user = QStringLiteral("admin"),
                        const std::function<void()>& morePages = {}) {
    setGlobal("Login", "autologin", "true");
    setGlobal("Login", "username", user);
    NorvProgram& program = startProgram();
    registerFakePage(FunctionPageId::DeviceManager, "Device Manager");
    registerFakePage(FunctionPageId::LocalPlayback, "Local Playback");
    registerFakePage(FunctionPageId::Cloud, "Cloud");
    if (morePages) morePages();
    if (user != "admin") addUser(user, QString(), m_rights);
    EXPECT_TRUE(program.logIn());
    program.openMainWindow();
    return *program.mainWindow();
  }
  int m_rights = 0x3ff;
};

TEST_F(MainWindowTest, OffersTheRegisteredFunctionsAndOpensTheStartPages) {
  CNorvMainWidget& window = open();
  const QMap<int, sTabInfo> tabs = window.tabRegistry();
  EXPECT_EQ(tabs.keys(),
            (QList<int>{FunctionPageId::Home, FunctionPageId::DeviceManager, FunctionPageId::LocalPlayback}));
  CMainTabBar* bar = window.tabBar();
  // The start pages that exist were opened; the last one opened is current.
  EXPECT_TRUE(bar->hasTab(FunctionPageId::Home));
  EXPECT_TRUE(bar->hasTab(FunctionPageId::DeviceManager));
  EXPECT_TRUE(bar->hasTab(FunctionPageId::LocalPlayback));
  EXPECT_FALSE(bar->hasTab(FunctionPageId::LiveView1));
  EXPECT_FALSE(bar->hasTab(FunctionPageId::RemotePlayback));
  EXPECT_EQ(bar->currentId(), FunctionPageId::DeviceManager);
  ASSERT_NE(window.currentPage(), nullptr);
  EXPECT_EQ(window.currentPage()->objectName(), "FakePageDevice Manager");
  EXPECT_EQ(window.tabBar()->tab(FunctionPageId::DeviceManager)->button()->text(), "Device Manager");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QCoreApplication::applicationName());
  QApplication::processEvents();  // lays the new tabs out
  widgettest::saveScreenshot(window);

  // A tab click switches the page; a second selection only switches back.
  QTest::mouseClick(bar->tab(FunctionPageId::LocalPlayback)->button(), Qt::LeftButton);
  EXPECT_EQ(window.currentPage()->objectName(), "FakePageLocal Playback");
  QWidget* localPage = window.currentPage();
  PageRegistry::instance().requestPage(FunctionPageId::DeviceManager);
  EXPECT_EQ(window.currentPage()->objectName(), "FakePageDevice Manager");
  window.onSelectedFuction(FunctionPageId::LocalPlayback);
  EXPECT_EQ(window.currentPage(), localPage);
  // A function nobody built does nothing.
  window.onSelectedFuction(FunctionPageId::SystemConfig);
  EXPECT_EQ(window.currentPage(), localPage);
  // One a library built beyond the window's own tabs (the cloud page, as the
  // home page offers it) gets a tab of its own when first asked for, once.
  for (int ask = 0; ask < 2; ++ask) {
    PageRegistry::instance().requestPage(FunctionPageId::Cloud);
    ASSERT_TRUE(bar->hasTab(FunctionPageId::Cloud));
    EXPECT_EQ(bar->tab(FunctionPageId::Cloud)->button()->text(), "Cloud");
    EXPECT_EQ(bar->currentId(), FunctionPageId::Cloud);
    ASSERT_NE(window.currentPage(), nullptr);
    EXPECT_EQ(window.currentPage(), CFuncWidgetManager::Instance()->existingWidget(FunctionPageId::Cloud));
  }
  EXPECT_EQ(bar->tabCount(), 4);
  // Back to a page of the window's own.
  window.onSelectedFuction(FunctionPageId::LocalPlayback);
  EXPECT_EQ(window.currentPage(), localPage);
  QApplication::processEvents();
  widgettest::saveScreenshot(window, QStringLiteral("-with-cloud-tab"));
}

// The steps a benchmark writes into the program's pipe act as the operator's
// clicks would; what is no step is skipped, and a line may come in pieces.
TEST_F(MainWindowTest, StepsFromABenchmarksPipeSwitchPagesAsClicksWould) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pipe = QFile::encodeName(dir.path() + QStringLiteral("/steps"));
  ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
  qputenv("NORVDESK_TEST_STEPS", pipe);
  CNorvMainWidget& window = open();
  qunsetenv("NORVDESK_TEST_STEPS");
  const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0) << "the program reads the pipe once its window shows";
  const auto send = [fd](const char* text) {
    return ::write(fd, text, std::strlen(text)) == ssize_t(std::strlen(text));
  };
  const auto showing = [&window](const char* name) {
    return kelmtest::waitFor(
        [&] { return window.currentPage() && window.currentPage()->objectName() == name; });
  };
  EXPECT_EQ(window.currentPage()->objectName(), "FakePageDevice Manager");
  EXPECT_TRUE(send("nonsense\npage x\nsplit 16\npage 8\n"));
  EXPECT_TRUE(showing("FakePageLocal Playback"));
  EXPECT_TRUE(send("pa"));
  QApplication::processEvents();
  EXPECT_TRUE(send("ge 6\n"));
  EXPECT_TRUE(showing("FakePageDevice Manager"));
  ::close(fd);
}

// The pictures step counts what the main window's video windows painted
// between its start and its stop, and writes it where the benchmark said:
// a picture painted before the start is left out, a late one counts as late.
TEST_F(MainWindowTest, ThePicturesStepWritesWhatTheVideoWindowsShowed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pipe = QFile::encodeName(dir.path() + QStringLiteral("/steps"));
  const QString counts = dir.path() + QStringLiteral("/pictures.txt");
  ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
  qputenv("NORVDESK_TEST_STEPS", pipe);
  qputenv("NORVDESK_TEST_PICTURES", QFile::encodeName(counts));
  CNorvMainWidget& window = open();
  qunsetenv("NORVDESK_TEST_STEPS");
  qunsetenv("NORVDESK_TEST_PICTURES");
  const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto send = [fd](const char* text) {
    return ::write(fd, text, std::strlen(text)) == ssize_t(std::strlen(text));
  };
  // A video window above the pages, fed by a port's slot as the player feeds it.
  auto* video = new CVideoFrame(&window, CVideoFrame::VideoMode, false);
  video->setGeometry(0, 0, 32, 24);  // pictures are converted to the window's size
  video->show();
  video->raise();
  auto slot = std::make_shared<plivex::FrameSlot>(1);
  slot->setSurface(static_cast<plivex::IVideoSurface*>(video->handle()));
  ASSERT_EQ(video->slot(), slot);
  const auto showOne = [&slot](int64_t inputNs) {
    ffmpegutil::FramePtr picture = plivextest::testPicture();
    if (!picture) return false;
    const uint64_t before = slot->presented();
    plivex::VideoFrame frame;
    frame.picture = ffmpegutil::shareFrame(picture.get());
    frame.inputNs = inputNs;
    slot->publish(std::move(frame));
    return kelmtest::waitFor([&] {
      QApplication::processEvents();
      return slot->presented() > before;
    });
  };
  constexpr int64_t kLateNs = 5'000'000'000;  // far beyond the limit, whatever the machine's load
  ASSERT_TRUE(showOne(plivex::monotonicNs()));
  // The start is taken before the page switch after it.
  ASSERT_TRUE(send("pictures start\npage 8\n"));
  ASSERT_TRUE(kelmtest::waitFor([&window] {
    return window.currentPage() && window.currentPage()->objectName() == "FakePageLocal Playback";
  }));
  ASSERT_TRUE(showOne(plivex::monotonicNs() - kLateNs));
  ASSERT_TRUE(showOne(plivex::monotonicNs()));
  ASSERT_TRUE(send("pictures stop\n"));
  QFile file(counts);
  ASSERT_TRUE(kelmtest::waitFor([&file] { return file.open(QIODevice::ReadOnly); }));
  QMap<QByteArray, double> values;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 2) values[parts[0]] = parts[1].toDouble();
  }
  EXPECT_EQ(values.value("late_ms"), 60);
  EXPECT_EQ(values.value("windows"), 1);
  EXPECT_EQ(values.value("shown"), 2);
  EXPECT_EQ(values.value("on_time"), 1);
  EXPECT_EQ(values.value("late"), 1);
  EXPECT_EQ(values.value("skipped"), 0);
  EXPECT_TRUE(values.contains("skipped_together"));
  EXPECT_TRUE(values.contains("skipped_caught_up"));
  EXPECT_GE(values.value("max_ms"), double(kLateNs / 1'000'000));
  slot->detach();
  ::close(fd);
}

TEST_F(MainWindowTest, TheAlarmPreviewIsMadeHiddenAtStartSoAnAlarmCanShowIt) {
  // The alarm library's page as it registers it.
  CNorvMainWidget& window = open(QStringLiteral("admin"), [] {
    PageRegistry::instance().registerPage(FunctionPageId::AlarmPreview, QStringLiteral("Alarm Preview"),
                                          [] { return new CAlarmPreviewFrame(nullptr, 1); });
  });
  QWidget* preview = CFuncWidgetManager::Instance()->existingWidget(FunctionPageId::AlarmPreview);
  ASSERT_NE(preview, nullptr) << "nobody asks for the preview: it must exist from the start";
  EXPECT_FALSE(preview->isVisible());
  EXPECT_FALSE(window.tabBar()->hasTab(FunctionPageId::AlarmPreview));
  EXPECT_FALSE(window.isAncestorOf(preview));
  EXPECT_TRUE(window.isVisible());

  // A motion alarm on a channel whose linkage shows video: up it comes.
  CGlobalLogic* logic = CGlobalLogic::Instance();
  constexpr int kDevice = 7;
  constexpr int kMotion = 2;
  ChannelAlarmSettings settings = Kelm_DefaultChannelAlarmSettings();
  settings.Settings[kMotion].Enable = 1;
  settings.Settings[kMotion].ShowVideo = 1;
  settings.Settings[kMotion].ShowTime = 5;
  ASSERT_GT(logic->setDeviceAlarmSettingConfig(kDevice, 0, &settings), 0);
  emit logic->alarmInfo(LogEntry::alarm(kMotion, kDevice, 0, QDateTime::currentSecsSinceEpoch(), 0));
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(CFuncWidgetManager::Instance()->existingWidget(FunctionPageId::AlarmPreview), preview);
}

// "Show Alarm Tips" on: the desktop alarm tip shows from the start at the
// screen's lower right, counts the untreated alarms of the alarm list,
// hides and shows again from the tray and opens the list on a double click.
// Off (the default): there is no tip, and the tray offers no action for it.
TEST_F(MainWindowTest, TheDesktopAlarmTipShowsWhenAskedForCountsUntreatedAlarmsAndOpensTheirList) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    setGlobal("AlarmGlobal", "showAlarmTips", asked ? "true" : "false");
    CNorvMainWidget& window = open(QStringLiteral("admin"), [this] {
      registerPages_shell_panels(PageRegistry::instance());
      registerFakePage(FunctionPageId::AlarmInfo, "Alarm Info");
    });
    CFuncWidgetManager* pages = CFuncWidgetManager::Instance();
    QWidget* tip = pages->existingWidget(FunctionPageId::DesktopAlarmTip);
    EXPECT_EQ(pages->alarmTipAction() != nullptr, asked);
    if (!asked) {
      EXPECT_EQ(tip, nullptr);
      m_program->shutDown(0);
      m_program.reset();
      continue;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_FALSE(window.isAncestorOf(tip));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(tip->frameGeometry())) << "on the screen";
    EXPECT_GT(tip->x(), area.center().x()) << "at its lower right";
    EXPECT_GT(tip->y(), area.center().y()) << "at its lower right";
    auto* count = tip->findChild<QLabel*>(QStringLiteral("DesktopInfoLabel"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "0");

    constexpr int kInput = 1;
    emit CGlobalLogic::Instance()->alarmInfo(
        LogEntry::alarm(kInput, 7, 0, QDateTime::currentSecsSinceEpoch(), 1));
    EXPECT_TRUE(kelmtest::waitFor([&] { return count->text() == "1"; })) << count->text().toStdString();
    widgettest::saveScreenshot(*tip);

    pages->alarmTipAction()->trigger();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(pages->alarmTipAction()->text(), "Show alarm tip");
    pages->alarmTipAction()->trigger();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(pages->alarmTipAction()->text(), "Hide alarm tip");

    QTest::mouseDClick(tip, Qt::LeftButton, {}, tip->rect().center());
    EXPECT_TRUE(kelmtest::waitFor([&] { return window.tabBar()->currentId() == FunctionPageId::AlarmInfo; }));
  }
}

TEST_F(MainWindowTest, AFunctionTheUserMayNotUseShowsNoPower) {
  m_rights = 1 << 0;  // Monitor only: no playback, no device manager
  CNorvMainWidget& window = open(QStringLiteral("viewer"));
  CMainTabBar* bar = window.tabBar();
  // The refused start pages got no tab.
  EXPECT_FALSE(bar->hasTab(FunctionPageId::DeviceManager));
  EXPECT_EQ(window.currentPage(), window.homePage());
  window.onSelectedFuction(FunctionPageId::DeviceManager);
  EXPECT_EQ(toast(), "No Power!");
  EXPECT_EQ(window.currentPage(), window.homePage());
  EXPECT_FALSE(bar->hasTab(FunctionPageId::DeviceManager));
  EXPECT_EQ(CFuncWidgetManager::Instance()->existingWidget(FunctionPageId::DeviceManager), nullptr);
  // A function that needs no right stays open to every user.
  EXPECT_TRUE(CFuncWidgetManager::Instance()->hasPower(FunctionPageId::AlarmInfo));
  EXPECT_TRUE(CFuncWidgetManager::Instance()->hasPower(FunctionPageId::Cloud));
  EXPECT_TRUE(CFuncWidgetManager::Instance()->hasPower(FunctionPageId::LiveView1));
  EXPECT_FALSE(CFuncWidgetManager::Instance()->hasPower(FunctionPageId::EMap));
}

TEST_F(MainWindowTest, TheCloseQuestionKeepsTheProgramOnCancelAndLogsOutOnOk) {
  CNorvMainWidget& window = open();
  // The log takes rows once its file is open (the Login row opens it).
  ASSERT_TRUE(kelmtest::waitFor([] { return CSqlLogManager::Instance()->isReady(); }));
  QString question;
  widgettest::whenModal([&question](QWidget* modal) {
    question = qobject_cast<CMessageDlg*>(modal)->text();
    qobject_cast<QDialog*>(modal)->reject();  // Cancel
  });
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(question.startsWith("Do you want to close"));
  EXPECT_TRUE(question.endsWith("?"));

  widgettest::whenModal([](QWidget* modal) {
    widgettest::saveScreenshot(*modal, QStringLiteral(".question"));
    qobject_cast<QDialog*>(modal)->accept();  // OK
  });
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  m_program->shutDown(0);
  // One Login row from the engine's start, one Logout row from the close, both
  // naming the user.
  const auto rows = operationRows("admin");
  const QPair<int, QString> logout{2, QStringLiteral("admin")};
  EXPECT_EQ(rows.count(logout), 1);
  EXPECT_EQ(rows.last(), logout);
}

TEST_F(MainWindowTest, TheFirstRunGuideAppearsOnceForANewUserAndAboutOpensItsDialog) {
  int guides = 0;
  CNorvMainWidget* window = nullptr;
  {
    ModalAnswer close([&guides](QWidget* modal) {
      if (modal->inherits("CGuideWidget")) ++guides;
      modal->close();
    });
    window = &open(QStringLiteral("newcomer"));
  }
  EXPECT_EQ(guides, 1);
  // The About button opens the About dialog.
  QToolButton* about = window->findChild<QToolButton*>("BtnAbout");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(about->isHidden());
  QString opened;
  {
    ModalAnswer aboutAnswer([&opened](QWidget* modal) {
      opened = QString::fromLatin1(modal->metaObject()->className());
      modal->close();
    });
    QTest::mouseClick(about, Qt::LeftButton);
  }
  EXPECT_EQ(opened, "CAboutDialog");
  m_program.reset();
  // The next start of the same user shows no guide.
  // The device wizard of a user without devices may still appear.
  ModalAnswer again([&guides](QWidget* modal) {
    if (modal->inherits("CGuideWidget")) ++guides;
    modal->close();
  });
  setGlobal("Login", "username", "newcomer");
  NorvProgram& program = startProgram();
  ASSERT_TRUE(program.logIn());
  program.openMainWindow();
  EXPECT_EQ(guides, 1);
}

TEST_F(MainWindowTest, ASecondStartsRequestRaisesTheWindow) {
  CNorvMainWidget& window = open();
  window.showMinimized();
  window.onShowWindows();
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace shelltest
