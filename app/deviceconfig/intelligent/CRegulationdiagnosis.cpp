#include "intelligent/CRegulationdiagnosis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "binding/RecordBytes.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {

struct Switch {
  const char* name;
  const char* text;
  int offset;
  int row, column;
};

const Switch kSwitches[] = {
    {"checkBoxScene", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Scene change detection"), 28, 1, 0},
    {"checkBoxSharpness", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Sharpness detection"), 8, 1, 2},
    {"checkBoxNoise", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Noise detection"), 12, 2, 0},
    {"checkBoxPartial", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Partial color detection"), 16, 2, 2},
    {"checkBoxScreen", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Screen freezes detection"), 20, 3, 0},
    {"checkBoxlack", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "lack detection signal"), 24, 3, 2},
    {"checkBoxIntensity", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Intensity anomaly detection"), 4, 4, 0},
    {"checkBoxDisturbance", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Human disturbance detection"), 32, 4,
     2},
    {"checkBoxPTZ", QT_TRANSLATE_NOOP("CRegulationdiagnosis", "PTZ control testing"), 36, 5, 0},
};

}  // namespace

CRegulationdiagnosis::CRegulationdiagnosis(QWidget* parent)
    : CDialogWidget(parent, tr("Regulation diagnosis")), m_rule(kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_RegulationSettingDiagnosis"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(20, 15, 20, 15);
  grid->setSpacing(12);
  auto* label = new QLabel(tr("Sensitivity"), box);
  label->setObjectName(QStringLiteral("label"));
  m_level = new QComboBox(box);
  m_level->setObjectName(QStringLiteral("comboBoxSensitivity"));
  const char* levels[] = {QT_TR_NOOP("hight"), QT_TR_NOOP("mid"), QT_TR_NOOP("lower")};
  for (int i = 0; i < 3; ++i) m_level->addItem(tr(levels[i]), i);
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_level, 0, 1);
  for (const Switch& s : kSwitches) {
    auto* check = new QCheckBox(tr(s.text), box);
    check->setObjectName(QLatin1String(s.name));
    grid->addWidget(check, s.row, s.column, 1, 2);
    m_switches.append({check, s.offset});
    if (s.offset == kSceneChange) m_scene = check;
  }
  auto* ok = new QPushButton(tr("OK"), box);
  auto* cancel = new QPushButton(tr("Cancel"), box);
  for (QPushButton* b : {ok, cancel}) {
    b->setMinimumSize(70, 27);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  ok->setProperty("formName", QStringLiteral("pushButtonOK"));
  cancel->setProperty("formName", QStringLiteral("pushButtonCancel"));
  grid->addWidget(ok, 6, 2);
  grid->addWidget(cancel, 6, 3);
  connect(ok, &QPushButton::clicked, this, &CRegulationdiagnosis::onbtnOK);
  connect(cancel, &QPushButton::clicked, this, &CRegulationdiagnosis::onbtnCancel);
  centreOnScreen(*this);
}

void CRegulationdiagnosis::initRule(const QByteArray& rule, bool showAll) {
  m_rule = rule.size() >= kBytes ? rule.left(kBytes) : QByteArray(kBytes, '\0');
  const int level = int(RecordBytes::readInt(m_rule.constData(), kBytes, kLevel, 4, true));
  // A level outside 3..5 selects no item.
  m_level->setCurrentIndex(level >= kHighest - 2 && level <= kHighest ? kHighest - level : -1);
  for (const auto& [check, offset] : std::as_const(m_switches)) {
    check->setChecked(RecordBytes::readInt(m_rule.constData(), kBytes, offset, 4, true) != 0);
    check->setVisible(showAll || check == m_scene);
  }
}

void CRegulationdiagnosis::onbtnOK() {
  char* r = m_rule.data();
  // With no level chosen the stored one stays.
  if (m_level->currentIndex() >= 0)
    RecordBytes::writeInt(r, kBytes, kLevel, 4, kHighest - m_level->currentIndex());
  for (const auto& [check, offset] : std::as_const(m_switches))
    RecordBytes::writeInt(r, kBytes, offset, 4, check->isChecked() ? 1 : 0);
  accept();
  emit getStrRuleAVD();
}
