// The encode media page on the fake engine: a load shows the bound
// channel's streams within the record's lists (a frame rate above the
// ceiling as the ceiling, a ceiling held to 0..120), the profile row by
// device type and mask, the bit-rate lists filled by the answers, the
// channel chooser's channels, the rules of each change and the save.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "EncodeFixture.h"
#include "encode/CMultiChannelConfig.h"
#include "framework/ConfigFunctionId.h"

namespace configtest {
namespace {

constexpr int kLocal1 = R::kLocalStreams + R::kSettingsBytes;  // channel 1's settings

class EncodeMediaPageTest : public EncodeTest {
 protected:
  // A hybrid recorder (four analog, four digital channels) bound to channel.
  void openHybrid(int channel, const QByteArray& record) {
    if (!m_container) {
      addDevice(7, 4, 4, 0, 3);
      m_container = new CEncodeConfig(nullptr, 0);
    }
    bind(7, channel);
    m_container->hide();
    m_container->show();
    answer(R::kType, record);
  }
};

TEST_F(EncodeMediaPageTest, ALoadShowsTheBoundChannelsStreamsWithinTheRecordsLists) {
  QByteArray r = encodeRecord(4, 0);
  putFormat(r, kLocal1 + R::kMainFormat, 8, 11, 1, 5, 30, 2048, 4);  // 30 fps above the ceiling
  putByte(r, kLocal1 + R::kMainFormat + R::kAudioEnable, 1);
  open(1, r);
  ASSERT_TRUE(page()->isEnabled());
  EXPECT_EQ(itemsOf(box("comboBoxCompressionMain")), (QStringList{"H.264", "H.265"}));
  EXPECT_EQ(box("comboBoxCompressionMain")->currentText(), "H.265");
  EXPECT_EQ(itemsOf(box("comboBoxResolutionMain")), (QStringList{"D1", "CIF", "720P", "1080P"}));
  EXPECT_EQ(box("comboBoxResolutionMain")->currentText(), "720P");
  EXPECT_EQ(itemsOf(box("comboBoxResolutionExtra")), (QStringList{"D1", "CIF", "QCIF", "720N"}));
  EXPECT_EQ(box("comboBoxResolutionExtra")->currentText(), "CIF");
  EXPECT_EQ(box("comboBoxFPSMain")->count(), 25);
  EXPECT_EQ(box("comboBoxFPSMain")->currentText(), "25");
  EXPECT_EQ(box("comboBoxFPSExtra")->currentText(), "15");
  EXPECT_EQ(box("comboBoxQualityMain")->currentText(), "Better");
  // VBR: quality, not bit rate; the extra stream likewise.
  EXPECT_EQ(box("comboBoxStreamCtrlMain")->currentText(), "VBR");
  EXPECT_TRUE(box("comboBoxQualityMain")->isEnabled());
  EXPECT_FALSE(box("comboBoxBitRateMain")->isEnabled());
  EXPECT_EQ(box("comboBoxIFrameInterMain")->currentText(), "4");
  EXPECT_EQ(box("comboBoxIFrameInterExtra")->currentText(), "3");
  EXPECT_TRUE(w<QCheckBox>("checkBoxAudioMain")->isChecked());
  EXPECT_FALSE(w<QCheckBox>("checkBoxVideoMain")->isEnabled());
  EXPECT_TRUE(w<QCheckBox>("checkBoxVideoExtra")->isChecked());
  EXPECT_EQ(itemsOf(box("comboBoxAudioEncodeMode")),
            (QStringList{"G711A_8K16b", "G711U_8K16b", "AAC_8K16b"}));
  EXPECT_EQ(box("comboBoxAudioEncodeMode")->currentText(), "G711A_8K16b");
  // No multi-channel stream offered: no "Remote Preview" row.
  EXPECT_TRUE(w<QPushButton>("btnSet")->isHidden());
  EXPECT_TRUE(box("comboBoxCompressionExtra")->isHidden());
  // Nothing is written by a load; the bit-rate lists wait for the answers.
  EXPECT_EQ(buffer().toHex(), r.toHex());
  EXPECT_EQ(box("comboBoxBitRateMain")->count(), 0);
}

TEST_F(EncodeMediaPageTest, TheEnableRulesHoldOverTheBoundFieldsAfterALoad) {
  QByteArray r = encodeRecord(4, 0);
  putByte(r, kLocal1 + R::kExtraFormat + R::kVideoEnable, 0);
  putByte(r, kLocal1 + R::kExtraFormat + R::kAudioEnable, 1);
  open(1, r);
  // CBR: the bit rate, not the quality; the extra stream off: all shut.
  EXPECT_FALSE(box("comboBoxQualityMain")->isEnabled());
  EXPECT_TRUE(box("comboBoxBitRateMain")->isEnabled());
  EXPECT_FALSE(w<QCheckBox>("checkBoxVideoExtra")->isChecked());
  EXPECT_FALSE(w<QCheckBox>("checkBoxAudioExtra")->isChecked());
  for (const char* name : {"comboBoxQualityExtra", "comboBoxStreamCtrlExtra", "comboBoxIFrameInterExtra",
                           "comboBoxResolutionExtra", "comboBoxFPSExtra", "comboBoxBitRateExtra"})
    EXPECT_FALSE(box(name)->isEnabled()) << name;
  EXPECT_FALSE(w<QCheckBox>("checkBoxAudioExtra")->isEnabled());
  EXPECT_TRUE(w<QCheckBox>("checkBoxVideoExtra")->isEnabled());
  // A smart mode on the extra stream holds its lists from the load on.
  putByte(r, kLocal1 + R::kExtraFormat + R::kVideoEnable, 1);
  putByte(r, R::kSmartPlusExtra + R::kSmartStride, 1);
  open(1, r);
  EXPECT_EQ(box("comboBoxSmartH264V2Extra")->currentText(), "H264+");
  EXPECT_EQ(box("comboBoxIFrameInterExtra")->currentText(), "2");
  EXPECT_EQ(box("comboBoxStreamCtrlExtra")->currentText(), "VBR");
  EXPECT_FALSE(box("comboBoxStreamCtrlExtra")->isEnabled());
  EXPECT_FALSE(box("comboBoxIFrameInterExtra")->isEnabled());
  EXPECT_TRUE(box("comboBoxQualityExtra")->isEnabled());
  EXPECT_TRUE(box("comboBoxStreamCtrlMain")->isEnabled());
}

TEST_F(EncodeMediaPageTest, FrameRateCeilingsAreHeldToTheListsAPageCanShow) {
  struct Case {
    int ceiling, items;
  } cases[] = {{200, 120}, {0, 0}, {-5, 0}, {12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ceiling);
    QByteArray r = encodeRecord(4, 0);
    putWord(r, R::kMaxFpsMain, c.ceiling);
    open(1, r);
    EXPECT_EQ(box("comboBoxFPSMain")->count(), c.items);
    EXPECT_EQ(box("comboBoxFPSMain")->currentIndex(), std::min(25, c.items) - 1);
  }
}

TEST_F(EncodeMediaPageTest, TheProfileRowFollowsTheDeviceTypeAndMask) {
  struct Case {
    int deviceType, selectable, mask, selection, profileIndex;
    QStringList items;
    int shown;
  } cases[] = {
      {1, 0, 4, 2, 0, {"high profile"}, 0},  // one profile, whatever the selection
      {1, 0, 8, 0, 0, {}, -1},               // an unknown mask hides the row
      {1, 0, 0, 0, 0, {}, -1},
      {1, 0, 6, 1, 0, {"main profile", "high profile"}, 1},
      {1, 0, 7, 2, 0, {"baseline", "main profile", "high profile"}, 2},
      {2, 1, 0, 0, 2, {"baseline", "main profile", "high profile"}, 1},  // a camera's per channel
      {2, 0, 7, 0, 0, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    delete m_container;
    m_container = nullptr;
    QByteArray r = encodeRecord(4, 0);
    putByte(r, R::kProfileSelectable, uint8_t(c.selectable));
    putWord(r, R::kProfileMask, c.mask);
    putWord(r, R::kProfileSelection, c.selection);
    putWord(r, R::kProfileIndex + R::kProfileStride * 1, c.profileIndex);
    open(1, r, c.deviceType);
    QComboBox* profile = box("comboBoxStaticEncodeMain");
    EXPECT_EQ(profile->isHidden(), c.items.isEmpty());
    EXPECT_EQ(w<QLabel>("labelStaticEncode")->isHidden(), c.items.isEmpty());
    EXPECT_EQ(itemsOf(profile), c.items);
    EXPECT_EQ(profile->currentIndex(), c.shown);
  }
  // A camera's choice goes to the channel with its item value.
  box("comboBoxStaticEncodeMain")->setCurrentIndex(2);
  ASSERT_TRUE(apply());
}

TEST_F(EncodeMediaPageTest, ACamerasProfileIsSavedForItsChannelWithItsValue) {
  QByteArray r = encodeRecord(4, 0);
  putByte(r, R::kProfileSelectable, 1);
  putWord(r, R::kProfileIndex + R::kProfileStride, 1);
  open(1, r, 2);
  box("comboBoxStaticEncodeMain")->setCurrentIndex(2);
  ASSERT_TRUE(apply());
  EXPECT_EQ(wordOf(buffer(), R::kProfileIndex + R::kProfileStride), 3);
  EXPECT_EQ(wordOf(buffer(), R::kProfileValue + R::kProfileStride), 40);
  EXPECT_EQ(wordOf(buffer(), R::kProfileSelection), 1);  // the mask's choice is left alone
}

TEST_F(EncodeMediaPageTest, BitRateListsTakeTheAnswersAndAnEmptyListSavesZero) {
  open(1, encodeRecord(4, 0));
  qualified(0, {1024, 2048, 3072, 4096, 6144, 8192});
  qualified(1, {64, 192, 253, 512});
  EXPECT_EQ(box("comboBoxBitRateMain")->currentText(), "4096");  // the stored rate
  EXPECT_EQ(box("comboBoxBitRateExtra")->currentText(), "253");
  struct Case {
    std::vector<int32_t> values;
    int target;
    int count, selected;
  } cases[] = {
      {{100, 200, 300, 400, 500, 600}, 250, 6, 2},
      {{100, 200, 300, 400, 500, 600}, 9000, 6, 5},  // above all: the last of six
      {{100, 200, 300}, 9000, 3, -1},                // fewer than six: none
      {{0, 200, 300}, 0, 0, -1},                     // a first 0 empties the list
      {{100, -1, 300}, 100, 1, 0},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 7, 6, 5},  // six at most
  };
  QComboBox list;
  for (const Case& c : cases) {
    CEncodeMediaConfig::fillBitRateList(&list, c.values.data(), int(c.values.size()), c.target);
    EXPECT_EQ(list.count(), c.count) << c.target;
    EXPECT_EQ(list.currentIndex(), c.selected) << c.target;
  }
  // An answer of none empties the main list: the save writes 0.
  qualified(0, {0});
  EXPECT_EQ(box("comboBoxBitRateMain")->count(), 0);
  ASSERT_TRUE(apply());
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kBitRate), 0);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kBitRate), 253);
}

