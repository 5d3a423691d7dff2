// Every intelligent analysis page and dialog in the dark skin, loaded from a
// record that fills its rows, for a look at its texts on the skin's own
// background: the intelligent alarm container's three tabs, video analysis,
// parking, and the dialogs they open over a picture, these in both skins.
#include <QImage>
#include <QLayout>
#include <functional>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CRegulationGoods.h"
#include "editors/CRegulationPainting.h"
#include "framework/ConfigPageTable.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CDistrictSetDisplay.h"
#include "intelligent/CDomeCameraPresetPoint.h"
#include "intelligent/CFaceDetectSelectAreaConfig.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CLPRConfig.h"
#include "intelligent/CRegulationDomeCamera.h"
#include "intelligent/CRegulationdiagnosis.h"
#include "intelligent/CVideoAnalyseConfig.h"

namespace configtest {
namespace {

constexpr int kDevice = 7;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}

class IntelligentDarkSkinTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // Set before any page is built. The dialog test switches skins itself for each round.
    useSkin(QStringLiteral("dark"));
    registerConfigPages(ConfigPageTable::instance());
    addDevice(kDevice, 2, 2);
    bind(kDevice, 1);
    // Bytes 31, 178 and 181 offer the container's blur, plate and face tabs; with one of them at 0
    // its tab would not be there to photograph.
    for (int b : {31, 178, 181, CVideoAnalyseConfig::kCapDome}) m_capabilities[b] = 1;
    QImage image(704, 576, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    m_picture = m_dir.filePath(QStringLiteral("dark-skin.png"));
    // A fatal failure in SetUp keeps the test body from running, so no dialog is opened on a
    // picture that was never written.
    ASSERT_TRUE(image.save(m_picture));
  }
  QString m_picture;
};

TEST_F(IntelligentDarkSkinTest, EveryPageOnThePanel) {
  CIntelligentAlarmConfig container;
  container.resize(920, 700);
  container.show();
  // The rows stand in the container's tab order, blur, plate, face, because one index picks both
  // the tab and its record. The linkage block starts at a different offset in each, yet 2560 bytes
  // follow that offset in all three: 2592 - 32, 2740 - 180 and 2600 - 40.
  const struct {
    int type;
    int size;
    int block;
  } tabs[] = {{73, 2592, 32}, {72, 2740, 180}, {74, 2600, 40}};
  for (int i = 0; i < 3; ++i) {
    // The tab is shown before its record is answered, so the page that takes the record is the
    // current one.
    ASSERT_TRUE(container.showTab(i));
    answer(tabs[i].type, linkageRecord(tabs[i].size, tabs[i].block, 20));
    // A page that refused its record would still give a screenshot, only an empty one; this check
    // tells the two apart.
    EXPECT_TRUE(container.currentPage() && container.currentPage()->holdsRecord()) << i;
    widgettest::saveOnPanel(container, QStringLiteral("_tab%1").arg(i));
  }

  CVideoAnalyseConfig analysis;
  analysis.resize(1000, 720);
  analysis.show();
  QByteArray record = linkageRecord(CVideoAnalyseConfig::kSize, CVideoAnalyseConfig::kBlock, 0);
  // Only the second byte of each of these fields is set; the first stays as linkageRecord left it.
  for (int at :
       {CVideoAnalyseConfig::kPeaOffered, CVideoAnalyseConfig::kOscOffered, CVideoAnalyseConfig::kAvdOffered})
    put(record, at + 1, 1, 1);
  put(record, CVideoAnalyseConfig::kEnable, 1, 1);
  put(record, CVideoAnalyseConfig::kAlgorithm, 4, 1);
  answer(CVideoAnalyseConfig::kType, record);
  EXPECT_TRUE(analysis.holdsRecord());
  widgettest::saveOnPanel(analysis, QStringLiteral("_analysis"));

  CCarParkingConfig parking;
  parking.resize(760, 600);
  parking.show();
  QByteArray lots(CCarParkingConfig::kSize, '\0');
  // One entry length past the start is the second entry, so the first stays disabled and the page
  // shows both states.
  put(lots, CCarParkingConfig::kEntryBytes + CCarParkingConfig::kEnable, 1, 1);
  // The parking record arrives for channel -1, the device itself, although channel 1 is bound. The
  // signal is therefore emitted directly with that channel, and the page must still accept it.
  emit m_logic->deviceConfigUpdated(kDevice, -1, CCarParkingConfig::kType, lots, CCarParkingConfig::kSize, 1);
  EXPECT_TRUE(parking.holdsRecord());
  widgettest::saveOnPanel(parking, QStringLiteral("_parking"));
}

