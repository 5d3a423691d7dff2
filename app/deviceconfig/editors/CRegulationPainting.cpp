#include "editors/CRegulationPainting.h"

#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "binding/RecordBytes.h"
#include "editors/CRegulationPaintMyLabel.h"
#include "editors/RuleGeometry.h"
#include "editors/RuleRecords.h"

namespace L = PeaRuleLayout;

namespace {
const QString kWhite = QStringLiteral("background-color:rgb(255, 255, 255)");
constexpr int kBothWays = L::kLine + L::kBothWaysInLine;
constexpr int kX1 = L::kLine + L::kCoordsInLine, kY1 = kX1 + 2, kX2 = kX1 + 4, kY2 = kX1 + 6;
constexpr int kAreaDirection = L::kArea + L::kDirectionInArea;
constexpr int kAreaCount = L::kArea + L::kCountInArea;
constexpr int kAreaVertices = L::kArea + L::kVerticesInArea;
// The line put in when the rule has none: down the picture's middle, its
// direction set by which end comes first.
constexpr int kDefaultX = 4000;
constexpr int kDefaultTop = 0;
constexpr int kDefaultBottom = 8000;
constexpr int kPolygonStartBase = 270;
constexpr int kAreaModeSides = 4;
}  // namespace

CRegulationPainting::CRegulationPainting(QWidget* parent)
    : CDialogWidget(parent, tr("Regulation Painting")), m_rule(L::kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_RregulationPainting"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  m_label = new CRegulationPaintMyLabel;
  m_form.build(box, QStringLiteral("CRegulationPainting"), m_label, false);
  m_label->setStyleSheet(kWhite);

  auto* const* t = m_form.tools.data();
  connect(t[1], &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionL);
  connect(t[2], &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionR);
  connect(t[3], &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionD);
  connect(t[4], &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape3);
  connect(t[5], &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape4);
  connect(t[6], &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape5);
  connect(t[7], &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape6);
  connect(t[8], &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape7);
  connect(t[9], &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape8);
  connect(t[10], &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionR);
  connect(t[11], &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionL);
  connect(t[12], &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionD);
  connect(m_form.cordon, &QRadioButton::clicked, this, &CRegulationPainting::onChangedCordonStatus);
  connect(m_form.alertArea, &QRadioButton::clicked, this, &CRegulationPainting::onChangedAlertAreaStatus);
  connect(m_form.ok, &QPushButton::clicked, this, &CRegulationPainting::onButtonOK);
  connect(m_form.cancel, &QPushButton::clicked, this, &CRegulationPainting::onButtonCancel);
  connect(m_form.clear, &QPushButton::clicked, this, &CRegulationPainting::onButtonClear);
  connect(this, &CRegulationPainting::updateCapturePic, this, &CRegulationPainting::onUpdateCapturePic);
}

void CRegulationPainting::redraw() {
  m_label->setPictureAndRule(m_picturePath, m_label->geometry(), m_rule.data(), L::kBytes);
  if (!m_label->hasRule()) return;
  if (m_label->mode() == RuleLabel::kLine) m_labelHasLine = true;
  if (m_label->mode() == RuleLabel::kPolygon) m_labelHasArea = true;
}

void CRegulationPainting::showModeButtons(bool cordon) {
  for (int i = 1; i <= LineAreaRuleForm::kTools; ++i) m_form.tools[i]->setVisible((i <= 3) == cordon);
  m_form.clear->hide();
}

void CRegulationPainting::initRule(const QByteArray& rule) {
  m_label->setStyleSheet(kWhite);
  if (rule.size() != L::kBytes) return;
  m_lineGiven = false;
  m_labelHasLine = false;
  m_labelHasArea = false;
  m_rule = rule;
  const char* r = m_rule.constData();
  if (RecordBytes::readInt(r, L::kBytes, L::kAreaFlag, 4, true) == 1) {
    m_form.setMode(false, true);
    showModeButtons(false);
    m_saved.load(m_rule, kAreaCount, kAreaVertices, false);
    setPolygonSides(m_saved.loadedCount());
    return;
  }
  m_form.setMode(true, false);
  showModeButtons(true);
  if (RecordBytes::readInt(r, L::kBytes, kBothWays, 4, true) == 1)
    applyLineDirection(Direction::kBoth);
  else if (RecordBytes::readInt(r, L::kBytes, kX1, 2, true) <
           RecordBytes::readInt(r, L::kBytes, kX2, 2, true))
    applyLineDirection(Direction::kLeft);
  else
    applyLineDirection(Direction::kRight);
}

