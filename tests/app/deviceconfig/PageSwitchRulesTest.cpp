// The alarm, detection and camera pages that have a switch, on the fake
// engine, as an operator uses them: the rows under the switch are usable
// while it is on, greyed once it is toggled, and stay greyed through Apply,
// the successful save's reload, the next load and a switch of channel and
// back, while no other widget changes its state; toggled back, they are
// usable again. Where Enable rules the whole page, every row the page shows
// follows it but the channel or event list and the buttons, so a row left
// out of a page's rule is caught. The entry pages' rows follow the switch
// of the entry shown.
#include <QAbstractButton>
#include <QComboBox>
#include <functional>
#include <memory>
#include <string>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "alarm/CSmartAlertPage.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "camera/CCamearAdvanceWidget.h"
#include "camera/CCameraImageWidget.h"
#include "camera/CCameraParamConfig.h"
#include "camera/CameraColourPeriod.h"
#include "camera/CameraParamRecord.h"
#include "framework/CConfigPageBase.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CLPRDetectConfig.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;
namespace R = CameraParamRecord;

// Both ids are added in SetUp and picked through SwitchCase::device. bindTo puts the recorder on
// channel 0 and the camera on channel 1, so the two kinds of device are tested at different
// channel indexes.
constexpr int kRecorder = 7;  // four analog channels
constexpr int kCamera = 8;    // four digital channels, its own parameter records

// Writes into the caller's record in place. r.data() detaches a shared QByteArray first, so a
// record that began as a copy, like the one in ruleModeRecord, can be edited without changing its
// source.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}

// Records with the switch letting its rows be used, on every channel.
QByteArray motionRecord() {
  QByteArray r(M::kSize, '\0');
  // The bytes from 0 up to and including kSupportSoundPlayType become 1, except
  // kSupportHumanoidRule, which stays 0. ruleModeRecord sets that one byte to get the other mode,
  // so a flag added inside this range is turned on here too.
  for (int at = 0; at <= M::kSupportSoundPlayType; ++at) put(r, at, 1, at != M::kSupportHumanoidRule);
  put(r, M::kChannelCount, 4, 4);
  put(r, M::kAlarmOutCount, 4, 2);
  put(r, M::kRegionRows, 4, 18);
  put(r, M::kRegionCols, 4, 22);
  put(r, M::kRegionValid, 1, 1);
  put(r, M::kEnable, 1, 1);
  put(r, M::kSensitivity, 4, 3);
  put(r, M::kLinkage + L::kRecordDelay, 4, 30);
  put(r, M::kLinkage + L::kAlarmOutDelay, 4, 60);
  // The sound fields work together: the linkage's sound is on and the list holds one sound named
  // "Alarm". The case whose switch is comboBoxAlarmSound needs the box to load at an index other
  // than 0, because on() reads index 0 as off and the test asserts the switch is on before it
  // toggles it.
  put(r, M::kLinkage + L::kAlarmSound, 1, 1);
  put(r, M::kSoundCount, 4, 1);
  put(r, M::kSounds, 4, 2);
  r.replace(M::kSounds + M::kSoundName, 5, "Alarm");
  put(r, M::kLinkage + L::kSoundPlayType, 4, 2);
  // The per-channel parts are filled for all kChannels, not just the bound one, since the same
  // record is loaded again after the test moves to the next channel.
  for (int c = 0; c < M::kChannels; ++c) {
    put(r, M::channelAbilityAt(c) + M::kAbilityHumanoid, 1, 1);
    put(r, M::faceEntryAt(c), 1, 1);
  }
  return r;
}

// Rule mode without a grid: the region button follows humanoid detection.
QByteArray ruleModeRecord() {
  // Three things differ from motionRecord: the humanoid rule flag is set, the region is marked not
  // valid, and every channel gets its humanoid rule byte. The cases that use
  // checkBoxHumanoidDetect as the switch over toolButtonRegionSetting depend on this combination.
  QByteArray r = motionRecord();
  put(r, M::kSupportHumanoidRule, 1, 1);
  put(r, M::kRegionValid, 1, 0);
  for (int c = 0; c < M::kChannels; ++c) put(r, M::humanoidRuleAt(c), 1, 1);
  return r;
}

