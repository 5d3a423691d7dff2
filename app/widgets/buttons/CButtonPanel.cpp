#include "widgets/buttons/CButtonPanel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <atomic>

#include "widgets/Skin.h"
#include "widgets/buttons/CFunToolButton.h"
#include "widgets/layouts/TextFit.h"

namespace {
// Shared by every panel: automatic ids are unique in the process.
std::atomic<int> g_nextButtonId{1};
}  // namespace

CButtonPanel::CButtonPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ButtonPannel"));
  setAcceptDrops(false);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  m_title = new QLabel(this);
  m_title->setFixedHeight(TextFit::height(*m_title, kTitleHeight));
  m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  outer->addWidget(m_title);

  m_group = new QGroupBox(this);
  m_group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  auto* groupLayout = new QVBoxLayout(m_group);
  groupLayout->setContentsMargins(0, 0, 0, 0);
  groupLayout->setSpacing(0);
  m_row = new QHBoxLayout;
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(0);
  groupLayout->addLayout(m_row);
  m_tip = new QLabel(m_group);
  m_tip->setObjectName(QStringLiteral("ButtonPannelTip"));
  m_tip->setFixedHeight(TextFit::height(*m_tip, kTipHeight));
  m_tip->setIndent(kTipIndent);
  m_tip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  groupLayout->addWidget(m_tip);
  outer->addWidget(m_group);

  m_filler = new QFrame(m_group);
  m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_row->addWidget(m_filler);

  m_buttonGroup = new QButtonGroup(this);
  connect(m_buttonGroup, &QButtonGroup::idClicked, this, &CButtonPanel::btnClicked);
}

QString CButtonPanel::breakLabel(const QString& text) {
  if (text.size() <= kLongLabel) return text;
  QString out;
  out.reserve(text.size() + 4);
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char(' ') && i >= kFirstBreak) out += QLatin1Char('\n');
    out += text.at(i);
  }
  return out;
}

int CButtonPanel::addButton(const QString& text, const QString& tip, const QIcon& /*icon*/, int id,
                            QSize size, const QString& imageName) {
  auto* button = new CFunToolButton(m_group, size);
  const QString folder = skinPath() + QStringLiteral("/buttons/");
  if (imageName.isEmpty()) {
    const QString none = folder + QStringLiteral(".png");
    button->setImages(none, none, none);
  } else {
    button->setImages(folder + imageName + QStringLiteral("_normal.png"),
                      folder + imageName + QStringLiteral("_press.png"),
                      folder + imageName + QStringLiteral("_dis.png"));
  }
  button->setFixedSize(size);
  button->installEventFilter(this);
  button->setWhatsThis(tip);
  button->setContentsMargins(0, 0, 0, 0);

  m_row->setContentsMargins(0, kRowTopMargin, 0, 0);
  m_row->removeWidget(m_filler);
  m_row->addWidget(button);
  m_row->addWidget(m_filler);

  const int buttonId = id == -1 ? g_nextButtonId.fetch_add(1) : id;
  button->setIdAndText(buttonId, breakLabel(text));
  connect(button, &CFunToolButton::btnClicked, this, &CButtonPanel::btnClicked);
  m_buttonGroup->addButton(button, buttonId);
  m_buttons.insert(buttonId, button);
  return buttonId;
}

void CButtonPanel::setTitle(const QString& title) { m_title->setText(title); }

QString CButtonPanel::title() const { return m_title->text(); }

void CButtonPanel::setButtonHidden(int id, bool hidden) {
  if (CFunToolButton* button = m_buttons.value(id)) button->setHidden(hidden);
}

void CButtonPanel::updatePanelVisible() {
  if (m_buttons.isEmpty()) return;
  bool anyShown = false;
  for (CFunToolButton* button : std::as_const(m_buttons)) anyShown = anyShown || !button->isHidden();
  setVisible(anyShown);
}

bool CButtonPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Leave) m_tip->clear();
  return QWidget::eventFilter(watched, event);
}