void CRegulationPainting::applyLineDirection(Direction direction) {
  // Keep the operator's dragged end points, but only from a line the label
  // really loaded from this rule.
  if (m_lineGiven && m_labelHasLine) m_rule.replace(L::kLine, L::kLineBytes, m_label->getLineRule());
  char* r = m_rule.data();
  RecordBytes::writeInt(r, L::kBytes, kBothWays, 4, direction == Direction::kBoth ? 1 : 0);
  int x1 = int(RecordBytes::readInt(r, L::kBytes, kX1, 2, true));
  int y1 = int(RecordBytes::readInt(r, L::kBytes, kY1, 2, true));
  int x2 = int(RecordBytes::readInt(r, L::kBytes, kX2, 2, true));
  int y2 = int(RecordBytes::readInt(r, L::kBytes, kY2, 2, true));
  if (x1 == 0 && x2 == 0) {
    const bool upward = direction == Direction::kRight;
    x1 = x2 = kDefaultX;
    y1 = upward ? kDefaultBottom : kDefaultTop;
    y2 = upward ? kDefaultTop : kDefaultBottom;
  } else if ((direction == Direction::kLeft && x1 > x2 && y1 != y2) ||
             (direction == Direction::kRight && y1 <= y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  RecordBytes::writeInt(r, L::kBytes, kX1, 2, x1);
  RecordBytes::writeInt(r, L::kBytes, kY1, 2, y1);
  RecordBytes::writeInt(r, L::kBytes, kX2, 2, x2);
  RecordBytes::writeInt(r, L::kBytes, kY2, 2, y2);
  redraw();
  m_lineGiven = true;
}

void CRegulationPainting::applyAreaDirection(int direction) {
  RecordBytes::writeInt(m_rule.data(), L::kBytes, kAreaDirection, 4, direction);
  redraw();
}

void CRegulationPainting::setPolygonSides(int n) {
  m_saved.apply(m_rule, kAreaCount, kAreaVertices, n, kPolygonStartBase, m_label->size());
  redraw();
}

void CRegulationPainting::takeFlagsFromRadios() {
  RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kAreaFlag, 4, m_form.alertArea->isChecked() ? 1 : 0);
  RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kCordonFlag, 4, m_form.cordon->isChecked() ? 1 : 0);
}

void CRegulationPainting::onChangedCordonStatus() {
  showModeButtons(true);
  takeFlagsFromRadios();
  applyLineDirection(Direction::kLeft);
}

void CRegulationPainting::onChangedAlertAreaStatus() {
  showModeButtons(false);
  takeFlagsFromRadios();
  setPolygonSides(kAreaModeSides);
}

void CRegulationPainting::onUpdateCapturePic(const QString& path) {
  m_picturePath = path;
  if (!QPixmap(path).isNull()) redraw();
}

void CRegulationPainting::onButtonOK() {
  takeFlagsFromRadios();
  // Without a shape loaded from this rule (no picture came) the rule keeps
  // its own: empty blocks never overwrite it.
  if (m_form.cordon->isChecked()) {
    if (m_labelHasLine) m_rule.replace(L::kLine, L::kLineBytes, m_label->getLineRule());
  } else if (m_form.alertArea->isChecked()) {
    if (m_labelHasArea) m_rule.replace(L::kArea, L::kAreaBytes, m_label->getAreaRule());
  }
  accept();
  emit getStrRulePea();
}

void CRegulationPainting::onButtonClear() {
  char* r = m_rule.data();
  if (m_form.cordon->isChecked()) {
    for (int at : {kX1, kY1, kX2, kY2}) RecordBytes::writeInt(r, L::kBytes, at, 2, 0);
  } else if (m_form.alertArea->isChecked()) {
    PolygonSides::clearVertices(m_rule, kAreaVertices);
  }
  redraw();
}

void CRegulationPainting::onButtonCancel() {
  m_picturePath.clear();
  m_label->setPictureAndRule(QString(), m_label->geometry(), m_rule.data(), L::kBytes);
  m_label->setStyleSheet(QString());
  m_label->clear();
  close();
}