QByteArray humanRecord() {
  using H = CDVRHumanDetect;
  QByteArray r(H::kSize, '\0');
  for (int at = 0; at < 6; ++at) put(r, at, 1, 1);
  put(r, 8, 4, 4);
  put(r, 16, 4, 2);
  // Every entry is enabled and filled alike, so the page starts with its switch on whichever entry
  // it shows first.
  for (int k = 0; k < H::kEntryCount; ++k) {
    const int entry = H::kEntries + H::kEntryBytes * k;
    put(r, entry + H::kEnable, 1, 1);
    put(r, entry + H::kWanderingTime, 4, 20);
    put(r, entry + H::kSensitivity, 4, 3);
    put(r, entry + H::kLinkage + L::kRecordDelay, 4, 30);
    put(r, entry + H::kLinkage + L::kAlarmOutDelay, 4, 60);
  }
  return r;
}

// Every event offered and enabled but the one given.
QByteArray abnormalRecord(int off = -1) {
  using E = CExceptionHandling;
  QByteArray r(E::kSize, '\0');
  // kOfferOf and kEntryOf map an event to its byte offsets. An offer byte of 1 goes to all events,
  // while the entry byte is 0 just for the event equal to off. With the default of -1 no event
  // matches, so all are on; with 2, event 2 is offered but off.
  for (int event = 0; event < E::EventCount; ++event) {
    r[E::kOfferOf[event]] = 1;
    r[E::kEntryOf[event]] = event == off ? 0 : 1;
  }
  for (int at : {E::kSupportPhoneReport, E::kSupportSendEmail, E::kSupportBuzzer}) r[at] = 1;
  put(r, E::kLowerLimit, 4, 20);
  return r;
}

QByteArray faceMotionRecord() {
  using F = CFaceMotionDetectConfig;
  // linkageRecord gets the record size, the start of the linkage block and the offset of the
  // switch, in that order. The linkage template below passes the same three values.
  QByteArray r = linkageRecord(F::kSize, F::kBlock, F::kEnable);
  put(r, 8, 4, 4);
  return r;
}

// Local inputs on the analog channels and a camera's input on digital
// channel 0; the local entry on, the camera's entry as given.
QByteArray inputRecord(bool cameraOn = true) {
  using A = CAlarmInputConfig;
  QByteArray r(A::kSize, '\0');
  for (int at : {0, 2, 3, 4, 5, 8, 9, 10, 11}) put(r, at, 1, 1);
  put(r, A::kLocalInputs, 4, 4);
  put(r, A::kDigitalChannels, 4, 4);
  put(r, A::kAlarmOutputs, 4, 2);
  for (int k = 0; k < A::kEntryCount; ++k) {
    const int entry = A::kEntries + A::kEntryBytes * k;
    // The local entry is on whatever the argument. With cameraOn false, every other entry is
    // written as 0, which gives the entry test one list with both an enabled and a disabled entry.
    put(r, entry + A::kEnable, 1, k == A::kLocalEntry || cameraOn);
    put(r, entry + A::kLinkage + L::kRecordDelay, 4, 30);
    put(r, entry + A::kLinkage + L::kAlarmOutDelay, 4, 60);
  }
  return r;
}

