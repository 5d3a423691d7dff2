// Every common widget laid out on one page, in each of the program's skins,
// written to <build>/artifacts/screens/ so their looks can be checked by eye.
// Windows of their own (dialogs, the message box, the toast, the framed
// window) are shown, grabbed and placed on the page as pictures. Every kind
// of control the configuration pages use is shown enabled and disabled, and
// a disabled one must not be drawn like its enabled twin.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "WidgetTestSupport.h"
#include "qrcode/CQREncoder.h"
#include "widgets/buttons/CEnterButton.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/buttons/CMyToolButton.h"
#include "widgets/buttons/CVCenterButton.h"
#include "widgets/buttons/ClickedLabel.h"
#include "widgets/buttons/FancyActionBar.h"
#include "widgets/editors/CCapsLockTipsLineEdit.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/editors/CSliderWithLabel.h"
#include "widgets/editors/FilterWidget.h"
#include "widgets/frames/CArrowWidget.h"
#include "widgets/frames/CDialogTitle.h"
#include "widgets/frames/CDrawerBox.h"
#include "widgets/frames/CEnterTabWidget.h"
#include "widgets/frames/CFancyDialog.h"
#include "widgets/frames/CFramelessWidget.h"
#include "widgets/frames/CWindow.h"
#include "widgets/layouts/FlowLayout.h"
#include "widgets/messages/CLoadingWidget.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CItemProcessbarDelegate.h"
#include "widgets/tables/CLoadingTableView.h"
#include "widgets/tables/CMyFilterTreeView.h"
#include "widgets/tables/CMyListView.h"
#include "widgets/tables/FreezeTableWidget.h"

namespace {

using widgettest::WidgetTest;

// Each test runs once per skin, with the skin's name as its parameter. SetUp selects the skin and
// gives the page its background. The tests then fill m_grid with widgets, show the page and read
// its pixels or save them as a picture. The page owns what is put on its grid, so the tests leave
// most of their heap widgets to it, and a test that stops early at a failed assertion leaks none
// that were already placed.
class GalleryTest : public WidgetTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The base class is set up first, then the skin is selected, and only then is a skin colour
  // read, so the page's background belongs to the skin under test. m_page exists before SetUp
  // runs, which is why its palette is set here by hand.
  void SetUp() override {
    WidgetTest::SetUp();
    useSkin(GetParam());
    m_page.setObjectName("GalleryPage");
    m_page.setAutoFillBackground(true);
    // palette() gives a read-only reference, so the colour goes into a copy that is then set back
    // on the page.
    QPalette palette = m_page.palette();
    palette.setColor(QPalette::Window, skinColor(SkinColor::MainBack));
    m_page.setPalette(palette);
    // Made with the page as its parent, the layout is owned and deleted by it. m_grid only refers
    // to it.
    m_grid = new QGridLayout(&m_page);
    m_grid->setSpacing(10);
  }

  // A captioned cell of the page.
  void place(const QString& caption, QWidget* widget, int row, int column, int rowSpan = 1,
             int columnSpan = 1) {
    // The box starts without a parent. Its layout makes the box the widget's parent, and the grid
    // makes the page the box's parent, so whatever is placed is deleted with m_page and the caller
    // must not delete it.
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(widget);
    m_grid->addWidget(box, row, column, rowSpan, columnSpan);
  }

  // A window of its own, shown and grabbed, as a picture.
  QLabel* picture(QWidget& window) {
    // The window belongs to the caller and may live on its stack. The label that comes back has no
    // parent yet and is usually handed straight to place(), which gives it one.
    window.show();
    // An EXPECT and not an ASSERT, because ASSERT macros return without a value and so cannot
    // stand in a function that returns a pointer. If the wait fails, the grab still goes ahead and
    // the test is marked as failed.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* label = new QLabel;
    label->setPixmap(window.grab());
    // The label keeps the grabbed pixmap, so the window can be hidden now and destroyed at the end
    // of the test without changing the page.
    window.hide();
    return label;
  }

