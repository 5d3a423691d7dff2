/*
 * Moves cell selections between two stores: m_region, which the page loads and reads, and the grid
 * inside the CMotionDetectArea, which the mouse edits. showEvent copies the region into the grid,
 * onbtnOK copies the grid back before accepting, and cancelling copies nothing, so m_region holds
 * what was last loaded or confirmed. A setRegion call made while the dialog is open does not reach
 * the grid by itself.
 */
#include "editors/CAreaSelect.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/CMotionDetectArea.h"
#include "editors/EditorForm.h"

namespace {
constexpr int kFormWidth = 720;
constexpr int kFormHeight = 482;
constexpr int kGridOffset = 10;
constexpr QSize kButton{100, 30};
constexpr QSize kSwatch{25, 25};
}  // namespace

CAreaSelect::CAreaSelect(QWidget* parent) : CDialogWidget(parent, tr("Area Select")) {
  setObjectName(QStringLiteral("BoxDialog_CAreaSelect"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  auto* form = new QWidget(box);
  form->setObjectName(QStringLiteral("CAreaSelect"));
  form->resize(kFormWidth, kFormHeight);
  form->setMinimumWidth(kFormWidth);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->addWidget(form);

  auto* vertical = new QVBoxLayout(form);
  vertical->setObjectName(QStringLiteral("verticalLayout"));
  vertical->setContentsMargins(kGridOffset, kGridOffset, kGridOffset, kGridOffset);
  auto* grid = new QGridLayout;
  grid->setObjectName(QStringLiteral("gridLayout"));
  vertical->addLayout(grid);

  auto* picture = new QLabel(form);
  picture->setObjectName(QStringLiteral("labelSelectArea"));
  picture->setMinimumSize(kGridWidth, kGridHeight);
  grid->addWidget(picture, 0, 0, 1, 3);
  // The area is a child of the label and in no layout, so it sits at the label's top left with its
  // fixed 700 x 370 pixels. The label's equal minimum size is what reserves that space in the
  // form.
  m_area = new CMotionDetectArea(picture, kGridWidth, kGridHeight);
  m_area->setObjectName(QStringLiteral("motionDetectArea"));

  auto* selectAll =
      EditorForm::whiteToolButton(form, QStringLiteral("toolButtonSelectAll"), tr("Select All"), kButton);
  grid->addWidget(selectAll, 1, 0);
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
  auto* ok = EditorForm::whiteToolButton(form, QStringLiteral("toolButtonOK"), tr("OK"), kButton);
  auto* cancel = EditorForm::whiteToolButton(form, QStringLiteral("toolButtonCancel"), tr("Cancel"), kButton);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 1);
  auto* legend = new QHBoxLayout;
  legend->setObjectName(QStringLiteral("horizontalLayout"));
  legend->addWidget(EditorForm::unselectedSwatch(form, kSwatch));
  auto* unselect = new QLabel(tr("UnSelect"), form);
  unselect->setObjectName(QStringLiteral("labelSelect"));
  legend->addWidget(unselect);
  grid->addLayout(legend, 1, 2);

  connect(ok, &QToolButton::clicked, this, &CAreaSelect::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CAreaSelect::onbtnCancel);
  connect(selectAll, &QToolButton::clicked, this, &CAreaSelect::onSelectAll);
}

void CAreaSelect::setRegion(short rows, short cols, const uint32_t* masks) {
  m_region.setRegion(rows, cols, masks);
}

void CAreaSelect::setPicture(const QString& path) { m_area->setPicture(path); }

void CAreaSelect::onbtnOK() {
  // The grid is read before accept(), so a page that returns from exec() finds the edited masks in
  // getRegion.
  m_region.readFrom(m_area->grid());
  accept();
}

void CAreaSelect::onbtnCancel() { reject(); }

void CAreaSelect::onSelectAll() {
  // The cells are changed through grid(), past the widget's own methods, so the repaint is asked
  // for here.
  m_area->grid().selectAll();
  m_area->update();
}

void CAreaSelect::showEvent(QShowEvent* event) {
  // The grid is filled before the base class handles the show, so the first paint already has the
  // region.
  m_region.applyTo(m_area->grid());
  m_area->update();
  CDialogWidget::showEvent(event);
}
