// What the device configuration dialog costs the GUI thread.
//
// On the facade over the fake engine (a recorder of 16 channels):
// - open: the first opening of the dialog in the process (built and shown),
//   against building as many plain widgets as it has pages in a stacked
//   layout;
// - page: the slowest first showing of a function's page (each one GUI
//   step: the page built if needed, shown and its record asked for), against
//   building and showing a plain widget in a stack;
// - tab: the slowest first showing of a container's tab, each tab the
//   device's capabilities could offer chosen once (one GUI step each), against
//   the same plain widget;
// - answer: the largest record (3,917,164 bytes, the encode record of 16
//   channels) from the facade's signal to the enabled encode page, against
//   one memcpy of the record;
// - cascade: one main-resolution change on that page with its cascade (the
//   bit-rate request, the answer, the capacity rebalance that rebuilds the
//   extra stream's lists and asks again), against setting the same combo
//   box's index with nothing connected;
// - fill: the video loss page (the largest bound form) and the General
//   system page with 128 language names to match, each filled from its
//   record, against setting the same widgets' values directly;
// - fill-out: the Overlay page, the system pages' largest record, for a
//   device of 64 channels in the full layout, against setting its widgets;
// - fill-net: the SPVMN tab, the network page's largest form, for a
//   recorder of 64 channels and 64 alarm inputs, against setting its widgets;
// - fill-cam: the camera parameter page, the camera pages' largest record
//   (101,116 bytes), with every option its flags offer and a full table of
//   35 exposure times to sort, against setting its widgets;
// - fill-dig: the digital channel page for a recorder of 64 digital
//   channels of 32 remote devices each, against filling its channel list
//   and remote-device table directly;
// - fill-netsvc: the IP filter tab, the network service tabs' largest form,
//   with both address lists full, against setting its widgets;
// - fill-alarm: the alarm input page, the alarm pages' largest record, for
//   a recorder of 64 channels, 64 local inputs and 8 outputs, against
//   setting its widgets;
// - fill-motion: the motion detection page, the largest record of the
//   alarm and detection pages (255,584 bytes), for a recorder of 64 + 64
//   channels and 128 outputs with 100 sounds to list, against setting its
//   widgets;
// - fill-users: the device user page, the maintenance pages' largest
//   record (727,732 bytes: 60 users and 50 groups of 200 authorities each),
//   from the facade's answer to the listed table, against filling a table
//   of 60 rows directly;
// - dirty: one edit of a field on a 1,413,520-byte record until the dirty
//   mark is known, against setting the same widget's value with no record
//   bound to it;
// - edit: one edit of a bound field of the encode page that its rule writes
//   into the record at once (with its bit-rate request and the dirty mark
//   over 3,917,164 bytes), against the same change of a plain combo box.
// Goals: open at most 300 ms, every page step at most 100 ms, answer,
// cascade and fill within a 16 ms frame, the dirty mark and the encode edit
// within 1 ms. A fill is timed as
// one turn of the event loop: the events it posts (layouts, repaints) are
// handled inside the time, and none are left from the round before, as the
// program's event loop leaves none between two answers.
//
// The pages wear the program's skin and style sheet.
//
// Run it from an optimised build; a sanitizer build runs it too (times are
// then an upper bound).
//
//   QT_QPA_PLATFORM=offscreen bench_deviceconfig [rounds]
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CoreFacadeSettings.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "ProgramLooks.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/ConfigRecordBinder.h"
#include "camera/CCameraParamConfig.h"
#include "camera/CameraParamRecord.h"
#include "channel/CDigitalChannelConfig.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "encode/CEncodeMediaConfig.h"
#include "encode/EncodeRecord.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "intelligent/CVideoAnalyseConfig.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/DeviceUserList.h"
#include "network/CIpFilterTable.h"
#include "network/CNetIPFiliter.h"
#include "network/CNetSPVMNConfig.h"
#include "panel/CDeviceConfigPanel.h"
#include "storage/CSnapScheduleConfig.h"
#include "system/COutputModeConfig.h"
#include "system/CSystemConfig.h"
#include "system/GeneralConfigRecord.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/frames/CTabWidget.h"

