// The multi-channel stream's dialog: its lists from the ability block and
// the pixel budget, the bit rate it computes, OK with "Enable" unticked,
// and the page that opens it, which takes the format back only on OK and
// leaves the bytes the dialog does not use as they were.
#include <QAbstractButton>
#include <QCheckBox>
#include <QTimer>

#include "EncodeFixture.h"
#include "encode/CMultiChannelConfig.h"
#include "encode/EncodeTables.h"

namespace configtest {
namespace {

using M = CMultiChannelConfig;
constexpr uint32_t kEveryResolution = 0xFFFFFFFFu;

struct Blocks {
  QByteArray ability = QByteArray(M::kBlockBytes, '\0');
  QByteArray format = QByteArray(M::kBlockBytes, '\0');
};

Blocks blocks(int resolution, int quality, int rate, int interval, int pixelRate, uint32_t mask) {
  Blocks b;
  putWord(b.ability, M::kCompressionMask, (1 << 7) | (1 << 8));
  putWord(b.ability, M::kMaxPixelRate, pixelRate);
  putWord(b.ability, M::kResolutionMask, int32_t(mask));
  putWord(b.format, M::kCompression, 7);
  putWord(b.format, M::kResolution, resolution);
  putWord(b.format, M::kQuality, quality);
  putWord(b.format, M::kFrameRate, rate);
  putWord(b.format, M::kIFrameInterval, interval);
  putByte(b.format, M::kEnable, 1);
  return b;
}

class MultiChannelDialogTest : public EncodeTest {
 protected:
  void openDialog(const Blocks& b, int standard = 0, bool table1 = false) {
    m_dialog.setBlocks(b.ability.constData(), b.format.constData());
    m_dialog.initEncodeParameters(standard, table1, false, false);
    m_dialog.hide();
    m_dialog.show();
  }
  QComboBox* box(const char* name) { return m_dialog.findChild<QComboBox*>(QLatin1String(name)); }
  QAbstractButton* button(const char* formName) {
    for (QAbstractButton* b : m_dialog.findChildren<QAbstractButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  // The resolutions of at most pixels under PAL, among all, in table order.
  static QStringList upTo(uint32_t pixels) {
    QStringList names;
    for (int r = 0; r < EncodeTables::kResolutions; ++r)
      if (EncodeTables::pixels(r, false) <= pixels) names << EncodeTables::resolutionName(r);
    return names;
  }
  M m_dialog;
};

TEST_F(MultiChannelDialogTest, ThePixelBudgetBoundsTheFrameRatesAndResolutions) {
  struct Case {
    const char* what;
    int resolution, pixelRate, standard;
    int frames;
    uint32_t largest;
  } cases[] = {
      {"CIF within 2,534,400", 3, 2534400, 0, 25, 2457600},
      {"1080P within 41,472,000", 14, 41472000, 0, 20, 12000000},
      {"no budget under PAL", 3, 0, 0, 25, 101376},
      {"no budget under NTSC", 0, 0, 1, 30, 337920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openDialog(blocks(c.resolution, 3, 25, 2, c.pixelRate, kEveryResolution), c.standard);
    EXPECT_EQ(box("comboBoxFrameRate")->count(), c.frames);
    if (c.standard == 0) { EXPECT_EQ(itemsOf(box("comboBoxResolution")), upTo(c.largest)); }
    EXPECT_EQ(box("comboBoxResolution")->currentText(), EncodeTables::resolutionName(c.resolution));
  }
  // A budget below one frame of the current resolution offers no frame
  // rate, and the list stays bounded by the current resolution.
  openDialog(blocks(14, 3, 25, 2, 1000000, (1u << 3) | (1u << 14) | (1u << 20)));
  EXPECT_EQ(box("comboBoxFrameRate")->count(), 0);
  EXPECT_EQ(itemsOf(box("comboBoxResolution")), (QStringList{"CIF", "1080P"}));
}

TEST_F(MultiChannelDialogTest, TheBitRateFollowsTheTablesAndIsShownOnly) {
  openDialog(blocks(14, 6, 25, 2, 0, kEveryResolution));
  EXPECT_EQ(box("comboBoxBitRate")->currentText(), "8192");
  EXPECT_FALSE(box("comboBoxBitRate")->isEnabled());
  box("comboBoxFrameRate")->setCurrentIndex(11);
  EXPECT_EQ(box("comboBoxBitRate")->currentText(), "4581");
  EXPECT_EQ(m_dialog.formatWord(M::kBitRate), 4581);
  // Table 2: every resolution from index 19 on has no rate.
  for (int r = 19; r < EncodeTables::kResolutions; ++r) {
    openDialog(blocks(r, 3, 25, 2, 0, kEveryResolution), 0, true);
    EXPECT_EQ(box("comboBoxBitRate")->currentText(), "0") << r;
  }
  // A quality outside the table shows 0.
  openDialog(blocks(14, 9, 25, 2, 0, kEveryResolution));
  EXPECT_EQ(box("comboBoxBitRate")->currentText(), "0");
  // A codec the ability does not offer: the first offered is shown, the
  // format keeps its own until one is picked.
  Blocks b = blocks(3, 3, 25, 2, 0, kEveryResolution);
  putWord(b.format, M::kCompression, 4);
  openDialog(b);
  EXPECT_EQ(box("comboBoxCompression")->currentText(), "H.264");
  EXPECT_EQ(m_dialog.formatWord(M::kCompression), 4);
  box("comboBoxCompression")->setCurrentIndex(1);
  EXPECT_EQ(m_dialog.formatWord(M::kCompression), 8);
  widgettest::saveScreenshot(m_dialog);
}

TEST_F(MultiChannelDialogTest, OkStaysUsableWithEnableUntickedAndWritesTheBox) {
  // The box frame as configured: radius 10, a band of 35, a plain title,
  // moved by any free spot; frameless, with its form's name and the title
  // in the band.
  EXPECT_EQ(m_dialog.cornerRadius(), 10);
  EXPECT_EQ(CBoxDialog::titleBandHeight(), 35);
  EXPECT_FALSE(m_dialog.titleBold());
  EXPECT_TRUE(m_dialog.movableByFreeSpot());
  EXPECT_TRUE(m_dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(m_dialog.objectName(), QStringLiteral("CMultiChannelConfig"));
  EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Remote Preview"));
  openDialog(blocks(3, 3, 25, 2, 0, kEveryResolution));
  auto* enable = m_dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"));
  ASSERT_TRUE(enable);
  enable->setChecked(false);
  EXPECT_FALSE(box("comboBoxResolution")->isEnabled());
  EXPECT_FALSE(box("comboBoxQuality")->isEnabled());
  ASSERT_TRUE(button("btnOK"));
  EXPECT_TRUE(button("btnOK")->isEnabled());
  EXPECT_TRUE(button("btnCancel")->isEnabled());
  button("btnOK")->click();
  EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
  EXPECT_EQ(m_dialog.workFormat()[M::kEnable], 0);
}

TEST_F(MultiChannelDialogTest, ThePageTakesTheFormatBackOnlyOnOkAndKeepsTheBytesItDoesNotUse) {
  QByteArray r = encodeRecord(4, 0);
  putByte(r, R::kMultiChannelSupported, 1);
  const Blocks b = blocks(3, 3, 25, 2, 2534400, kEveryResolution);
  r.replace(R::kMultiChannelAbility, M::kBlockBytes, b.ability);
  r.replace(R::kMultiChannelFormat, M::kBlockBytes, b.format);
  putWord(r, R::kMultiChannelFormat + 8, 0x11223344);
  r[R::kMultiChannelFormat + 29] = char(0x55);
  r[R::kMultiChannelFormat + 31] = char(0x66);
  open(1, r);
  auto* set = w<QAbstractButton>("btnSet");
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->isHidden());
  // Cancel: the record keeps its format.
  QTimer::singleShot(0, page(), [this] {
    M* dialog = page()->multiChannelDialog();
    ASSERT_TRUE(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBoxQuality"))->setCurrentIndex(5);
    dialog->reject();
  });
  set->click();
  EXPECT_EQ(buffer().mid(R::kMultiChannelFormat, M::kBlockBytes).toHex(),
            r.mid(R::kMultiChannelFormat, M::kBlockBytes).toHex());
  // OK: the edits come back; the bytes the dialog does not use stay.
  QTimer::singleShot(0, page(), [this] {
    M* dialog = page()->multiChannelDialog();
    dialog->findChild<QComboBox*>(QStringLiteral("comboBoxQuality"))->setCurrentIndex(5);
    dialog->on_btnOK_clicked();
  });
  set->click();
  const QByteArray format = buffer().mid(R::kMultiChannelFormat, M::kBlockBytes);
  EXPECT_EQ(wordOf(format, M::kQuality), 6);
  EXPECT_EQ(wordOf(format, M::kBitRate), 1024);
  EXPECT_EQ(wordOf(format, 8), 0x11223344);
  EXPECT_EQ(format[29], char(0x55));
  EXPECT_EQ(format[31], char(0x66));
  EXPECT_EQ(wordOf(format, M::kIFrameInterval), 2);
  // Nothing went to the device before the page's own save.
  EXPECT_EQ(callCount("SetDeviceConfig(7,"), 0u);
  ASSERT_TRUE(apply());
}

}  // namespace
}  // namespace configtest