// A camera's parameters: wide dynamic, clear fog and section 2 offered and
// on, AGC on, IR-cut automatic, an exposure table, on every channel.
QByteArray cameraRecord() {
  namespace P = CameraColourPeriod;
  QByteArray r(R::kSize, '\0');
  for (int flag : {R::kFlagWideDynamic, R::kFlagClearFog}) put(r, flag, 1, 1);
  // The count must match the values that follow: two 4-byte entries, 10000 at the table's start
  // and 40000 four bytes later. Each channel's exposure maximum below is 40000, so it is one of
  // the table's values.
  put(r, R::kExposureCount, 4, 2);
  put(r, R::kExposureTable, 4, 10000);
  put(r, R::kExposureTable + 4, 4, 40000);
  // Channels 0 to 3 are filled, which covers the camera's four digital channels. The tests bind it
  // at channel 1 and then at channel 2, and both need their switches on.
  for (int c = 0; c < 4; ++c) {
    const int exposure = R::kExposure + R::kExposureBytes * c;
    put(r, exposure + R::kExposureMinimum, 4, 1000);
    put(r, exposure + R::kExposureMaximum, 4, 40000);
    put(r, exposure + 36, 4, 1);  // AGC
    put(r, exposure + 56, 4, 1);  // IR cut
    put(r, exposure + 60, 4, 30);
    put(r, exposure + 64, 4, 5);
    const int isp = R::kIsp + R::kIspBytes * c;
    put(r, isp + 0, 4, 40);
    put(r, isp + 4, 4, 1);  // wide dynamic
    put(r, R::kClearFog + R::kClearFogBytes * c, 1, 1);
    put(r, R::kClearFog + R::kClearFogBytes * c + 4, 4, 30);
    const int colour = R::kColour + R::kColourBytes * c;
    // The enable is written for the second section alone, at one kSectionBytes past the start of
    // the channel's colour block. That is the section checkBoxSection2 rules.
    put(r, colour + P::kSectionBytes + P::kEnable, 4, 1);
    // The two sections get mirrored hours: the first has 20 at offset 4 and 8 at offset 16, the
    // second has 8 and 20. One section ends at the hour where the other begins.
    const int hours[2][2] = {{20, 8}, {8, 20}};
    for (int s = 0; s < 2; ++s) {
      put(r, colour + P::kSectionBytes * s + 4, 4, hours[s][0]);
      put(r, colour + P::kSectionBytes * s + 16, 4, hours[s][1]);
    }
  }
  return r;
}

// One page with one switch to test. A page with several switches has a case for each, as
// CVDMotionDetect does for Enable, the alarm sound and humanoid detection. The page and wholePage
// helpers fill it by position, so a new or moved member must be matched in the braces of page().
struct SwitchCase {
  std::string name;
  // A factory and not a page, so the list of cases can be built without creating widgets, and each
  // pass of a test loop starts from a fresh page that its unique_ptr deletes.
  std::function<CConfigPageBase*()> make;
  int type;
  int size;
  int device;
  // Either a button, read by its checked state, or a combo box, where index 0 means off. See on()
  // and toggle().
  const char* control;  // the switch, on while its rows are usable
  QVector<const char*> rows;
  // Enable rules the whole page: every row it shows but these follows it.
  bool wholePage = false;
  // Used in two ways: strays() accepts these widgets as usable while Enable is off, and the first
  // test also requires those it finds to be usable then.
  QVector<const char*> kept;
  // Called each time a record is needed, so every load gets one with the switch on. It may be
  // empty where a test brings its own record, as the entry test does; calling an empty one would
  // throw std::bad_function_call.
  std::function<QByteArray()> record;
};

template <class Page>
SwitchCase page(const char* control, QVector<const char*> rows, std::function<QByteArray()> record,
                int device = kRecorder) {
  // The class name and the control together tell apart the cases of one page; the tests put this
  // name in their trace, so a failure inside the loop shows which case it belongs to.
  return {std::string(Page::staticMetaObject.className()) + " " + control,
          [] { return new Page; },
          Page::kType,
          Page::kSize,
          device,
          control,
          std::move(rows),
          false,
          {},
          std::move(record)};
}

// Enable over the whole page; kept: what stays usable besides the switch.
template <class Page>
SwitchCase wholePage(QVector<const char*> rows, QVector<const char*> kept,
                     std::function<QByteArray()> record) {
  // The switch is fixed to checkBoxEnable and the device stays the default kRecorder. A page that
  // needs another switch or device has to go through page().
  SwitchCase c = page<Page>("checkBoxEnable", std::move(rows), std::move(record));
  c.wholePage = true;
  c.kept = std::move(kept);
  return c;
}

template <class Page>
std::function<QByteArray()> linkage(int block) {
  // The block offset is captured by value because the lambda runs later, when a test asks for the
  // record. These pages have their switch at byte 20.
  return [block] { return linkageRecord(Page::kSize, block, 20); };
}

