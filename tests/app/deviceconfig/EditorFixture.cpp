#include "EditorFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "editors/ConfigCaptureFiles.h"

namespace configtest {

void EditorTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_dir.isValid());
  QDir(m_dir.path()).mkpath(QStringLiteral("config-captures"));
  ConfigCaptureFiles::setFolder(captureFolder());
}

void EditorTest::TearDown() {
  ConfigCaptureFiles::setFolder(QString());
  WidgetTest::TearDown();
}

QString EditorTest::captureFolder() const { return m_dir.filePath(QStringLiteral("config-captures")); }

QString EditorTest::capture(const QString& name, QSize size, bool inCaptureFolder) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  const int horizon = size.height() * 2 / 5;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(90, 140, 200));
  sky.setColorAt(1, QColor(190, 210, 230));
  p.fillRect(0, 0, size.width(), horizon, sky);
  p.fillRect(0, horizon, size.width(), size.height() - horizon, QColor(95, 110, 80));
  p.fillRect(size.width() / 8, horizon / 3, size.width() / 4, horizon * 2 / 3 + 20, QColor(150, 120, 100));
  for (int i = 0; i < 6; ++i)
    p.fillRect(size.width() / 8 + 15 + i * 30, horizon / 3 + 20, 14, 18, QColor(60, 60, 70));
  QPolygon road;
  road << QPoint(size.width() / 2 - 20, horizon) << QPoint(size.width() / 2 + 20, horizon)
       << QPoint(size.width() * 3 / 4, size.height()) << QPoint(size.width() / 4, size.height());
  p.setBrush(QColor(70, 70, 72));
  p.setPen(Qt::NoPen);
  p.drawPolygon(road);
  p.end();
  const QString folder = inCaptureFolder ? captureFolder() : m_dir.path();
  const QString path = folder + QLatin1Char('/') + name;
  EXPECT_TRUE(image.save(path, "JPG"));
  return path;
}

void EditorTest::press(QWidget* w, QPoint p, Qt::MouseButton button) {
  QTest::mousePress(w, button, Qt::NoModifier, p);
}

void EditorTest::move(QWidget* w, QPoint p) { QTest::mouseMove(w, p); }

void EditorTest::release(QWidget* w, QPoint p, Qt::MouseButton button) {
  QTest::mouseRelease(w, button, Qt::NoModifier, p);
}

}  // namespace configtest
