/*
 * Pairs each id with a button in m_buttons and a page in m_pages; addTab fills both maps and the
 * layouts. A button click arrives in onCurrentIndexChanged and goes on to setCurrentTab, the same
 * path the owner uses, so page and check marks change together.
 */
#include "widgets/frames/CEnterTabWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "widgets/WidgetEnvironment.h"
#include "widgets/buttons/CEnterButton.h"

namespace {
constexpr int kBoxColumnWidth = 200;
constexpr int kTopMargin = 40;
constexpr int kFillerWidth = 150;
constexpr QSize kButtonSize{200, 40};
}  // namespace

CEnterTabWidget::CEnterTabWidget(QWidget* parent, bool boxStyle) : QWidget(parent) {
  const double scale = WidgetEnvironment::current().uiScale();
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* buttonFrame = new QFrame(this);
  m_buttonColumn = new QVBoxLayout(buttonFrame);
  m_buttonColumn->setSpacing(0);
  if (boxStyle) {
    buttonFrame->setObjectName(QStringLiteral("BoxDialog"));
    buttonFrame->setFixedWidth(int(kBoxColumnWidth * scale));
    m_buttonColumn->setContentsMargins(0, 0, 0, 0);
  } else {
    m_buttonColumn->setContentsMargins(0, int(kTopMargin * scale), 0, 0);
  }
  m_filler = new QFrame(buttonFrame);
  // The filler keeps the column at least 150 scaled pixels wide even without buttons, and its
  // expanding height takes up the space below them.
  m_filler->setFixedWidth(int(kFillerWidth * scale));
  m_filler->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_buttonColumn->addWidget(m_filler);

  outer->addWidget(buttonFrame);
  m_stack = new QStackedLayout;
  // Adding the stack to the outer layout ties it to this widget, so pages added later become
  // children of this widget.
  outer->addLayout(m_stack);
}

void CEnterTabWidget::addTab(int id, QWidget* page, const QString& text, const QString& icon,
                             const QString& checkedIcon, bool hoverMode) {
  const double scale = WidgetEnvironment::current().uiScale();
  m_stack->addWidget(page);
  m_pages.insert(id, page);
  auto* button = new CEnterButton(this, id, text, icon, checkedIcon, hoverMode);
  button->setFixedSize(int(kButtonSize.width() * scale), int(kButtonSize.height() * scale));
  connect(button, &CEnterButton::clicked, this, &CEnterTabWidget::onCurrentIndexChanged);
  m_buttons.insert(id, button);
  // The filler stays last, so the buttons stay at the top in the order added.
  m_buttonColumn->removeWidget(m_filler);
  // The layout moves the button from this widget to the button frame, which becomes its parent.
  m_buttonColumn->addWidget(button);
  m_buttonColumn->addWidget(m_filler);
}

// An unknown id leaves the current page showing but unchecks every button, since no key matches
// it.
void CEnterTabWidget::setCurrentTab(int id) {
  if (QWidget* page = m_pages.value(id)) m_stack->setCurrentWidget(page);
  for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it)
    it.value()->setChecked(it.key() == id);
}

QWidget* CEnterTabWidget::currentPage() const { return m_stack->currentWidget(); }

void CEnterTabWidget::onCurrentIndexChanged(int id) { setCurrentTab(id); }