TEST_F(EncodeMediaPageTest, EachChoiceIsWrittenAtOnceAndAsksForItsBitRates) {
  open(1, encodeRecord(4, 0));
  const size_t asked = bitRateRequests();
  box("comboBoxQualityExtra")->setCurrentIndex(5);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kQuality), 6);
  box("comboBoxStreamCtrlMain")->setCurrentIndex(1);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kBitRateControl), 1);
  EXPECT_FALSE(box("comboBoxBitRateMain")->isEnabled());
  EXPECT_TRUE(box("comboBoxQualityMain")->isEnabled());
  box("comboBoxCompressionMain")->setCurrentIndex(1);  // H.265, both streams
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kCompression), 8);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kCompression), 8);
  EXPECT_EQ(buffer()[R::kMainIsH265], 1);
  EXPECT_EQ(buffer()[R::kExtraIsH265], 1);
  EXPECT_EQ(bitRateRequests(), asked + 4);
  // A frame rate asks with the stream format it would have.
  const size_t frames = frameRequests();
  box("comboBoxFPSMain")->setCurrentIndex(11);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kFrameRate), 12);
  EXPECT_EQ(frameRequests(), frames + 1);
  // 720N (index 25) is stored as chosen, past the first 19 entries.
  box("comboBoxResolutionExtra")->setCurrentIndex(3);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kResolution), 25);
}

