// The digital channel page's remote-device list on the fake engine: add
// through the remote channel dialog (never a 33rd), edit, delete with the
// later entries moving up and the entry in use following them, and the
// single-link choice a check makes.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "ChannelRecordFixture.h"
#include "channel/CRemoteChannelDlg.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

namespace R = RemoteDeviceRecords;

QVector<RemoteDevice> three() {
  return {{"first", "10.0.0.1"}, {"second", "10.0.0.2"}, {"third", "10.0.0.3"}};
}

class RemoteDeviceListTest : public DigitalChannelTest {
 protected:
  QTableView* table() { return w<QTableView>("tableViewNetConfigList"); }
  QStandardItemModel* model() { return qobject_cast<QStandardItemModel*>(table()->model()); }
  void click(int row) { m_page.onClickedRow(model()->index(row, 1)); }
  void check(int row, bool on) {
    model()->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_page.onClickedRow(model()->index(row, 0));
  }
  int64_t singleEntry(int channel = 0) {
    return wordAt(buffer(), blockAt(channel) + DigitalPage::kSingleLinkEntry);
  }
  CRemoteChannelDlg* dialog() { return m_page.remoteChannelDialog(); }
  // The dialog as the recorder's capability answer leaves it.
  void answerCapabilities() {
    char info[CRemoteChannelDlg::kInfoBytes] = {};
    dialog()->onUpdateDeviceCofnig(7, -1, 64, info, 1);
  }
};

TEST_F(RemoteDeviceListTest, DeletingMovesTheLaterEntriesUpAndTheEntryInUseFollows) {
  QByteArray r = digitalRecord(2, 8, 0, {three()});
  putWord(r, blockAt(0) + DigitalPage::kSingleLinkEntry, 3);
  load(r, 8);
  ASSERT_EQ(model()->rowCount(), 3);
  // The view shows the rows the model holds.
  EXPECT_EQ(table()->verticalHeader()->count(), 3);
  const QByteArray second = entryBytes(r, 0, 1), third = entryBytes(r, 0, 2);
  click(0);
  w<QAbstractButton>("toolButtonDelete")->click();
  EXPECT_EQ(model()->rowCount(), 2);
  EXPECT_EQ(table()->verticalHeader()->count(), 2);
  EXPECT_EQ(entryBytes(buffer(), 0, 0), second);
  EXPECT_EQ(entryBytes(buffer(), 0, 1), third);
  EXPECT_EQ(entryBytes(buffer(), 0, 2), QByteArray(R::kEntryBytes, '\0'));
  EXPECT_EQ(singleEntry(), 2);  // still the third device
  EXPECT_EQ(model()->item(0, 1)->text(), QStringLiteral("second"));
  // No row clicked since: nothing more is deleted.
  w<QAbstractButton>("toolButtonDelete")->click();
  EXPECT_EQ(model()->rowCount(), 2);
  // Deleting the device in use leaves none in use.
  click(1);
  w<QAbstractButton>("toolButtonDelete")->click();
  EXPECT_EQ(singleEntry(), 0);
  EXPECT_EQ(model()->rowCount(), 1);
  EXPECT_TRUE(m_page.isDirty());
}

