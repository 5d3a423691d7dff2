/*
 * Edits one rule record, m_rule, holding a line and an area of which the type field picks one.
 * initRule takes the record and a capability record that decides which tools are shown; the tools
 * then write into m_rule, and loadLabel passes it to the label for display. What is drawn on the
 * label comes back into m_rule when a line direction is applied again and on OK. m_lineShown,
 * m_labelHasLine and m_labelHasArea guard that way back, so a label that loaded nothing cannot
 * overwrite the record.
 */
#include "editors/CPeaInHumanPed.h"

#include <QCheckBox>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/RecordBytes.h"
#include "editors/CPeaInHumanPedLabel.h"
#include "editors/RuleGeometry.h"
#include "editors/RuleRecords.h"

namespace L = HumanRuleLayout;
namespace C = HumanRuleLayout::Capability;

namespace {
const QString kWhite = QStringLiteral("background-color:rgb(255, 255, 255)");
// Each end of the line is an x and then a y, two bytes each, so the four coordinates fill eight
// bytes from kLine.
constexpr int kLineBase = L::kLine;
constexpr int kX1 = kLineBase, kY1 = kLineBase + 2, kX2 = kLineBase + 4, kY2 = kLineBase + 6;
// The line put in when the rule has none: down the picture's middle, its
// direction set by which end comes first.
constexpr int kDefaultX = 4000;
constexpr int kDefaultTop = 0;
constexpr int kDefaultBottom = 8000;
constexpr int kPolygonStartBase = 270;
}  // namespace

// Both records start at full size and zeroed, so the fixed-offset reads and writes are in range
// even before initRule runs.
CPeaInHumanPed::CPeaInHumanPed(QWidget* parent)
    : CDialogWidget(parent, tr("Regulation Painting")),
      m_rule(L::kBytes, '\0'),
      m_capability(C::kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_RregulationPainting"));
  setWindowTitle(tr("Human face detection"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  m_label = new CPeaInHumanPedLabel;
  m_form.build(box, QStringLiteral("CPeaInHumanPed"), m_label, true);
  m_label->setStyleSheet(kWhite);

  // The index of a tool carries meaning: showLineButtons treats 1 to 3 as the line directions and
  // hides the rest, so these connections must keep the same order.
  auto* const* t = m_form.tools.data();
  connect(t[1], &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateLineForbidDirectionL);
  connect(t[2], &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateLineForbidDirectionR);
  connect(t[3], &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateLineForbidDirectionD);
  connect(t[4], &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape3);
  connect(t[5], &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape4);
  connect(t[6], &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape5);
  connect(t[7], &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape6);
  connect(t[8], &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape7);
  connect(t[9], &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape8);
  connect(t[10], &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateRectForbidDirectionR);
  connect(t[11], &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateRectForbidDirectionL);
  connect(t[12], &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateRectForbidDirectionD);
  connect(m_form.cordon, &QRadioButton::clicked, this, &CPeaInHumanPed::onChangedCordonStatus);
  connect(m_form.alertArea, &QRadioButton::clicked, this, &CPeaInHumanPed::onChangedAlertAreaStatus);
  connect(m_form.ok, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonOK);
  connect(m_form.clear, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonClear);
  connect(m_form.cancel, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonCancel);

  for (QWidget* w : {static_cast<QWidget*>(t[1]), static_cast<QWidget*>(t[2]), static_cast<QWidget*>(t[10]),
                     static_cast<QWidget*>(t[11]), static_cast<QWidget*>(m_form.traces),
                     static_cast<QWidget*>(m_form.regulation)})
    w->hide();
}

bool CPeaInHumanPed::offered(int offset) const {
  return RecordBytes::readInt(m_capability.constData(), C::kBytes, offset, 1, false) != 0;
}

bool CPeaInHumanPed::capabilityBit(int offset, int bit) const {
  // The shift binds tighter than the &: for a field value of 5, bit 1 gives (5 >> 1) & 1 = 0 and
  // bit 2 gives 1.
  return (RecordBytes::readInt(m_capability.constData(), C::kBytes, offset, 4, false) >> bit & 1) != 0;
}

// Hands the label the record from kLabelBlock to its end and notes which shape it took. The two
// flags are raised here and lowered in initRule, so each means that such a shape was loaded since
// the current rule arrived, not that it is the one shown now.
void CPeaInHumanPed::loadLabel() {
  m_label->setPictureAndRule(m_picturePath, m_label->geometry(), m_rule.data() + L::kLabelBlock,
                             L::kBytes - L::kLabelBlock);
  if (!m_label->hasRule()) return;
  if (m_label->mode() == RuleLabel::kLine) m_labelHasLine = true;
  if (m_label->mode() == RuleLabel::kPolygon) m_labelHasArea = true;
}

void CPeaInHumanPed::initRule(const QByteArray& rule, const QByteArray& capability) {
  // onButtonCancel takes the white background off, so it is put back for the next use.
  m_label->setStyleSheet(kWhite);
  // A record of the wrong size is refused and the previous rule stays. A capability of the wrong
  // size is replaced by zeros instead, which offers nothing.
  if (rule.size() != L::kBytes) return;
  // Lowered before anything is loaded: otherwise applyLineDirection would copy the previous rule's
  // line from the label into the new record.
  m_lineShown = false;
  m_labelHasLine = false;
  m_labelHasArea = false;
  m_rule = rule;
  m_capability = capability.size() == C::kBytes ? capability : QByteArray(C::kBytes, '\0');
  m_form.cordon->setVisible(offered(C::kLines));
  m_form.alertArea->setVisible(offered(C::kAreas));
  // Type 1 opens the area; any other value is treated as a line.
  if (RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kType, 4, true) == 1) {
    // The vertices are saved first because setPolygonSides below works from m_saved.
    m_saved.load(m_rule, L::kAreaCount, L::kAreaVertices, true);
    m_form.setMode(false, true);
    showAreaButtons();
    m_form.tools[12]->show();
    m_form.clear->hide();
    setPolygonSides(m_saved.loadedCount());
  } else {
    m_form.setMode(true, false);
    showLineButtons();
    applyStoredLineDirection();
  }
  m_form.traces->setVisible(offered(C::kShowTraces));
  m_form.regulation->setVisible(offered(C::kDisplayRule));
  m_form.traces->setChecked(RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kShowTraces, 4, true) !=
                            0);
  m_form.regulation->setChecked(
      RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kDisplayRule, 4, true) != 0);
}

