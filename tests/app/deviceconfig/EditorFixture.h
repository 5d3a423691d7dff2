// The region and rule editors offscreen: a configuration-capture folder of
// the test's own, capture pictures written into it (or beside it, where a
// file must not be deleted), and mouse steps on a widget.
#pragma once

#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include "WidgetTestSupport.h"

class QWidget;

namespace configtest {

class EditorTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A camera-like picture (sky, ground, a building, a road) of the size
  // given, written as a JPEG file in the capture folder (or outside it).
  QString capture(const QString& name, QSize size = {800, 450}, bool inCaptureFolder = true) const;
  QString captureFolder() const;

  // Mouse steps through QTest; a move between press and release carries the
  // pressed button.
  static void press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
  static void move(QWidget* w, QPoint p);
  static void release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);

  QTemporaryDir m_dir;
};

}  // namespace configtest
