// A spare window kind that adds nothing to the window base (opaque bar,
// kind 0). No grid kind makes it. GUI thread only.
#pragma once

#include "CVideoWidget.h"

class CDecoderWidget : public CVideoWidget {
  Q_OBJECT

 public:
  CDecoderWidget(QWidget* grid, int index);
  ~CDecoderWidget() override;
};
