// The TV-wall page as the operator uses it: schemes made, switched, saved
// and deleted; the buttons of each mode; the unsaved-scheme question; the
// decoder menus; the display box from the wall; damaged and unwritable
// scheme files; the scheme name dialog.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItem>
#include <QTest>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "TvWallFixture.h"
#include "WaitFor.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "tvwall/CDecCofingPanel.h"
#include "tvwall/CDecoderDisplayBox.h"
#include "tvwall/CDecoderItem.h"
#include "tvwall/CInputDialog.h"
#include "tvwall/QTVWallScene.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/tables/CMyFilterTreeView.h"

namespace {

using tvwalltest::TvWallTest;

// The bar's buttons share one object name, so they are told apart by accessible name. A name that
// matches no button gives null, and the callers use the result unchecked, so the names passed in
// must be those the page sets.
QToolButton* button(CDecCofingPanel& page, const char* name) {
  for (QToolButton* b : page.findChildren<QToolButton*>(QStringLiteral("WhiteToolButton")))
    if (b->accessibleName() == QLatin1String(name)) return b;
  return nullptr;
}

// The names of the visible buttons, in the order of the bar.
QStringList shownButtons(CDecCofingPanel& page) {
  // Asks isHidden rather than isVisible: a child of a page that has not been shown is not visible
  // even when the page offers it, while isHidden tells whether the button itself was hidden.
  // DeletingTheLastSchemeLeavesOnlyNew needs this, as it does not show its page.
  QStringList shown;
  for (const char* name : {"m_btnNew", "m_btnModify", "m_btnDelete", "m_btnSave"})
    if (!button(page, name)->isHidden()) shown << QLatin1String(name);
  return shown;
}

QComboBox* combo(CDecCofingPanel& page) { return page.findChild<QComboBox*>(QStringLiteral("m_comboBox")); }

// Clicks the modal box's button with that text.
void answer(QWidget* modal, const QString& text) {
  // A box may hold buttons that are not on display, so text alone does not decide; the button must
  // be visible too. The search ends with the click, because the click can close the box whose
  // buttons are being walked.
  for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
    if (b->text() == text && b->isVisible()) {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  }
  // Records a failure without ending the test, and this helper leaves the box open.
  ADD_FAILURE() << "no button " << text.toStdString();
}

// Sets up the page's scheme file and drives the page through its own buttons and scene events. A
// scheme file has to be written before the page is constructed, since a fresh page already lists
// the file's schemes.
class TvWallPage : public TvWallTest {
 protected:
  QString schemeFile() const { return m_home.filePath(QStringLiteral("data/users/admin/DecoderXml.xml")); }

  void writeSchemeFile(const QByteArray& xml) {
    // The user's folder may not exist yet, and opening a file does not create its folders.
    QDir().mkpath(QFileInfo(schemeFile()).absolutePath());
    QFile f(schemeFile());
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
  }

  // Names a new scheme in the dialog (the proposed name when name is empty).
  static void newScheme(CDecCofingPanel& page, const QString& name = {}) {
    // The handler is set before the click because the dialog is modal: the click does not return
    // until the dialog has been answered. When newScheme returns, the scheme is in the combo box
    // and the page is in edit mode.
    widgettest::whenModal([name](QWidget* modal) {
      auto* dialog = qobject_cast<CInputDialog*>(modal);
      ASSERT_TRUE(dialog);
      if (!name.isEmpty()) dialog->lineEdit()->setText(name);
      dialog->accept();
    });
    QTest::mouseClick(button(page, "m_btnNew"), Qt::LeftButton);
  }

  static void dropDecoder(CDecCofingPanel& page, int id, QPointF at) {
    // The drag events keep a bare pointer to the data, so it is owned here and outlives both of
    // them.
    std::unique_ptr<QMimeData> data(itemDrag({decoderRecord(id, QStringLiteral("Decoder %1").arg(id))}));
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setScenePos(at);
    enter.setMimeData(data.get());
    // sendEvent delivers at once, without a view or a real drag, so callers can check the scene
    // right after the call. The enter precedes the drop as in a drag by hand.
    QCoreApplication::sendEvent(page.scene(), &enter);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setScenePos(at);
    drop.setMimeData(data.get());
    QCoreApplication::sendEvent(page.scene(), &drop);
  }