TEST_F(RemoteDeviceListTest, AddTakesTheDialogsEntryAndAThirtyThirdIsRefused) {
  load(digitalRecord(2, 8, 0, {three().mid(0, 2)}), 8);
  bool opened = false;
  onNextDialog([&] {
    opened = dialog()->isVisible();
    answerCapabilities();
    // A new entry proposes the next configuration name.
    EXPECT_EQ(dialog()->findChild<QLineEdit*>(QStringLiteral("lineEditCfgName"))->text(),
              QStringLiteral("chConfig3"));
    dialog()
        ->findChild<CMyIpAddrEdit*>(QStringLiteral("lineEditIPAddress"))
        ->setText(QStringLiteral("10.0.0.50"));
    dialog()->onbtnOK();
  });
  w<QAbstractButton>("toolButtonAdd")->click();
  EXPECT_TRUE(opened);
  ASSERT_EQ(model()->rowCount(), 3);
  EXPECT_EQ(model()->item(2, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(model()->item(2, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(model()->item(2, 3)->text(), QStringLiteral("10.0.0.50"));
  const QByteArray added = entryBytes(buffer(), 0, 2);
  EXPECT_EQ(RecordBytes::readText(added.constData(), R::kEntryBytes, R::kConfigName, 64),
            QStringLiteral("chConfig3"));
  EXPECT_EQ(wordAt(added, R::kRemoteChannel), 0);
  // OK without an address says why and keeps the dialog; left, it adds nothing.
  bool keptOpen = false;
  onNextDialog([&] {
    answerCapabilities();
    clearToast();
    dialog()->onbtnOK();
    keptOpen = dialog()->isVisible() && toast() == QLatin1String("Invalid IP Address!");
    dialog()->onbtnCancel();
  });
  w<QAbstractButton>("toolButtonAdd")->click();
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(model()->rowCount(), 3);

  // A full channel: the add is refused before any dialog.
  QVector<RemoteDevice> full;
  for (int e = 0; e < 32; ++e) full.append({"n", QByteArray("10.1.0.") + QByteArray::number(e + 1)});
  load(digitalRecord(2, 8, 0, {full}), 8);
  const QByteArray before = buffer();
  clearToast();
  w<QAbstractButton>("toolButtonAdd")->click();
  EXPECT_FALSE(dialog()->isVisible());
  EXPECT_EQ(model()->rowCount(), 32);
  EXPECT_EQ(buffer(), before);
  EXPECT_FALSE(toast().isEmpty());
}

TEST_F(RemoteDeviceListTest, AnEditRewritesItsRowAndARejectedOneChangesNothing) {
  load(digitalRecord(2, 8, 1, {three()}), 8);
  ASSERT_EQ(model()->item(1, 0)->checkState(), Qt::Checked);
  onNextDialog([&] {
    answerCapabilities();
    dialog()->findChild<QLineEdit*>(QStringLiteral("lineEditCfgName"))->setText(QStringLiteral("renamed"));
    dialog()->onbtnOK();
  });
  m_page.onDoubleClickedRow(model()->index(1, 1));
  EXPECT_EQ(model()->item(1, 1)->text(), QStringLiteral("renamed"));
  EXPECT_EQ(model()->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(RecordBytes::readText(entryBytes(buffer(), 0, 1).constData(), R::kEntryBytes, R::kAddress, 131),
            QStringLiteral("10.0.0.2"));
  const QByteArray before = buffer();
  onNextDialog([&] {
    answerCapabilities();
    dialog()->findChild<QLineEdit*>(QStringLiteral("lineEditCfgName"))->setText(QStringLiteral("dropped"));
    dialog()->onbtnCancel();
  });
  m_page.onDoubleClickedRow(model()->index(1, 1));
  EXPECT_EQ(buffer(), before);
  EXPECT_EQ(model()->item(1, 1)->text(), QStringLiteral("renamed"));
}

TEST_F(RemoteDeviceListTest, ASingleLinkCheckChoosesTheDeviceInUse) {
  load(digitalRecord(2, 8, 0, {three()}), 8);
  check(1, true);
  EXPECT_EQ(singleEntry(), 2);
  for (int r : {0, 2}) EXPECT_EQ(model()->item(r, 0)->checkState(), Qt::Unchecked) << r;
  check(1, false);
  EXPECT_EQ(singleEntry(), 0);
  check(2, true);
  EXPECT_EQ(singleEntry(), 3);
  // A click that changes no check chooses nothing.
  click(0);
  EXPECT_EQ(singleEntry(), 3);
  EXPECT_EQ(model()->item(2, 0)->checkState(), Qt::Checked);
  // In multi link the checks are the tour's, stored on save.
  load(digitalRecord(2, 8, 1, {three()}), 8);
  model()->item(0, 0)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer()[entryAt(0, 0)], 0);
  EXPECT_EQ(buffer()[entryAt(0, 1)], 1);
  EXPECT_EQ(singleEntry(), 0);
}

}  // namespace
}  // namespace configtest