QVector<SwitchCase> switchCases() {
  const QVector<const char*> buttons = {"toolButtonApply", "toolButtonOK", "toolButtonCancel"};
  // The kept names are compared with a widget's form name, so they must match it exactly. The
  // pages do not share one name for the channel list: CBlurCheckAlarmConfig uses comboBoxChannel
  // and gets its own kept list below.
  const QVector<const char*> channelPage = buttons + QVector<const char*>{"comboBoxCho"};
  const QVector<const char*> linkageRows = {"recordFrame",
                                            "lineEditRecordDelay",
                                            "alarmOutFrame",
                                            "lineEditAlarmOutDelay",
                                            "comboBoxPTZActivitionChannel",
                                            "comboBoxSendEmail",
                                            "labelRecord"};
  const QVector<const char*> listRows = {"comboBoxRecordChannel", "checkBoxEnableRecord",
                                         "lineEditRecordDelay", "lineEditInterval",
                                         "toolButtonPeriodSetting"};
  // The cases made with page() list just the rows under one inner switch. For them strays()
  // returns an empty string, so other widgets are covered by comparing the states before and after
  // the save.
  return {
      wholePage<CVDVideoLoss>(linkageRows + QVector<const char*>{"toolButtoPeriodSetting", "tourFrame"},
                              channelPage, linkage<CVDVideoLoss>(24)),
      wholePage<CVDBlindDetect>(
          linkageRows + QVector<const char*>{"comboBoxSensitivity", "label"}, channelPage,
          [] {
            QByteArray r = linkageRecord(CVDBlindDetect::kSize, CVDBlindDetect::kBlock, 20);
            put(r, CVDBlindDetect::kSensitivity, 4, 3);
            return r;
          }),
      wholePage<CBlurCheckAlarmConfig>(
          {"comboBoxRecordChannel", "checkBoxEnableRecord", "lineEditRecordDelay", "toolButtoPeriodSetting",
           "lineEditLevel", "lineEditCheckFrequency"},
          buttons + QVector<const char*>{"comboBoxChannel"},
          linkage<CBlurCheckAlarmConfig>(CBlurCheckAlarmConfig::kBlock)),
      wholePage<CFaceDetectConfig>(listRows + QVector<const char*>{"toolButtonDetectAreaSetting"},
                                   channelPage, linkage<CFaceDetectConfig>(CFaceDetectConfig::kBlock)),
      wholePage<CLPRDetectConfig>(listRows + QVector<const char*>{"toolButtonLprSetting"}, channelPage,
                                  linkage<CLPRDetectConfig>(CLPRDetectConfig::kBlock)),
      wholePage<CVDMotionDetect>(
          linkageRows + QVector<const char*>{"checkBoxHumanoidDetect", "comboBoxSensitivity",
                                             "toolButtonRegionSetting", "lineEditInterval",
                                             "comboBoxAlarmSound", "comboBoxSoundPlayType",
                                             "labelSoundPlayType"},
          channelPage, &motionRecord),
      page<CVDMotionDetect>("comboBoxAlarmSound", {"comboBoxSoundPlayType", "labelSoundPlayType"},
                            &motionRecord),
      page<CVDMotionDetect>("checkBoxHumanoidDetect", {"toolButtonRegionSetting"}, &ruleModeRecord),
      wholePage<CSmartAlertPage>({"checkBoxHumanoidDetect", "checkBoxFaceDetect", "comboBoxSensitivity",
                                  "toolButtonRegionSetting", "groupBox", "labelFace"},
                                 channelPage, &motionRecord),
      page<CSmartAlertPage>(
          "checkBoxFaceDetect",
          {"labelFace", "labelFaceDetect", "checkBoxRecordFace", "checkBoxPhoneReportFace", "btnAdvanceFace"},
          &motionRecord),
      page<CSmartAlertPage>("checkBoxHumanoidDetect", {"toolButtonRegionSetting"}, &ruleModeRecord),
      wholePage<CDVRHumanDetect>(
          linkageRows + QVector<const char*>{"spinBoxWanderingTime", "lineEditInterval",
                                             "toolButtonPeriodSetting", "checkBoxAlarmLights"},
          {"btnApply", "btnOK", "btnCancel"}, &humanRecord),
      wholePage<CExceptionHandling>(
          {"checkBoxScreenTip", "checkBoxBusser", "checkBoxSendEmail", "checkBoxPMS"},
          buttons + QVector<const char*>{"comboBoxExceptionHandlingEvent", "labelEventTag"},
          [] { return abnormalRecord(); }),
      wholePage<CFaceMotionDetectConfig>({"toolButtonPeriodSetting", "tourFrame", "comboBoxShowMessage",
                                          "comboBoxBuzzer", "comboBoxWriteLog"},
                                         buttons, &faceMotionRecord),
      wholePage<CAlarmInputConfig>(
          linkageRows + QVector<const char*>{"comboBoxType", "lineEditInterval", "toolButtoPeriodSetting"},
          buttons + QVector<const char*>{"comboBoxAlarmType", "labelAlarmType"},
          [] { return inputRecord(); }),
      page<CCameraImageWidget>("checkBoxWideDynamic", {"lineEditWideDynamicUpper"}, &cameraRecord, kCamera),
      page<CCameraImageWidget>(
          "checkBoxSection2",
          {"timeEditB2", "timeEditE2", "sliderLight2", "sliderGain2", "sliderHA2", "sliderVA2"},
          &cameraRecord, kCamera),
      page<CCameraParamConfig>("comboBoxAGC", {"lineEditAGCUpper"}, &cameraRecord, kCamera),
      page<CCameraParamConfig>("comboBoxWideDynamic", {"lineEditWideDynamicUpper"}, &cameraRecord, kCamera),
      page<CCameraParamConfig>("comboBoxClearFog", {"lineEditClearFogLevel"}, &cameraRecord, kCamera),
      page<CCamearAdvanceWidget>("checkBoxClearFog", {"lineEditClearFogLevel"}, &cameraRecord, kCamera),
  };
}

