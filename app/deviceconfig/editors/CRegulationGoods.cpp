#include "editors/CRegulationGoods.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/RecordBytes.h"
#include "editors/CRuleGoodsMyLabel.h"
#include "editors/EditorForm.h"
#include "editors/RuleGeometry.h"
#include "editors/RuleRecords.h"
#include "widgets/Skin.h"

namespace L = OscRuleLayout;

namespace {
constexpr int kToolSize = 48;
constexpr QSize kPushButton{80, 30};
constexpr int kPolygonStartBase = 180;
constexpr int kCountInArea = L::kLabelPart + L::kCountInPart;
constexpr int kVerticesInArea = L::kLabelPart + L::kVerticesInPart;
constexpr int kFirstSides = 4;
}  // namespace

CRegulationGoods::CRegulationGoods(QWidget* parent)
    : CDialogWidget(parent, tr("Regulation Goods")), m_rule(L::kBytes, '\0'), m_area(L::kAreaBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_RegulationGoods"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  auto* form = new QWidget(box);
  form->setObjectName(QStringLiteral("CRegulationGoods"));
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->addWidget(form);
  auto* grid = new QGridLayout(form);
  grid->setObjectName(QStringLiteral("gridLayout"));

  m_label = new CRuleGoodsMyLabel(form);
  m_label->setObjectName(QStringLiteral("LabelVideoGoods"));
  m_label->setFixedSize(RuleGeometry::kLabelWidth, RuleGeometry::kLabelHeight);
  m_label->setFrameShape(QFrame::Box);
  grid->addWidget(m_label, 0, 0, 1, 2);

  auto* kinds = new QVBoxLayout;
  const char* const names[3] = {"radioButtonGoodsStrabded", "radioButtonMoveStolen",
                                "radioButtonIllegalPark"};
  const QString texts[3] = {tr("Goods stranded"), tr("Move items stolen"), tr("Illegal parking")};
  for (int k = 0; k < 3; ++k) {
    m_kinds[k] = new QRadioButton(texts[k], form);
    m_kinds[k]->setObjectName(QLatin1String(names[k]));
    kinds->addWidget(m_kinds[k]);
  }
  grid->addLayout(kinds, 1, 0);
  auto* sides = new QHBoxLayout;
  std::array<QToolButton*, 5> sideButtons{};
  for (int n = kFirstSides; n <= RuleGeometry::kMaxVertices; ++n) {
    auto* b = new QToolButton(form);
    b->setObjectName(QStringLiteral("toolButton%1").arg(n));
    b->setText(QStringLiteral("..."));
    b->setFixedSize(kToolSize, kToolSize);
    b->setIcon(QIcon(skinPath() + QStringLiteral("/icons/selectSide%1.bmp").arg(n)));
    b->setIconSize(QSize(kToolSize, kToolSize));
    sides->addWidget(b);
    sideButtons[n - kFirstSides] = b;
  }
  sides->addStretch();
  grid->addLayout(sides, 1, 1);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(tr("OK"), form);
  ok->setObjectName(QStringLiteral("pushButton_OK"));
  m_clear = new QPushButton(tr("Clear"), form);
  m_clear->setObjectName(QStringLiteral("pushButton_Clear"));
  auto* cancel = new QPushButton(tr("Cancel"), form);
  cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
  buttons->addStretch();
  for (QPushButton* b : {ok, m_clear, cancel}) {
    b->setMinimumSize(kPushButton);
    buttons->addWidget(b);
    EditorForm::makeWhite(b);
  }
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(ok, &QPushButton::clicked, this, &CRegulationGoods::onButtonOK);
  connect(m_clear, &QPushButton::clicked, this, &CRegulationGoods::onButtonClear);
  connect(cancel, &QPushButton::clicked, this, &CRegulationGoods::onButtonCancel);
  connect(this, &CRegulationGoods::updateCapturePic, this, &CRegulationGoods::onUpdateGoodsCapturePic,
          Qt::QueuedConnection);
  connect(m_kinds[0], &QRadioButton::clicked, this, &CRegulationGoods::onChangedGoodsStrabdedStatus);
  connect(m_kinds[1], &QRadioButton::clicked, this, &CRegulationGoods::onChangedMoveStolenStatus);
  connect(m_kinds[2], &QRadioButton::clicked, this, &CRegulationGoods::onChangedIllegalParkStatus);
  void (CRegulationGoods::*const sideSlots[5])() = {
      &CRegulationGoods::onDrawPolygonShape4, &CRegulationGoods::onDrawPolygonShape5,
      &CRegulationGoods::onDrawPolygonShape6, &CRegulationGoods::onDrawPolygonShape7,
      &CRegulationGoods::onDrawPolygonShape8};
  for (int i = 0; i < 5; ++i) connect(sideButtons[i], &QToolButton::clicked, this, sideSlots[i]);
  m_kinds[2]->hide();
  m_clear->hide();
}

