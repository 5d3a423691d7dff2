// The plate live panel on the recorded engine: binding to a window, the
// reads and writes of its settings, which answers it takes, the LED number
// rules, the snapshot for the area dialog and the plate table.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "PlateFixture.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "panel/CLPRRealPlayConfigWidget.h"

namespace platetest {
namespace {

constexpr int kWindow = 5;
constexpr int kDevice = 3;
constexpr int kChannel = 1;

class PlatePanelTest : public PlateTest {
 protected:
  void SetUp() override {
    PlateTest::SetUp();
    auto& engine = facadetest::fakeEngine();
    engine.addDevice(kDevice, 0, 2, 0);
    engine.addDevice(kDevice + 1, 0, 2, 0);
    {
      std::lock_guard lock(engine.mutex);
      engine.windows[kWindow] = {kDevice, kChannel};
      engine.windows[kWindow + 1] = {kDevice + 1, kChannel};
    }
    m_panel = new CLPRRealPlayConfigWidget;
  }
  void TearDown() override {
    delete m_panel;
    PlateTest::TearDown();
  }
  template <typename W>
  W* find(const char* name) {
    W* w = m_panel->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void click(const char* name) { QTest::mouseClick(find<QToolButton>(name), Qt::LeftButton); }
  // Binds the panel and answers its two reads with failure, so its records are free.
  void bind() {
    m_panel->setWindow(kWindow);
    emit logic()->updateGetDeviceConfigByFunction_LPRLightControl(kDevice, kChannel, plate::kLightControl, 0);
    emit logic()->updateGetDeviceConfigByFunction_LPRRecognizeMode(kDevice, kChannel, plate::kRecognizeMode,
                                                                   0);
    clearRequests();
  }
  static std::vector<facadetest::ByFunctionRequest> writesOf(int function) {
    std::vector<facadetest::ByFunctionRequest> found;
    for (const auto& r : requests())
      if (r.write && r.function == function) found.push_back(r);
    return found;
  }

  CLPRRealPlayConfigWidget* m_panel = nullptr;
};

TEST_F(PlatePanelTest, BindingReadsLightAndModeOfTheWindowsCameraAndFollowsTheWindow) {
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(find<QGroupBox>("groupBoxIP")->title(), "Device Name");
  m_panel->setWindow(kWindow);
  const auto sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].function, plate::kLightControl);
  EXPECT_EQ(sent[1].function, plate::kRecognizeMode);
  for (const auto& r : sent) {
    EXPECT_FALSE(r.write);
    EXPECT_EQ(r.device, kDevice);
    EXPECT_EQ(r.channel, kChannel);
  }
  EXPECT_EQ(find<QGroupBox>("groupBoxIP")->title(), "device3");

