#include "CConfigTabContainer.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "CConfigPageBase.h"
#include "DeviceConfigContext.h"
#include "PageButton.h"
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
    QWidget* page = buildConfigPage(row, m_tabs);
    if (!page) continue;
    m_tabs->addTab(page, QCoreApplication::translate("CDeviceConfigWidget", row.title ? row.title : ""));
    m_rows.append(row);
    m_pages.append(page);
  }
}

QWidget* CConfigTabContainer::tab(int index) const {
  return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

const ConfigPageRow* CConfigTabContainer::tabRow(int index) const {
  return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

bool CConfigTabContainer::tabShown(int index) const {
  return tab(index) && m_tabs->isTabVisible(m_tabs->indexOf(m_pages[index]));
}

bool CConfigTabContainer::showTab(int index) {
  if (!tabShown(index)) return false;
  m_tabs->setCurrentWidget(m_pages[index]);
  return true;
}

void CConfigTabContainer::applyGates() {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  for (int i = 0; i < m_pages.size(); ++i) {
    const bool shown = !m_rows[i].gate || m_rows[i].gate(context);
    m_tabs->setTabVisible(m_tabs->indexOf(m_pages[i]), shown);
  }
}

bool CConfigTabContainer::showFirstTab() {
  for (int i = 0; i < m_pages.size(); ++i) {
    if (showTab(i)) return true;
  }
  return false;
}

CConfigPageBase* CConfigTabContainer::currentPage() const {
  // A hidden tab can still be the widget's current one: only a shown tab counts.
  QWidget* current = m_tabs->currentWidget();
  const int index = int(m_pages.indexOf(current));
  return tabShown(index) ? qobject_cast<CConfigPageBase*>(current) : nullptr;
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
  // front last time.
  if (visible) {
    applyGates();
    if (m_firstTabOnShow) showFirstTab();
  }
  QWidget::setVisible(visible);
}