void CPeaInHumanPed::showLineButtons() {
  const bool lines = offered(C::kLines);
  // Tool i answers to bit i - 1, so tool 3 needs bit 2 of the line directions.
  for (int i = 1; i <= 3; ++i) m_form.tools[i]->setVisible(lines && capabilityBit(C::kLineDirections, i - 1));
  for (int i = 4; i <= LineAreaRuleForm::kTools; ++i) m_form.tools[i]->hide();
}

void CPeaInHumanPed::showAreaButtons() {
  const bool areas = offered(C::kAreas);
  for (int i = 1; i <= 3; ++i) m_form.tools[i]->hide();
  // The bit number is the side count itself, while the tool index starts at 0 for three sides: a
  // five-sided area tests bit 5 and shows the third side tool.
  for (int n = 3; n <= 8; ++n)
    m_form.tools[LineAreaRuleForm::kFirstSideTool + n - 3]->setVisible(areas && capabilityBit(C::kSides, n));
  for (int i = 0; i < 3; ++i)
    m_form.tools[LineAreaRuleForm::kFirstAreaDirectionTool + i]->setVisible(
        areas && capabilityBit(C::kAreaDirections, i));
}

void CPeaInHumanPed::onUpdateCapturePic(const QString& path) {
  m_picturePath = path;
  // A picture that cannot be read leaves the label and its loaded flags as they are, though the
  // path is kept and is used by the next loadLabel.
  if (!QPixmap(path).isNull()) loadLabel();
}