TEST_F(EncodeMediaPageTest, SmartEncodeForcesIntervalTwoAndVbrOnItsStream) {
  open(1, encodeRecord(4, 0));
  EXPECT_EQ(itemsOf(box("comboBoxSmartH264V2Main")), (QStringList{"Close", "H264+", "H265x"}));
  box("comboBoxSmartH264V2Main")->setCurrentIndex(1);
  EXPECT_EQ(box("comboBoxIFrameInterMain")->currentText(), "2");
  EXPECT_EQ(box("comboBoxStreamCtrlMain")->currentText(), "VBR");
  EXPECT_FALSE(box("comboBoxIFrameInterMain")->isEnabled());
  EXPECT_FALSE(box("comboBoxStreamCtrlMain")->isEnabled());
  EXPECT_FALSE(box("comboBoxBitRateMain")->isEnabled());
  // The forced VBR ran its own handler; two choosers leave the extra stream.
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kBitRateControl), 1);
  EXPECT_TRUE(box("comboBoxStreamCtrlExtra")->isEnabled());
  box("comboBoxSmartH264V2Main")->setCurrentIndex(0);
  EXPECT_TRUE(box("comboBoxStreamCtrlMain")->isEnabled());
  ASSERT_TRUE(apply());
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kIFrameInterval), 2);
  EXPECT_EQ(buffer()[R::kSmartPlusMain + R::kSmartStride], 0);
  // Switching the extra video off leaves its audio off and its controls shut.
  w<QCheckBox>("checkBoxAudioExtra")->setChecked(true);
  w<QCheckBox>("checkBoxVideoExtra")->setChecked(false);
  EXPECT_FALSE(w<QCheckBox>("checkBoxAudioExtra")->isChecked());
  EXPECT_FALSE(w<QCheckBox>("checkBoxAudioExtra")->isEnabled());
  EXPECT_FALSE(box("comboBoxResolutionExtra")->isEnabled());
  EXPECT_FALSE(box("comboBoxBitRateExtra")->isEnabled());
  w<QCheckBox>("checkBoxVideoExtra")->setChecked(true);
  EXPECT_TRUE(box("comboBoxQualityExtra")->isEnabled());  // VBR
  EXPECT_FALSE(box("comboBoxBitRateExtra")->isEnabled());
}

