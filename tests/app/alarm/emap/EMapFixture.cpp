/*
 * Puts pictures and map files in the test's folder and builds the page over them at the first call
 * of page(). A test that needs its own map file must therefore call writeMapFile before page(), or
 * reset m_page first, or the page will have started from other contents.
 */
#include "EMapFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include "core/settings/CMainIni.h"

namespace emaptest {

void EMapTest::SetUp() {
  AlarmTest::SetUp();
  CMainIni::setLoginInfo(QStringLiteral("admin"), QString(), 0);
}

void EMapTest::TearDown() {
  // The page goes first, while the facade and models set up by the base fixture still exist.
  m_page.reset();
  AlarmTest::TearDown();
}

QString EMapTest::makePicture(const QString& fileName, QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  // A grid, so a screenshot shows where the picture lies.
  QPainter painter(&image);
  painter.setPen(QColor(255, 255, 255, 90));
  for (int x = 0; x < size.width(); x += 50) painter.drawLine(x, 0, x, size.height());
  for (int y = 0; y < size.height(); y += 50) painter.drawLine(0, y, size.width(), y);
  painter.end();
  const QString path = m_dir.filePath(fileName);
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  return path;
}

void EMapTest::writeMapFile(const QByteArray& xml) {
  QDir().mkpath(userFolder());
  QFile file(mapFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(xml);
}

QByteArray EMapTest::mapFileBytes() const {
  QFile file(mapFile());
  // A missing file and an empty one both read as empty bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CEMapWidget& EMapTest::page() {
  if (!m_page) {
    m_page = std::make_unique<CEMapWidget>();
    m_page->resize(1100, 700);
  }
  return *m_page;
}

// A text that no entry has triggers nothing and returns null, but the texts are still recorded.
CEMapView::MenuRunner EMapTest::choose(const QString& text) {
  return [this, text](QMenu& menu, const QPoint&) -> QAction* {
    m_menuTexts.clear();
    QAction* found = nullptr;
    for (QAction* action : menu.actions()) {
      m_menuTexts << action->text();
      if (action->text() == text) found = action;
    }
    // As QMenu::exec does: the chosen action has triggered when it returns.
    if (found) found->trigger();
    return found;
  };
}

}  // namespace emaptest
