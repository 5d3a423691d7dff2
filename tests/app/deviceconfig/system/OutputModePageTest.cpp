// The Overlay page on the fake engine: the views by channel, the resolution
// choice, the bounded transparency, the channel-name rule (reset at every
// load), overlays and masks written back as read unless moved, the edits of
// its own that mark it (and the loads and saves that do not), the text
// bitmaps' rules, the time text, a picture of no size and the -40 toast; in
// the configuration dialog, the snapshot it asks for and the mask rows of
// the device bound.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "ConfigDialogFixture.h"
#include "DialogShot.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "editors/COSDInfoLineEdit.h"
#include "editors/COsdInfoWidget.h"
#include "editors/COverplayOSDWidget.h"
#include "editors/CRegionalCoverageWidget.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "network/NetworkTabFixture.h"
#include "system/COsdInfoDlg.h"
#include "system/COutputModeConfig.h"

namespace configtest {
namespace {

namespace M = OutputModeRecord;
constexpr int kSize = M::kSize;

void setWord(QByteArray& r, int at, int64_t value, int width = 4) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
void item(QByteArray& r, int at, std::array<int, 4> box, bool enabled) {
  for (int k = 0; k < 4; ++k) setWord(r, at + 8 + 4 * k, box[k]);
  setWord(r, at + M::kItemEnable, enabled ? 1 : 0, 1);
}

// Four analog and two digital channels, OSD offered; channel 0 with a title,
// a time, an OSD block and one mask; two resolutions, 1920*1080 current.
QByteArray outputRecord() {
  QByteArray r(kSize, '\0');
  setWord(r, M::kOsdOffered, 1, 1);
  setWord(r, M::kAnalog, 4);
  setWord(r, M::kDigital, 2);
  for (int c = 0; c < 6; ++c) {
    const QByteArray name = "CAM" + QByteArray::number(c + 1);
    putFieldText(r, M::nameAt(c), M::kNameBytes, name);
    putFieldText(r, M::overlayAt(c) + M::kTitleText, 80, name);
    item(r, M::overlayAt(c), {1024, 1024, 3072, 2048}, true);
    item(r, M::overlayAt(c) + M::kTitleItem, {100, 7000, 0, 0}, true);
    item(r, M::overlayAt(c) + M::kTimeItem, {4096, 256, 0, 0}, true);
    item(r, M::osdAt(c), {256, 256, 0, 0}, true);
    setWord(r, M::osdAt(c) + M::kItemSecondEnable, 1, 1);
    putFieldText(r, M::osdAt(c) + 28, 64, "Entrance");
  }
  setWord(r, M::kTransparency, 200);
  setWord(r, M::kResolutionCount, 2);
  putFieldText(r, M::kResolutions, 10, "1280*720");
  putFieldText(r, M::kResolutions + 10, 10, "1920*1080");
  setWord(r, M::kResolutionFirst, 1920);
  setWord(r, M::kResolutionSecond, 1080);
  for (int i = 0; i < 3; ++i) setWord(r, M::kDate + 4 * i, std::array{2024, 3, 7}[i]);
  for (int i = 0; i < 3; ++i) setWord(r, M::kTime + 4 * i, std::array{9, 5, 0}[i]);
  return r;
}

class OutputModePageTest : public NetworkTabTest<COutputModeConfig> {
 protected:
  void SetUp() override {
    NetworkTabTest::SetUp();
    m_page.resize(1000, 600);
  }
  void loadOn(int channel, const QByteArray& record) {
    bind(7, channel);
    m_page.hide();
    m_page.show();
    emit m_logic->deviceConfigUpdated(7, channel, M::kType, record, kSize, 1);
  }
  bool shown(const char* name) { return !w<QWidget>(name)->isHidden(); }
  bool saveOn(int channel) {
    std::string call = "SetDeviceConfig(7,";
    call += std::to_string(channel);
    call += ",42,";
    const size_t before = callCount(call);
    clearToast();
    m_page.onSaveConfig();
    const bool sent = callCount(call) == before + 1;
    if (sent) emit m_logic->deviceConfigSaved(7, channel, M::kType, 1);
    return sent;
  }
};

TEST_F(OutputModePageTest, ViewsFollowTheChannelAndTheRecordsFlags) {
  struct Case {
    bool full, osd;
    int channel;
    bool name, perChannel, osdShown, status, names, resolution;
  } cases[] = {
      {false, true, -1, false, false, false, true, true, true},   // the device itself
      {false, true, 1, true, true, true, false, false, false},    // an analog channel
      {false, false, 1, true, true, false, false, false, false},  // OSD not offered
      {false, true, 4, true, false, false, false, false, false},  // a digital channel
      {true, true, -1, true, true, true, true, false, true},      // full layout: all, channel 0's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) + (c.full ? " full" : ""));
    QByteArray r = outputRecord();
    setWord(r, M::kFullLayout, c.full ? 1 : 0, 1);
    setWord(r, M::kOsdOffered, c.osd ? 1 : 0, 1);
    loadOn(c.channel, r);
    EXPECT_EQ(shown("lineEditChannelName"), c.name);
    EXPECT_EQ(shown("checkBoxEnableChannel"), c.perChannel);
    EXPECT_EQ(shown("checkBoxEnableTime"), c.perChannel);
    EXPECT_EQ(shown("checkBoxReginMaskOverLay"), c.perChannel);
    EXPECT_EQ(shown("checkBoxOsd"), c.osdShown);
    EXPECT_EQ(shown("checkBoxRecordStatus"), c.status);
    EXPECT_EQ(shown("label_2"), c.names);
    EXPECT_EQ(shown("comboBoxResolution"), c.resolution);
    EXPECT_FALSE(shown("horizontalSliderTransparency"));
    EXPECT_FALSE(shown("dateEditDevice"));
    if (c.name) {
      const char* expected = c.channel == 4 ? "CAM5" : c.channel < 0 ? "CAM1" : "CAM2";
      EXPECT_EQ(w<QLineEdit>("lineEditChannelName")->text(), expected);
    }
    if (c.perChannel) {
      ASSERT_NE(m_page.titleWidget(), nullptr);
      EXPECT_FALSE(m_page.titleWidget()->isHidden());
      EXPECT_FALSE(m_page.maskWidget(0)->isHidden());
      EXPECT_TRUE(m_page.maskWidget(1)->isHidden());
    }
    // Laid out as the event loop would before the view is painted.
    m_page.layout()->activate();
    widgettest::saveScreenshot(
        m_page,
        QStringLiteral("_%1%2%3").arg(c.channel).arg(c.full ? "_full" : "").arg(c.osd ? "" : "_noosd"));
  }
}

TEST_F(OutputModePageTest, ResolutionTransparencyAndTheOsdMarksOnSave) {
  QByteArray r = outputRecord();
  setWord(r, M::kTransparency, 0);
  loadOn(-1, r);
  EXPECT_EQ(w<QComboBox>("comboBoxResolution")->count(), 2);
  EXPECT_EQ(w<QComboBox>("comboBoxResolution")->currentText(), "1920*1080");
  ASSERT_TRUE(saveOn(-1));
  EXPECT_EQ(get(buffer(), M::kTransparency), 128);  // held to 128..255
  EXPECT_EQ(get(buffer(), M::kResolutionFirst), 1920);
  EXPECT_EQ(get(buffer(), M::kResolutionSecond), 1080);
  w<QComboBox>("comboBoxResolution")->setCurrentIndex(0);
  ASSERT_TRUE(saveOn(-1));
  EXPECT_EQ(get(buffer(), M::kResolutionFirst), 1280);
  EXPECT_EQ(get(buffer(), M::kResolutionSecond), 720);

  // No entry matches: the first is chosen; more than 32 entries are never read.
  setWord(r, M::kResolutionFirst, 800);
  setWord(r, M::kResolutionCount, 5000);
  const QStringList entries = M::resolutions(r.constData(), kSize);
  EXPECT_EQ(entries.size(), M::kResolutionRoom);
  EXPECT_EQ(M::currentResolution(r.constData(), kSize, entries), 0);
  int32_t first = -1, second = -1;
  M::parseResolution("abc", &first, &second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);

  // An analog channel: the OSD shown marks 4 at 16 and both enable bytes.
  QByteArray analog = outputRecord();
  setWord(analog, M::kTransparency, 300);
  loadOn(1, analog);
  w<QCheckBox>("checkBoxOsd")->setChecked(true);
  ASSERT_TRUE(saveOn(1));
  EXPECT_EQ(get(buffer(), M::kOsdShown), 4);
  EXPECT_EQ(get(buffer(), M::osdAt(1) + M::kItemSecondEnable, 1), 1);
  EXPECT_EQ(get(buffer(), M::kTransparency), 255);
}

TEST_F(OutputModePageTest, ChannelNameRuleAndTheLastAcceptedNameOfEachLoad) {
  loadOn(1, outputRecord());
  auto* name = w<QLineEdit>("lineEditChannelName");
  EXPECT_EQ(name->maxLength(), M::kNameLimit);
  struct Case {
    QString typed, shown;
    bool toast;
  } cases[] = {
      {"Gate", "Gate", false},
      {"Ga\\te", "Gate", true},
      {"Ga\"te", "Gate", true},
      {QString(21, QChar(0x4E2D)), "Gate", false},                      // 63 bytes: refused silently
      {QString(14, QChar(0x4E2D)), QString(14, QChar(0x4E2D)), false},  // 42 bytes
  };
  for (const Case& c : cases) {
    clearToast();
    name->setText(c.typed);
    EXPECT_EQ(name->text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(toast().contains("Unsupport character"), c.toast) << c.typed.toStdString();
  }
  EXPECT_EQ(m_page.titleWidget()->text(), QString(14, QChar(0x4E2D)));  // the title follows
  // A refused name from the record shows the load's own last name (none),
  // never the previous channel's.
  QByteArray bad = outputRecord();
  putFieldText(bad, M::nameAt(2), M::kNameBytes, "Back\\door");
  loadOn(2, bad);
  EXPECT_TRUE(name->text().isEmpty());
  ASSERT_TRUE(saveOn(2));
  EXPECT_EQ(buffer().mid(M::nameAt(2), M::kNameBytes), bad.mid(M::nameAt(2), M::kNameBytes));  // carried
}

TEST_F(OutputModePageTest, OverlaysAndMasksGoBackAsReadUnlessMoved) {
  const QByteArray r = outputRecord();
  loadOn(1, r);
  const QRect picture = m_page.pictureRect();
  ASSERT_EQ(picture.size(), QSize(650, 500));
  // A loaded left of 100 shows at pixel 7 (650 x 100 / 8192, truncated).
  EXPECT_EQ(m_page.titleWidget()->x() - picture.x(), 7);
  ASSERT_TRUE(saveOn(1));
  for (int at :
       {M::overlayAt(1), M::overlayAt(1) + M::kTitleItem, M::overlayAt(1) + M::kTimeItem, M::osdAt(1)})
    EXPECT_EQ(buffer().mid(at, M::kItemBytes).toHex(), r.mid(at, M::kItemBytes).toHex()) << at;

  // Moved: the title converts back from its new pixel.
  const QPoint global = m_page.titleWidget()->mapToGlobal(QPoint(2, 2));
  widgettest::sendMouse(m_page.titleWidget(), QEvent::MouseButtonPress, {2, 2}, global, Qt::LeftButton,
                        Qt::LeftButton);
  widgettest::sendMouse(m_page.titleWidget(), QEvent::MouseMove, {12, 2}, global + QPoint(100, -50),
                        Qt::NoButton, Qt::LeftButton);
  widgettest::sendMouse(m_page.titleWidget(), QEvent::MouseButtonRelease, {12, 2}, global + QPoint(100, -50),
                        Qt::LeftButton, Qt::NoButton);
  const QPoint moved = m_page.titleWidget()->position() - picture.topLeft();
  EXPECT_EQ(moved.x(), 107);
  ASSERT_TRUE(saveOn(1));
  EXPECT_EQ(get(buffer(), M::overlayAt(1) + M::kTitleItem + M::kItemLeft), 107 * 8192 / 650);
  EXPECT_EQ(get(buffer(), M::overlayAt(1) + M::kTitleItem + M::kItemTop), moved.y() * 8192 / 500);

  // A mask closed with its button: enable 0, the coordinates kept; a new one shown by "+".
  m_page.maskWidget(0)->findChild<QToolButton*>()->click();
  w<QToolButton>("toolButtonAddReginMask")->click();  // shows the first hidden one: mask 0 again
  EXPECT_FALSE(m_page.maskWidget(0)->isHidden());
  m_page.maskWidget(0)->findChild<QToolButton*>()->click();
  ASSERT_TRUE(saveOn(1));
  EXPECT_EQ(get(buffer(), M::overlayAt(1) + M::kItemEnable, 1), 0);
  EXPECT_EQ(buffer().mid(M::overlayAt(1) + 8, 16), r.mid(M::overlayAt(1) + 8, 16));
  // Unchecking the mask overlay saves all four enable bytes as 0.
  loadOn(1, r);
  w<QCheckBox>("checkBoxReginMaskOverLay")->setChecked(false);
  EXPECT_TRUE(m_page.maskWidget(0)->isHidden());
  EXPECT_FALSE(w<QToolButton>("toolButtonAddReginMask")->isEnabled());
  ASSERT_TRUE(saveOn(1));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(get(buffer(), M::overlayAt(1) + i * 28 + M::kItemEnable, 1), 0) << i;
}

TEST_F(OutputModePageTest, TitlesStayInsideThePicture) {
  QByteArray r = outputRecord();
  item(r, M::overlayAt(1) + M::kTitleItem, {8192, 8192, 0, 0}, true);
  item(r, M::overlayAt(1) + M::kTimeItem, {-500, -20, 0, 0}, true);
  loadOn(1, r);
  const QRect picture = m_page.pictureRect();
  EXPECT_EQ(m_page.titleWidget()->geometry().right() + 1, picture.right() + 1);
  EXPECT_EQ(m_page.titleWidget()->y(), picture.bottom() + 1 - 24);
  EXPECT_EQ(m_page.timeWidget()->pos(), picture.topLeft());
  EXPECT_EQ(m_page.timeWidget()->text(), "2024.3.7 9:5:0");
  const int width = m_page.titleWidget()->width();
  const int text = m_page.titleWidget()->labelTextWidth();
  EXPECT_EQ(width % 8, 0);
  EXPECT_GE(width - text, 1);
  EXPECT_LE(width - text, 8);
}

TEST_F(OutputModePageTest, TimeTextFollowsTheGeneralCopy) {
  struct Case {
    int order, separator, format, hour;
    const char* text;
  } cases[] = {
      {0, 0, 0, 9, "2024.3.7 9:5:0"},    {1, 1, 0, 9, "3-7-2024 9:5:0"},
      {2, 2, 0, 9, "7/3/2024 9:5:0"},    {0, 1, 1, 12, "2024-3-7 12:5:0 AM"},
      {0, 1, 1, 0, "2024-3-7 0:5:0 AM"}, {0, 1, 1, 13, "2024-3-7 1:5:0 PM"},
      {0, 7, 0, 9, "202437 9:5:0"},      {5, 0, 0, 9, " 9:5:0"},
      {0, 0, 3, 9, "2024.3.7 "},
  };
  for (const Case& c : cases) {
    QByteArray r = outputRecord();
    setWord(r, M::kDateOrder, c.order);
    setWord(r, M::kDateSeparator, c.separator);
    setWord(r, M::kTimeFormat, c.format);
    setWord(r, M::kTime, c.hour);
    EXPECT_EQ(M::timeText(r.constData(), kSize), c.text) << c.text;
  }
}

TEST_F(OutputModePageTest, BitmapsFollowTheirRules) {
  const QFont font = M::bitmapFont();
  int width = -1;
  EXPECT_TRUE(M::renderBitmap({"", "", "", ""}, font, 96, &width).isEmpty());
  EXPECT_EQ(width, 0);
  for (const QString& text : {QStringLiteral("CAM1"), QStringLiteral("Loading bay 12")}) {
    const QByteArray bits = M::renderBitmap({text}, font, 24, &width);
    EXPECT_EQ(width % 8, 0);
    EXPECT_EQ(width, M::bitmapWidth(text, font));
    EXPECT_EQ(bits.size(), width * 24 / 8);
    // Bit 7 is the leftmost pixel: the bits read back give the drawn ink.
    QImage image(M::kBitmapWidthRoom, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, 24), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < width; ++x) {
        const QRgb p = image.pixel(x, y);
        const bool dark = qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200;
        const bool bit = uchar(bits[y * width / 8 + x / 8]) & (0x80 >> (x % 8));
        EXPECT_EQ(bit, dark) << x << "," << y;
        ink += dark;
      }
    EXPECT_GT(ink, 0);
  }
  // A save of an analog channel writes both bitmaps with their heights.
  loadOn(1, outputRecord());
  ASSERT_TRUE(saveOn(1));
  EXPECT_EQ(get(buffer(), M::kTitleBitmapHeight), 24);
  EXPECT_EQ(get(buffer(), M::kOsdBitmapHeight), 96);
  EXPECT_EQ(get(buffer(), M::kTitleBitmapWidth), M::bitmapWidth("CAM2", font));
  EXPECT_EQ(get(buffer(), M::kOsdBitmapWidth), M::bitmapWidth("Entrance", font));
}

TEST_F(OutputModePageTest, APictureOfNoSizeDividesNothingAndTooLongNamesToast) {
  EXPECT_EQ(M::toPixels(4096, 0), 0);
  EXPECT_EQ(M::toRecord(100, 0), 0);
  EXPECT_EQ(M::toRecord(-3, 650), -3 * 8192 / 650);
  EXPECT_EQ(M::toPixels(8192, 650), 650);

  loadOn(1, outputRecord());
  clearToast();
  m_page.onSaveConfig();
  emit m_logic->deviceConfigSaved(7, 1, M::kType, -40);
  EXPECT_TRUE(toast().contains("channel name is too long")) << toast().toStdString();
}

TEST_F(OutputModePageTest, AChannelPastTheRecordChangesNoChannelsBytes) {
  addDevice(8, 70, 0);
  bind(8, 66);
  QByteArray r = outputRecord();
  setWord(r, M::kAnalog, 70);
  m_page.hide();
  m_page.show();
  emit m_logic->deviceConfigUpdated(8, 66, M::kType, r, kSize, 1);
  EXPECT_FALSE(w<QLineEdit>("lineEditChannelName")->isEnabled());
  m_page.onSaveConfig();
  EXPECT_EQ(buffer().mid(0, M::kTransparency), r.mid(0, M::kTransparency));
}

// Where two records first differ (-1: nowhere).
int firstDifference(const QByteArray& a, const QByteArray& b) {
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return at.first == a.end() && at.second == b.end() ? -1 : int(at.first - a.begin());
}

// Clicks the button of that form name in the dialog open now, after act.
void inModal(const char* button, const std::function<void(QWidget*)>& act = nullptr) {
  widgettest::whenModal([button, act](QWidget* modal) {
    if (act) act(modal);
    if (auto* b = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(modal, button))) b->click();
  });
}

TEST_F(OutputModePageTest, EditsOfItsOwnMarkThePageAndLoadsAndSavesDoNot) {
  struct Case {
    const char* name;
    int channel;
    std::function<void()> act;
    bool dirty;
  } cases[] = {
      {"a load", 1, [] {}, false},
      {"a load of the device", -1, [] {}, false},
      {"the title dragged", 1,
       [this] {
         widgettest::dragBy(*m_page.titleWidget(), {2, 2}, {100, -50});
       },
       true},
      {"the title pressed and let go", 1,
       [this] {
         widgettest::dragBy(*m_page.titleWidget(), {2, 2}, {0, 0});
       },
       false},
      {"the OSD block dragged", 1,
       [this] {
         widgettest::dragBy(*m_page.osdWidget(), {2, 2}, {30, 30});
       },
       true},
      {"a mask moved", 1,
       [this] {
         widgettest::dragBy(*m_page.maskWidget(0), {50, 30}, {20, 10});
       },
       true},
      {"a mask closed", 1, [this] { m_page.maskWidget(0)->findChild<QToolButton*>()->click(); }, true},
      {"a mask added", 1, [this] { w<QToolButton>("toolButtonAddReginMask")->click(); }, true},
      {"the masks switched off", 1, [this] { w<QCheckBox>("checkBoxReginMaskOverLay")->setChecked(false); },
       true},
      {"another resolution", -1, [this] { w<QComboBox>("comboBoxResolution")->setCurrentIndex(0); }, true},
      {"the resolution changed back", -1,
       [this] {
         w<QComboBox>("comboBoxResolution")->setCurrentIndex(0);
         w<QComboBox>("comboBoxResolution")->setCurrentIndex(1);
       },
       false},
      {"an OSD line typed and accepted", 1,
       [this] {
         inModal("btnOK", [](QWidget* d) { qobject_cast<COsdInfoDlg*>(d)->lineEdit(1)->setText("Exit"); });
         w<QToolButton>("btnSetOsd")->click();
       },
       true},
      {"the OSD lines accepted unchanged", 1,
       [this] {
         inModal("btnOK");
         w<QToolButton>("btnSetOsd")->click();
       },
       false},
      {"an OSD line typed and cancelled", 1,
       [this] {
         inModal("btnCancel",
                 [](QWidget* d) { qobject_cast<COsdInfoDlg*>(d)->lineEdit(1)->setText("Exit"); });
         w<QToolButton>("btnSetOsd")->click();
       },
       false},
      {"a channel name typed and accepted", -1,
       [this] {
         inModal("btnOK", [](QWidget* d) { d->findChildren<QLineEdit*>().value(2)->setText("Yard"); });
         w<QToolButton>("toolButtonChannelNameSetting")->click();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QSignalSpy marks(&m_page, &CConfigPageBase::dirtyChanged);
    loadOn(c.channel, outputRecord());
    ASSERT_NE(m_page.maskWidget(0), nullptr);
    EXPECT_FALSE(m_page.isDirty());
    for (const QList<QVariant>& mark : marks) EXPECT_FALSE(mark[0].toBool()) << "a load marked the page";
    marks.clear();
    c.act();
    EXPECT_EQ(m_page.isDirty(), c.dirty);
    // The dialog hears of it: the last mark said so (none when clean).
    EXPECT_EQ(!marks.isEmpty() && marks.last()[0].toBool(), c.dirty);
    if (!c.dirty) continue;
    // Saved, the page is clean, and a second save sends what the first did.
    ASSERT_TRUE(saveOn(c.channel));
    EXPECT_FALSE(m_page.isDirty());
    const QByteArray first = buffer();
    ASSERT_TRUE(saveOn(c.channel));
    EXPECT_EQ(firstDifference(buffer(), first), -1);
  }
}

TEST_F(OutputModePageTest, ASaveKeepsTheViewOfItsLoadAndAChannelPastTheDevicesTheLastView) {
  const char* controls[] = {"lineEditChannelName",
                            "checkBoxEnableChannel",
                            "checkBoxEnableTime",
                            "checkBoxOsd",
                            "checkBoxRecordStatus",
                            "checkBoxReginMaskOverLay",
                            "label_2",
                            "comboBoxResolution",
                            "dateEditDevice",
                            "timeEditDevice"};
  const auto view = [&] {
    std::string shownControls;
    for (const char* name : controls)
      if (shown(name)) shownControls += std::string(name) + " ";
    return shownControls;
  };
  // Four analog and two digital channels: 7 is past the device's.
  for (int channel : {-1, 1, 4}) {
    SCOPED_TRACE(channel);
    loadOn(channel, outputRecord());
    const std::string loadedView = view();
    ASSERT_TRUE(saveOn(channel));
    EXPECT_EQ(view(), loadedView);
    if (channel < 0) continue;
    loadOn(7, outputRecord());
    EXPECT_EQ(view(), loadedView) << "after channel " << channel;
    EXPECT_EQ(w<QLineEdit>("lineEditChannelName")->isHidden(), false);
  }
}

class OutputModeInDialogTest : public ConfigDialogFixture {
 protected:
  void SetUp() override {
    ConfigDialogFixture::SetUp();
    usePageRows({pageRow<COutputModeConfig>(ConfigFunctionId::OutputMode, "Overlay")});
    addDevice(7, 2, 0);   // two analog channels
    addDevice(10, 0, 2);  // two digital channels only
    openDialog()->show();
  }
  COutputModeConfig* page() const {
    return qobject_cast<COutputModeConfig*>(m_dialog->page(ConfigFunctionId::OutputMode));
  }
  QLabel* picture() const { return page()->findChild<QLabel*>(QStringLiteral("Video")); }
};

TEST_F(OutputModeInDialogTest, TheSnapshotComesFromTheDialogItsCaptureAsks) {
  m_dialog->onBindDeviceChannel(7, 1);
  ASSERT_TRUE(page());
  QSignalSpy asked(page(), &COutputModeConfig::capture);
  const size_t before = callCount("CaptureByChannel(7,1,0,");
  m_dialog->onFunctionSelected(ConfigFunctionId::OutputMode);
  EXPECT_EQ(asked.size(), 1);
  // One picture, asked once, through the dialog.
  EXPECT_EQ(callCount("CaptureByChannel(7,1,0,"), before + 1);
  const QString file = m_dir.filePath(QStringLiteral("snapshot.png"));
  QImage shot(64, 48, QImage::Format_RGB32);
  shot.fill(Qt::darkGreen);
  ASSERT_TRUE(shot.save(file));
  emit m_logic->capturePictureByDeviceConfig(7, 1, 0, file);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !picture()->pixmap().isNull(); }));
  EXPECT_EQ(picture()->pixmap().size(), QSize(650, 500));
  // Hidden, the page lets its picture go; a page alone asks nothing itself.
  m_dialog->onReturnMainPanel();
  EXPECT_TRUE(picture()->pixmap().isNull());
  COutputModeConfig alone;
  QSignalSpy aloneAsked(&alone, &COutputModeConfig::capture);
  const size_t calls = callCount("CaptureByChannel(");
  alone.show();
  EXPECT_EQ(aloneAsked.size(), 1);
  EXPECT_EQ(callCount("CaptureByChannel("), calls);
}

