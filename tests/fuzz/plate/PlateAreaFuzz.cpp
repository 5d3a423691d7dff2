// What a plate camera hands the program, from arbitrary bytes: a 156-byte
// plate area block drawn on a picture, dragged at every handle and written
// back, and a plate picture's file name split into its time and plate.
// Whatever the block holds, the shapes stay inside int arithmetic, nothing
// divides by zero and the written block differs only in its geometry.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "area/CLabelPlateArea.h"
#include "panel/PlateNameParts.h"

namespace {

struct Fixture {
  QTemporaryDir dir;
  QString picture;
  CLabelPlateArea label;
};

Fixture& fixture() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Both live until the process ends: tearing Qt down at exit is not what
  // is under test.
  static auto* app = new QApplication(argc, argv);
  static auto* made = [] {
    auto* f = new Fixture;
    f->picture = f->dir.filePath(QStringLiteral("snapshot.png"));
    QImage(320, 180, QImage::Format_RGB32).save(f->picture);
    f->label.resize(320, 180);
    return f;
  }();
  (void)app;
  return *made;
}

void move(CLabelPlateArea& label, QPoint p, Qt::MouseButtons buttons) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, buttons, {});
  QApplication::sendEvent(&label, &e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& f = fixture();
  plate::PLATE_AREA_INFO block{};
  if (size > 0) std::memcpy(&block, data, std::min(size, sizeof block));
  f.label.setPlateArea(&block, size % 2 ? f.picture : QString());
  const QPoint corners[] = {f.label.areaTopLeft(), f.label.areaBottomRight(), f.label.lineLeft()};
  for (QPoint from : corners) {
    move(f.label, from, Qt::NoButton);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(from), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(&f.label, &press);
    move(f.label, QPoint(f.label.width() / 2, f.label.height() / 2), Qt::LeftButton);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from), QPointF(from), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(&f.label, &release);
  }
  f.label.grab();
  plate::PLATE_AREA_INFO out = block;
  f.label.getPlateArea(&out);
  // Only the geometry (bytes 16-47) may change.
  if (std::memcmp(&out, &block, 16) != 0 ||
      std::memcmp(reinterpret_cast<const char*>(&out) + 48, reinterpret_cast<const char*>(&block) + 48,
                  156 - 48) != 0)
    std::abort();

  const QString name =
      size > 0 ? QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)) : QString();
  const PlateNameParts parts = PlateNameParts::fromPicturePath(name);
  if (parts.plate.size() > name.size()) std::abort();
  return 0;
}