namespace {

using facadetest::fakeEngine;

constexpr int kEncodeType = 41;
constexpr int kEncodeBytes = 3917164;
constexpr double kOpenGoalMs = 300;
// No GUI step of the dialog over this: a page's first showing included.
constexpr double kStepGoalMs = 100;
constexpr double kFrameMs = 16;
constexpr int kLargeBytes = 1413520;
constexpr double kDirtyGoalMs = 1;

using benchsupport::median;

template <typename F>
double timeMs(F&& f) {
  QElapsedTimer timer;
  timer.start();
  f();
  return double(timer.nsecsElapsed()) / 1e6;
}

// f and the events it posted, from an empty queue: one turn of the loop.
template <typename F>
double timeTurnMs(F&& f) {
  QCoreApplication::sendPostedEvents();
  return timeMs([&] {
    f();
    QCoreApplication::sendPostedEvents();
  });
}

// An encode record of channels local channels: every channel's two
// streams in the lists the record offers, a capacity the rebalance divides.
QByteArray encodeRecord(int channels) {
  using R = EncodeRecord;
  QByteArray r(R::kSize, '\0');
  char* d = r.data();
  const int size = R::kSize;
  R::setWord(d, size, R::kLocalChannelCount, channels);
  R::setWord(d, size, R::kMaxFpsMain, 25);
  R::setWord(d, size, R::kMaxFpsExtra, 25);
  R::setWord(d, size, R::kEncodeCapacity, channels * 40000000);
  for (int c : {7, 8}) {
    R::setWord(d, size, R::kMainCodecSupported + 4 * c, 1);
    R::setWord(d, size, R::kExtraCodecSupported + 4 * c, 1);
  }
  for (int m : {0, 3, 11, 14, 19}) R::setWord(d, size, R::kMainResolutionSupported + 4 * m, 1);
  for (int e : {0, 3, 4, 6}) R::setWord(d, size, R::kExtraResolutionSupported + 4 * e, 1);
  R::setByte(d, size, R::kSmartSupported, 1);
  R::setByte(d, size, R::kSmartV2Supported, 1);
  R::setByte(d, size, R::kAudioSupported, 1);
  R::setWord(d, size, R::kAudioCodecMask, 0x3FFFF);
  R::setWord(d, size, R::kProfileMask, 7);
  for (int n = 0; n < channels; ++n) {
    for (int m : {0, 3, 11, 14, 19})
      R::setWord(d, size, R::kExtraResolutionMask + R::kExtraMaskChannelStride * n + 4 * m, 0x5B);
    const int at = R::kLocalStreams + R::kSettingsBytes * n;
    const int main[] = {7, 14, 0, 4, 25, 4096, 2};
    const int extra[] = {7, 3, 1, 3, 25, 384, 2};
    for (int i = 0; i < 7; ++i) {
      R::setWord(d, size, at + R::kMainFormat + 4 * i, main[i]);
      R::setWord(d, size, at + R::kExtraFormat + 4 * i, extra[i]);
    }
    R::setByte(d, size, at + R::kMainFormat + R::kVideoEnable, 1);
    R::setByte(d, size, at + R::kExtraFormat + R::kVideoEnable, 1);
  }
  return r;
}

void report(const char* name, double ms, double baselineMs, double goalMs) {
  std::printf("%-8s %9.3f ms   baseline %9.3f ms   ratio %7.2f   goal %s %.0f ms\n", name, ms, baselineMs,
              baselineMs > 0 ? ms / baselineMs : 0.0, ms <= goalMs ? "met, <=" : "MISSED, <=", goalMs);
}

// The dirty mark after one edit of a large record's page: 64 entries of
// eight fields each spread over the record, the edit in the last one.
void measureDirty(int rounds) {
  constexpr int kEntries = 64;
  constexpr int kFields = 8;
  QWidget page;
  QWidget plain;
  RecordTable table;
  table.size = kLargeBytes;
  static const char* const kNames[kFields] = {"edit0", "edit1", "edit2", "edit3",
                                              "edit4", "edit5", "edit6", "edit7"};
  QVector<BoundField> fields;
  for (int f = 0; f < kFields; ++f) {
    auto* edit = new QLineEdit(&page);
    edit->setObjectName(QLatin1String(kNames[f]));
    fields.append(BoundField::integer(kNames[f], 4 * f, FieldKind::Int32));
  }
  table.groups = {BoundGroup::channelEntries(0, kLargeBytes / kEntries, kEntries, fields)};
  std::vector<char> record(static_cast<size_t>(kLargeBytes), '\x11');
  DeviceConfigContext::instance().channel = kEntries - 1;
  ConfigRecordBinder binder(table, &page, record.data(), kLargeBytes);
  binder.load();
  bool marked = false;
  QObject::connect(&binder, &ConfigRecordBinder::dirtyChanged, [&](bool dirty) { marked = dirty; });
  auto* edited = page.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(kFields - 1));
  auto* unbound = new QLineEdit(&plain);
  std::vector<double> dirty, dirtyBase;
  for (int r = 0; r < rounds; ++r) {
    const QString text = QString::number(1000 + r);
    dirty.push_back(timeMs([&] { edited->setText(text); }));
    dirtyBase.push_back(timeMs([&] { unbound->setText(text); }));
    if (!marked) std::printf("dirty: the edit left the page clean\n");
    binder.load();
    marked = false;
  }
  report("dirty", median(dirty), median(dirtyBase), kDirtyGoalMs);
}