  static void rightClickItem(CDecCofingPanel& page, int id) {
    // The decoder must already be on the wall. The point is worked out once before the events,
    // because choosing Delete in the menu removes the item.
    const QPointF at = page.scene()->decoderItem(id)->sceneBoundingRect().center();
    for (auto type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
      QGraphicsSceneMouseEvent e(type);
      e.setScenePos(at);
      e.setButton(Qt::RightButton);
      // On a release, buttons() lists what is still held down, so the right button appears there
      // for the press and not for the release.
      e.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::RightButton : Qt::NoButton);
      QCoreApplication::sendEvent(page.scene(), &e);
    }
  }
};

// Follows one scheme from creation through a drop and a save to reopening it for editing, checking
// the visible buttons at each change of mode.
TEST_F(TvWallPage, WithoutAFileOnlyNewIsOfferedAndANewSchemeOpensInEditMode) {
  CDecCofingPanel page;
  page.resize(1000, 650);
  page.show();
  EXPECT_EQ(combo(page)->count(), 0);
  EXPECT_EQ(shownButtons(page), QStringList{"m_btnNew"});
  EXPECT_TRUE(page.scene()->decoderItems().empty());
  EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("m_drawer"))->width(), CDecCofingPanel::kDrawerWidth);

  newScheme(page);
  ASSERT_EQ(combo(page)->count(), 1);
  EXPECT_EQ(combo(page)->currentText(), QStringLiteral("New Scheme 1"));
  EXPECT_TRUE(page.isEditing());
  EXPECT_EQ(shownButtons(page), QStringList{"m_btnSave"});
  ASSERT_TRUE(page.currentScheme());
  EXPECT_TRUE(page.currentScheme()->used);

  addDecoder(7, 0, 4);
  // The fractions are there to show that the drop point is cut to whole units, not rounded: 30.9
  // must become 30.
  dropDecoder(page, 7, {40.5, 30.9});
  QTest::mouseClick(button(page, "m_btnSave"), Qt::LeftButton);
  EXPECT_FALSE(page.isEditing());
  EXPECT_EQ(shownButtons(page), (QStringList{"m_btnNew", "m_btnModify", "m_btnDelete"}));
  // The file is compared as text, so the names and the order of the attributes are held fixed as
  // well as their values.
  QFile saved(schemeFile());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray xml = saved.readAll();
  EXPECT_TRUE(xml.contains("<PROGRAM id=\"1\" name=\"New Scheme 1\" used=\"1\">")) << xml.constData();
  // A dropped decoder is 100 by 80, and the right and bottom edges are inclusive as in QRect: 40 +
  // 100 - 1 = 139 and 30 + 80 - 1 = 109.
  EXPECT_TRUE(xml.contains("left=\"40\" top=\"30\" right=\"139\" bottom=\"109\"")) << xml.constData();

  QTest::mouseClick(button(page, "m_btnModify"), Qt::LeftButton);
  EXPECT_TRUE(page.isEditing());
  EXPECT_TRUE(page.scene()->isEditable());
}

TEST_F(TvWallPage, ASecondNewSchemeIsProposedTheNextFreeNumber) {
  CDecCofingPanel page;
  newScheme(page);
  // New is hidden while a scheme is being edited; saving brings the button back for the second
  // click.
  QTest::mouseClick(button(page, "m_btnSave"), Qt::LeftButton);
  QString proposed;
  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CInputDialog*>(modal);
    proposed = dialog->lineEdit()->text();
    widgettest::saveScreenshot(*dialog, QStringLiteral("_name_dialog"));
    dialog->reject();
  });
  QTest::mouseClick(button(page, "m_btnNew"), Qt::LeftButton);
  EXPECT_EQ(proposed, QStringLiteral("New Scheme 2"));
  EXPECT_EQ(combo(page)->count(), 1);  // cancelled: nothing added
}

