/*
 * Lets the operator choose a motion region on a grid drawn over a picture. The region lives in
 * m_region, apart from the grid's cells: showing the dialog fills the grid from it, and OK reads
 * the grid back. Edits therefore reach getRegion only through OK, and setRegion has to be called
 * before the dialog is shown.
 */
#include "editors/CTamsyAreaSelect.h"

#include <QLabel>
#include <QToolButton>

#include "editors/CTamsyMotionDetectArea.h"
#include "editors/EditorForm.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 520;
constexpr QPoint kGridAt{0, 50};
}  // namespace

CTamsyAreaSelect::CTamsyAreaSelect(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_CTamsyAreaSelect"));
  setWindowTitle(tr("Area Selection Setting"));
  resize(kWidth, kHeight);
  setMinimumWidth(kWidth);

  auto* selectAll =
      EditorForm::whiteToolButton(this, QStringLiteral("toolButtonSelectAll"), tr("Select All"), {});
  selectAll->setGeometry(20, 470, 101, 31);
  auto* ok = EditorForm::whiteToolButton(this, QStringLiteral("toolButtonOK"), tr("OK"), {});
  ok->setGeometry(237, 470, 101, 31);
  auto* cancel = EditorForm::whiteToolButton(this, QStringLiteral("toolButtonCancel"), tr("Cancel"), {});
  cancel->setGeometry(377, 470, 101, 32);
  EditorForm::unselectedSwatch(this, {16, 16})->move(9, 188);
  // This label stays hidden; the grid widget, given the same place and size, paints the picture
  // itself.
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("labelSelectArea"));
  picture->setGeometry(QRect(kGridAt, QSize(kGridWidth, kGridHeight)));
  picture->hide();
  m_area = new CTamsyMotionDetectArea(this, kGridWidth, kGridHeight);
  m_area->setObjectName(QStringLiteral("motionDetectArea"));
  m_area->move(kGridAt);

  connect(ok, &QToolButton::clicked, this, &CTamsyAreaSelect::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CTamsyAreaSelect::onbtnCancel);
  connect(selectAll, &QToolButton::clicked, this, &CTamsyAreaSelect::onSelectAll);
  centreOnScreen(*this);
}

void CTamsyAreaSelect::setRegion(short rows, short cols, const uint32_t* masks) {
  m_region.setRegion(rows, cols, masks);
}

void CTamsyAreaSelect::setPicture(const QString& path) { m_area->setPicture(path); }

void CTamsyAreaSelect::onbtnOK() {
  // Read before accept(), so that the new masks are in place when the caller learns of the result.
  m_region.readFrom(m_area->grid());
  accept();
}

void CTamsyAreaSelect::onbtnCancel() { reject(); }

void CTamsyAreaSelect::onSelectAll() {
  // Changes just the grid, so Cancel still discards it. The grid is a plain value that cannot
  // repaint its widget, hence the update.
  m_area->grid().selectAll();
  m_area->update();
}

void CTamsyAreaSelect::showEvent(QShowEvent* event) {
  m_region.applyTo(m_area->grid());
  m_area->update();
  CBoxDialog::showEvent(event);
}