int CRegulationGoods::firstEnabledKind() const {
  for (int k = 0; k < L::kKinds; ++k)
    if (RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kEnable[k], 4, true) != 0) return k;
  return -1;
}

void CRegulationGoods::showArea(const char* area) {
  m_label->setPictureAndRule(m_picturePath, m_label->geometry(), area, L::kAreaBytes);
  if (!m_picturePath.isEmpty()) m_labelShown = true;
}

void CRegulationGoods::initRule(const QByteArray& rule, int level) {
  if (rule.size() != L::kBytes) return;
  m_rule = rule;
  m_labelShown = false;
  auto enabled = [this](int k) {
    return RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kEnable[k], 4, true) != 0;
  };
  // Setting the checked button of the group to unchecked leaves it checked.
  m_kinds[0]->setChecked(enabled(0));
  m_kinds[1]->setChecked(!enabled(0) && enabled(1));
  if (level >= kParkingLevel) {
    m_kinds[2]->show();
    m_kinds[2]->setChecked(enabled(2));
  } else {
    m_kinds[2]->setChecked(false);
  }
  const int kind = firstEnabledKind();
  if (kind < 0) return;
  m_area = m_rule.mid(L::kArea[kind], L::kAreaBytes);
  m_loaded.load(m_area, kCountInArea, kVerticesInArea, false);
  setPolygonSides(m_loaded.loadedCount());
}

void CRegulationGoods::setPolygonSides(int n) {
  m_loaded.apply(m_area, kCountInArea, kVerticesInArea, n, kPolygonStartBase, m_label->size());
  showArea(m_area.constData());
}

void CRegulationGoods::writeEnableWords() {
  for (int k = 0; k < L::kKinds; ++k)
    RecordBytes::writeInt(m_rule.data(), L::kBytes, L::kEnable[k], 4, m_kinds[k]->isChecked() ? 1 : 0);
}

void CRegulationGoods::chooseKind(int kind) {
  writeEnableWords();
  if (RecordBytes::readInt(m_rule.constData(), L::kBytes, L::kArea[kind] + kCountInArea, 4, true) != 0)
    setPolygonSides(m_loaded.loadedCount());
  else
    onButtonClear();
}

void CRegulationGoods::onButtonClear() {
  PolygonSides::clearVertices(m_area, kVerticesInArea);
  showArea(m_area.constData());
}

void CRegulationGoods::onUpdateGoodsCapturePic(const QString& path) {
  m_picturePath = path;
  if (QPixmap(path).isNull()) return;
  const int kind = firstEnabledKind();
  if (kind >= 0) showArea(m_rule.constData() + L::kArea[kind]);
}

void CRegulationGoods::onButtonOK() {
  writeEnableWords();
  const int kind = firstEnabledKind();
  // Without an area shown since initRule (no picture came) the rule keeps
  // its own: an empty block never overwrites it.
  if (kind >= 0 && m_labelShown)
    m_rule.replace(L::kArea[kind] + L::kLabelPart, L::kLabelBytes, m_label->getAreaRule());
  accept();
  emit getStrPuleOSC();
}

void CRegulationGoods::onButtonCancel() {
  emit returnToMainPanel();
  close();
}