TEST_F(EncodeMediaPageTest, AMainResolutionAnswerRedividesTheCapacityAndMarksItsOwnRequest) {
  QByteArray r = encodeRecord(4, 0);
  putFormat(r, kLocal1 + R::kExtraFormat, 7, 0, 1, 3, 15, 512, 3);  // extra D1
  putWord(r, R::kExtraResolutionMask + R::kExtraMaskChannelStride + 4 * 3, (1 << 3) | (1 << 4));
  open(1, r);
  std::vector<int> marks;
  QObject::connect(page(), &CEncodeMediaConfig::getCodeStearmValue, page(),
                   [&](char*, int, int stream, int* block) { marks.push_back(stream * 10 + block[7]); });
  box("comboBoxResolutionMain")->setCurrentIndex(1);  // CIF: extra at most CIF
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kResolution), 3);
  ASSERT_EQ(marks, (std::vector<int>{0}));
  bitRateAnswer(0, {64, 192, 384}, 384);
  EXPECT_EQ(box("comboBoxBitRateMain")->currentText(), "384");
  EXPECT_EQ(itemsOf(box("comboBoxResolutionExtra")), (QStringList{"CIF", "QCIF"}));
  EXPECT_EQ(box("comboBoxResolutionExtra")->currentText(), "CIF");
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kResolution), 3);
  EXPECT_EQ(wordOf(buffer(), R::kExtraResolutionSupported + 4 * 0), 0);
  // The page's own selection asked with its mark, and started no second rebalance.
  ASSERT_EQ(marks, (std::vector<int>{0, 11}));
  bitRateAnswer(1, {64, 192}, 192);
  EXPECT_EQ(box("comboBoxFPSExtra")->currentText(), "15");
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kBitRateControl), 1);
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kExtraFormat + R::kIFrameInterval), 3);
}

