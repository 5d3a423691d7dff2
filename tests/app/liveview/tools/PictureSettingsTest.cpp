/*
 * Tests the picture settings dialog from read to save against an engine that records its calls.
 * loadConfig posts a read, answerRead hands back a record built by deviceRecord, the sliders and
 * check boxes are filled from it, and applying writes them into the record that goes out as a
 * save. A saved record must therefore equal the one read except in the fields that were changed.
 * The last test reaches the same dialog through the window menu.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtEndian>
#include <memory>

#include "ToolsFixture.h"
#include "liveview/tools/CLiveDeviceActions.h"
#include "liveview/tools/CVideoColorDlg.h"
#include "widgets/editors/CSliderWithLabel.h"

namespace toolstest {
namespace {

// Reads one field as a signed 32-bit little-endian number, whatever the byte order of the host.
int wordAt(const QByteArray& record, int offset) {
  return qFromLittleEndian<qint32>(record.constData() + offset);
}

// A record as a device sends it: every byte set, the shown fields in range.
QByteArray deviceRecord() {
  QByteArray record(CVideoColorDlg::kRecordBytes, '\0');
  // The pattern runs from 0x30 to 0x6F and contains no zero, so a save that cleared or dropped
  // bytes the dialog does not show would differ from the record read.
  for (int i = 0; i < record.size(); ++i) record[i] = char(0x30 + i % 64);
  // Pairs of byte offset and value. Two words hold two sliders each: 0x0A05 at 136 is sliderHA1 5
  // in the low byte and sliderVA1 10 in the next one, and 0x0F00 at 196 is sliderHA2 0 and
  // sliderVA2 15.
  const std::pair<int, int> fields[] = {{40, 1},   {44, 0},   {112, 40},     {116, 41},    {120, 42},
                                        {124, 43}, {128, 7},  {136, 0x0A05}, {172, 60},    {176, 61},
                                        {180, 62}, {184, 63}, {188, 9},      {196, 0x0F00}};
  for (auto [offset, value] : fields) qToLittleEndian<qint32>(value, record.data() + offset);
  return record;
}

class PictureSettingsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    m_owned = std::make_unique<CVideoColorDlg>(nullptr);
  }
  void TearDown() override {
    m_owned.reset();
    ToolsTest::TearDown();
  }
  CSliderWithLabel* slider(const char* name) {
    return dialog().findChild<CSliderWithLabel*>(QString::fromLatin1(name));
  }
  // Finds a button by its dynamic property instead of its object name; the first match wins, and
  // null means that no button has the role.
  QAbstractButton* button(const char* role) {
    for (auto* b : dialog().findChildren<QAbstractButton*>()) {
      if (b->property("role") == QString::fromLatin1(role)) return b;
    }
    return nullptr;
  }

  CVideoColorDlg& dialog() { return *m_owned; }
  std::unique_ptr<CVideoColorDlg> m_owned;
};

TEST_F(PictureSettingsTest, ShowsTheReadRecordAndSendsItBackWithOnlyItsFieldsChanged) {
  EXPECT_EQ(dialog().loadConfig(5, 1), 1);
  ASSERT_EQ(toolsEngine().reads.size(), 1u);
  EXPECT_EQ(std::make_tuple(toolsEngine().reads[0].type, toolsEngine().reads[0].bytes.size()),
            std::make_tuple(371, 204));
  EXPECT_FALSE(button("btnOK")->isEnabled());  // nothing to send before the answer
  // click() does nothing on a disabled button, so this must not record a save.
  button("btnOK")->click();
  EXPECT_TRUE(toolsEngine().saves.empty());

  answerRead(5, 2, 371, deviceRecord());  // another channel's answer
  EXPECT_FALSE(button("btnOK")->isEnabled());
  // Device, channel and type now all match the pending read, which is what enables the button.
  answerRead(5, 1, 371, deviceRecord());
  ASSERT_TRUE(button("btnOK")->isEnabled());
  struct Shown {
    const char* slider;
    int value;
  };
  for (const Shown& s : {Shown{"sliderLight1", 40},
                         {"sliderGain1", 7},
                         {"sliderHA1", 5},
                         {"sliderVA1", 10},
                         {"sliderHue2", 63},
                         {"sliderHA2", 0},
                         {"sliderVA2", 15}}) {
    EXPECT_EQ(slider(s.slider)->value(), s.value) << s.slider;
  }
  EXPECT_TRUE(dialog().findChild<QCheckBox*>(QStringLiteral("checkBoxFlip"))->isChecked());
  EXPECT_FALSE(dialog().findChild<QCheckBox*>(QStringLiteral("checkBoxMirror"))->isChecked());
  widgettest::saveScreenshot(dialog());

  // Unchanged, the record goes back byte for byte.
  button("btnOK")->click();
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  EXPECT_EQ(toolsEngine().saves[0].bytes, deviceRecord());

  slider("sliderContrast2")->setValue(99);
  slider("sliderVA1")->setValue(3);
  dialog().findChild<QCheckBox*>(QStringLiteral("checkBoxMirror"))->setChecked(true);
  button("btnOK")->click();
  ASSERT_EQ(toolsEngine().saves.size(), 2u);
  // Each change touches one word: sliderContrast2 is at 176 and checkBoxMirror at 44. At 136 only
  // the second byte moves, from 0x0A to 0x03, while the low byte keeps the 5 of sliderHA1.
  QByteArray expected = deviceRecord();
  qToLittleEndian<qint32>(99, expected.data() + 176);
  qToLittleEndian<qint32>(0x0305, expected.data() + 136);
  qToLittleEndian<qint32>(1, expected.data() + 44);
  EXPECT_EQ(toolsEngine().saves[1].bytes, expected);
}

TEST_F(PictureSettingsTest, DefaultSetsBothProfilesAndSendsNothing) {
  dialog().loadConfig(5, 1);
  answerRead(5, 1, 371, deviceRecord());
  // Default changes the controls only; the new values leave with the next click on OK.
  button("btnDefault")->click();
  EXPECT_TRUE(toolsEngine().saves.empty());
  for (const char* suffix : {"1", "2"}) {
    for (auto [name, value] : {std::pair{"sliderLight", 50},
                               {"sliderContrast", 50},
                               {"sliderSaturation", 50},
                               {"sliderHue", 50},
                               {"sliderGain", 0},
                               {"sliderHA", 8},
                               {"sliderVA", 8}}) {
      const QByteArray full = QByteArray(name) + suffix;
      EXPECT_EQ(slider(full.constData())->value(), value) << full.constData();
    }
  }
  EXPECT_FALSE(dialog().findChild<QCheckBox*>(QStringLiteral("checkBoxFlip"))->isChecked());
  button("btnOK")->click();
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  // Both sliders at 8 pack into 8 << 8 | 8, and the flip word at 40 drops from the 1 that was read
  // to 0.
  EXPECT_EQ(wordAt(toolsEngine().saves[0].bytes, 136), 0x0808);
  EXPECT_EQ(wordAt(toolsEngine().saves[0].bytes, 40), 0);
}

TEST_F(PictureSettingsTest, AnswersEndTheDialogAsTheyShould) {
  struct Case {
    int readResult;
    int saveResult;
    QString toast;
    int dialogResult;  // -1: still open
  };
  // In the first row the read fails and the dialog closes by itself, so its save result is never
  // used. Save results of 0 and -1 leave the dialog open with the number in the toast; 1 closes it
  // as accepted.
  const Case cases[] = {
      {0, 0, "Get Video Color Failed", QDialog::Rejected},
      {1, 0, "Save Fail nRet=0", -1},
      {1, -1, "Save Fail nRet=-1", -1},
      {1, 1, "Save Success !", QDialog::Accepted},
  };
  for (const Case& c : cases) {
    // Each case gets its own dialog, so no result or record of the case before can carry over.
    CVideoColorDlg dialog(nullptr);
    dialog.show();
    dialog.loadConfig(5, 1);
    answerRead(5, 1, 371, deviceRecord(), c.readResult);
    if (c.readResult > 0) {
      dialog.onApply();
      answerSave(5, 1, 371, c.saveResult);
    }
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(dialog.isVisible(), c.dialogResult == -1) << c.toast.toStdString();
    // result() is compared only for a closed dialog, since -1 is this table's own mark and not a
    // dialog code.
    if (c.dialogResult != -1) { EXPECT_EQ(dialog.result(), c.dialogResult); }
  }
}

TEST_F(PictureSettingsTest, WindowMenuOpensTheDialogOnThePage) {
  CLiveDeviceActions actions(&m_page, 0);
  bool shown = false;
  widgettest::whenModal([&shown](QWidget* modal) {
    shown = modal->objectName() == QStringLiteral("BoxDialog_CVideoColorDlg");
    // Rejecting ends the modal dialog, so that the menu call below can return.
    qobject_cast<QDialog*>(modal)->reject();
  });
  // Menu code 14 for device 5, channel 3; the recorded read must name the same pair.
  actions.onDealWithMenuFromWnd(14, 5, 3, 0);
  EXPECT_TRUE(shown);
  ASSERT_NE(actions.pictureDialog(), nullptr);
  EXPECT_EQ(actions.pictureDialog()->parentWidget(), &m_page);
  ASSERT_EQ(toolsEngine().reads.size(), 1u);
  EXPECT_EQ(std::make_tuple(toolsEngine().reads[0].device, toolsEngine().reads[0].channel),
            std::make_tuple(5, 3));
}

}  // namespace
}  // namespace toolstest