// Either answer lets the switch go ahead. Cancel declines the save, not the switch, and the new
// scheme then stays in the list without being in the file.
TEST_F(TvWallPage, SwitchingAwayFromAnUnsavedNewSchemeAsks) {
  writeSchemeFile(
      "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\"/><GLOBAL index=\"2\"/></PPRPROGRAM>");
  struct Case {
    const char* answer;
    bool saved;
  };
  // Each round starts from the file with Hall alone and from a page of its own, so a Lobby saved
  // in one round cannot show up in another.
  for (const Case& c : {Case{"Cancel", false}, Case{"OK", true}}) {
    SCOPED_TRACE(c.answer);
    QFile::remove(schemeFile());
    writeSchemeFile(
        "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\"/><GLOBAL index=\"2\"/></PPRPROGRAM>");
    CDecCofingPanel page;
    newScheme(page, QStringLiteral("Lobby"));
    ASSERT_EQ(combo(page)->currentText(), QStringLiteral("Lobby"));
    QString asked;
    // The question is asked from within setCurrentIndex, so its answer has to be prepared first.
    // The cast relies on the modal being a CMessageBox.
    widgettest::whenModal([&](QWidget* modal) {
      asked = static_cast<CMessageBox*>(modal)->text();
      answer(modal, QLatin1String(c.answer));
    });
    // Schemes read from the file come before the new one, so index 0 is Hall.
    combo(page)->setCurrentIndex(0);
    EXPECT_EQ(asked, QStringLiteral("Current Scheme has not been saved, do you want to save it or not?"));
    EXPECT_EQ(combo(page)->currentText(), QStringLiteral("Hall"));
    EXPECT_EQ(combo(page)->count(), 2);  // the new scheme stays either way
    EXPECT_FALSE(page.isEditing());
    QFile f(schemeFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read while the page still exists, so what is found was written by the answer and not by the
    // page closing.
    EXPECT_EQ(f.readAll().contains("Lobby"), c.saved);
  }
}

TEST_F(TvWallPage, WithoutAUsedSchemeTheOneShownIsLoaded) {
  // Neither scheme is marked used, so the page has to pick one itself. The window spans 10 to 109
  // and 10 to 89, both ends included, which is 100 by 80. Decoder 7 is not added by this test, and
  // its window still gets an item.
  writeSchemeFile(
      "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"0\"><WND devID=\"7\" name=\"D\" left=\"10\" "
      "top=\"10\" "
      "right=\"109\" bottom=\"89\"/></PROGRAM><PROGRAM id=\"2\" name=\"Lobby\" used=\"0\"/></PPRPROGRAM>");
  CDecCofingPanel page;
  EXPECT_EQ(combo(page)->currentText(), QStringLiteral("Hall"));
  ASSERT_TRUE(page.currentScheme());
  EXPECT_EQ(page.currentScheme()->name, QStringLiteral("Hall"));
  EXPECT_EQ(page.scene()->decoderItems().size(), 1u);
  // The page is not in edit mode, so this switch asks nothing. It moves the used mark too: scheme
  // 2 gains it and scheme 1 loses it.
  combo(page)->setCurrentIndex(1);
  EXPECT_TRUE(page.scene()->decoderItems().empty());
  EXPECT_TRUE(page.store().findById(2)->used);
  EXPECT_FALSE(page.store().findById(1)->used);
}

TEST_F(TvWallPage, DeletingTheLastSchemeLeavesOnlyNew) {
  writeSchemeFile(
      "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\"/><PROGRAM id=\"2\" name=\"Lobby\" "
      "used=\"0\"/></PPRPROGRAM>");
  CDecCofingPanel page;
  // Delete acts on the scheme being shown and asks for no confirmation; no answer is prepared
  // here, and a modal question would hold up the click.
  QTest::mouseClick(button(page, "m_btnDelete"), Qt::LeftButton);
  EXPECT_EQ(combo(page)->currentText(), QStringLiteral("Lobby"));
  EXPECT_EQ(page.currentScheme()->name, QStringLiteral("Lobby"));
  QTest::mouseClick(button(page, "m_btnDelete"), Qt::LeftButton);
  EXPECT_EQ(combo(page)->count(), 0);
  EXPECT_FALSE(page.currentScheme());
  EXPECT_EQ(shownButtons(page), QStringList{"m_btnNew"});
  // A separate manager reads the file back, which shows that a deletion reaches the disk without a
  // click on Save. A file with no schemes left still loads as kOk.
  CXmlDecoderPreProgramManager reread;
  EXPECT_EQ(reread.loadFromFile(schemeFile()), CXmlDecoderPreProgramManager::kOk);
  EXPECT_TRUE(reread.preProgramMap().empty());
}

TEST_F(TvWallPage, DecoderMenusOfferDeleteOnlyOnTheWallInEditMode) {
  // The decoder must be in the device model as well as on the wall, because the second part of the
  // test looks for its row in the tree.
  addDecoder(7, 0, 4);
  CDecCofingPanel page;
  page.resize(1000, 650);
  page.show();
  newScheme(page);
  dropDecoder(page, 7, {100, 100});
  ASSERT_TRUE(page.scene()->decoderItem(7));

  QStringList texts;
  int menuDecoder = 0;
  // The id is read inside the handler because it lasts only as long as the menu: once the menu has
  // closed it is -1 again.
  whenMenu([&](QMenu* menu) {
    texts = menuTexts(menu);
    menuDecoder = page.menuDecoderId();
  });
  rightClickItem(page, 7);
  EXPECT_EQ(texts, (QStringList{"Preview", "Delete"}));
  EXPECT_EQ(menuDecoder, 7);
  EXPECT_EQ(page.menuDecoderId(), -1);  // the menu closed without a choice
  EXPECT_TRUE(page.scene()->decoderItem(7));

  // The decoder tree's menu, from a right click on the decoder's row.
  CMyFilterTreeView* tree = page.decoderTree();
  // Checked apart from the search below, so that a decoder missing from the model is not mistaken
  // for a row missing from the tree.
  QStandardItem* item = CModelManager::Instance()->findDeviceItem(DecoderDeviceTree, 7, -1);
  ASSERT_TRUE(item);
  // indexBelow steps through the rows on display, and a row under a collapsed parent has an empty
  // rectangle to click on, so the tree is opened first.
  tree->expandAll();
  QModelIndex index;
  // The walk goes through the view's own model, because visualRect needs an index of that model.
  // The kind is compared along with the id, so a row of another kind that has id 7 is not taken.
  for (QModelIndex i = tree->model()->index(0, 0); i.isValid(); i = tree->indexBelow(i))
    if (i.data(IdRole).toInt() == 7 && i.data(ItemKindRole).toInt() == DeviceItem) index = i;
  ASSERT_TRUE(index.isValid());
  whenMenu([&](QMenu* menu) { texts = menuTexts(menu); });
  // The click goes to the viewport, since visualRect gives viewport coordinates.
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualRect(index).center());
  EXPECT_EQ(texts, QStringList{"Preview"});

  // Choosing Delete must take the item off the scene and its window out of the scheme; the two
  // checks below cover one each.
  whenMenu([&](QMenu* menu) { choose(menu, QStringLiteral("Delete")); });
  rightClickItem(page, 7);
  EXPECT_FALSE(page.scene()->decoderItem(7));
  EXPECT_TRUE(page.currentScheme()->windows.empty());

  // Puts the decoder back after the deletion. Saving then ends edit mode, so the same right click
  // now offers no Delete.
  dropDecoder(page, 7, {100, 100});
  QTest::mouseClick(button(page, "m_btnSave"), Qt::LeftButton);
  whenMenu([&](QMenu* menu) { texts = menuTexts(menu); });
  rightClickItem(page, 7);
  EXPECT_EQ(texts, QStringList{"Preview"});
}