  // A value and not a pointer: it is destroyed with the fixture and takes its grid, the placed
  // widgets and the models parented to it along.
  QWidget m_page;
  QGridLayout* m_grid;
};

// The kinds of control the configuration pages use, each made as a page
// shows it: a value set, a switch on, a button with its style name.
struct ControlKind {
  // Serves as the heading of the control's column on the page and as the trace text when its
  // comparison fails.
  const char* name;
  // Makes a new control without a parent at each call, so two calls give a pair of twins with the
  // same contents. The caller puts the control in a layout or deletes it.
  std::function<QWidget*()> make;
};

// 60 of 100 leaves the handle away from both ends, so the groove shows on either side of it.
QWidget* slider() {
  auto* s = new QSlider(Qt::Horizontal);
  s->setRange(0, 100);
  s->setValue(60);
  return s;
}
QWidget* spinBox() {
  auto* s = new QSpinBox;
  s->setRange(0, 300);
  s->setValue(30);
  return s;
}
// The current index counts from 0: index 2 of "Lowest", "Low", "Middle" shows "Middle", and index
// 1 of "OFF", "ON" shows "ON".
QWidget* comboBox(QStringList items, int current) {
  auto* c = new QComboBox;
  c->addItems(items);
  c->setCurrentIndex(current);
  return c;
}
// The one flag makes the button checkable and checks it as well. A checkable button that is off
// therefore has to be made with true and unchecked afterwards, as the "channel off" entry does.
QWidget* toolButton(const char* style, const char* text, bool checked) {
  auto* b = new QToolButton;
  b->setObjectName(QLatin1String(style));
  b->setText(QLatin1String(text));
  // Must come before setChecked(), which has no effect on a button that is not checkable.
  b->setCheckable(checked);
  b->setChecked(checked);
  b->setMinimumSize(60, 26);
  return b;
}

// Both the page and the twin comparison walk this table, so a kind added here is drawn and checked
// without further code. The entries hold functions and not widgets: the table is built before
// main() runs, when no QApplication exists and no widget may be made.
const ControlKind kControlKinds[] = {
    {"slider", slider},
    {"spin box", spinBox},
    {"combo",
     [] {
       return comboBox({"Lowest", "Low", "Middle"}, 2);
     }},
    {"OFF/ON switch",
     [] {
       return comboBox({"OFF", "ON"}, 1);
     }},
    {"line edit", [] { return new QLineEdit(QStringLiteral("192.168.1.10")); }},
    {"check box",
     [] {
       auto* c = new QCheckBox(QStringLiteral("Enable"));
       c->setChecked(true);
       return c;
     }},
    {"radio button",
     [] {
       auto* r = new QRadioButton(QStringLiteral("Auto"));
       // Checked while the button still has no parent. Radio buttons under one parent exclude each
       // other, so checking the second twin after both were on the page would clear the first, and
       // the pair would differ by more than being enabled.
       r->setChecked(true);
       return r;
     }},
    {"white button", [] { return toolButton("WhiteToolButton", "Setting", false); }},
    {"accent button", [] { return toolButton("NormalToolButton", "Save", false); }},
    {"channel on", [] { return toolButton("CheckButton", "1", true); }},
    {"channel off",
     [] {
       // Made with true to become checkable, then switched off. With false it would be a plain
       // button and not a channel toggle in its off state.
       QWidget* b = toolButton("CheckButton", "2", true);
       // The helper returns a QWidget pointer. The cast holds because toolButton() creates nothing
       // but a QToolButton.
       static_cast<QToolButton*>(b)->setChecked(false);
       return b;
     }},
};