// Filling a page from its record (onUpdateConfig), against setting each of
// its bound widgets once, as a hand-written page would.
void measureFill(const char* name, CConfigPageBase& page, const QByteArray& record, int channel, int rounds) {
  page.show();
  const auto fillPage = [&] {
    std::memcpy(page.configBuffer(), record.constData(), size_t(record.size()));
    page.onUpdateConfig(page.configType(), 7, channel, page.configBuffer(), 1);
  };
  fillPage();
  const QVector<QWidget*> widgets = page.binder()->writableWidgets();
  std::vector<double> fill, fillBase;
  for (int r = 0; r < rounds; ++r) {
    fill.push_back(timeTurnMs(fillPage));
    fillBase.push_back(timeTurnMs([&] {
      for (QWidget* w : widgets) {
        if (auto* line = qobject_cast<QLineEdit*>(w))
          line->setText(QStringLiteral("30"));
        else if (auto* box = qobject_cast<QComboBox*>(w))
          box->setCurrentIndex(1);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
          button->setChecked(true);
        else if (auto* group = qobject_cast<CCheckGroupWidget*>(w))
          // Its states at the count the page gave it: another count would
          // make the page's next fill lay the group out again.
          group->setButtonCount(group->buttonCount(), record.constData());
        w->setEnabled(true);
      }
    }));
  }
  report(name, median(fill), median(fillBase), kFrameMs);
}

// The digital channel page, the channel pages' largest record (1,239,336
// bytes), filled for the device: 64 channels, each with 32 remote devices,
// against filling a channel list and a table of as many rows directly.
void measureDigitalFill(int rounds) {
  using P = CDigitalChannelConfig;
  QByteArray record(P::kSize, '\0');
  record[P::kHasDecodeOption] = 1;
  record[P::kShowTimeSyncMode] = 1;
  record[P::kHasTimeSyncMode] = 1;
  const auto put = [&](int at, int value) { std::memcpy(record.data() + at, &value, 4); };
  put(P::kChannelCount, P::kBlocks);
  for (int k = 0; k < 7; ++k) put(P::kDecodeLevels + 4 * k, 10 * (k + 1));
  for (int c = 0; c < P::kBlocks; ++c) {
    const int block = P::kBlocksAt + c * P::kBlockBytes;
    record[block] = 1;
    put(block + P::kLinkMode, 1);
    put(block + P::kTourTime, 30);
    for (int e = 0; e < P::kEntries; ++e) {
      const int entry = block + P::kEntriesAt + e * 604;
      record[entry] = 1;
      const QByteArray address = "192.168.1." + QByteArray::number(e + 1);
      std::memcpy(record.data() + entry + 129, address.constData(), size_t(address.size()));
      std::memcpy(record.data() + entry + 276, "chConfig", 8);
    }
  }
  DeviceConfigContext::instance().channel = -1;
  DeviceConfigRouter::current()->setBinding(7, -1);
  CDigitalChannelConfig page;
  page.show();
  const auto fillPage = [&] {
    std::memcpy(page.configBuffer(), record.constData(), size_t(record.size()));
    page.onUpdateConfig(P::kType, 7, -1, page.configBuffer(), 1);
  };
  fillPage();
  QWidget plain;
  auto* list = new QComboBox(&plain);
  QStandardItemModel model;
  std::vector<double> fill, fillBase;
  for (int r = 0; r < rounds; ++r) {
    fill.push_back(timeTurnMs(fillPage));
    fillBase.push_back(timeTurnMs([&] {
      list->clear();
      for (int c = 0; c <= P::kBlocks; ++c) list->addItem(QString::number(c + 1), c);
      model.clear();
      for (int e = 0; e < P::kEntries; ++e) {
        QList<QStandardItem*> row;
        for (int column = 0; column < 5; ++column) row.append(new QStandardItem(QString::number(e)));
        model.appendRow(row);
      }
    }));
  }
  report("fill-dig", median(fill), median(fillBase), kFrameMs);
}