TEST_F(IntelligentDarkSkinTest, EveryDialogOverItsPictureInBothSkins) {
  // Four fields of 2048. In units of 1/8192 that is a quarter each, so on the 704 by 576 picture
  // the area starts at 176, 144 and measures 176 by 144.
  const QByteArray area = [] {
    QByteArray a(16, '\0');
    for (int k = 0; k < 4; ++k) put(a, 4 * k, 4, 2048);
    return a;
  }();
  const struct Shot {
    const char* name;
    // Builds, fills and shows one dialog and hands it over; the loop below owns and deletes it.
    // The order of show and fill differs from dialog to dialog, and those that draw over no
    // picture ignore the argument.
    std::function<QWidget*(const QString& picture)> open;
  } shots[] = {
      {"face_area",
       [&](const QString& picture) {
         auto* d = new CFaceDetectSelectAreaConfig;
         d->show();
         d->initAreaInfo(area.constData(), picture);
         return d;
       }},
      {"plate_info",
       [&](const QString& picture) {
         auto* d = new CLPRConfig;
         d->show();
         QByteArray block(CLPRConfig::kBytes, '\0');
         put(block, CLPRConfig::kProvince, 4, 6);
         put(block, CLPRConfig::kCity, 4, 16);
         put(block, CLPRConfig::kMaxWidth, 4, 200);
         put(block, CLPRConfig::kMinWidth, 4, 80);
         // Replaces 16 bytes with 16, so the block keeps its length and the fields around the area
         // keep their offsets.
         block.replace(CLPRConfig::kArea, 16, area);
         d->initPlateInfo(block.constData(), picture);
         return d;
       }},
      {"diagnosis",
       [](const QString&) {
         auto* d = new CRegulationdiagnosis;
         QByteArray rule(CRegulationdiagnosis::kBytes, '\0');
         put(rule, 0, 4, 4);
         d->initRule(rule, true);
         d->show();
         return d;
       }},
      {"dome_tracking",
       [](const QString&) {
         auto* d = new CRegulationDomeCamera;
         d->initRule(QByteArray(CRegulationDomeCamera::kBytes, '\0'), 1, QByteArray());
         d->show();
         return d;
       }},
      {"preset_region",
       [](const QString& picture) {
         auto* d = new CDomeCameraPresetPoint;
         d->show();
         QByteArray mask(CDomeCameraPresetPoint::kBytes, '\0');
         put(mask, 0, 4, CDomeCameraPresetPoint::kOn);
         put(mask, CDomeCameraPresetPoint::kStates, 4, CDomeCameraPresetPoint::kOn);
         // Left, top, width and height in 1/8192: the right half of the picture, which at 704
         // pixels wide is x 352 with a width of 352, over the full height.
         const int right[4] = {4096, 0, 4096, 8192};
         for (int k = 0; k < 4; ++k) put(mask, CDomeCameraPresetPoint::kRects + 4 * k, 4, right[k]);
         d->setPresetMask(mask.constData());
         // This dialog gets its picture through its own signal, not as a parameter, so the mask is
         // set first and the picture follows.
         emit d->updateCapturePic(picture);
         return d;
       }},
      {"parking_spaces",
       [](const QString& picture) {
         auto* d = new CDistrictSetDisplay;
         d->show();
         QByteArray params(CDistrictSetDisplay::kParamBytes, '\0');
         put(params, CDistrictSetDisplay::kSpaces, 4, 3);
         for (int i = 0; i < 3; ++i) {
           // The three spaces start at 512, 3072 and 5632 and are 2048 wide, which leaves gaps of
           // 512. The last ends at 7680, inside the 8192 of the full width.
           const int rect[4] = {512 + 2560 * i, 4096, 2048, 2048};
           for (int k = 0; k < 4; ++k)
             put(params, CDistrictSetDisplay::kRects + CDistrictSetDisplay::kRectBytes * i + 4 * k, 4,
                 rect[k]);
         }
         d->initPlateInfo(params.constData(), picture);
         return d;
       }},
      {"perimeter",
       [](const QString& picture) {
         auto* d = new CRegulationPainting;
         d->initRule(QByteArray(268, '\0'));
         d->show();
         // The picture is handed over after the show, as a capture that arrives while the dialog
         // is open.
         d->onUpdateCapturePic(picture);
         return d;
       }},
      {"object",
       [](const QString& picture) {
         auto* d = new CRegulationGoods;
         d->initRule(QByteArray(2244, '\0'), 4);
         d->show();
         d->onUpdateGoodsCapturePic(picture);
         return d;
       }},
  };
  for (const char* skin : {"default", "dark"}) {
    // Switched before the inner loop, so each dialog is built under the skin it is photographed
    // in. Eight dialogs in two skins give sixteen screenshots.
    useSkin(QLatin1String(skin));
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::string(skin) + " " + shot.name);
      // Deleted at the end of each pass, so no dialog is left open behind the next one.
      std::unique_ptr<QWidget> dialog(shot.open(m_picture));
      ASSERT_TRUE(dialog);
      EXPECT_TRUE(dialog->isVisible());
      // A picture that set the label's height has the window grow around it.
      if (dialog->layout()) dialog->layout()->activate();
      // The skin is part of the suffix; without it the dark round would use the same names as the
      // default one.
      widgettest::saveScreenshot(*dialog,
                                 QStringLiteral("_%1_%2").arg(QLatin1String(skin), QLatin1String(shot.name)));
    }
  }
}

}  // namespace
}  // namespace configtest