// Each call builds a separate model. The owner matters because a Qt view does not take over the
// model set on it, so without a parent the model would leak.
QStandardItemModel* deviceModel(QObject* owner) {
  auto* model = new QStandardItemModel(0, 5, owner);
  model->setHorizontalHeaderLabels({"Name", "IP", "Port", "Channels", "State"});
  const char* names[] = {"Gate NVR", "Lobby",       "Parking", "Warehouse",
                         "Office",   "Loading Bay", "Roof",    "Hall"};
  for (int row = 0; row < 8; ++row)
    model->appendRow({new QStandardItem(names[row]), new QStandardItem(QString("192.168.1.%1").arg(10 + row)),
                      new QStandardItem("34567"), new QStandardItem(QString::number(4 << (row % 3))),
                      new QStandardItem(row % 3 ? "Online" : "Offline")});
  return model;
}

// Fills the grid from row 0 to row 6 over five columns, separate windows first, then the widgets
// that live on the page. The page itself is shown only when it is full, and one picture of it is
// saved at the end. A new cell needs a free row and column, since a grid lets two widgets share a
// cell and draws them over each other.
TEST_P(GalleryTest, EveryWidgetOnOnePage) {
  const QString skin = skinPath();
  m_environment.deviceNames[1] = "Gate NVR";

  // Windows of their own, as pictures.
  CDialogWidget dialog(nullptr, "Device Edit");
  auto* body = new QFrame;
  body->setObjectName("BoxDialog");
  // Three buttons of 80 pixels take 240 of the 300, which leaves 60 for the layout's margins and
  // the two gaps.
  body->setFixedSize(300, 90);
  auto* row = new QHBoxLayout(body);
  auto* save = new QToolButton;
  // The object name chooses the button's look in the skin, so these names have to match the skin's
  // own.
  save->setObjectName("NormalToolButton");
  save->setText("Save");
  auto* cancel = new QToolButton;
  cancel->setObjectName("WhiteToolButton");
  cancel->setText("Cancel");
  auto* remove = new QToolButton;
  remove->setObjectName("RedToolButton");
  remove->setText("Remove");
  for (QToolButton* button : {save, cancel, remove}) {
    button->setFixedSize(80, 30);
    row->addWidget(button);
  }
  dialog.addContentWidget(body);
  place("CDialogWidget", picture(dialog), 0, 0);

  CMessageDlg prompt(nullptr, "Remove Device", "Are you sure to remove the selected devices?", true);
  // Pinned to its own hint, so showing the window cannot give it another size before it is
  // grabbed.
  prompt.setFixedSize(prompt.sizeHint());
  QLabel* promptPicture = picture(prompt);
  // Scaling to a width keeps the proportions: a grab of 450 by 180 would become 300 by 120. The
  // label gets the smaller copy in place of the full one, so the cell does not stretch its column.
  promptPicture->setPixmap(promptPicture->pixmap().scaledToWidth(300, Qt::SmoothTransformation));
  place("CMessageDlg", promptPicture, 0, 1);

  CMessageBox box(CMessageBox::Question, "Prompt", "Do you want to restart this application immediately?");
  box.addButton("Yes", QDialogButtonBox::ActionRole);
  box.addButton("No", QDialogButtonBox::ActionRole);
  // picture() does not fit here, because the window to wait for and to grab is the one
  // messageFrame() returns and not the box itself. Showing and hiding still go through the box.
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.messageFrame()));
  auto* boxPicture = new QLabel;
  boxPicture->setPixmap(box.messageFrame()->grab());
  box.hide();
  place("CMessageBox", boxPicture, 0, 2);

  FancyMessageBox::showMessage("Capture Failed!");
  // The toast is one shared object reached through Instance(). The test may hide it but must not
  // delete it or place it on the page, so only its picture goes there.
  FancyMessageBox* toast = FancyMessageBox::Instance();
  // Set just before the grab, so the picture does not depend on the opacity that showMessage()
  // leaves behind.
  toast->setOpacity(1.0);
  auto* toastPicture = new QLabel;
  toastPicture->setPixmap(toast->grab());
  toast->hide();
  place("FancyMessageBox", toastPicture, 0, 3);

  CFancyDialog fancy;
  fancy.hostedWindow()->setWindowTitle("CWindow");
  fancy.show();
  // As with the message box, the dialog is shown and hidden, while the hosted window is what gets
  // exposed and grabbed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fancy.hostedWindow()));
  auto* windowPicture = new QLabel;
  windowPicture->setPixmap(fancy.hostedWindow()->grab().scaledToWidth(240, Qt::SmoothTransformation));
  fancy.hide();
  place("CFancyDialog / CWindow", windowPicture, 0, 4);

  // Overlays.
  auto* loading = new CLoadingWidget;
  loading->setMinimumSize(200, 150);
  loading->setEnabled(false);
  place("CLoadingWidget (disabled)", loading, 1, 0);
  auto* upgrading = new CLoadingWidget;
  upgrading->setMinimumSize(320, 150);
  upgrading->updateUpgradeProgress(1, 0, 0, 64, 5, 0);
  place("CLoadingWidget (upgrading)", upgrading, 1, 1);

  auto* loadingTable = new CLoadingTableView(nullptr, 0, false);
  // Parented to the page and not to the table. The frozen table below gets a model of its own from
  // a second call, so the two share no state.
  loadingTable->setModel(deviceModel(&m_page), false);
  loadingTable->setEnabled(false);
  loadingTable->setMinimumSize(250, 150);
  place("CLoadingTableView (disabled)", loadingTable, 1, 2);

  auto* frozen = new FreezeTableWidget;
  frozen->setModel(deviceModel(&m_page), true);
  frozen->setMinimumSize(300, 150);
  place("FreezeTableWidget", frozen, 1, 3, 1, 2);

  // Editors and filters.
  auto* editors = new QWidget;
  auto* editorColumn = new QVBoxLayout(editors);
  auto* ip = new CMyIpAddrEdit;
  ip->setFixedSize(180, 26);
  // With three digits in each octet the address takes its full width, which shows whether the text
  // fits between the dots.
  ip->setText("192.168.001.010");
  editorColumn->addWidget(ip);
  auto* filter = new FilterWidget(nullptr, 1);
  filter->setFilterHeight(25);
  filter->setText("Gate");
  editorColumn->addWidget(filter);
  auto* password = new CCapsLockTipsLineEdit;
  password->setEchoMode(QLineEdit::Password);
  password->setText("secret");
  editorColumn->addWidget(password);
  // From here on this local hides the slider() function above. The control table is not affected,
  // as it took the function's address earlier.
  auto* slider = new CSliderWithLabel;
  slider->setRange(0, 255);
  slider->setValue(128);
  editorColumn->addWidget(slider);
  place("CMyIpAddrEdit, FilterWidget, CCapsLockTipsLineEdit, CSliderWithLabel", editors, 2, 0, 1, 2);

  auto* tree = new CMyFilterTreeView;
  auto* treeModel = new QStandardItemModel(&m_page);
  // Each group gets three checkable channels of which only the second is checked, so both states
  // of the check mark show in both groups. The items pass to their group and the groups to the
  // model, which deletes them.
  for (const char* group : {"Default Group", "Warehouse"}) {
    auto* parent = new QStandardItem(group);
    for (int channel = 1; channel <= 3; ++channel) {
      auto* item = new QStandardItem(QString("Channel %1").arg(channel));
      item->setCheckable(true);
      item->setCheckState(channel == 2 ? Qt::Checked : Qt::Unchecked);
      parent->appendRow(item);
    }
    treeModel->appendRow(parent);
  }
  tree->setModel(treeModel);
  // Follows setModel(), since there are no rows to open before that.
  tree->expand();
  tree->setMinimumHeight(150);
  place("CMyFilterTreeView", tree, 2, 2);

  auto* progress = new QTableView;
  auto* progressModel = new QStandardItemModel(4, 2, &m_page);
  // Thousandths, as the delegate reads them: 500 is half a bar, 1000 a full one, and 5 only a
  // sliver of 0.5 percent. -1000 is a special value that fills the whole bar in a reddish colour
  // and shows no percentage.
  const int values[] = {500, 1000, -1000, 5};
  for (int r = 0; r < 4; ++r) {
    progressModel->setData(progressModel->index(r, 0), QString("NVR-%1").arg(r + 1));
    progressModel->setData(progressModel->index(r, 1), "upgrade.bin");
    // The same cell holds the file name as its text and the progress under UserRole. The delegate
    // draws the bar from the second and the words from the first.
    progressModel->setData(progressModel->index(r, 1), values[r], Qt::UserRole);
  }
  progress->setModel(progressModel);
  // A view does not own its delegate, so the table is given as the parent to have the delegate
  // deleted with it.
  progress->setItemDelegateForColumn(1, new CItemProcessbarDelegate(progress));
  progress->horizontalHeader()->setStretchLastSection(true);
  progress->setMinimumSize(260, 150);
  place("CItemProcessbarDelegate", progress, 2, 3);

  auto* listAndRow = new QWidget;
  auto* listColumn = new QVBoxLayout(listAndRow);
  auto* list = new CMyListView;
  auto* listModel = new QStandardItemModel(&m_page);
  for (const char* entry : {"View project 1", "View project 2", "Tour A"})
    listModel->appendRow(new QStandardItem(entry));
  list->setModel(listModel);
  // Kept low to leave room in the same cell for the button row and the label below.
  list->setMaximumHeight(80);
  listColumn->addWidget(list);
  auto* operations = new CItemOperationWidget;
  for (const char* text : {"Play", "Download", "Delete"}) {
    auto* button = new QToolButton;
    button->setObjectName("WhiteToolButton");
    button->setText(text);
    operations->addWidget(button, 1);
  }
  listColumn->addWidget(operations);
  auto* clicked = new ClickedLabel;
  clicked->setText("ClickedLabel: click me");
  listColumn->addWidget(clicked);
  place("CMyListView, CItemOperationWidget, ClickedLabel", listAndRow, 2, 4);

  // Buttons.
  auto* buttons = new QWidget;
  auto* buttonGrid = new QGridLayout(buttons);
  auto* checkedEnter = new CEnterButton(nullptr, 1, "Image", skin + "/icons/filterSearch.png",
                                        skin + "/icons/filterSearch.png", false);
  checkedEnter->setChecked(true);
  checkedEnter->setFixedSize(160, 40);
  auto* plainEnter = new CEnterButton(nullptr, 2, "Exposure", QString(), QString(), false);
  plainEnter->setChecked(false);
  plainEnter->setFixedSize(160, 40);
  buttonGrid->addWidget(checkedEnter, 0, 0);
  buttonGrid->addWidget(plainEnter, 1, 0);
  auto* tile = new CVCenterButton(nullptr, 3, "Ping", QSize(48, 48), skin + "/icons/norv.png",
                                  skin + "/icons/norv.png", false);
  tile->setChecked(false);
  tile->setFixedSize(100, 84);
  // The tile spans both rows of the first column: its 84 pixels stand beside two buttons of 40 and
  // the gap between them.
  buttonGrid->addWidget(tile, 0, 1, 2, 1);
  auto* background = new CIconBackgroundButton;
  background->setBackgroundImages(skin + "/buttons/sys_cls_hover.png", QString());
  background->setFixedSize(24, 24);
  buttonGrid->addWidget(background, 0, 2);
  // This local hides the toolButton() function for the rest of the test, so plain buttons further
  // down are made by hand.
  auto* toolButton = new CMyToolButton("Device List");
  toolButton->setCheckable(true);
  buttonGrid->addWidget(toolButton, 1, 2);
  auto* bar = new FancyActionBar;
  // The bar is the parent of both actions and deletes them. One is plain and one checked, so the
  // bar shows both looks.
  auto* action = new QAction(resourceIcon("norv.png"), "Home", bar);
  auto* checkedAction = new QAction(resourceIcon("norv.png"), "Live", bar);
  checkedAction->setCheckable(true);
  checkedAction->setChecked(true);
  bar->addActionButton(action);
  bar->addActionButton(checkedAction);
  buttonGrid->addWidget(bar, 2, 0, 1, 3);
  place("CEnterButton, CVCenterButton, CIconBackgroundButton, CMyToolButton, FancyActionBar", buttons, 3, 0,
        1, 2);

  // Containers.
  auto* drawer = new CDrawerBox;
  drawer->addItem("Decoder", new QLabel("decoder list"));
  drawer->addItem("Cameras", new QLabel("camera list"));
  drawer->setCurrentItem(1);
  drawer->setMinimumHeight(120);
  place("CDrawerBox", drawer, 3, 2);

  auto* tabs = new CEnterTabWidget(nullptr, true);
  tabs->addTab(1, new QLabel("  image settings"), "Image", QString(), QString(), false);
  tabs->addTab(2, new QLabel("  exposure settings"), "Exposure", QString(), QString(), false);
  tabs->setCurrentTab(1);
  tabs->setMinimumSize(330, 120);
  place("CEnterTabWidget", tabs, 3, 3, 1, 2);

  auto* checks = new CCheckGroupWidget;
  // Twelve values are given and the language sets the remaining bytes to zero, so of the 40
  // buttons those from 13 on start unchecked. The array has the full kFlagBytes length, whatever
  // count is shown.
  char flags[CCheckGroupWidget::kFlagBytes] = {1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  checks->setButtonCount(40, flags);
  place("CCheckGroupWidget", checks, 4, 0, 1, 3);

  auto* flowHost = new QWidget;
  // Margin 2, spacing 6. At the minimum width of 280, four buttons of 60 take 4 + 240 + 18 = 262
  // pixels and a fifth would need 328. If no text asks for more than 60, the eight buttons make
  // two lines, 4 + 22 + 6 + 22 = 54 pixels high, within the 60 set below.
  auto* flow = new FlowLayout(flowHost, 2, 6, 6);
  for (const char* word : {"Record", "Snapshot", "Alarm out", "Tour", "Buzzer", "E-mail", "Upload", "PTZ"}) {
    auto* check = new QToolButton;
    check->setObjectName("CheckButton");
    check->setCheckable(true);
    check->setText(word);
    check->setMinimumSize(60, 22);
    flow->addWidget(check);
  }
  flowHost->setMinimumSize(280, 60);
  place("FlowLayout", flowHost, 4, 3, 1, 2);

  // Frames and bubbles.
  auto* frameHost = new QWidget;
  // The children are placed by coordinates and no layout reports their size, so without this
  // minimum the cell could shrink and cut them off.
  frameHost->setMinimumSize(260, 130);
  auto* popUp = new QFrame(frameHost);
  popUp->setGeometry(0, 0, 250, 40);
  auto* title = new CDialogTitle(popUp);
  title->setDialogTitle(skin);
  title->setBackgroundColor(titleTextColor());
  title->setTitle("Alarm Preview");
  title->setGeometry(0, 0, 250, 40);
  // The area starts below the 40-pixel title with a gap of 5 and ends at 45 + 85 = 130, the bottom
  // of the host. The frame is then made smaller than that area, at 120 by 70.
  auto* region = new CFramelessWidget(QRect(0, 45, 250, 85), frameHost, true);
  region->resize(120, 70);
  region->setStyleSheet("background: rgba(77, 90, 255, 60); border: 1px solid rgb(77, 90, 255);");
  place("CDialogTitle, CFramelessWidget", frameHost, 5, 0);

  auto* arrow = new CArrowWidget;
  arrow->setText("Drag a channel onto a window");
  arrow->setArrowSide(CArrowWidget::Top);
  arrow->setMinimumSize(240, 70);
  place("CArrowWidget", arrow, 5, 1);

  CQREncoder encoder;
  // An ASSERT, because the image below is sized and filled from the encoder's result.
  ASSERT_TRUE(encoder.encodeData(1, 0, true, -1, "NORV-SN-0042-7F3A", 0));
  const int n = encoder.symbolSize();
  QImage symbol((n + 2) * 5, (n + 2) * 5, QImage::Format_RGB32);  // 5-pixel modules, one module of margin
  symbol.fill(Qt::white);
  QPainter qrPainter(&symbol);
  // The added 1 leaves the white margin. With 21 modules the image is 23 * 5 = 115 pixels wide:
  // module 0 fills pixels 5 to 9, module 20 fills 105 to 109, and 110 to 114 stay white.
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (encoder.isDark(x, y)) qrPainter.fillRect((x + 1) * 5, (y + 1) * 5, 5, 5, Qt::black);
  // The painter object lives on to the end of the test, so it is ended here, before the image is
  // turned into a pixmap.
  qrPainter.end();
  auto* qr = new QLabel;
  qr->setPixmap(QPixmap::fromImage(symbol));
  place("CQREncoder", qr, 5, 2);

  auto* swatches = new QLabel;
  // 40 ids less the four skipped below leave 36 swatches of 10 pixels. The image is not filled
  // beforehand, so the swatches have to cover it completely: a change to the skipped ids must
  // change the 36 as well.
  QImage colours(36 * 10, 24, QImage::Format_RGB32);
  QPainter swatchPainter(&colours);
  int at = 0;
  for (SkinColorId id = 0; id < 40; ++id) {
    if (id == 1 || (id >= 6 && id <= 8)) continue;
    // The position comes from the count of swatches drawn and not from the id, which closes the
    // gaps: ids 0, 2, 3, 4 and 5 take places 0 to 4, and id 9 follows at x = 50.
    swatchPainter.fillRect(at * 10, 0, 10, 24, skinColor(id));
    ++at;
  }
  swatchPainter.end();
  swatches->setPixmap(QPixmap::fromImage(colours));
  place("Skin colours 0-39", swatches, 5, 3, 1, 2);

  // Every control kind the pages use, enabled above and disabled below.
  auto* controls = new QWidget;
  auto* controlGrid = new QGridLayout(controls);
  int column = 0;
  // Each kind fills one column with its name, an enabled control and a disabled one. make() is
  // called twice because a widget can stand in only one place.
  for (const ControlKind& kind : kControlKinds) {
    controlGrid->addWidget(new QLabel(QLatin1String(kind.name)), 0, column);
    controlGrid->addWidget(kind.make(), 1, column);
    QWidget* disabled = kind.make();
    disabled->setEnabled(false);
    controlGrid->addWidget(disabled, 2, column);
    ++column;
  }
  place("Controls: enabled, then disabled", controls, 6, 0, 1, 5);

  // Takes the larger value in each direction: a hint of 1700 by 900 gives 1700 by 1000.
  m_page.resize(m_page.sizeHint().expandedTo(QSize(1400, 1000)));
  m_page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
  // Scrolled only once the page is shown. A scroll bar limits its value to its range, and the
  // range is known only after the table has been laid out, so an earlier call could be cut back to
  // 0.
  frozen->horizontalScrollBar()->setValue(60);
  // Lets the updates caused by the scrolling run before the picture is taken.
  QApplication::processEvents();
  const QString path = widgettest::saveScreenshot(m_page);
  // Reads the file back from disk, so a path that was returned without a readable image behind it
  // fails the test.
  EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
  // The controls at their own size, to see the disabled ones closely.
  widgettest::saveOnPanel(*controls, QStringLiteral("_controls"));
}