TEST_F(TvWallPage, PreviewOpensTheDisplayBoxOrSaysTheDecoderIsGone) {
  addDecoder(7, 0, 4);
  CDecCofingPanel page;
  page.resize(1000, 650);
  page.show();
  newScheme(page);
  dropDecoder(page, 7, {100, 100});
  whenMenu([&](QMenu* menu) { choose(menu, QStringLiteral("Preview")); });
  rightClickItem(page, 7);
  ASSERT_TRUE(page.displayBox());
  EXPECT_TRUE(page.displayBox()->isVisible());
  EXPECT_EQ(page.displayBox()->size(), QSize(CDecCofingPanel::kBoxWidth, CDecCofingPanel::kBoxHeight));
  EXPECT_EQ(page.displayBox()->decoderId(), 7);
  // Lets the box finish its work on decoder 7 before another decoder is asked for.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !page.displayBox()->isBusy(); }));

  // No decoder 99 was added. The request brings the message and also closes the box still open for
  // decoder 7.
  page.onShowDecoderDisplay(99);
  EXPECT_EQ(toast(),
            QStringLiteral(
                "The device's id is not existing!Please delete this PreProgram and add the device again!"));
  EXPECT_FALSE(page.displayBox()->isVisible());

  // Hiding the page hides the box with it.
  page.onShowDecoderDisplay(7);
  // The failed request had closed the box, so it must be seen open again here, or the check after
  // hide would prove nothing.
  ASSERT_TRUE(page.displayBox()->isVisible());
  page.hide();
  EXPECT_FALSE(page.displayBox()->isVisible());
  // Waits for the box to be idle before the page that holds it is destroyed.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !page.displayBox()->isBusy(); }));
}

