#include "WidgetTestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "widgets/Skin.h"

namespace widgettest {

QApplication& app() {
  static int argc = 1;
  static char name[] = "widget_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives to process exit
  return *application;
}

QString programFolder() { return QString::fromLocal8Bit(std::getenv("KELM_SOURCE_DIR")) + "/app/resources"; }

void WidgetTest::SetUp() {
  app();
  WidgetEnvironment::install(&m_environment);
  useSkin(QStringLiteral("default"));
}

void WidgetTest::TearDown() {
  // A test of what a press does, without its release, leaves QTest holding
  // the button: every click of a later test in the process would carry it,
  // and a view that reacts to a left button alone would miss its clicks.
  QTestPrivate::qtestMouseButtons = Qt::NoButton;
  clearSkinFromApplication();
  WidgetEnvironment::install(nullptr);
}

void WidgetTest::useSkin(const QString& theme) {
  m_environment.themeName = theme;
  resetSkin();
  loadSkin();
  applySkinToApplication();
}

void whenModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start();
}

void sendMouse(QWidget* widget, int type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(QEvent::Type(type), QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void dragBy(QWidget& widget, QPoint local, QPoint delta) {
  const QPoint global = widget.mapToGlobal(local);
  sendMouse(&widget, QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton);
  sendMouse(&widget, QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
  sendMouse(&widget, QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, Qt::LeftButton);
  sendMouse(&widget, QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton, Qt::NoButton);
}

bool showActive(QWidget& widget) {
  widget.show();
  widget.activateWindow();
  QApplication::setActiveWindow(&widget);
  return QTest::qWaitForWindowActive(&widget);
}

namespace {

// <build>/artifacts/screens/<suite>.<test><suffix>.png, its folder made.
QString screenshotPath(const QString& suffix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString folder = QString::fromLocal8Bit(std::getenv("KELM_BUILD_DIR")) + "/artifacts/screens";
  QDir().mkpath(folder);
  QString name = QStringLiteral("%1.%2%3").arg(QString::fromUtf8(info->test_suite_name()),
                                               QString::fromUtf8(info->name()), suffix);
  name.replace(QLatin1Char('/'), QLatin1Char('_'));  // parameterised tests carry a slash
  return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

// As the operator would see it: rows a page added since the last event loop
// turn (a page filled from an answer) are shown - a widget added to a shown
// layout shows by a posted call - and laid out before the picture is taken.
void settleForPicture() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Written whole under a temporary name and then renamed, so a picture read
// while another copy of the test writes the same one (a stress run) is
// always a whole picture.
void writePicture(const QPixmap& picture, const QString& path) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG")) file.commit();
}

}  // namespace

QString saveScreenshot(QWidget& widget, const QString& suffix) {
  const QString path = screenshotPath(suffix);
  settleForPicture();
  writePicture(widget.grab(), path);
  return path;
}

QImage indicatorPicture(QAbstractButton& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
  return box.grab(indicator).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor skinValueColour(const char* name) {
  QString value = QLatin1String(name);
  applySkinToStyleSheet(value);
  QColor colour;
  parseSkinColor(value, colour);
  return colour;
}

int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  const QImage first = a.convertToFormat(QImage::Format_RGB32);
  const QImage second = b.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != second.pixel(x, y);
  return differing;
}

bool showsPicture(QWidget* widget) {
  const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.isNull()) return false;
  const QRgb first = shown.pixel(0, 0);
  int differing = 0;
  for (int y = 0; y < shown.height(); y += 8)
    for (int x = 0; x < shown.width(); x += 8)
      if (qAbs(qGray(shown.pixel(x, y)) - qGray(first)) > 24) ++differing;
  return differing > 20;
}

QString saveOnPanel(QWidget& page, const QString& suffix) {
  const QString path = screenshotPath(suffix);
  settleForPicture();
  QFrame panel;
  panel.setObjectName(QStringLiteral("NormalFrame"));
  panel.resize(page.size());
  QPixmap shot = panel.grab();
  page.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
  writePicture(shot, path);
  return path;
}

}  // namespace widgettest
