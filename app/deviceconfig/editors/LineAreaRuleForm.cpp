#include "editors/LineAreaRuleForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/EditorForm.h"
#include "editors/RuleGeometry.h"
#include "widgets/Skin.h"

namespace {
constexpr int kFormWidth = 850;
constexpr int kFormHeight = 729;
constexpr int kSpacing = 15;
constexpr int kMargin = 10;
constexpr int kToolSize = 48;
constexpr QSize kPushButton{80, 30};
constexpr int kPushSpacing = 20;
constexpr int kFirstRowTools = 9;

const char* const kIcons[LineAreaRuleForm::kTools + 1] = {"",
                                                          "/icons/banLeft.bmp",
                                                          "/icons/banRight.bmp",
                                                          "/icons/banDouble.bmp",
                                                          "/icons/selectSide3.bmp",
                                                          "/icons/selectSide4.bmp",
                                                          "/icons/selectSide5.bmp",
                                                          "/icons/selectSide6.bmp",
                                                          "/icons/selectSide7.bmp",
                                                          "/icons/selectSide8.bmp",
                                                          "/icons/rect1.bmp",
                                                          "/icons/rect2.bmp",
                                                          "/icons/rect3.bmp"};
}  // namespace

void LineAreaRuleForm::build(QFrame* box, const QString& formName, QLabel* label, bool withChecks) {
  // The texts belong to the dialog whose form this is.
  const QByteArray context = formName.toLatin1();
  auto tr = [&context](const char* text) { return QCoreApplication::translate(context.constData(), text); };
  auto* form = new QWidget(box);
  form->setObjectName(formName);
  form->resize(kFormWidth, kFormHeight);
  form->setMinimumWidth(kFormWidth);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->addWidget(form);
  auto* grid = new QGridLayout(form);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(kSpacing);
  grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

  video = label;
  video->setParent(form);
  video->setObjectName(QStringLiteral("labelVideo"));
  video->setFixedSize(RuleGeometry::kLabelWidth, RuleGeometry::kLabelHeight);
  video->setFrameShape(QFrame::Box);
  video->setFrameShadow(QFrame::Raised);
  video->clear();
  grid->addWidget(video, 0, 0, 1, 2);

  auto* modes = new QVBoxLayout;
  cordon = new QRadioButton(tr("Cordon"), form);
  cordon->setObjectName(QStringLiteral("radioButtonCordon"));
  alertArea = new QRadioButton(tr("alertArea"), form);
  alertArea->setObjectName(QStringLiteral("radioButtonalertArea"));
  modes->addWidget(cordon);
  modes->addWidget(alertArea);
  grid->addLayout(modes, 1, 0);

  auto* toolRows = new QVBoxLayout;
  auto* first = new QHBoxLayout;
  auto* second = new QHBoxLayout;
  for (int i = 1; i <= kTools; ++i) {
    auto* b = new QToolButton(form);
    b->setObjectName(QStringLiteral("toolButton_%1").arg(i));
    b->setText(QStringLiteral("..."));
    b->setFixedSize(kToolSize, kToolSize);
    b->setIcon(QIcon(skinPath() + QLatin1String(kIcons[i])));
    b->setIconSize(QSize(kToolSize, kToolSize));
    (i <= kFirstRowTools ? first : second)->addWidget(b);
    tools[i] = b;
  }
  first->addStretch();
  second->addStretch();
  toolRows->addLayout(first);
  toolRows->addLayout(second);
  grid->addLayout(toolRows, 1, 1, 2, 1);

  if (withChecks) {
    auto* checks = new QHBoxLayout;
    traces = new QCheckBox(tr("Show traces"), form);
    traces->setObjectName(QStringLiteral("checkBoxTraces"));
    regulation = new QCheckBox(tr("DisplayRegulation"), form);
    regulation->setObjectName(QStringLiteral("checkBoxRegulation"));
    checks->addWidget(traces);
    checks->addWidget(regulation);
    checks->addStretch();
    grid->addLayout(checks, 3, 0, 1, 2);
  }

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kPushSpacing);
  ok = new QPushButton(tr("OK"), form);
  ok->setObjectName(QStringLiteral("pushButtonOK"));
  clear = new QPushButton(tr("Clear"), form);
  clear->setObjectName(QStringLiteral("pushButtonClear"));
  cancel = new QPushButton(tr("Cancel"), form);
  cancel->setObjectName(QStringLiteral("pushButtonCancel"));
  buttons->addStretch();
  for (QPushButton* b : {ok, clear, cancel}) {
    b->setMinimumSize(kPushButton);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 2);
  EditorForm::makeWhite(ok);
  EditorForm::makeWhite(cancel);
}

void LineAreaRuleForm::setMode(bool cordonChecked, bool alertAreaChecked) {
  cordon->setAutoExclusive(false);
  alertArea->setAutoExclusive(false);
  cordon->setChecked(cordonChecked);
  alertArea->setChecked(alertAreaChecked);
  cordon->setAutoExclusive(true);
  alertArea->setAutoExclusive(true);
}