void CPeaInHumanPed::applyLineDirection(int direction) {
  char* rule = m_rule.data();
  // Keep the operator's drawing, but only a line the label really loaded.
  if (m_lineShown && m_labelHasLine) m_rule.replace(L::kLine, L::kLineBytes, m_label->getLineRule());
  RecordBytes::writeInt(rule, L::kBytes, L::kLineDirection, 4, direction);
  // The line counts as missing when both x values are 0; the y values are not looked at.
  if (RecordBytes::readInt(rule, L::kBytes, kX1, 2, true) == 0 &&
      RecordBytes::readInt(rule, L::kBytes, kX2, 2, true) == 0) {
    // Direction 1 gives a default line from (4000, 8000) to (4000, 0); the other directions run it
    // from (4000, 0) to (4000, 8000).
    const bool upward = direction == 1;
    RecordBytes::writeInt(rule, L::kBytes, kX1, 2, kDefaultX);
    RecordBytes::writeInt(rule, L::kBytes, kY1, 2, upward ? kDefaultBottom : kDefaultTop);
    RecordBytes::writeInt(rule, L::kBytes, kX2, 2, kDefaultX);
    RecordBytes::writeInt(rule, L::kBytes, kY2, 2, upward ? kDefaultTop : kDefaultBottom);
  }
  // The label is loaded after all writes because it is given the record's bytes. m_lineShown is
  // set last, so the first call for a rule uses the record's own line and later calls first fetch
  // the operator's drawing.
  loadLabel();
  m_lineShown = true;
}

void CPeaInHumanPed::applyStoredLineDirection() {
  const int64_t direction = RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kLineDirection, 4, true);
  // Only 0 and 2 are kept; any other stored value, such as 7, becomes 1 and is written back to the
  // record.
  applyLineDirection(direction == 2 ? 2 : direction == 0 ? 0 : 1);
}

void CPeaInHumanPed::applyAreaDirection(int direction) {
  RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kAreaDirection, 4, direction);
  loadLabel();
}

void CPeaInHumanPed::setPolygonSides(int n) {
  m_saved.apply(m_rule, L::kAreaCount, L::kAreaVertices, n, kPolygonStartBase, m_label->size());
  loadLabel();
}

void CPeaInHumanPed::takeModeFromRadios() {
  // With neither radio button checked, the stored type stays as it was.
  if (m_form.cordon->isChecked())
    RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kType, 4, 0);
  else if (m_form.alertArea->isChecked())
    RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kType, 4, 1);
}

void CPeaInHumanPed::onChangedCordonStatus() {
  showLineButtons();
  m_form.clear->hide();
  // The type goes into the record before the next step reloads the label, which is given the
  // record and not the radio buttons.
  takeModeFromRadios();
  applyStoredLineDirection();
  adjustSize();
}

void CPeaInHumanPed::onChangedAlertAreaStatus() {
  showAreaButtons();
  m_form.clear->hide();
  takeModeFromRadios();
  setPolygonSides(m_saved.loadedCount());
  adjustSize();
}

void CPeaInHumanPed::onButtonOK() {
  if (m_form.cordon->isChecked() || m_form.alertArea->isChecked()) {
    // The rule is enabled only when one of the two modes is chosen; otherwise the byte keeps its
    // value.
    RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kEnabled, 1, 1);
    takeModeFromRadios();
  }
  const int64_t type = RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kType, 4, true);
  // Without a shape loaded from this rule (no picture came) the rule keeps
  // its own: empty records never overwrite it.
  if (type == 0 && m_labelHasLine) m_rule.replace(L::kLine, L::kLineBytes, m_label->getLineRule());
  // Only the shape of the final type is taken from the label; the other one keeps the bytes it has
  // in the record.
  if (type == 1 && m_labelHasArea) m_rule.replace(L::kArea, L::kAreaBytes, m_label->getAreaRule());
  RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kShowTraces, 4, m_form.traces->isChecked() ? 1 : 0);
  RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kDisplayRule, 4, m_form.regulation->isChecked() ? 1 : 0);
  accept();
  // Emitted once every field is written, so a directly connected receiver can read the finished
  // rule.
  emit getStrRulePea();
}

void CPeaInHumanPed::onButtonClear() {
  const int64_t type = RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kType, 4, true);
  if (type == 0) {
    // Only the shape of the stored type is cleared. For a line the four coordinates become 0 and
    // the direction field is not written.
    for (int at : {kX1, kY1, kX2, kY2}) RecordBytes::writeInt(m_rule.data(), L::kBytes, at, 2, 0);
  } else if (type == 1) {
    PolygonSides::clearVertices(m_rule, L::kAreaVertices);
  }
  loadLabel();
}

void CPeaInHumanPed::onButtonCancel() {
  // The path is dropped first so that loadLabel no longer passes the old capture. Changes the
  // tools already made in m_rule are not undone here; the next accepted initRule replaces the
  // record, and getStrRulePea is not emitted.
  m_picturePath.clear();
  loadLabel();
  m_label->setStyleSheet(QString());
  m_label->clear();
  close();
}
