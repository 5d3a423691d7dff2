// A video surface widget that shows pictures converted in software at its
// size (SoftwarePicture, painted over the whole widget).
//
// Threads: see VideoSurfaceBase; painting happens in paintEvent on the GUI
// thread.
#pragma once

#include <QWidget>

#include "plivex/SoftwarePicture.h"

namespace plivex {

class SoftwareSurface : public QWidget, public SoftwarePicture {
  Q_OBJECT
 public:
  explicit SoftwareSurface(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace plivex
