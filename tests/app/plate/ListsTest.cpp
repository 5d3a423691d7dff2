// The list import and export tab and the list operation form on the
// recorded engine: the sub-ids, texts and records they send, the paths and
// plates they refuse, the template copies, and the answers' words.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <memory>

#include "PlateFixture.h"
#include "config/CLPRBlackListOpertionWidget.h"
#include "config/CLPRBlackWhiteListImportOrExportWidget.h"

namespace platetest {
namespace {

constexpr int kDevice = 8;
constexpr int kChannel = 0;

class PlateListsTest : public PlateTest {
 protected:
  void SetUp() override {
    PlateTest::SetUp();
    // Built on the fake facade, which exists from here on.
    m_tabOwner = std::make_unique<CLPRBlackWhiteListImportOrExportWidget>();
    m_formOwner = std::make_unique<CLPRBlackListOpertionWidget>();
    m_tabOwner->setDeviceChannel(kDevice, kChannel);
    m_formOwner->setDeviceChannel(kDevice, kChannel);
  }
  void TearDown() override {
    m_tabOwner.reset();
    m_formOwner.reset();
    PlateTest::TearDown();
  }
  template <typename W>
  static W* in(QWidget& owner, const char* name) {
    W* w = owner.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void click(QWidget& owner, const char* name) {
    QTest::mouseClick(in<QToolButton>(owner, name), Qt::LeftButton);
  }
  static void answer(int subId, int result) {
    emit logic()->updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig(
        kDevice, subId, plate::kListOperation, result);
  }

  std::unique_ptr<CLPRBlackWhiteListImportOrExportWidget> m_tabOwner;
  std::unique_ptr<CLPRBlackListOpertionWidget> m_formOwner;
};

TEST_F(PlateListsTest, ImportAndExportSendTheirSubIdAndPathAndHearTheirOwnAnswer) {
  const QString folder = m_dir.path();
  in<QLineEdit>(*m_tabOwner, "lineEditImportPathWhite")->setText(folder + "/in.csv");
  in<QLineEdit>(*m_tabOwner, "lineEditExportPathBlack")->setText(folder);
  EXPECT_TRUE(in<QLineEdit>(*m_tabOwner, "lineEditImportPathWhite")->isReadOnly());
  click(*m_tabOwner, "toolButtonImportWhite");
  click(*m_tabOwner, "toolButtonExportBlack");
  const auto sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].subId, 4);
  EXPECT_EQ(sent[0].text, (folder + "/in.csv").toStdString());
  EXPECT_EQ(sent[1].subId, 11);
  EXPECT_EQ(sent[1].text, (folder + "/BlackList.csv").toStdString());
  for (const auto& r : sent) {
    EXPECT_FALSE(r.write);
    EXPECT_EQ(r.function, plate::kListOperation);
    EXPECT_EQ(r.record, nullptr);
    EXPECT_EQ(r.count, 0);
  }
  const struct {
    int subId, result;
    const char* toast;
  } answers[] = {
      {10, 1, ""}, {4, 1, "Import White ListSuccess"}, {4, 1, ""}, {11, 0, "Export Black ListFailed"}};
  for (const auto& a : answers) {
    clearToast();
    answer(a.subId, a.result);
    EXPECT_EQ(toast().toStdString(), a.toast) << a.subId;
  }
  EXPECT_EQ(CLPRBlackWhiteListImportOrExportWidget::answerText(9, 1),
            "Seek"
            "Black List"
            "Success");
  widgettest::saveScreenshot(*m_tabOwner);
}

TEST_F(PlateListsTest, EmptyOrOverlongPathsAreRefusedAndNothingIsSent) {
  const struct {
    const char* button;
    const char* field;
    QString path;
    const char* toast;
  } cases[] = {
      {"toolButtonImportBlack", "lineEditImportPathBlack", QString(), "Please select a file."},
      {"toolButtonExportWhite", "lineEditExportPathWhite", QString(), "Please select a path."},
      {"toolButtonExportModelWhite", "lineEditExportPathWhite", QString(), "Please select a path."},
      {"toolButtonImportWhite", "lineEditImportPathWhite", "/" + QString(515, QLatin1Char('p')),
       "Path too long"},
      {"toolButtonExportBlack", "lineEditExportPathBlack", "/" + QString(510, QLatin1Char('p')),
       "Path too long"},
      // 173 characters, 517 bytes: the limit is the engine's, in bytes.
      {"toolButtonImportBlack", "lineEditImportPathBlack", "/" + QString(172, QChar(0x6CAA)),
       "Path too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    clearToast();
    in<QLineEdit>(*m_tabOwner, c.field)->setText(c.path);
    click(*m_tabOwner, c.button);
    EXPECT_EQ(toast().toStdString(), c.toast);
    EXPECT_TRUE(requests().empty());
  }
  // 515 bytes fit, as many as the engine carries: nothing the tab lets
  // through is refused further on.
  static_assert(KELM_MAX_REQUEST_PATH == 515);
  in<QLineEdit>(*m_tabOwner, "lineEditImportPathWhite")->setText("/" + QString(514, QLatin1Char('p')));
  click(*m_tabOwner, "toolButtonImportWhite");
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].text.size(), 515u);
}

