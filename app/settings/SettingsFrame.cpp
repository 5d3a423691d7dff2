/*
 * Builds the common structure of a settings tab: fill nests a frame in the tab and returns the
 * grid inside it, while label and checkBox make named controls that the caller still has to place
 * there.
 */
#include "SettingsFrame.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace SettingsFrame {

QGridLayout* fill(QWidget* tab, int horizontalSpacing, int verticalSpacing) {
  // Installs itself as the tab's layout, so the tab must not have one yet.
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

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace SettingsFrame