TEST_F(EncodeMediaPageTest, TheChooserOffersConnectedChannelsAndAllOnlyWithoutDigitalOnes) {
  open(0, encodeRecord(4, 0));
  EXPECT_EQ(itemsOf(box("comboBoxCho")), (QStringList{"1", "2", "3", "4", "ALL"}));
  QSignalSpy rebind(page(), &CConfigPageBase::updateConfigByChannelChanged);
  box("comboBoxCho")->setCurrentIndex(4);
  ASSERT_EQ(rebind.count(), 1);
  EXPECT_EQ(rebind.at(0).at(1).toInt(), -1);
  // Channel -1 shows channel 0's values with "1" chosen.
  open(-1, encodeRecord(4, 0));
  EXPECT_EQ(page()->shownChannel(), 0);
  EXPECT_EQ(box("comboBoxCho")->currentText(), "1");
  EXPECT_EQ(box("comboBoxResolutionMain")->currentText(), "1080P");
}

TEST_F(EncodeMediaPageTest, ADigitalChannelThatIsNotConnectedIsMissingAndBindingItRebinds) {
  QByteArray r = encodeRecord(4, 4);
  r.replace(R::kStatusBase + R::kStatusStride * 1 + R::kStatusText, 9, "Offline\0\0", 9);
  putWord(r, R::kConnectBase + R::kConnectStride * 2 + R::kConnectMode, 1);
  putByte(r, R::kChannelEncodable + 7, 0);
  openHybrid(4, r);
  EXPECT_EQ(itemsOf(box("comboBoxCho")), (QStringList{"1", "2", "3", "4", "5"}));
  QSignalSpy rebind(page(), &CConfigPageBase::updateConfigByChannelChanged);
  openHybrid(5, r);
  ASSERT_EQ(rebind.count(), 1);
  EXPECT_EQ(rebind.at(0).at(1).toInt(), 0);
  EXPECT_EQ(box("comboBoxCho")->currentText(), "1");
}

TEST_F(EncodeMediaPageTest, ADigitalChannelShowsItsOwnEntryAndCopiesChangesToItsRequestSlot) {
  QByteArray r = encodeRecord(4, 4);
  const int own = R::kDigitalStreams + R::kSettingsBytes * (R::kChannels * 1 + 1);
  putFormat(r, own + R::kMainFormat, 7, 11, 0, 2, 20, 1536, 5);
  openHybrid(5, r);
  EXPECT_EQ(box("comboBoxResolutionMain")->currentText(), "720P");
  box("comboBoxQualityMain")->setCurrentIndex(4);
  EXPECT_EQ(wordOf(buffer(), own + R::kMainFormat + R::kQuality), 5);
  // Entry 0 of the block stands in when the channel's own entry is off.
  putByte(r, own + R::kMainFormat + R::kVideoEnable, 0);
  putFormat(r, own - R::kSettingsBytes + R::kMainFormat, 7, 0, 0, 2, 20, 1536, 5);
  openHybrid(5, r);
  EXPECT_EQ(box("comboBoxResolutionMain")->currentText(), "D1");
}

