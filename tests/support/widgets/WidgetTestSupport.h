// Shared pieces of the widget tests: one QApplication for the program, an
// environment whose settings a test may change, a fresh skin loaded from the
// program's own skin folders before each case, and screenshots of what a test
// built under <build>/artifacts/screens/<suite>.<test>.png.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QString>
#include <functional>
#include <map>

#include "widgets/Skin.h"
#include "widgets/WidgetEnvironment.h"

class QAbstractButton;
class QColor;
class QImage;
class QWidget;

namespace widgettest {

QApplication& app();

// The source folder that holds "skin/<theme>", as a program folder would.
QString programFolder();

class TestEnvironment : public WidgetEnvironment {
 public:
  QString folder = programFolder();
  QString themeName = QStringLiteral("default");
  int fontSize = 10;
  bool frame = false;
  double scale = 1.0;
  bool capsLock = false;
  std::map<int32_t, QString> deviceNames;

  QString applicationFolder() const override { return folder; }
  QString theme() const override { return themeName; }
  int fontPointSize() const override { return fontSize; }
  bool hasFrame() const override { return frame; }
  double uiScale() const override { return scale; }
  bool capsLockOn() const override { return capsLock; }
  QString deviceName(int32_t id) const override {
    const auto found = deviceNames.find(id);
    return found == deviceNames.end() ? QString() : found->second;
  }
};

// Installs a TestEnvironment and loads the default skin with its style sheet.
class WidgetTest : public ::testing::Test {
 protected:
  // The application exists before any widget member of a derived fixture.
  WidgetTest() { app(); }
  void SetUp() override;
  void TearDown() override;
  // Loads the environment's theme again and applies its style sheet.
  void useSkin(const QString& theme);

  TestEnvironment m_environment;
};

// Runs act on the modal widget as soon as one is shown (for exec() calls).
void whenModal(std::function<void(QWidget* modal)> act);

// Sends a mouse event with explicit local and global positions (a widget that
// moves while it is dragged makes QTest's own mapping wrong).
void sendMouse(QWidget* widget, int type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons);
// Hovers over local, presses the left button there and drags by delta
// (global positions, so a widget that moves while dragged sees the drag).
void dragBy(QWidget& widget, QPoint local, QPoint delta);

// Shows a top-level widget and makes its window the active one.
bool showActive(QWidget& widget);

// The part of a check box's picture its style gives the indicator (the box
// and its mark, without the text), as the widget is drawn now.
QImage indicatorPicture(QAbstractButton& box);

// The colour a style-sheet name of the current skin stands for ("#InputBack").
QColor skinValueColour(const char* name);

// How many pixels of two pictures of one size differ (all when the sizes do).
int differingPixels(const QImage& a, const QImage& b);

// Whether a widget shows a picture rather than a flat fill: enough sampled
// pixels differ clearly from its top-left one (a video surface that decodes).
bool showsPicture(QWidget* widget);

// Writes widget.grab() to <build>/artifacts/screens/<suite>.<test><suffix>.png
// and returns the path.
QString saveScreenshot(QWidget& widget, const QString& suffix = {});
// The same for a page shown inside a panel: the panel's background as the
// skin draws it, the page's widgets over it (the page stays where it is, as
// a new parent would show it again and reload it).
QString saveOnPanel(QWidget& page, const QString& suffix = {});

}  // namespace widgettest
