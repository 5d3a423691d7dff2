// The Overlay page's text dialogs: the channel-name dialog's layout, its
// warning at 64 bytes, names cut on a character boundary and Cancel; the
// OSD line edit's unit limit; the OSD dialog's lines inside the record's
// blocks and Cancel; both dialogs in both skins.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/COSDInfoLineEdit.h"
#include "system/CChannelNameSet.h"
#include "system/COsdInfoDlg.h"

namespace configtest {
namespace {

using N = CChannelNameSet;
using O = COsdInfoDlg;

QByteArray nameTable() {
  QByteArray t(N::kTableBytes, '\0');
  for (int i = 0; i < N::kSlots; ++i) {
    const QByteArray name = "CAM" + QByteArray::number(i + 1);
    t.replace(i * N::kSlotBytes, int(name.size()), name);
  }
  return t;
}

QPoint cellOf(QGridLayout* grid, QWidget* widget) {
  int row = -1, column = -1, rows = 0, columns = 0;
  const int index = grid->indexOf(widget);
  if (index >= 0) grid->getItemPosition(index, &row, &column, &rows, &columns);
  return {column, row};
}

class TextDialogsTest : public ConfigTest {};

TEST_F(TextDialogsTest, ChannelNamesSitTwoARowWithTheButtonsBelow) {
  CChannelNameSet dialog;
  EXPECT_EQ(dialog.objectName(), "BoxDialog_CChannelNameSet");
  EXPECT_EQ(dialog.windowTitle(), "ChannelName Setting");
  EXPECT_EQ(dialog.cornerRadius(), N::kCornerRadius);
  const QByteArray table = nameTable();
  dialog.setChannelNames(table.constData(), 7, 4, 3);
  ASSERT_EQ(dialog.edits().size(), 7);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(cellOf(grid, dialog.edits()[0]), QPoint(1, 0));
  EXPECT_EQ(cellOf(grid, dialog.edits()[1]), QPoint(4, 0));
  EXPECT_EQ(cellOf(grid, dialog.edits()[6]), QPoint(1, 3));  // alone in row 3
  EXPECT_EQ(dialog.edits()[6]->text(), "CAM7");
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains("ChannelName1"));
  EXPECT_TRUE(labels.contains("ChannelName7"));
  auto* ok = formWidget<QPushButton>(dialog, "btnOK");
  ASSERT_NE(ok, nullptr);
  int row = -1, column = -1, rows = 0, columns = 0;
  for (int i = 0; i < grid->count(); ++i) {
    if (grid->itemAt(i)->layout() && grid->itemAt(i)->layout()->indexOf(ok) >= 0)
      grid->getItemPosition(i, &row, &column, &rows, &columns);
  }
  EXPECT_EQ(row, 4);
  EXPECT_EQ(columns, 5);
  dialog.resize(550, (7 / 2) * 35 + 100);
  dialog.show();
  QTest::qWait(0);
  widgettest::saveScreenshot(dialog);
}

TEST_F(TextDialogsTest, ChannelNamesWarnAtSixtyFourBytesAndGoBackCutToTheirSlot) {
  const QByteArray table = nameTable();
  CChannelNameSet dialog;
  dialog.setChannelNames(table.constData(), 3, 3, 0);
  struct Case {
    QString typed;
    bool warns;
  } cases[] = {{QString(63, 'n'), false},
               {QString(64, 'n'), true},
               {QString(21, QChar(0x4E2D)), false},
               {QString(22, QChar(0x4E2D)), true}};  // 63 and 66 bytes
  for (const Case& c : cases) {
    clearToast();
    dialog.edits()[1]->setText(c.typed);
    EXPECT_EQ(toast().contains("The channel name is too long!"), c.warns) << c.typed.size();
    EXPECT_EQ(dialog.edits()[1]->text(), c.typed);  // stays as typed
  }
  // 22 ideographs of three bytes each: cut to 21 (63 bytes), never inside one.
  QByteArray out(N::kTableBytes, 'x');
  dialog.getChannelNames(out.data());
  const QByteArray slot = out.mid(N::kSlotBytes, N::kSlotBytes);
  EXPECT_EQ(QString::fromUtf8(slot.constData()), QString(21, QChar(0x4E2D)));
  EXPECT_EQ(slot[63], '\0');
  // Slots without an edit come back as they were.
  EXPECT_EQ(out.mid(3 * N::kSlotBytes), table.mid(3 * N::kSlotBytes));
  EXPECT_EQ(out.mid(0, N::kSlotBytes), table.mid(0, N::kSlotBytes));
}

TEST_F(TextDialogsTest, ChannelNamesOfNoChannelOrTooManyAndCancel) {
  const QByteArray table = nameTable();
  for (int total : {0, 65, 1000}) {
    CChannelNameSet dialog;
    dialog.setChannelNames(table.constData(), total, total, 0);
    EXPECT_EQ(dialog.edits().size(), std::min(total, 64)) << total;
    QByteArray out(N::kTableBytes, '\0');
    dialog.getChannelNames(out.data());
    EXPECT_EQ(out, table) << total;
  }
  CChannelNameSet dialog;
  dialog.setChannelNames(table.constData(), 4, 4, 0);
  dialog.edits()[0]->setText("Renamed");
  widgettest::whenModal([](QWidget* modal) {
    auto* cancel = formWidget<QPushButton>(*modal, "btnCancel");
    if (cancel) cancel->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(TextDialogsTest, OsdLineEditHoldsThirtyTwoUnits) {
  const QChar wide(0x4E2D);     // within U+4E00..U+9FA5: two units
  const QChar outside(0x00E9);  // one unit
  struct Case {
    QString text;
    QString kept;
  } cases[] = {
      {QString(16, wide), QString(16, wide)},
      {QString(17, wide), QString(16, wide)},
      {QString(31, 'a') + wide, QString(31, 'a')},
      {QString(30, 'a') + wide, QString(30, 'a') + wide},
      {QString(40, 'a'), QString(32, 'a')},
      {QString(40, outside), QString(32, outside)},
      {QString(), QString()},
      {QString(31, 'a') + QString::fromUcs4(U"\U0001F600"), QString(31, 'a')},  // never half a pair
  };
  for (const Case& c : cases)
    EXPECT_EQ(COSDInfoLineEdit::withinUnits(c.text, 32), c.kept) << c.text.toStdString();
  COSDInfoLineEdit edit(nullptr, 32);
  edit.setText(QString(15, wide));
  edit.end(false);
  for (int i = 0; i < 2; ++i) edit.insert(QString(wide));  // typed one by one: the 17th is cut
  EXPECT_EQ(edit.text(), QString(16, wide));
  edit.clear();
  edit.insert(QString(50, 'p'));  // a paste keeps its longest prefix
  EXPECT_EQ(edit.text(), QString(32, 'p'));
  EXPECT_EQ(edit.cursorPosition(), 32);
}

TEST_F(TextDialogsTest, OsdDialogEditsTheChannelsLinesOnly) {
  QByteArray blocks(O::kBlocksBytes, '\0');
  auto lineAt = [](int channel, int line) {
    return channel * O::kBlockBytes + O::kFirstLine + line * O::kLineBytes;
  };
  for (int j = 0; j < 5; ++j) {
    const QByteArray text = "line " + QByteArray::number(j);
    blocks.replace(lineAt(2, j), int(text.size()), text);
  }
  COsdInfoDlg dialog;
  EXPECT_EQ(dialog.objectName(), "BoxDialog_COsdInfoDlg");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  dialog.setOsdInfo(4, 2, blocks.constData());
  ASSERT_NE(dialog.lineEdit(3), nullptr);
  EXPECT_EQ(dialog.lineEdit(4), nullptr);  // four lines asked for
  EXPECT_EQ(dialog.lineEdit(0)->text(), "line 0");
  EXPECT_EQ(dialog.lineEdit(3)->text(), "line 3");
  EXPECT_EQ(dialog.lineEdit(0)->maxUnits(), 32);
  dialog.lineEdit(1)->setText("Dock 2");
  dialog.show();
  QTest::qWait(0);
  widgettest::saveScreenshot(dialog);
  QByteArray out = blocks;
  dialog.getOsdInfo(out.data());
  QByteArray expected = blocks;
  expected.replace(lineAt(2, 1), O::kLineBytes, QByteArray(O::kLineBytes, '\0'));
  expected.replace(lineAt(2, 1), 6, "Dock 2");
  EXPECT_EQ(out, expected);  // line 4 and every other channel as they were

  for (int channel : {-1, 64, 1000}) {
    COsdInfoDlg outside;
    outside.setOsdInfo(4, channel, blocks.constData());
    EXPECT_EQ(outside.lineEdit(0), nullptr) << channel;
    QByteArray untouched = blocks;
    outside.getOsdInfo(untouched.data());
    EXPECT_EQ(untouched, blocks) << channel;
  }
  COsdInfoDlg cancelled;
  cancelled.setOsdInfo(4, 2, blocks.constData());
  widgettest::whenModal([](QWidget* modal) {
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->property("formName").toString() == "btnCancel") b->click();
  });
  EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
}

// Both text dialogs in both skins, each built once its skin is loaded:
// seven channel names, and a channel's four OSD lines.
TEST_F(TextDialogsTest, BothDialogsInBothSkins) {
  const QByteArray table = nameTable();
  QByteArray blocks(O::kBlocksBytes, '\0');
  for (int j = 0; j < 4; ++j) {
    const QByteArray text = "Gate " + QByteArray::number(j + 1);
    blocks.replace(O::kFirstLine + j * O::kLineBytes, int(text.size()), text);
  }
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    const QString in = QStringLiteral("_%1").arg(QLatin1String(skin));
    CChannelNameSet names;
    names.setChannelNames(table.constData(), 7, 4, 3);
    names.resize(550, (7 / 2) * 35 + 100);
    names.show();
    widgettest::saveScreenshot(names, in + QStringLiteral("_names"));
    COsdInfoDlg osd;
    osd.setOsdInfo(4, 0, blocks.constData());
    osd.show();
    widgettest::saveScreenshot(osd, in + QStringLiteral("_osd"));
  }
}

}  // namespace
}  // namespace configtest