TEST_F(EncodeMediaPageTest, TheContainersOkSavesAndReturnsAtOnceAndCancelKeepsTheEdits) {
  open(1, encodeRecord(4, 0));
  QSignalSpy back(page(), &CConfigPageBase::returnToMainPanel);
  box("comboBoxIFrameInterMain")->setCurrentIndex(6);
  for (QAbstractButton* b : m_container->findChildren<QAbstractButton*>())
    if (b->property("formName").toString() == QLatin1String("toolButtonEncodeCancel")) b->click();
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(box("comboBoxIFrameInterMain")->currentText(), "7");
  const size_t before = callCount("SetDeviceConfig(7,");
  for (QAbstractButton* b : m_container->findChildren<QAbstractButton*>())
    if (b->property("formName").toString() == QLatin1String("toolButtonEncodeOk")) b->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,"), before + 1);
  EXPECT_EQ(back.count(), 2);  // before any result
  EXPECT_EQ(wordOf(buffer(), kLocal1 + R::kMainFormat + R::kIFrameInterval), 7);
  widgettest::saveScreenshot(*m_container);
}

TEST_F(EncodeMediaPageTest, InACamerasParameterTabsTheChooserIsHiddenAndNeverAsks) {
  addDevice(7, 4, 0, 0, 2);
  bind(7, 1);
  CEncodeConfig camera(nullptr, 1);
  CEncodeMediaConfig* embedded = camera.mediaPage();
  ASSERT_TRUE(embedded);
  QSignalSpy rebind(embedded, &CConfigPageBase::updateConfigByChannelChanged);
  camera.show();
  answer(R::kType, encodeRecord(4, 0));
  ASSERT_TRUE(embedded->isEnabled());
  auto* chooser = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(embedded, "comboBoxCho"));
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(chooser->isHidden());
  EXPECT_TRUE(ConfigRecordBinder::findNamed(embedded, "labelChannelNo")->isHidden());
  chooser->addItem(QStringLiteral("9"), 8);
  chooser->setCurrentIndex(chooser->count() - 1);
  EXPECT_EQ(rebind.count(), 0);
  EXPECT_EQ(embedded->shownChannel(), 1);
}

// The page and its dialog in both skins, for the screenshots.
TEST_F(EncodeMediaPageTest, ThePageAndItsDialogShowInBothSkins) {
  QByteArray r = encodeRecord(4, 0);
  putByte(r, R::kMultiChannelSupported, 1);
  // The 32-byte format (no video byte at 40: that is the ability's).
  putFormat(r, R::kMultiChannelFormat, 7, 3, 0, 3, 25, 384, 2);
  putByte(r, R::kMultiChannelFormat + 28, 1);
  putWord(r, R::kMultiChannelAbility, (1 << 7) | (1 << 8));
  putWord(r, R::kMultiChannelAbility + 8, 0);
  putWord(r, R::kMultiChannelAbility + 16, (1 << 0) | (1 << 3) | (1 << 4));
  // The dialog's background behind the container, as the program shows it.
  QFrame frame;
  frame.setObjectName(QStringLiteral("CDialogWidget"));
  auto* layout = new QVBoxLayout(&frame);
  open(1, r);
  layout->addWidget(m_container);
  frame.resize(920, 660);
  frame.show();
  for (const char* theme : {"default", "dark"}) {
    useSkin(QLatin1String(theme));
    open(1, r);
    qualified(0, {1024, 2048, 3072, 4096, 6144, 8192});
    qualified(1, {64, 192, 253, 512});
    ASSERT_TRUE(page()->isEnabled());
    widgettest::saveScreenshot(frame, QStringLiteral("_") + QLatin1String(theme));
    widgettest::whenModal([theme](QWidget* modal) {
      widgettest::saveScreenshot(*modal, QStringLiteral("_dialog_") + QLatin1String(theme));
      static_cast<QDialog*>(modal)->reject();
    });
    w<QPushButton>("btnSet")->click();
    EXPECT_TRUE(page()->multiChannelDialog());
  }
  // The frame goes first; the container is the fixture's to delete.
  m_container->setParent(nullptr);
}

}  // namespace
}  // namespace configtest