TEST_F(OutputModeInDialogTest, ABindingChangeReadsAgainAndTheMaskRowsFollowTheDevice) {
  m_dialog->onBindDeviceChannel(7, 1);
  m_dialog->onFunctionSelected(ConfigFunctionId::OutputMode);
  QWidget* maskRow = page()->findChild<QCheckBox*>(QStringLiteral("checkBoxReginMaskOverLay"));
  ASSERT_TRUE(maskRow);
  EXPECT_FALSE(maskRow->isHidden());
  struct Case {
    long device;
    int channel;
    bool masks;
  } cases[] = {{10, 1, false}, {7, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const std::string read =
        "GetDeviceConfig(" + std::to_string(c.device) + "," + std::to_string(c.channel) + ",42,";
    const size_t reads = callCount(read);
    m_dialog->onBindDeviceChannel(c.device, c.channel);
    EXPECT_EQ(m_dialog->currentPage(), page());
    EXPECT_EQ(callCount(read), reads + 1);
    EXPECT_EQ(maskRow->isHidden(), !c.masks);
  }
  // A device whose record cannot be read leaves the rows as they are.
  page()->onDeviceChanged(99, 0);
  EXPECT_FALSE(maskRow->isHidden());
}

TEST_F(OutputModePageTest, DarkSkinShowsThePage) {
  useSkin(QStringLiteral("dark"));
  shotInDialog(m_page, QSize(1000, 600), [&] {
    loadOn(1, outputRecord());
    EXPECT_TRUE(m_page.isEnabled());
  });
}

}  // namespace
}  // namespace configtest
