#include "SettingsFrame.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace SettingsFrame {

QGridLayout* fill(QWidget* tab, int horizontalSpacing, int verticalSpacing) {
  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(tab);
  frame->setObjectName(QStringLiteral("MainFrame"));
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(60, 60, 60, 60);
  grid->setHorizontalSpacing(horizontalSpacing);
  grid->setVerticalSpacing(verticalSpacing);
  return grid;
}

}  // namespace SettingsFrame
