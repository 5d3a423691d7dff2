#include "CDecoderWidget.h"

namespace {
// Spare kinds have an opaque bar.
constexpr int kToolStyle = 5;
}  // namespace

CDecoderWidget::CDecoderWidget(QWidget* grid, int index)
    : CVideoWidget(grid, index, kToolStyle, VideoWndLive) {}

CDecoderWidget::~CDecoderWidget() = default;