class PageSwitchRulesTest : public ConfigTest {
 protected:
  // The devices must exist before bindTo can use them, and the capabilities are set before any
  // page is made. Both tables hold for all tests of this fixture.
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kRecorder, 4, 0);
    addDevice(kCamera, 0, 4, 0, 3);
    m_capabilities[L::kCapAlarmSound] = 1;
    m_capabilities[CDVRHumanDetect::kCapSensitivity] = 1;
  }
  // The recorder on channel 0, the camera on channel 1.
  void bindTo(int device, int step = 0) { bind(device, (device == kCamera ? 1 : 0) + step); }
  static QWidget* named(QWidget* root, const char* name) { return ConfigRecordBinder::findNamed(root, name); }
  // A widget that is neither a button nor a combo box reads as off, so the assertion before the
  // toggle stops a case with an unsuitable control.
  static bool on(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked();
    auto* box = qobject_cast<QComboBox*>(control);
    return box && box->currentIndex() != 0;
  }
  static void toggle(QWidget* control) {
    // click() acts as the operator does: it emits the clicked signal and does nothing on a
    // disabled button, so a switch that had greyed itself could not be toggled back. The combo box
    // goes to 0 from any other index and from 0 to 1, so on, off and on again may end at a
    // different index than it began.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->click();
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
      box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0);
    }
  }
  // Whether each named row can be used now.
  static QVector<bool> usable(QWidget* page, const SwitchCase& c) {
    QVector<bool> states;
    for (const char* name : c.rows) {
      QWidget* widget = named(page, name);
      // isEnabled() is also false when a parent is disabled, so a greyed frame greys its rows
      // here. A missing widget counts as not usable, which would satisfy a check for greyed rows;
      // that is why the first test asserts beforehand that each row exists.
      states << (widget && widget->isEnabled());
    }
    return states;
  }
  static QVector<bool> all(const SwitchCase& c, bool state) { return QVector<bool>(c.rows.size(), state); }
  // Where Enable rules the whole page: the rows the page shows usable now
  // but the switch and the kept widgets (none while Enable is off).
  static std::string strays(QWidget* page, const SwitchCase& c) {
    QStringList found;
    if (!c.wholePage) return {};
    // Direct children are enough, since a row inside a frame is reached through the state of that
    // frame.
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QVariant form = child->property(ConfigRecordBinder::kFormNameProperty);
      const QString name = form.isValid() ? form.toString() : child->objectName();
      // Skipped are separate windows, rows the page hides, greyed rows, the switch itself and the
      // kept widgets. isVisibleTo(page) asks whether the child would show if the page did, so the
      // result does not depend on the page being on screen.
      if (child->isWindow() || !child->isVisibleTo(page) || !child->isEnabled() ||
          name == QLatin1String(c.control) || std::any_of(c.kept.cbegin(), c.kept.cend(), [&](const char* k) {
            return name == QLatin1String(k);
          }))
        continue;
      // A widget without a name is reported by its class, so it still makes the result non-empty
      // and fails the check.
      found << (name.isEmpty() ? QLatin1String(child->metaObject()->className()) : name);
    }
    return found.join(QLatin1Char(' ')).toStdString();
  }
};

