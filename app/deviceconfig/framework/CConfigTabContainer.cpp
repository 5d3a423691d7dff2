#include "CConfigTabContainer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "CConfigPageBase.h"
#include "DeviceConfigContext.h"
#include "PageButton.h"
#include "PageScrollArea.h"
#include "widgets/frames/CTabWidget.h"

namespace {
// The button row's margins: clear of the container's right and bottom edges.
const QMargins kButtonRowMargins(0, 6, 10, 10);
}  // namespace

CConfigTabContainer::CConfigTabContainer(int functionId, QWidget* parent)
    : CConfigTabContainer(functionId, ConfigPageTable::instance().tabsOf(functionId), parent) {}

CConfigTabContainer::CConfigTabContainer(int functionId, const QVector<ConfigPageRow>& rows, QWidget* parent)
    : QWidget(parent), m_functionId(functionId) {
  setObjectName(QStringLiteral("ConfigTabContainer_%1").arg(functionId));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_tabs = new CTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("tabWidget"));
  layout->addWidget(m_tabs);
  for (const ConfigPageRow& row : rows) {
    if (!row.factory) continue;
    // The page comes when its tab first shows: its room tells. The room
    // scrolls a page taller than the container's room (the container would
    // grow with it, and the dialog with the container).
    auto* holder = new PageScrollArea(m_tabs);
    holder->installEventFilter(this);
    m_tabs->addTab(holder, QCoreApplication::translate("CDeviceConfigWidget", row.title ? row.title : ""));
    m_rows.append(row);
    m_holders.append(holder);
    m_pages.append(nullptr);
  }
}

QWidget* CConfigTabContainer::tab(int index) {
  if (index < 0 || index >= m_rows.size()) return nullptr;
  return m_pages[index] ? m_pages[index] : build(index);
}

QWidget* CConfigTabContainer::builtTab(int index) const {
  return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

int CConfigTabContainer::indexOfType(int type) const {
  for (int i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].type == type) return i;
  }
  return -1;
}

QWidget* CConfigTabContainer::build(int index) {
  PageScrollArea* holder = m_holders[index];
  // Built where it stays: a page moved under another parent is styled again
  // whole.
  QWidget* page = buildConfigPage(m_rows[index], holder->viewport());
  if (!page) return nullptr;
  m_pages[index] = page;
  onTabBuilt(index, page);
  emit tabBuilt(page);
  // Placed at once, and shown now if its tab is.
  holder->setPage(page);
  return page;
}

bool CConfigTabContainer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    const int index = int(m_holders.indexOf(static_cast<PageScrollArea*>(watched)));
    if (index >= 0 && !m_pages[index]) build(index);
  }
  return QWidget::eventFilter(watched, event);
}

const ConfigPageRow* CConfigTabContainer::tabRow(int index) const {
  return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

bool CConfigTabContainer::tabShown(int index) const {
  return index >= 0 && index < m_holders.size() && m_tabs->isTabVisible(m_tabs->indexOf(m_holders[index]));
}

bool CConfigTabContainer::showTab(int index) {
  if (!tabShown(index)) return false;
  m_tabs->setCurrentWidget(m_holders[index]);
  return true;
}

void CConfigTabContainer::applyGates() {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  for (int i = 0; i < m_holders.size(); ++i) {
    const bool shown = !m_rows[i].gate || m_rows[i].gate(context);
    m_tabs->setTabVisible(m_tabs->indexOf(m_holders[i]), shown);
  }
}

bool CConfigTabContainer::showFirstTab() {
  for (int i = 0; i < m_holders.size(); ++i) {
    if (showTab(i)) return true;
  }
  return false;
}

CConfigPageBase* CConfigTabContainer::currentPage() const {
  // A hidden tab can still be the widget's current one: only a shown tab counts.
  const int index = int(m_holders.indexOf(qobject_cast<PageScrollArea*>(m_tabs->currentWidget())));
  return tabShown(index) ? qobject_cast<CConfigPageBase*>(builtTab(index)) : nullptr;
}

bool CConfigTabContainer::saveCurrentTab() {
  CConfigPageBase* page = currentPage();
  if (!page) return false;
  page->onSaveConfig();
  return true;
}

void CConfigTabContainer::onApply() { saveCurrentTab(); }

void CConfigTabContainer::onOk() {
  onApply();
  // At once: the save's result comes while the container is hidden.
  emit returnToMainPanel();
}

void CConfigTabContainer::addButtonRow(const QString& apply, const QString& ok, const QString& cancel,
                                       QSize applySize, QSize otherSize) {
  if (m_rowButtons[0]) return;
  m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* row = new QGridLayout;
  row->setContentsMargins(kButtonRowMargins);
  auto* space = new QFrame(this);
  space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(space, 0, 0);
  const struct {
    const char* name;
    const QString& text;
    QSize size;
  } made[] = {{"toolButtonApply", apply, applySize},
              {"toolButtonOK", ok, otherSize},
              {"toolButtonCancel", cancel, otherSize}};
  for (int i = 0; i < 3; ++i) {
    m_rowButtons[i] = PageButton::make(this, made[i].text, made[i].name);
    m_rowButtons[i]->setFixedSize(made[i].size);
    row->addWidget(m_rowButtons[i], 0, i + 1);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  connect(m_rowButtons[0], &QToolButton::clicked, this, &CConfigTabContainer::onApply);
  connect(m_rowButtons[1], &QToolButton::clicked, this, &CConfigTabContainer::onOk);
  connect(m_rowButtons[2], &QToolButton::clicked, this, &CConfigTabContainer::onCancel);
  connect(m_rowButtons[2], &QToolButton::clicked, this, &CConfigTabContainer::returnToMainPanel);
}

void CConfigTabContainer::setVisible(bool visible) {
  // Before the tabs show: a tab the binding does not allow never loads, and
  // a container that starts on its first tab never loads the one left in
  // front last time. A show of a container already shown (a layout's queued
  // one) changes nothing: the operator's tab stays in front.
  if (visible && !isVisible()) {
    applyGates();
    if (m_firstTabOnShow) showFirstTab();
  }
  QWidget::setVisible(visible);
}