// A disabled control is drawn otherwise than the same control enabled, so
// a locked row reads as locked: each kind side by side on the page's
// background, the two pictures differing in a good part of their pixels.
TEST_P(GalleryTest, ADisabledControlOfEveryKindIsDrawnOtherwiseThanItsEnabledTwin) {
  for (const ControlKind& kind : kControlKinds) {
    SCOPED_TRACE(kind.name);
    QWidget* enabled = kind.make();
    QWidget* disabled = kind.make();
    disabled->setEnabled(false);
    for (QWidget* w : {enabled, disabled}) {
      // The same fixed size for both makes the pictures comparable pixel by pixel and keeps the
      // layout from stretching one of them.
      w->setFixedSize(120, 30);
      m_grid->addWidget(w);
    }
    m_page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    // Both pictures are brought to one format without transparency, so that equal colours compare
    // as equal numbers.
    const QImage on = enabled->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage off = disabled->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loop below reads both pictures at the first one's coordinates, so different sizes must
    // end the test here.
    ASSERT_EQ(on.size(), off.size());
    int differing = 0;
    for (int y = 0; y < on.height(); ++y)
      for (int x = 0; x < on.width(); ++x) differing += on.pixel(x, y) != off.pixel(x, y);
    // Well beyond a stray pixel: the text, the field or the handle changes.
    EXPECT_GE(differing, 40) << "of " << on.width() * on.height();
    // Deleting the pair takes it out of the grid as well, so the next kind starts on an empty
    // page. If an assertion returns early, the page deletes the pair instead.
    delete enabled;
    delete disabled;
  }
}