TEST_F(PageSwitchRulesTest, RowsUnderASwitchStayGreyedThroughApplyTheReloadTheNextLoadAndAChannelSwitch) {
  for (const SwitchCase& c : switchCases()) {
    SCOPED_TRACE(c.name);
    bindTo(c.device);
    std::unique_ptr<CConfigPageBase> page(c.make());
    page->resize(900, 700);
    showAndLoad(page.get(), c.type, c.record());
    // A disabled page would make every child read as not usable, and the greyed checks further
    // down would then prove nothing.
    ASSERT_TRUE(page->isEnabled());
    QWidget* control = named(page.get(), c.control);
    ASSERT_TRUE(control);
    ASSERT_TRUE(on(control));
    for (const char* row : c.rows) ASSERT_TRUE(named(page.get(), row)) << row;
    const QVector<bool> onRows = all(c, true), offRows = all(c, false);
    ASSERT_EQ(usable(page.get(), c), onRows);
    toggle(control);
    // The switch must stay usable while it is off, or the operator could not turn it on again.
    EXPECT_TRUE(control->isEnabled());
    for (const char* kept : c.kept) {
      if (QWidget* widget = named(page.get(), kept)) { EXPECT_TRUE(widget->isEnabled()) << kept; }
    }
    EXPECT_EQ(usable(page.get(), c), offRows);
    EXPECT_EQ(strays(page.get(), c), "");
    // Taken after the toggle, so the comparison after the save also notices widgets outside c.rows
    // that the reload greys or frees.
    const auto before = usableStates(page.get());

    // Counted just before the save so that exactly one new call is required. The toast is cleared
    // as well, so the text shown on failure comes from this save.
    const size_t sent = callCount("SetDeviceConfig(");
    clearToast();
    page->onSaveConfig();
    ASSERT_EQ(callCount("SetDeviceConfig("), sent + 1) << toast().toStdString();
    // Reports success for the page's saveType(), which is asked of the page and not taken from
    // c.type. The checks that follow look at the page after the reload this sets off.
    saved(page->saveType(), 1);
    ASSERT_TRUE(page->isEnabled());
    EXPECT_EQ(usable(page.get(), c), offRows);
    EXPECT_EQ(strays(page.get(), c), "");
    EXPECT_EQ(usableStates(page.get()), before);
    widgettest::saveScreenshot(*page,
                               QStringLiteral("_%1_%2").arg(QLatin1String(page->metaObject()->className()),
                                                            QLatin1String(c.control)));

    // The device's record now holds the switch as saved.
    const QByteArray stored(page->configBuffer(), c.size);
    showAndLoad(page.get(), c.type, stored);
    EXPECT_EQ(usable(page.get(), c), offRows);
    EXPECT_EQ(strays(page.get(), c), "");
    // Another channel whose switch is on, then this one again.
    bindTo(c.device, 1);
    // A record with the switch on must free the rows, which shows that the greyed state follows
    // the loaded record and is not left over from the previous channel.
    showAndLoad(page.get(), c.type, c.record());
    EXPECT_EQ(usable(page.get(), c), onRows);
    bindTo(c.device);
    showAndLoad(page.get(), c.type, stored);
    EXPECT_EQ(usable(page.get(), c), offRows);
    EXPECT_EQ(strays(page.get(), c), "");
    // The last load left the switch off, so this toggle turns it on and the rows must come back
    // without a save.
    toggle(named(page.get(), c.control));
    EXPECT_EQ(usable(page.get(), c), onRows);
  }
}