TEST_F(TvWallPage, ADamagedFileIsReportedOnceAndItsReadableSchemesShow) {
  // Scheme 2 lacks the used attribute that its neighbours have. It stands in the middle to show
  // that reading goes on past the damage: Hall and Lobby are both listed, which makes two.
  writeSchemeFile(
      "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\"/><PROGRAM id=\"2\" name=\"X\"/>"
      "<PROGRAM id=\"3\" name=\"Lobby\" used=\"0\"/></PPRPROGRAM>");
  CDecCofingPanel page;
  QString said;
  // Set after the page is constructed and before it is shown, so the report belongs to showing the
  // page, not to reading the file.
  widgettest::whenModal([&](QWidget* modal) {
    said = static_cast<CMessageBox*>(modal)->text();
    answer(modal, QStringLiteral("OK"));
  });
  page.show();
  // The report need not have come by the time show returns, so the test waits until its text has
  // been seen.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !said.isEmpty(); }));
  EXPECT_TRUE(said.contains(QStringLiteral("DecoderXml.xml.bad-"))) << said.toStdString();
  EXPECT_EQ(combo(page)->count(), 2);
  const QStringList copies =
      QDir(QFileInfo(schemeFile()).absolutePath()).entryList({QStringLiteral("DecoderXml.xml.bad-*")});
  EXPECT_EQ(copies.size(), 1);
  page.hide();
  page.show();
  // Runs what the second show may have queued, so that the check for an open box does not come too
  // early.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TvWallPage, AFailedSaveIsReported) {
  // A file where the user's folder should be: nothing can be written there.
  QDir().mkpath(m_home.filePath(QStringLiteral("data/users")));
  // Opening for writing creates an empty file under the name that schemeFile() needs as a folder.
  QFile block(m_home.filePath(QStringLiteral("data/users/admin")));
  ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  block.close();
  CDecCofingPanel page;
  newScheme(page);
  QTest::mouseClick(button(page, "m_btnSave"), Qt::LeftButton);
  // Unlike the damaged file, a failed save is told by a passing message with no button to press.
  EXPECT_EQ(toast(), QStringLiteral("The schemes could not be saved."));
}