// Counts each colour and returns the one with the most pixels, which for a ticked box is the fill
// around the mark. If two colours tie, the hash's order decides, so callers need an image with a
// clear majority. An empty image gives black.
QColor mostCommonColour(const QImage& image) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int count = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > count) {
      most = it.key();
      count = it.value();
    }
  // fromRgb() ignores the alpha byte, so the result is opaque and can be compared with an opaque
  // skin colour.
  return QColor::fromRgb(most);
}

// A locked check box is told from an enabled one by its box alone, ticked
// or not: many pages show a box without a text of its own beside a label.
TEST_P(GalleryTest, ADisabledCheckBoxsIndicatorIsDrawnOtherwiseThanAnEnabledOnes) {
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "not ticked");
    // On the stack and made anew for each pass. Both are destroyed before the page, and a child
    // widget that is destroyed takes itself off its parent and layout.
    QCheckBox enabled;
    QCheckBox disabled;
    for (QCheckBox* box : {&enabled, &disabled}) {
      box->setChecked(ticked);
      m_grid->addWidget(box);
      box->show();  // the page may be shown already
    }
    disabled.setEnabled(false);
    m_page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    const QImage on = widgettest::indicatorPicture(enabled);
    const QImage off = widgettest::indicatorPicture(disabled);
    ASSERT_FALSE(on.isNull());
    // The mark greys; an empty box takes the fill of the fields beside it,
    // a locked one theirs when locked.
    EXPECT_GE(widgettest::differingPixels(on, off), on.width() * on.height() / 4)
        << "of " << on.width() * on.height();
    // An empty box shows its fill in the middle, so one pixel is enough. In a ticked box the mark
    // may cover that pixel, so the other branch goes by the colour that fills most of the box.
    if (!ticked) {
      const QPoint middle(on.width() / 2, on.height() / 2);
      EXPECT_EQ(on.pixelColor(middle), widgettest::skinValueColour("#InputBack"));
      EXPECT_EQ(off.pixelColor(middle), widgettest::skinValueColour("#PanelBack"));
    } else {
      // A ticked box is filled like an empty one: the mark over the fields' fill.
      EXPECT_EQ(mostCommonColour(on), widgettest::skinValueColour("#InputBack"));
      EXPECT_EQ(mostCommonColour(off), widgettest::skinValueColour("#PanelBack"));
    }
    // The suffix tells the pictures of the two passes apart.
    widgettest::saveOnPanel(m_page, ticked ? QStringLiteral("_ticked") : QStringLiteral("_empty"));
  }
}

// Both names go to useSkin() in SetUp, so each test above runs once under each skin.
INSTANTIATE_TEST_SUITE_P(Skins, GalleryTest, ::testing::Values("default", "dark"));

}  // namespace