TEST_F(PlateListsTest, TemplatesAreCopiedButNeverOverAFile) {
  const QString folder = m_dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  in<QLineEdit>(*m_tabOwner, "lineEditExportPathWhite")->setText(folder);
  click(*m_tabOwner, "toolButtonExportModelWhite");
  EXPECT_EQ(toast(), "Export model success.");
  QFile copy(folder + "/WhiteList.csv");
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_TRUE(copy.readAll().startsWith("Plate,Begin Time,End Time"));
  copy.close();
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
  copy.write("mine");
  copy.close();
  click(*m_tabOwner, "toolButtonExportModelWhite");
  EXPECT_EQ(toast(), "Export model failed.");
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), "mine");
  in<QLineEdit>(*m_tabOwner, "lineEditExportPathWhite")->setText(folder + "/missing");
  click(*m_tabOwner, "toolButtonExportModelWhite");
  EXPECT_EQ(toast(), "Export model failed.");
  EXPECT_TRUE(requests().empty());
}

TEST_F(PlateListsTest, SeeksPutTheirKeyIntoTheFirstEntryAndRefuseWhatDoesNotFit) {
  EXPECT_EQ(in<QLabel>(*m_formOwner, "labelPlate")->text(), "Plate");
  EXPECT_TRUE(in<QDateEdit>(*m_formOwner, "dateEditBegin")->isHidden());
  auto* plateEdit = in<QLineEdit>(*m_formOwner, "lineEditPlate");
  const struct {
    QString plate;
    const char* toast;  // null: sent
  } plates[] = {{QString(), "Empty Plate Code"},
                {QString(20, QLatin1Char('P')), "Plate code is too long (at most 19 bytes)"},
                {QString(19, QLatin1Char('P')), nullptr}};
  m_formOwner->model()->appendRow(new QStandardItem(QStringLiteral("kept")));
  for (const auto& p : plates) {
    clearToast();
    plateEdit->setText(p.plate);
    click(*m_formOwner, "toolButtonSeek");
    if (p.toast) {
      EXPECT_EQ(toast().toStdString(), p.toast);
      EXPECT_TRUE(requests().empty());
      EXPECT_EQ(m_formOwner->model()->rowCount(), 1);
    }
  }
  ASSERT_EQ(requests().size(), 1u);
  auto r = requests()[0];
  EXPECT_EQ(r.subId, 3);
  EXPECT_EQ(r.count, 512);
  EXPECT_EQ(r.bytes.size(), sizeof(plate::LPRListSeekBuffer));
  EXPECT_EQ(bytesOf(r).left(20), QByteArray(19, 'P') + '\0');
  EXPECT_EQ(m_formOwner->model()->rowCount(), 0);
  EXPECT_EQ(m_formOwner->model()->columnCount(), 3);
  // A second seek while the first is open sends nothing.
  click(*m_formOwner, "toolButtonSeek");
  EXPECT_EQ(requests().size(), 1u);
  answer(3, 1);
  EXPECT_EQ(toast(), "SeekWhite ListSuccess");

  // By date, black list, end before begin: sent as typed.
  in<QComboBox>(*m_formOwner, "comboBoxBlackWhiteList")->setCurrentIndex(1);
  in<QComboBox>(*m_formOwner, "comboBoxSeekMode")->setCurrentIndex(1);
  EXPECT_EQ(in<QLabel>(*m_formOwner, "labelPlate")->text(), "Date");
  in<QDateEdit>(*m_formOwner, "dateEditBegin")->setDate(QDate(2025, 3, 9));
  in<QDateEdit>(*m_formOwner, "dateEditEnd")->setDate(QDate(2024, 1, 2));
  clearRequests();
  click(*m_formOwner, "toolButtonSeek");
  ASSERT_EQ(requests().size(), 1u);
  r = requests()[0];
  EXPECT_EQ(r.subId, 9);
  EXPECT_EQ(bytesOf(r).left(20), QByteArray(20, '\0'));
  EXPECT_EQ(bytesOf(r).mid(20, 11), QByteArray("2025-03-09", 11));
  EXPECT_EQ(bytesOf(r).mid(44, 11), QByteArray("2024-01-02", 11));
  answer(9, -1);
  EXPECT_EQ(toast(), "SeekBlack ListFailed");
  m_formOwner->show();
  widgettest::saveScreenshot(*m_formOwner);
}

}  // namespace
}  // namespace platetest
