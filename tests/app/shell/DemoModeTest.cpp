// The demo without a display: only the marked demo data root with the
// variable set logs in by itself, and the pictures of the main window are
// whole PNG files of the window.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "shell/DemoMode.h"

namespace {

class DemoModeTest : public widgettest::WidgetTest {
 protected:
  void TearDown() override {
    qunsetenv(DemoMode::kVariable);
    widgettest::WidgetTest::TearDown();
  }
  void markDemoRoot() {
    QFile marker(m_root.filePath(QString::fromLatin1(DemoMode::kMarker)));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  }
  QTemporaryDir m_root;
};

TEST_F(DemoModeTest, OnlyTheMarkedDemoRootWithAPlausibleIntervalIsADemo) {
  EXPECT_FALSE(DemoMode::interval(m_root.path()));  // neither
  qputenv(DemoMode::kVariable, "5");
  EXPECT_FALSE(DemoMode::interval(m_root.path()));  // another data root
  markDemoRoot();
  EXPECT_EQ(DemoMode::interval(m_root.path()), 5);
  for (const char* value : {"", "0", "-5", "abc", "601"}) {
    qputenv(DemoMode::kVariable, value);
    EXPECT_FALSE(DemoMode::interval(m_root.path())) << value;
  }
  qunsetenv(DemoMode::kVariable);
  EXPECT_FALSE(DemoMode::interval(m_root.path()));  // the marker alone
}

TEST_F(DemoModeTest, ThePictureIsAWholePngOfTheWindow) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("main window")));
  window.resize(320, 200);
  window.show();
  const QString file = DemoMode::screenshotFile(m_root.path());
  EXPECT_TRUE(file.startsWith(m_root.path()));
  DemoMode demo(&window, file, 60);
  ASSERT_TRUE(demo.writeNow());
  const QImage picture(file);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window.grab().size());
  // Written again over the last one; nothing once the window is gone.
  ASSERT_TRUE(demo.writeNow());
  auto* gone = new QWidget;
  DemoMode orphan(gone, m_root.filePath(QStringLiteral("other.png")), 60);
  delete gone;
  EXPECT_FALSE(orphan.writeNow());
}

}  // namespace