// The device user page filled from a full list record, from the facade's
// answer on (the page's own read of it) to its table.
void measureUserFill(CGlobalLogic* logic, int rounds) {
  namespace L = DeviceUserList;
  QByteArray record(L::kListSize, '\0');
  const auto put = [&](int at, int value) { std::memcpy(record.data() + at, &value, 4); };
  const auto text = [&](int at, const QByteArray& t) {
    std::memcpy(record.data() + at, t.constData(), size_t(t.size()));
  };
  put(0, L::kMaxAuthorities);
  for (int a = 0; a < L::kMaxAuthorities; ++a) text(4 + 32 * a, "Right_" + QByteArray::number(a));
  put(L::kGroupCountAt, L::kMaxGroups);
  for (int g = 0; g < L::kMaxGroups; ++g) {
    const int at = L::kGroupsAt + g * L::kGroupSize;
    put(at, L::kMaxAuthorities);
    text(at + L::kGroupNameAt, "group" + QByteArray::number(g));
  }
  put(L::kUserCountAt, L::kMaxUsers);
  for (int u = 0; u < L::kMaxUsers; ++u) {
    const int at = L::kUsersAt + u * L::kUserSize;
    put(at, L::kMaxAuthorities);
    text(at + L::kUserNameAt, "user" + QByteArray::number(u));
    text(at + L::kUserGroupAt, "group" + QByteArray::number(u % L::kMaxGroups));
  }
  DeviceConfigContext::instance().channel = -1;
  DeviceConfigRouter::current()->setBinding(7, -1);
  CUserManagerConfig page;
  page.show();
  QStandardItemModel model;
  std::vector<double> fill, fillBase;
  for (int r = 0; r < rounds; ++r) {
    page.onRefrush();
    fill.push_back(
        timeMs([&] { emit logic->deviceConfigUpdated(7, -1, L::kTypeReload, record, L::kListSize, 1); }));
    if (page.reading() || page.model()->rowCount() != L::kMaxUsers)
      std::printf("fill-users: the page did not list\n");
    fillBase.push_back(timeMs([&] {
      model.clear();
      for (int u = 0; u < L::kMaxUsers; ++u)
        model.appendRow({new QStandardItem(QString::number(u + 1)), new QStandardItem(QString::number(u)),
                         new QStandardItem(QString::number(u))});
    }));
  }
  report("fill-users", median(fill), median(fillBase), kFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir home;
  CMainIni::setAppDir(home.path());
  fakeEngine().reset();
  facadetest::FakeSoundFactory sounds;
  CoreFacadeSettings settings;
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  services.sounds = &sounds;
  services.settings = &settings;
  CGlobalLogic::installServices(services);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CModelManager::Instance();
  fakeEngine().addDevice(7, 0, 16, 0, 1);
  registerConfigPages(ConfigPageTable::instance());
  const benchsupport::ProgramLooks looks;
  if (!looks.applied()) std::printf("the program's style sheet was not found\n");

  // The first opening of the dialog, as the program makes it once and shows
  // it again later: built and shown in a process where nothing of it was
  // built before, against as many plain widgets in a stack.
  const int pages = int(ConfigPageTable::instance().rows().size()) + 1;
  std::unique_ptr<CDeviceConfigWidget> dialog;
  const double firstOpen = timeMs([&dialog] {
    dialog = std::make_unique<CDeviceConfigWidget>();
    dialog->show();
    QCoreApplication::processEvents();
  });
  const double firstBase = timeMs([pages] {
    QWidget plain;
    auto* stack = new QStackedLayout(&plain);
    for (int i = 0; i < pages; ++i) stack->addWidget(new QLineEdit);
    plain.show();
    QCoreApplication::processEvents();
  });
  std::printf("open: %d page rows registered\n", pages - 1);
  report("open", firstOpen, firstBase, kOpenGoalMs);

  // Each function's page shown for the first time, one GUI step each (the
  // page built, shown, its record asked for), against a plain widget built
  // and shown in a stack; the worst step counts.
  dialog->onBindDeviceChannel(7, -1);
  double worst = 0;
  double total = 0;
  int shown = 0;
  const char* worstTitle = "";
  std::vector<double> stepBase;
  QWidget plainHost;
  auto* plainStack = new QStackedLayout(&plainHost);
  plainHost.show();
  for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
    if (row.functionId < 0) continue;
    const double ms = timeTurnMs([&] {
      dialog->onFunctionSelected(row.functionId);
      QCoreApplication::processEvents();
    });
    if (dialog->currentPage() == dialog->panel())
      std::printf("page: function %d showed no page\n", row.functionId);
    dialog->onReturnMainPanel();
    ++shown;
    total += ms;
    if (ms > worst) {
      worst = ms;
      worstTitle = row.title ? row.title : "";
    }
    stepBase.push_back(timeTurnMs([&] {
      auto* plain = new QLineEdit;
      plainStack->addWidget(plain);
      plainStack->setCurrentWidget(plain);
      QCoreApplication::processEvents();
    }));
  }
  std::printf("page: %d pages shown first in %.1f ms, the slowest \"%s\"\n", shown, total, worstTitle);
  report("page", worst, median(stepBase), kStepGoalMs);

  // Each container's tabs chosen once, every capability offered: the first
  // tab came with its page above, each other one is its own step.
  {
    static char everyCapability[DeviceConfigContext::kCapabilityBytes];
    std::memset(everyCapability, 1, sizeof everyCapability);
    DeviceConfigContext& context = DeviceConfigContext::instance();
    const char* panelCapabilities = context.capabilities;
    context.capabilities = everyCapability;
    double worstTab = 0;
    double tabsTotal = 0;
    int tabsShown = 0;
    QString worstTabTitle;
    for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
      if (row.functionId < 0 || !row.container) continue;
      dialog->onFunctionSelected(row.functionId);
      QCoreApplication::processEvents();
      auto* container = qobject_cast<CConfigTabContainer*>(dialog->currentPage());
      if (!container) continue;
      for (int i = 0; i < container->tabCount(); ++i) {
        if (!container->tabShown(i) || container->tabs()->currentIndex() == i) continue;
        const double ms = timeTurnMs([&] {
          container->showTab(i);
          QCoreApplication::processEvents();
        });
        ++tabsShown;
        tabsTotal += ms;
        if (ms > worstTab) {
          worstTab = ms;
          worstTabTitle = container->tabs()->tabText(i);
        }
      }
      dialog->onReturnMainPanel();
    }
    context.capabilities = panelCapabilities;
    std::printf("tab: %d tabs shown first in %.1f ms, the slowest \"%s\"\n", tabsShown, tabsTotal,
                qPrintable(worstTabTitle));
    report("tab", worstTab, median(stepBase), kStepGoalMs);
  }
  dialog.reset();

  // The largest record from the facade's signal to an enabled page.
  DeviceConfigRouter router;
  DeviceConfigRouter::setCurrent(&router);
  router.setBinding(7, 0);
  DeviceConfigContext::instance().deviceId = 7;
  DeviceConfigContext::instance().channel = 0;
  CEncodeMediaConfig encode;
  encode.show();
  const QByteArray record = encodeRecord(16);
  std::vector<double> answer, copyBase;
  std::vector<char> target(static_cast<size_t>(kEncodeBytes), 0);
  for (int r = 0; r < rounds; ++r) {
    encode.refresh();
    answer.push_back(
        timeMs([&] { emit logic->deviceConfigUpdated(7, 0, kEncodeType, record, kEncodeBytes, 1); }));
    if (!encode.isEnabled()) std::printf("answer: the page did not take the record\n");
    copyBase.push_back(timeMs([&] { std::memcpy(target.data(), record.constData(), size_t(kEncodeBytes)); }));
  }
  report("answer", median(answer), median(copyBase), kFrameMs);

  // One main-resolution change and its cascade: the answer to its request
  // runs the rebalance, which rebuilds the extra lists and asks again.
  auto* mainResolution = encode.findChild<QComboBox*>(QStringLiteral("comboBoxResolutionMain"));
  auto* extraResolution = encode.findChild<QComboBox*>(QStringLiteral("comboBoxResolutionExtra"));
  QComboBox unconnected;
  for (int i = 0; i < mainResolution->count(); ++i) unconnected.addItem(mainResolution->itemText(i));
  QByteArray rates(32 * 4, '\0');
  const int32_t listed[] = {1024, 1536, 2048, 2560, 3072, 4096};
  std::memcpy(rates.data(), listed, sizeof listed);
  std::vector<double> cascade, cascadeBase;
  const size_t asked = fakeEngine().callsOf("GetDeviceEncodeConfigBitRateValue(").size();
  for (int r = 0; r < rounds; ++r) {
    const int next = (mainResolution->currentIndex() + 1) % mainResolution->count();
    const int extraBefore = extraResolution->count();
    cascade.push_back(timeMs([&] {
      mainResolution->setCurrentIndex(next);
      emit logic->deviceConfigGetEncodeBitRateValue(7, 0, 0, rates, 2560);
      emit logic->deviceConfigGetEncodeBitRateValue(7, 0, 1, rates, 1024);
    }));
    if (extraResolution->count() == 0 && extraBefore > 0) std::printf("cascade: the extra list emptied\n");
    cascadeBase.push_back(timeMs([&] { unconnected.setCurrentIndex(next); }));
  }
  // Every change asked, and every main answer rebalanced and asked again.
  std::printf("cascade: %zu bit-rate requests in %d rounds\n",
              fakeEngine().callsOf("GetDeviceEncodeConfigBitRateValue(").size() - asked, rounds);
  report("cascade", median(cascade), median(cascadeBase), kFrameMs);

  // One edit of a bound field the page's rule writes at once (the extra
  // quality), with its request and the dirty mark over the whole record.
  auto* extraQuality = encode.findChild<QComboBox*>(QStringLiteral("comboBoxQualityExtra"));
  QComboBox plainQuality;
  for (int i = 0; i < extraQuality->count(); ++i) plainQuality.addItem(extraQuality->itemText(i));
  std::vector<double> edit, editBase;
  for (int r = 0; r < rounds; ++r) {
    const int next = (extraQuality->currentIndex() + 1) % extraQuality->count();
    edit.push_back(timeMs([&] { extraQuality->setCurrentIndex(next); }));
    editBase.push_back(timeMs([&] { plainQuality.setCurrentIndex(next); }));
  }
  report("edit", median(edit), median(editBase), kDirtyGoalMs);

  // Filling the video loss page from its record, against setting its widgets directly.
  CVDVideoLoss videoLoss;
  QByteArray lossRecord(CVDVideoLoss::kSize, '\0');
  for (int i = 0; i < 6; ++i) lossRecord[i] = 1;
  lossRecord[8] = 16;
  lossRecord[16] = 4;
  measureFill("fill", videoLoss, lossRecord, 0, rounds);

  // The General system page with the most language names a record holds.
  DeviceConfigContext::instance().channel = -1;
  router.setBinding(7, -1);
  CSystemConfig general;
  QByteArray generalRecord(GeneralConfigRecord::kSize, '\0');
  generalRecord[GeneralConfigRecord::kTimeZoneOffered] = 1;
  generalRecord[GeneralConfigRecord::kLanguageCount] = char(GeneralConfigRecord::kLanguageRoom);
  for (int i = 0; i < GeneralConfigRecord::kLanguageRoom; ++i) {
    const char* name = GeneralConfigRecord::languageName(i % GeneralConfigRecord::kLanguages);
    std::memcpy(
        generalRecord.data() + GeneralConfigRecord::kLanguageNames + i * GeneralConfigRecord::kNameBytes,
        name, std::strlen(name));
  }
  generalRecord[GeneralConfigRecord::kDate] = char(2026 & 0xff);
  generalRecord[GeneralConfigRecord::kDate + 1] = char(2026 >> 8);
  generalRecord[GeneralConfigRecord::kDate + 4] = 1;
  generalRecord[GeneralConfigRecord::kDate + 8] = 1;
  measureFill("fill-sys", general, generalRecord, -1, rounds);

  // The Overlay page, the system pages' largest record (1,413,520 bytes),
  // for the device in the full layout: every control, title, time, OSD
  // block and four masks placed, 32 resolutions to match.
  COutputModeConfig overlay;
  overlay.resize(1000, 600);
  QByteArray overlayRecord(OutputModeRecord::kSize, '\0');
  const auto putWord = [&overlayRecord](int at, int32_t value) {
    std::memcpy(overlayRecord.data() + at, &value, sizeof value);
  };
  overlayRecord[OutputModeRecord::kOsdOffered] = 1;
  overlayRecord[OutputModeRecord::kFullLayout] = 1;
  putWord(OutputModeRecord::kAnalog, OutputModeRecord::kChannels);
  for (int c = 0; c < OutputModeRecord::kChannels; ++c) {
    for (int item = 0; item < 10; ++item) {
      const int at = OutputModeRecord::overlayAt(c) + item * OutputModeRecord::kItemBytes;
      putWord(at + OutputModeRecord::kItemLeft, 400 * (item + 1));
      putWord(at + OutputModeRecord::kItemTop, 300 * (item + 1));
      putWord(at + OutputModeRecord::kItemRight, 400 * (item + 2));
      putWord(at + OutputModeRecord::kItemBottom, 300 * (item + 2));
      overlayRecord[at + OutputModeRecord::kItemEnable] = 1;
    }
    const QByteArray name = "Channel " + QByteArray::number(c + 1);
    std::memcpy(overlayRecord.data() + OutputModeRecord::nameAt(c), name.constData(), size_t(name.size()));
    std::memcpy(overlayRecord.data() + OutputModeRecord::overlayAt(c) + OutputModeRecord::kTitleText,
                name.constData(), size_t(name.size()));
    for (int j = 0; j < OutputModeRecord::kOsdLines; ++j)
      std::memcpy(overlayRecord.data() + OutputModeRecord::osdAt(c) + 28 + j * 64, name.constData(),
                  size_t(name.size()));
    overlayRecord[OutputModeRecord::osdAt(c) + OutputModeRecord::kItemEnable] = 1;
  }
  putWord(OutputModeRecord::kResolutionCount, OutputModeRecord::kResolutionRoom);
  for (int i = 0; i < OutputModeRecord::kResolutionRoom; ++i) {
    const QByteArray entry = QByteArray::number(640 + 40 * i) + "*" + QByteArray::number(480 + 20 * i);
    std::memcpy(
        overlayRecord.data() + OutputModeRecord::kResolutions + i * OutputModeRecord::kResolutionBytes,
        entry.constData(), size_t(std::min<qsizetype>(entry.size(), 9)));
  }
  putWord(OutputModeRecord::kResolutionFirst, 640 + 40 * 31);
  putWord(OutputModeRecord::kResolutionSecond, 480 + 20 * 31);
  measureFill("fill-out", overlay, overlayRecord, -1, rounds);

  // The camera parameter page, the camera pages' largest (101,116 bytes):
  // every option its flags offer and a full exposure-time table to sort.
  DeviceConfigContext::instance().channel = 0;
  router.setBinding(7, 0);
  CCameraParamConfig camera;
  QByteArray cameraRecord(CameraParamRecord::kSize, '\0');
  for (int flag = 0; flag < 8; ++flag) cameraRecord[flag] = 1;
  cameraRecord[CameraParamRecord::kNoRedFaceFlag] = 1;
  cameraRecord[CameraParamRecord::kLdcFlag] = 1;
  cameraRecord[CameraParamRecord::kLdcMaximum] = 100;
  cameraRecord[CameraParamRecord::kExposureCount] = char(CameraParamRecord::kExposureSlots);
  for (int i = 0; i < CameraParamRecord::kExposureSlots; ++i) {
    const int32_t micros = 1000 + 997 * ((i * 7) % CameraParamRecord::kExposureSlots);
    std::memcpy(cameraRecord.data() + CameraParamRecord::kExposureTable + 4 * i, &micros, sizeof micros);
  }
  measureFill("fill-cam", camera, cameraRecord, 0, rounds);

  // The timed snapshot page, the storage pages' largest record (591,112
  // bytes): a full list of 256 time points to sort into its table.
  CSnapScheduleConfig snaps;
  QByteArray snapRecord(CSnapScheduleConfig::kSize, '\0');
  const auto putSnap = [&snapRecord](int at, int32_t value) {
    std::memcpy(snapRecord.data() + at, &value, sizeof value);
  };
  putSnap(CSnapScheduleConfig::kMode, CSnapScheduleConfig::Timed);
  putSnap(CSnapScheduleConfig::kPointCount, CSnapScheduleConfig::kMostPoints);
  for (int i = 0; i < CSnapScheduleConfig::kMostPoints; ++i) {
    // Out of order, so the table sorts them.
    const int second = (i * 97) % CSnapScheduleConfig::kMostPoints * 300;
    const int at = CSnapScheduleConfig::kPoints + CSnapScheduleConfig::kPointBytes * i;
    putSnap(at + 16, second / 3600);
    putSnap(at + 20, second / 60 % 60);
    putSnap(at + 24, second % 60);
    snapRecord[at + 32 + i % 3] = 1;
  }
  measureFill("fill-snap", snaps, snapRecord, 0, rounds);

  // The video analysis page, the intelligent pages' largest (14,180 bytes):
  // 64 + 64 channels and 128 alarm outputs in every linkage row, every
  // algorithm offered, 64 PTZ entries.
  CVideoAnalyseConfig analysis;
  QByteArray analysisRecord(CVideoAnalyseConfig::kSize, '\0');
  const auto putAnalysis = [&analysisRecord](int at, int32_t value) {
    std::memcpy(analysisRecord.data() + at, &value, sizeof value);
  };
  for (int offer : {0, 1, 3, 4}) analysisRecord[offer] = 1;
  putAnalysis(8, 64);
  putAnalysis(12, 64);
  putAnalysis(16, 128);
  for (int array :
       {CVideoAnalyseConfig::kPeaOffered, CVideoAnalyseConfig::kOscOffered, CVideoAnalyseConfig::kAvdOffered})
    analysisRecord[array] = 1;
  analysisRecord[CVideoAnalyseConfig::kEnable] = 1;
  for (int i = 0; i < 128; ++i) analysisRecord[CVideoAnalyseConfig::kBlock + i] = char(i % 2);
  for (int i = 0; i < 64; ++i) putAnalysis(CVideoAnalyseConfig::kBlock + 652 + 8 * i, i % 4);
  measureFill("fill-va", analysis, analysisRecord, 0, rounds);
  DeviceConfigContext::instance().channel = -1;
  router.setBinding(7, -1);

  measureDigitalFill(rounds);

  measureUserFill(logic, rounds);
  // The SPVMN tab, the network page's largest form: a recorder of 64
  // channels and 64 alarm inputs, both lists full, every text filled.
  {
    DeviceConfigContext& context = DeviceConfigContext::instance();
    context.channel = -1;
    context.analogChannels = 32;
    context.digitalChannels = 32;
    context.alarmInputs = 64;
    router.setBinding(7, -1);
    CNetSPVMNConfig spvmn;
    QByteArray spvmnRecord(CNetSPVMNConfig::kSize, 'a');
    spvmnRecord[CNetSPVMNConfig::kEnable] = 1;
    measureFill("fill-net", spvmn, spvmnRecord, -1, rounds);
  }

  // The IP filter tab, the network service tabs' largest form: both lists
  // full, the black list's 64 rows built into its table.
  {
    DeviceConfigContext& context = DeviceConfigContext::instance();
    context.channel = -1;
    router.setBinding(7, -1);
    CNetIPFiliter filter;
    QByteArray filterRecord(CNetIPFiliter::kSize, '\0');
    filterRecord[CNetIPFiliter::kEnable] = 1;
    for (int slot = 0; slot < 2 * CIpFilterTable::kSlots; ++slot) {
      char* at = filterRecord.data() + CNetIPFiliter::kBannedList + 4 * slot;
      at[0] = 10;
      at[1] = char(slot / CIpFilterTable::kSlots);
      at[2] = 0;
      at[3] = char(1 + slot % CIpFilterTable::kSlots);
    }
    measureFill("fill-netsvc", filter, filterRecord, -1, rounds);
  }

  // The alarm input page, the alarm pages' largest record (166,952 bytes):
  // a recorder of 32 analog and 32 digital channels, 64 local inputs and 8
  // outputs on a digital channel, so both kinds are offered, every row too.
  {
    DeviceConfigContext& context = DeviceConfigContext::instance();
    constexpr int kChannel = 40;
    context.channel = kChannel;
    context.analogChannels = 32;
    context.digitalChannels = 32;
    context.alarmInputs = 64;
    context.alarmOutputs = 8;
    router.setBinding(7, kChannel);
    CAlarmInputConfig alarmIn;
    alarmIn.resize(1000, 760);
    QByteArray inputRecord(CAlarmInputConfig::kSize, '\0');
    const auto putWord = [&inputRecord](int at, int32_t value) {
      std::memcpy(inputRecord.data() + at, &value, sizeof value);
    };
    for (int at = 0; at < 12; ++at) inputRecord[at] = 1;
    putWord(CAlarmInputConfig::kLocalInputs, 64);
    putWord(CAlarmInputConfig::kDigitalChannels, 32);
    putWord(CAlarmInputConfig::kAnalogChannels, 32);
    putWord(CAlarmInputConfig::kAlarmOutputs, 8);
    measureFill("fill-alarm", alarmIn, inputRecord, kChannel, rounds);
  }

  // The motion detection page on the motion alarm record (255,584 bytes):
  // 64 + 64 channels and 128 outputs, every row offered, the humanoid rule
  // of the bound channel, 100 sounds with names filling their fields.
  {
    namespace M = MotionAlarmRecord;
    DeviceConfigContext& context = DeviceConfigContext::instance();
    constexpr int kChannel = 63;
    context.channel = kChannel;
    context.analogChannels = 64;
    context.digitalChannels = 64;
    context.alarmOutputs = 128;
    router.setBinding(7, kChannel);
    CVDMotionDetect motion;
    motion.resize(1000, 820);
    QByteArray motionRecord(M::kSize, '\0');
    const auto putWord = [&motionRecord](int at, int32_t value) {
      std::memcpy(motionRecord.data() + at, &value, sizeof value);
    };
    for (int at = 0; at <= M::kSupportSoundPlayType; ++at) motionRecord[at] = 1;
    putWord(M::kChannelCount, 64);
    putWord(M::kChannelCount2, 64);
    putWord(M::kAlarmOutCount, 128);
    putWord(M::kRegionRows, 18);
    putWord(M::kRegionCols, 22);
    motionRecord[M::kRegionValid] = 1;
    motionRecord[M::kEnable] = 1;
    motionRecord[M::humanoidRuleAt(kChannel)] = 1;
    putWord(M::kSoundCount, M::kMaxSounds);
    for (int i = 0; i < M::kMaxSounds; ++i) {
      putWord(M::kSounds + M::kSoundBytes * i, 1000 + i);
      std::memset(motionRecord.data() + M::kSounds + M::kSoundBytes * i + M::kSoundName, 'a' + i % 26,
                  M::kSoundNameBytes);
    }
    measureFill("fill-motion", motion, motionRecord, kChannel, rounds);
  }

  measureDirty(rounds);

  DeviceConfigRouter::setCurrent(nullptr);
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return 0;
}
