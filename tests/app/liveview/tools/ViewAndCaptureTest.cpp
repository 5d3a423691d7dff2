/*
 * Tests the dialog that names a saved view and the dialog that shows a captured picture. Both are
 * driven through their own widgets, found by object name or by the "role" property, and judged by
 * what an operator would notice: toast, labels, visibility and files on disk. The capture cycle is
 * started by emitting the facade's capturePicture signal, with the answer to its modal dialog
 * arranged beforehand.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "ToolsFixture.h"
#include "liveview/tools/CAddViewProjectDlg.h"
#include "liveview/tools/CCaptureCycle.h"
#include "liveview/tools/CCaptureDialog.h"

namespace toolstest {
namespace {

// Finds a button by its dynamic "role" property, which tells apart buttons whatever their object
// names are. The result is null when no tool button below parent has the role.
QToolButton* roleButton(QWidget* parent, const char* role) {
  for (auto* b : parent->findChildren<QToolButton*>()) {
    if (b->property("role") == QString::fromLatin1(role)) return b;
  }
  return nullptr;
}

using SaveViewTest = ToolsTest;

TEST_F(SaveViewTest, NamesAreCheckedInOrderAndOnlyAGoodOneIsHandedOn) {
  struct Case {
    QString typed;
    QString toast;  // empty: accepted
  };
  const QString limit = QStringLiteral("View name Maximum character limit is 64");
  // The rows fix the order of the checks: empty, then length, then quotes. 65 quotes report the
  // limit while 64 report the quote. The length counts UTF-8 bytes, so 22 Chinese characters of 3
  // bytes each are refused although 22 is far below 64.
  const Case cases[] = {
      {"", "Input view name!"},
      {QString(64, 'a'), ""},
      {QString(65, 'a'), limit},
      {QString(22, QChar(0x4E2D)), limit},  // 66 bytes in UTF-8
      {"   ", ""},                          // kept as typed
      {"Gate's view", "View name can't contains American single quotes!"},
      {QString(64, '\''), "View name can't contains American single quotes!"},
      {QString(65, '\''), limit},
  };
  for (const Case& c : cases) {
    // Each name gets a new dialog and spy, so the signal count starts at 0 and a dialog closed by
    // an accepted name does not affect the next row.
    CAddViewProjectDlg dialog(nullptr);
    QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
    dialog.show();
    // Without this, the refusal of the row before would still be read for a name that is accepted
    // silently.
    clearToast();
    dialog.findChild<QLineEdit*>(QStringLiteral("lineEditName"))->setText(c.typed);
    roleButton(&dialog, "save")->click();
    EXPECT_EQ(toastText(), c.toast) << c.typed.toStdString();
    EXPECT_EQ(saved.count(), c.toast.isEmpty() ? 1 : 0);
    if (c.toast.isEmpty()) { EXPECT_EQ(saved.at(0).at(0).toString(), c.typed); }
    // A refused name leaves the dialog open so that it can be corrected.
    EXPECT_EQ(dialog.isVisible(), !c.toast.isEmpty());
  }
  CAddViewProjectDlg dialog(nullptr);
  QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
  dialog.show();
  widgettest::saveScreenshot(dialog);
  roleButton(&dialog, "cancel")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(saved.count(), 0);
}

TEST_F(SaveViewTest, DragsByEmptySpotsOnly) {
  CAddViewProjectDlg dialog(nullptr);
  ASSERT_TRUE(widgettest::showActive(dialog));
  const QPoint start = dialog.pos();
  const QPoint free(10, 150);  // below the buttons' row, beside the margins
  // Guards the premise: if a layout change put a child at this point, the press would no longer
  // stand for an empty spot.
  ASSERT_EQ(dialog.childAt(free), nullptr);
  const QPoint global = dialog.mapToGlobal(free);
  widgettest::sendMouse(&dialog, QEvent::MouseButtonPress, free, global, Qt::LeftButton, Qt::LeftButton);
  // The local point stays the same while the global one moves by (30, 20), as it does when the
  // window follows the pointer. A move names no button of its own; the held one is in the last
  // argument.
  widgettest::sendMouse(&dialog, QEvent::MouseMove, free, global + QPoint(30, 20), Qt::NoButton,
                        Qt::LeftButton);
  widgettest::sendMouse(&dialog, QEvent::MouseButtonRelease, free, global + QPoint(30, 20), Qt::LeftButton,
                        Qt::NoButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

class CaptureTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    // The dialog looks up the name of device 5, shown as "device5", so the device has to exist
    // first.
    addDevice(5);
  }
  // Writes a real image file and returns its path. The folders are made first because QImage::save
  // does not create them. For suffixes other than jpg the null format lets Qt choose by the file
  // name.
  QString picture(const QString& name, QSize size = {1920, 1080}) {
    const QString path = m_folder.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path, QFileInfo(path).suffix().toLower() == "jpg" ? "JPG" : nullptr));
    return path;
  }
  static QString labelText(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
};

TEST_F(CaptureTest, ShowsThePictureAndItsFacts) {
  CCaptureDialog dialog(nullptr);
  const QString path = picture("shots/bmp/cam_1.jpg");
  ASSERT_EQ(dialog.setCaptureInfo(5, 0, 3, path), 0);
  EXPECT_EQ(labelText(&dialog, "labelDeviceName"), QStringLiteral("device5"));
  // Channels count from 0 in the call and from 1 on the label, so channel 0 reads "1".
  EXPECT_EQ(labelText(&dialog, "labelChannel"), QStringLiteral("1"));
  // The folder's name says bmp; the file is a JPEG.
  EXPECT_EQ(labelText(&dialog, "labelFormat"), QStringLiteral("JPG"));
  EXPECT_EQ(labelText(&dialog, "labelSize"), QStringLiteral("1920*1080"));
  EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("groupBoxPic"))->title(),
            QStringLiteral("cam_1.jpg"));
  auto* savePath = dialog.findChild<QLineEdit*>(QStringLiteral("lineEditSavePath"));
  EXPECT_EQ(savePath->text(), m_folder.filePath("shots/bmp"));
  EXPECT_TRUE(savePath->isReadOnly());
  // fromString gives a null date when the text does not match the pattern, so this checks the
  // label's format and not a particular time.
  EXPECT_FALSE(QDateTime::fromString(labelText(&dialog, "labelDateTime"), "yyyy-MM-dd,hh:mm:ss").isNull());
  dialog.show();
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Picture"))->size(), QSize(471, 264));
  EXPECT_EQ(dialog.size().width() >= 800, true);
  widgettest::saveScreenshot(dialog);

  struct Format {
    QString path;
    QString shown;
  };
  // Only the suffix decides, in either case of letters: "a/png/x.gif" gives nothing although its
  // folder is called png, and "x" has no suffix at all.
  for (const Format& f : {Format{"a/x.JPG", "JPG"},
                          {"a/x.jpeg", "JPG"},
                          {"a/x.Bmp", "BMP"},
                          {"a/x.png", "PNG"},
                          {"a/png/x.gif", ""},
                          {"x", ""}}) {
    EXPECT_EQ(CCaptureDialog::formatOf(f.path), f.shown) << f.path.toStdString();
  }
  // A picture that cannot be loaded leaves the former facts.
  EXPECT_EQ(dialog.setCaptureInfo(5, 1, 3, m_folder.filePath("missing.bmp")), -1);
  EXPECT_EQ(labelText(&dialog, "labelSize"), QStringLiteral("1920*1080"));
}

TEST_F(CaptureTest, SaveKeepsThePictureAndEverythingElseDeletesIt) {
  CCaptureCycle* cycle = CCaptureCycle::install();
  // Installing again returns the same cycle instead of a second one.
  EXPECT_EQ(CCaptureCycle::install(), cycle);
  struct Case {
    const char* name;
    bool save;
    bool kept;
  };
  for (const Case& c : {Case{"kept.bmp", true, true}, Case{"dropped.jpg", false, false}}) {
    const QString path = picture(QString::fromLatin1(c.name), {640, 360});
    // The answer is set before the signal is emitted, because the emit does not return until the
    // dialog has been closed. That is also why the file can be checked right after it, without
    // waiting, and why c may be held by reference.
    widgettest::whenModal([&c](QWidget* modal) {
      if (c.save) {
        modal->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
      } else {
        qobject_cast<QDialog*>(modal)->reject();  // the frame's close button, Escape
      }
    });
    emit CGlobalLogic::Instance()->capturePicture(5, 0, 1, path);
    EXPECT_EQ(QFile::exists(path), c.kept) << c.name;
  }
  // Not a picture: reported and deleted, no dialog.
  const QString broken = m_folder.filePath("broken.jpg");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing flushes the text to disk and releases the file before the cycle tries to load and
  // delete it.
  file.close();
  // No modal answer is set for this one, as the load fails before a dialog would be shown.
  emit CGlobalLogic::Instance()->capturePicture(5, 0, 1, broken);
  EXPECT_EQ(toastText(), QStringLiteral("load picture failed"));
  EXPECT_FALSE(QFile::exists(broken));
  EXPECT_FALSE(cycle->dialog()->isVisible());
}

}  // namespace
}  // namespace toolstest