  emit logic()->closeVideoRsp(kWindow + 1);
  EXPECT_EQ(m_panel->device(), kDevice);
  emit logic()->closeVideoRsp(kWindow);
  EXPECT_EQ(m_panel->device(), 0);
  EXPECT_EQ(find<QGroupBox>("groupBoxIP")->title(), "Unkown");
  emit logic()->showVideoRsp(kWindow, 0);
  EXPECT_EQ(m_panel->device(), kDevice);
  EXPECT_EQ(find<QGroupBox>("groupBoxIP")->title(), "device3");
  EXPECT_EQ(requests().size(), 2u);  // a video opening reads nothing
}

TEST_F(PlatePanelTest, OnlyASuccessfulOwnReadShowsTheLightAndNothingIsWrittenBack) {
  m_panel->setWindow(kWindow);
  auto* mode = find<QComboBox>("comboBoxLightMode");
  auto* level = find<QComboBox>("comboBoxLightLevel");
  const auto sent = requests();
  auto* record = static_cast<plate::LPRLightControlConfig*>(sent[0].record);
  record->lightMode = 1;
  record->lightLevel = 7;
  const struct {
    const char* name;
    int device, result;
    bool shown;
  } cases[] = {{"another camera's answer", kDevice + 1, 1, false},
               {"a failed read", kDevice, 0, false},
               {"its own read", kDevice, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == cases[2].name) m_panel->setWindow(kWindow);
    emit logic()->updateGetDeviceConfigByFunction_LPRLightControl(c.device, kChannel, plate::kLightControl,
                                                                  c.result);
    EXPECT_EQ(mode->currentText(), c.shown ? "Open" : "Close");
    EXPECT_EQ(level->currentText(), c.shown ? "7" : "1");
    EXPECT_EQ(level->isEnabled(), c.shown);
    EXPECT_TRUE(writesOf(plate::kLightControl).empty());
  }
}

TEST_F(PlatePanelTest, LightAndModeChangesWriteTheirRecords) {
  bind();
  auto* mode = find<QComboBox>("comboBoxLightMode");
  auto* level = find<QComboBox>("comboBoxLightLevel");
  mode->setCurrentIndex(1);
  EXPECT_TRUE(level->isEnabled());
  // The level changes while the mode's write is open: it goes out when the
  // write is answered, so the box and the camera agree.
  level->setCurrentIndex(4);
  EXPECT_EQ(writesOf(plate::kLightControl).size(), 1u);
  emit logic()->updateSetDeviceConfigByFunction_LPRLightControl(kDevice, kChannel, plate::kLightControl, 1);
  mode->setCurrentIndex(2);
  EXPECT_FALSE(level->isEnabled());
  emit logic()->updateSetDeviceConfigByFunction_LPRLightControl(kDevice, kChannel, plate::kLightControl, 1);
  // Nothing more was wanted: the last answer sends nothing.
  emit logic()->updateSetDeviceConfigByFunction_LPRLightControl(kDevice, kChannel, plate::kLightControl, 1);
  find<QComboBox>("comboBoxRecognizeMode")->setCurrentIndex(1);
  const auto light = writesOf(plate::kLightControl);
  ASSERT_EQ(light.size(), 3u);
  EXPECT_EQ(bytesOf(light[0]).toHex(), "01010000");
  EXPECT_EQ(bytesOf(light[1]).toHex(), "01050000");
  EXPECT_EQ(bytesOf(light[2]).toHex(), "02050000");
  const auto modeWrites = writesOf(plate::kRecognizeMode);
  ASSERT_EQ(modeWrites.size(), 1u);
  EXPECT_EQ(bytesOf(modeWrites[0]).toHex(), "01000000");
}

TEST_F(PlatePanelTest, AChoiceMadeDuringTheReadIsWrittenWhenTheReadIsAnswered) {
  m_panel->setWindow(kWindow);
  auto* recognize = find<QComboBox>("comboBoxRecognizeMode");
  recognize->setCurrentIndex(1);
  EXPECT_TRUE(writesOf(plate::kRecognizeMode).empty());
  // The camera's answer does not undo the operator's choice; the choice is written.
  auto* record = static_cast<plate::LPRRecognizeModeConfig*>(requests()[1].record);
  record->recognizeMode = 0;
  emit logic()->updateGetDeviceConfigByFunction_LPRRecognizeMode(kDevice, kChannel, plate::kRecognizeMode, 1);
  EXPECT_EQ(recognize->currentIndex(), 1);
  auto writes = writesOf(plate::kRecognizeMode);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(bytesOf(writes[0]).toHex(), "01000000");

  // A choice left waiting for another camera is dropped when the window changes.
  emit logic()->updateSetDeviceConfigByFunction_LPRRecognizeMode(kDevice, kChannel, plate::kRecognizeMode, 1);
  m_panel->setWindow(kWindow);
  recognize->setCurrentIndex(0);
  m_panel->setWindow(kWindow + 1);
  emit logic()->updateGetDeviceConfigByFunction_LPRRecognizeMode(kDevice + 1, kChannel, plate::kRecognizeMode,
                                                                 1);
  EXPECT_EQ(writesOf(plate::kRecognizeMode).size(), 1u);
}

TEST_F(PlatePanelTest, LedNumbersOutsideTheirRangeAreRefusedAndNothingIsSent) {
  bind();
  const struct {
    int showType, line;
    const char* interval;
    const char* data;
    const char* bytes;  // null: refused with the toast
    const char* toast;
  } cases[] = {
      {1, 1, "10", "250", "01020a00fa000000", nullptr},
      {0, 0, "255", "-1", "0001ff00ffffffff", nullptr},
      {0, 0, "", "", "0001000000000000", nullptr},
      {0, 0, "300", "5", nullptr, "Interval must be 0 to 255"},
      {0, 0, "abc", "5", nullptr, "Interval must be 0 to 255"},
      {0, 0, "10", "2147483648", nullptr, "Data must be a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.interval) + " " + c.data);
    clearRequests();
    clearToast();
    find<QComboBox>("comboBoxShowType")->setCurrentIndex(c.showType);
    find<QComboBox>("comboBoxLineNo")->setCurrentIndex(c.line);
    find<QLineEdit>("lineEditInterval")->setText(QString::fromLatin1(c.interval));
    find<QLineEdit>("lineEditData")->setText(QString::fromLatin1(c.data));
    click("toolButtonSave");
    const auto sent = writesOf(plate::kLedShow);
    if (c.bytes) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(bytesOf(sent[0]).toHex().toStdString(), c.bytes);
      emit logic()->updateSetDeviceConfigByFunction_LPRLedShowConfig(kDevice, kChannel, plate::kLedShow, 1);
      EXPECT_EQ(toast(), "Set Led Show Config Success");
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(toast().toStdString(), c.toast);
    }
  }
  find<QComboBox>("comboBoxShowType")->setCurrentIndex(1);
  EXPECT_EQ(find<QLabel>("labelData")->text(), "Amount");
  EXPECT_EQ(find<QLabel>("labelData2")->text(), "yuan");
  find<QComboBox>("comboBoxShowType")->setCurrentIndex(0);
  EXPECT_EQ(find<QLabel>("labelData")->text(), "Free parking");
  EXPECT_EQ(find<QLabel>("labelData2")->text(), "ge");
}

TEST_F(PlatePanelTest, GateAndRecognitionSendTheirRecordsAndTheGateAnswerIsToasted) {
  bind();
  const struct {
    int result;
    const char* toast;
  } answers[] = {
      {1, "Open Gate Config Success"}, {0, "Open Gate Config Failed"}, {-1, "Open Gate Config Failed"}};
  for (const auto& a : answers) {
    clearRequests();
    clearToast();
    click("toolButtonOpenGate");
    click("toolButtonOpenGate");  // the first is still open
    const auto sent = writesOf(plate::kOpenGate);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bytesOf(sent[0]).toHex(), "0100000000000000");
    emit logic()->updateSetDeviceConfigByFunction_LPROpenGateConfig(kDevice + 1, kChannel, plate::kOpenGate,
                                                                    1);
    EXPECT_EQ(toast(), "");
    emit logic()->updateSetDeviceConfigByFunction_LPROpenGateConfig(kDevice, kChannel, plate::kOpenGate,
                                                                    a.result);
    EXPECT_EQ(toast().toStdString(), a.toast);
  }
  clearRequests();
  click("toolButtonRecognize");
  const auto trigger = writesOf(plate::kRecognizeTrigger);
  ASSERT_EQ(trigger.size(), 1u);
  EXPECT_EQ(bytesOf(trigger[0]).toHex(), "01");
}