// In the dark skin too, each page's greyed rows after Apply look greyed.
TEST_F(PageSwitchRulesTest, TheDarkSkinShowsTheRowsGreyedAfterApply) {
  // Chosen before the pages are created, so each one is built under the dark skin.
  useSkin(QStringLiteral("dark"));
  for (const SwitchCase& c : switchCases()) {
    SCOPED_TRACE(c.name);
    bindTo(c.device);
    std::unique_ptr<CConfigPageBase> page(c.make());
    page->resize(900, 700);
    showAndLoad(page.get(), c.type, c.record());
    QWidget* control = named(page.get(), c.control);
    ASSERT_TRUE(control);
    toggle(control);
    page->onSaveConfig();
    saved(page->saveType(), 1);
    EXPECT_EQ(usable(page.get(), c), all(c, false));
    widgettest::saveOnPanel(*page,
                            QStringLiteral("_%1_%2").arg(QLatin1String(page->metaObject()->className()),
                                                         QLatin1String(c.control)));
  }
}

// The entry pages: the rows follow the Enable of the entry shown, on a
// switch of entry, and after a save with the entry that is off shown.
TEST_F(PageSwitchRulesTest, AnEntryPagesRowsFollowTheSwitchOfTheEntryShown) {
  // The SwitchCase supplies the page, switch, rows and kept widgets. Its own record function is
  // left empty, and the test loads the record member given here.
  struct Case {
    SwitchCase page;
    const char* list;
    QByteArray record;
    // The index must agree with the record: abnormalRecord(2) turns event 2 off and the list is
    // set to index 2, while inputRecord(false) leaves the local entry on and index 1 shows one
    // that is off. Index 0 has to be an enabled entry in both, since the test returns to it and
    // expects usable rows.
    int offEntry;  // the list's index of the entry that is off
  } cases[] = {
      {wholePage<CExceptionHandling>({"checkBoxScreenTip", "checkBoxBusser", "checkBoxSendEmail"},
                                     {"comboBoxExceptionHandlingEvent", "labelEventTag", "toolButtonApply",
                                      "toolButtonOK", "toolButtonCancel"},
                                     nullptr),
       "comboBoxExceptionHandlingEvent", abnormalRecord(2), 2},
      {wholePage<CAlarmInputConfig>(
           {"comboBoxType", "lineEditInterval", "recordFrame"},
           {"comboBoxAlarmType", "labelAlarmType", "toolButtonApply", "toolButtonOK", "toolButtonCancel"},
           nullptr),
       "comboBoxAlarmType", inputRecord(false), 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.page.name);
    bindTo(kRecorder);
    std::unique_ptr<CConfigPageBase> page(c.page.make());
    page->resize(900, 700);
    showAndLoad(page.get(), c.page.type, c.record);
    auto* list = qobject_cast<QComboBox*>(named(page.get(), c.list));
    ASSERT_TRUE(list);
    // Checked first because an index past the end would not select the entry that is off.
    ASSERT_GT(list->count(), c.offEntry);
    const QVector<bool> onRows = all(c.page, true), offRows = all(c.page, false);
    ASSERT_EQ(usable(page.get(), c.page), onRows);
    list->setCurrentIndex(c.offEntry);
    EXPECT_TRUE(named(page.get(), c.page.control)->isEnabled());
    EXPECT_EQ(usable(page.get(), c.page), offRows);
    EXPECT_EQ(strays(page.get(), c.page), "");
    widgettest::saveScreenshot(
        *page, QStringLiteral("_%1_entry").arg(QLatin1String(page->metaObject()->className())));
    // Back on an enabled entry the rows must be usable again, so the page has to apply the rule on
    // each change of entry and not just on loading.
    list->setCurrentIndex(0);
    EXPECT_EQ(usable(page.get(), c.page), onRows);
    // Saved while the entry that is off is shown, it stays greyed.
    list->setCurrentIndex(c.offEntry);
    const size_t sent = callCount("SetDeviceConfig(");
    page->onSaveConfig();
    ASSERT_EQ(callCount("SetDeviceConfig("), sent + 1) << toast().toStdString();
    saved(c.page.type, 1);
    // The reload after the save must keep the entry shown. If it fell back to index 0, the rows
    // would follow an enabled entry and the check for greyed rows would fail.
    EXPECT_EQ(list->currentIndex(), c.offEntry);
    EXPECT_EQ(usable(page.get(), c.page), offRows);
    EXPECT_EQ(strays(page.get(), c.page), "");
  }
}

}  // namespace
}  // namespace configtest
