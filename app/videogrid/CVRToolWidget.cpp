#include "CVRToolWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

#include "widgets/Skin.h"

namespace {
// The names of the shapes, for their pictures and tool tips.
const char* const kShapeNames[] = {"Ball",       "Ball_Hat",   "Ball_Bowl",    "Cylinder",
                                   "Cylinders",  "Rectangle",  "Rectangle_2R", "Grid_4R",
                                   "Grid_1O_5R", "Grid_1L_2R", "Grid_3R"};
constexpr int kShapeCount = 11;
// The second row of a two-row panel: shapes of the wall mount.
constexpr int kWallShapes[] = {0, 5};
// The one-row panel's shapes.
constexpr int kSingleRowShapes[] = {0, 3, 5, 7, 10};
// The highest id a panel can hold (mount 4, shape 10).
constexpr int kLastId = CVRToolWidget::SingleRow * CVRToolWidget::kShapesPerMount + kShapeCount - 1;
// The two-row panel's ids lie below the single-row ones.
constexpr int kLastTwoRowId = CVRToolWidget::SingleRow * CVRToolWidget::kShapesPerMount - 1;
}  // namespace

int CVRToolWidget::rowKindOf(int fishType) {
  if (fishType == 1 || fishType == 2 || fishType == 4) return TwoRows;
  if (fishType == 3 || fishType == 5) return OneRow;
  return NoRows;
}

CVRToolWidget::CVRToolWidget(int fishType, int mount, int shape, QWidget* parent)
    : QWidget(parent), m_fishType(fishType) {
  setObjectName(QStringLiteral("VRtoolWidget"));
  m_group = new QButtonGroup(this);
  m_group->setExclusive(true);
  m_layout = new QGridLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  const auto addShape = [this](int id, int shapeIndex, const char* pictureName, int row, int column) {
    QToolButton* button = makeButton(QLatin1String(pictureName), tr(kShapeNames[shapeIndex]));
    m_group->addButton(button, id);
    m_layout->addWidget(button, row, column);
  };
  switch (rowKindOf(fishType)) {
    case TwoRows:
      m_ceilingButton = makeButton(QStringLiteral("Ceiling"), tr("Ceiling"));
      m_layout->addWidget(m_ceilingButton, 0, 0);
      for (int s = 0; s < 10; ++s) addShape(Ceiling * kShapesPerMount + s, s, kShapeNames[s], 0, s + 1);
      m_wallButton = makeButton(QStringLiteral("Wall"), tr("Wall"));
      m_layout->addWidget(m_wallButton, 1, 0);
      for (int i = 0; i < 2; ++i) {
        const int s = kWallShapes[i];
        addShape(Wall * kShapesPerMount + s, s, kShapeNames[s], 1, i + 1);
      }
      break;
    case OneRow:
      for (int i = 0; i < 5; ++i) {
        const int s = kSingleRowShapes[i];
        // The ball of this panel has the cylinders' picture.
        addShape(SingleRow * kShapesPerMount + s, s, s == 0 ? "Cylinders" : kShapeNames[s], 0, i);
      }
      break;
    default:
      if (fishType == 0) hide();
      break;
  }
  connect(m_group, &QButtonGroup::idClicked, this, &CVRToolWidget::onBtnClicked);
  SetMountAndShape(mount, shape);
}

CVRToolWidget::~CVRToolWidget() = default;

QToolButton* CVRToolWidget::makeButton(const QString& pictureName, const QString& tip) {
  auto* button = new QToolButton(this);
  button->setObjectName(QStringLiteral("VR_") + pictureName);
  button->setMaximumSize(kButtonSize, kButtonSize);
  button->setToolTip(tip);
  button->setCheckable(true);
  button->setChecked(false);
  const QString icons = skinPath() + QStringLiteral("/icons");
  const QString look =
      QStringLiteral("border:0px;background: transparent;border-image:url(%1/Domelo/VR_%2_%3.png)");
  button->setStyleSheet(QStringLiteral("QToolButton{%1}QToolButton:hover{%2}QToolButton:press{%2}"
                                       "QToolButton:checked{%2;color:rgb(250,250,250)}")
                            .arg(look.arg(icons, pictureName, QStringLiteral("Normal")),
                                 look.arg(icons, pictureName, QStringLiteral("Select"))));
  return button;
}

QToolButton* CVRToolWidget::shapeButton(int id) const {
  return qobject_cast<QToolButton*>(m_group->button(id));
}

int CVRToolWidget::RowKind() const { return rowKindOf(m_fishType); }

void CVRToolWidget::onBtnClicked(int id) {
  if (id < 0) return;
  SetMountAndShape(id / kShapesPerMount, id % kShapesPerMount);
  emit sig_setVRMountAndShapeType(id / kShapesPerMount, id % kShapesPerMount);
}

void CVRToolWidget::SetMountAndShape(int mount, int shape) {
  m_mount = mount;
  m_shape = shape;
  const int kind = RowKind();
  if (m_fishType == 0) {
    hide();
    return;
  }
  if (kind == NoRows) return;
  const int first = kind == OneRow ? SingleRow * kShapesPerMount : 0;
  const int last = kind == OneRow ? kLastId : kLastTwoRowId;
  if (kind == TwoRows && m_ceilingButton && m_wallButton) {
    m_ceilingButton->setChecked(mount == Ceiling);
    m_wallButton->setChecked(mount == Wall);
  }
  // The group is exclusive: uncheck through a non-exclusive moment.
  m_group->setExclusive(false);
  for (int id = first; id <= last; ++id)
    if (QAbstractButton* button = m_group->button(id)) button->setChecked(false);
  if (QAbstractButton* chosen = m_group->button(shape + mount * kShapesPerMount)) chosen->setChecked(true);
  m_group->setExclusive(true);
}

void CVRToolWidget::SetSmall(bool small) {
  if (m_small == int(small)) return;
  m_small = int(small);
  const int size = small ? kSmallButtonSize : kButtonSize;
  for (QToolButton* button : {m_ceilingButton, m_wallButton})
    if (button) button->setFixedSize(size, size);
  for (int id = 0; id <= kLastId; ++id)
    if (QAbstractButton* button = m_group->button(id)) button->setFixedSize(size, size);
}

void CVRToolWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 200));
  QWidget::paintEvent(event);
}