TEST_F(PlatePanelTest, SetAreaOpensTheAreaDialogOnlyForItsOwnSnapshot) {
  bind();
  click("toolButtonSetArea");
  EXPECT_EQ(facadetest::fakeEngine().callsOf("CaptureByChannel").back(), "CaptureByChannel(3,1,0,null,1)");
  emit logic()->capturePictureByPlateFunction(kDevice + 1, kChannel, -1, picture());
  EXPECT_EQ(m_panel->areaDialog(), nullptr);

  bool shown = false;
  widgettest::whenModal([&](QWidget* modal) {
    shown = modal == m_panel->areaDialog();
    widgettest::saveScreenshot(*modal);
    static_cast<CLPRPlateAreaSetDialog*>(modal)->reject();
  });
  emit logic()->capturePictureByPlateFunction(kDevice, kChannel, -1, picture());
  EXPECT_TRUE(shown);
  const auto sent = requests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().function, plate::kAreaSet);
  EXPECT_EQ(sent.back().device, kDevice);
  // A second snapshot that the panel did not ask for opens nothing.
  clearRequests();
  emit logic()->capturePictureByPlateFunction(kDevice, kChannel, -1, picture());
  EXPECT_TRUE(requests().empty());
}

TEST_F(PlatePanelTest, PlatesFromPictureNamesNewestFirstAndAtMostAThousand) {
  bind();
  const struct {
    const char* path;
    const char* time;
    const char* plate;
  } cases[] = {
      {"/pictures/c1_p0_20240102030405678_ABC123.jpg", "2024-01-02 03:04:05", "ABC123"},
      {"c1_p0_20241231235959000_XYZ.jpg", "2024-12-31 23:59:59", "XYZ"},
      {"/p/c1_p0_20241399000000000_Q1.jpg", "", "Q1"},
      {"/p/c1_p0.jpg", "", ""},
      {"/p/x.jpg", "", ""},
      {"", "", ""},
  };
  QStandardItemModel* model = m_panel->plateModel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    m_panel->addPlateRecord(kDevice, 0, 0, QString::fromLatin1(c.path), nullptr, QString(), 0);
    EXPECT_EQ(model->item(0, 0)->text(), "device3");
    EXPECT_EQ(model->item(0, 1)->text().toStdString(), c.time);
    EXPECT_EQ(model->item(0, 2)->text().toStdString(), c.plate);
  }
  m_panel->addPlateRecord(99, 0, 0, QStringLiteral("a_b_20240101000000000_U.jpg"), nullptr, QString(), 0);
  EXPECT_EQ(model->item(0, 0)->text(), "Unkown");

  for (int i = model->rowCount(); i < CLPRRealPlayConfigWidget::kMaxRows; ++i)
    m_panel->addPlateRecord(kDevice, 0, 0, QStringLiteral("a_b_20240101000000000_N%1.jpg").arg(i), nullptr,
                            QString(), 0);
  ASSERT_EQ(model->rowCount(), CLPRRealPlayConfigWidget::kMaxRows);
  EXPECT_EQ(model->item(model->rowCount() - 1, 2)->text(), "ABC123");
  m_panel->addPlateRecord(kDevice, 0, 0, QStringLiteral("a_b_20240101000000000_LAST.jpg"), nullptr, QString(),
                          0);
  EXPECT_EQ(model->rowCount(), CLPRRealPlayConfigWidget::kMaxRows);
  EXPECT_EQ(model->item(0, 2)->text(), "LAST");
  EXPECT_EQ(model->item(model->rowCount() - 1, 2)->text(), "XYZ");
  m_panel->show();
  widgettest::saveScreenshot(*m_panel);
}

}  // namespace
}  // namespace platetest