TEST_F(TvWallPage, DecodersAreGreyWhileOfflineAndBlueWhenTheyComeBack) {
  addDecoder(7, 0, 4);
  // The last argument leaves decoder 8 offline, so its item starts out grey.
  addDecoder(8, 0, 4, false);
  writeSchemeFile(
      "<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\"><WND devID=\"7\" name=\"Entrance\" left=\"60\" "
      "top=\"60\" right=\"359\" bottom=\"259\"/><WND devID=\"8\" name=\"Lobby\" left=\"420\" top=\"60\" "
      "right=\"719\" bottom=\"259\"/></PROGRAM></PPRPROGRAM>");
  CDecCofingPanel page;
  page.resize(1000, 650);
  page.show();
  // The two items are kept for the whole test: entering edit mode and changes of connection must
  // recolour them in place, not replace them.
  CDecoderItem* on = page.scene()->decoderItem(7);
  CDecoderItem* off = page.scene()->decoderItem(8);
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->fillColor(), CDecoderItem::kOnlineColor);
  EXPECT_EQ(off->fillColor(), CDecoderItem::kOfflineColor);
  widgettest::saveScreenshot(page, QStringLiteral("_view_mode"));

  QTest::mouseClick(button(page, "m_btnModify"), Qt::LeftButton);
  // Handles show on a selected item in edit mode, so the selection puts them into the second
  // picture.
  on->setSelected(true);
  widgettest::saveScreenshot(page, QStringLiteral("_edit_mode"));

  disconnectDevice(7);
  connectDevice(8);
  EXPECT_EQ(on->fillColor(), CDecoderItem::kOfflineColor);
  EXPECT_EQ(off->fillColor(), CDecoderItem::kOnlineColor);
  // Decoder 7 has not been connected again at this point; the signal for its saved configuration
  // is enough to turn it blue.
  emit CGlobalLogic::Instance()->deviceConfigSaved(7);
  EXPECT_EQ(on->fillColor(), CDecoderItem::kOnlineColor);
}

TEST_F(TvWallPage, TheNameDialogRefusesEmptyAndTakenNamesAndSwallowsNineKeys) {
  writeSchemeFile("<PPRPROGRAM><PROGRAM id=\"1\" name=\"Hall\" used=\"1\"/></PPRPROGRAM>");
  CDecCofingPanel page;
  CInputDialog dialog(&page);
  dialog.setOwnerPage(&page);
  dialog.show();
  QLineEdit* line = dialog.findChild<QLineEdit*>(QStringLiteral("leText"));
  ASSERT_TRUE(line);
  line->setFocus();
  // Typed characters arrive as key presses, and the nine between a and c that are neither letters
  // nor digits, apart from the b, are swallowed. insert() below goes past the key handling, which
  // is why its colon stays.
  QTest::keyClicks(line, QStringLiteral("a:b\"*/<>?\\|c"));
  EXPECT_EQ(line->text(), QStringLiteral("abc"));
  line->clear();
  line->insert(QStringLiteral("a:b"));  // pasted text is not filtered
  EXPECT_EQ(line->text(), QStringLiteral("a:b"));

  struct Case {
    const char* name;
    const char* refusal;  // empty: accepted
  };
  // The comparison minds upper and lower case: Hall is taken by the scheme in the file, while hall
  // is accepted.
  const Case cases[] = {
      {"", "Scheme name can't be empty"}, {"Hall", "Scheme name has existing"}, {"hall", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.show();
    line->setText(QLatin1String(c.name));
    QString said;
    // An accepted name opens no box, so no answer is prepared and said stays empty, equal to the
    // empty refusal of that case.
    if (*c.refusal) {
      widgettest::whenModal([&](QWidget* modal) {
        said = static_cast<CMessageBox*>(modal)->text();
        answer(modal, QStringLiteral("OK"));
      });
    }
    dialog.accept();
    EXPECT_EQ(said, QLatin1String(c.refusal));
    EXPECT_EQ(dialog.isVisible(), *c.refusal != '\0');
    EXPECT_EQ(dialog.result() == QDialog::Accepted, *c.refusal == '\0');
  }

  // Escape answers Cancel: not accepted, the text comes back as it was.
  widgettest::whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  // Starts as true, so the false below shows that getText has written it.
  bool ok = true;
  // A cancelled dialog still returns the text it was given, so a caller must go by ok and not by
  // the text.
  EXPECT_EQ(CInputDialog::getText(&page, QStringLiteral("New Scheme"), QStringLiteral("Scheme Name:"),
                                  QLineEdit::Normal, QStringLiteral("Typed"), &ok),
            QStringLiteral("Typed"));
  EXPECT_FALSE(ok);
}

}  // namespace
