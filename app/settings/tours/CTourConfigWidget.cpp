#include "CTourConfigWidget.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "CTourNodeWidget.h"
#include "CTourProjectConfig.h"
#include "TourRules.h"
#include "core/facade/CGlobalLogic.h"
#include "widgets/layouts/FlowLayout.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kFlowMargins = 5;
}  // namespace

CTourConfigWidget::CTourConfigWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(tr("Form"));
  resize(400, 300);
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("MainFrame"));
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidgetResizable(true);
  outer->addWidget(m_scroll);

  auto* contents = new QWidget;
  contents->setObjectName(QStringLiteral("MainFrame"));
  contents->setGeometry(0, 0, 398, 298);
  auto* row = new QHBoxLayout(contents);
  row->setObjectName(QStringLiteral("horizontalLayout"));
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  auto* mainLayout = new QVBoxLayout;
  mainLayout->setObjectName(QStringLiteral("mainLayout"));
  mainLayout->setSpacing(0);
  row->addLayout(mainLayout);
  auto* frame = new QFrame(contents);
  frame->setObjectName(QStringLiteral("TourListFrame"));
  mainLayout->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(10, 0, 10, 0);
  m_title = new QLabel(tr("Config Tour List"), frame);
  m_title->setObjectName(QStringLiteral("TourListLabel"));
  m_title->setFixedHeight(30);
  m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(m_title);
  m_group = new QGroupBox(frame);
  m_group->setObjectName(QStringLiteral("TourListGroup"));
  column->addWidget(m_group, 1);
  m_scroll->setWidget(contents);

  m_add = new QToolButton(m_group);
  m_add->setObjectName(QStringLiteral("AddTourNodeButton"));
  m_add->setFixedSize(kAddWidth, kAddHeight);
  m_add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_add->setToolTip(tr("Add"));
  m_flow = new FlowLayout(m_group, -1, -1, -1);
  m_flow->setContentsMargins(kFlowMargins, kFlowMargins, kFlowMargins, kFlowMargins);
  m_flow->addWidget(m_add);

  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::projectAdded, this, &CTourConfigWidget::onProjectAdded);
  connect(m_add, &QToolButton::clicked, this, &CTourConfigWidget::onAddProject);
  connect(logic, &CGlobalLogic::projectRemoved, this, &CTourConfigWidget::onProjectRemoved);
}

CTourConfigWidget::~CTourConfigWidget() = default;

void CTourConfigWidget::clearFlow() {
  // The one flow layout is emptied, never replaced: the layouts above a new
  // one went on taking the list's height as independent of its width, so
  // the scroll area scrolled no long list and kept its bar for a short one.
  while (QLayoutItem* item = m_flow->takeAt(0)) delete item;  // the widgets stay in the group box
}

void CTourConfigWidget::fitScrollBar() {
  // The scroll area takes the list's new height and shows or hides its bar
  // now, not a turn of the event loop later, so no paint shows a bar for
  // cards that fit.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(m_scroll->widget(), &request);
  QCoreApplication::sendEvent(m_scroll, &request);
}

void CTourConfigWidget::retire(CTourNodeWidget* card) {
  // A card may be the sender of the click that removes it.
  card->hide();
  card->deleteLater();
}

QList<CTourNodeWidget*> CTourConfigWidget::cards() const {
  QList<CTourNodeWidget*> shown;
  for (int i = 0; i < m_flow->count(); ++i)
    if (auto* card = qobject_cast<CTourNodeWidget*>(m_flow->itemAt(i)->widget())) shown << card;
  return shown;
}

void CTourConfigWidget::initProjectData(int gid, const QString& name) {
  {
    std::lock_guard lock(m_mutex);
    for (auto& [id, card] : m_cards) retire(card);
    m_cards.clear();
    clearFlow();
    m_flow->addWidget(m_add);
  }
  m_groupId = gid;
  m_title->setText(name);
  CGlobalLogic::Instance()->loadTourProjects(gid);
  fitScrollBar();
}

void CTourConfigWidget::onProjectAdded(Kelm_ProjectInfo project) {
  if (project.GroupID != m_groupId) return;
  {
    std::lock_guard lock(m_mutex);
    // The other host's load announces the group's projects again: a project
    // already shown keeps its one card.
    if (const auto found = m_cards.find(project.TourIndex); found != m_cards.end()) {
      found->second->setProject(project.TourIndex, project);
      return;
    }
  }
  auto* card = new CTourNodeWidget(m_group);
  card->setFixedSize(kCardWidth, kCardHeight);
  card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  card->setProject(project.TourIndex, project);
  {
    std::lock_guard lock(m_mutex);
    m_cards[project.TourIndex] = card;
  }
  connect(card, &CTourNodeWidget::edit, this, &CTourConfigWidget::onEditProject);
  connect(card, &CTourNodeWidget::remove, this, &CTourConfigWidget::onRemoveProject);
  m_flow->addWidget(card);
  // The Add tile stays last.
  m_flow->removeWidget(m_add);
  m_flow->addWidget(m_add);
  card->show();
  fitScrollBar();
}

void CTourConfigWidget::onAddProject() {
  if (CGlobalLogic::Instance()->getTourProjectsCountByGroupID(m_groupId) >= TourRules::kMaxProjects) {
    FancyMessageBox::showMessage(tr("the tour project cann't more the 30"));
    return;
  }
  onEditProject(-1);
}

void CTourConfigWidget::onEditProject(int projectId) {
  if (!m_editor) {
    m_editor = new CTourProjectConfig(this, 0);
    connect(m_editor, &CTourProjectConfig::projectEdited, this, &CTourConfigWidget::onProjectEdited);
  }
  // A project that can no longer be read is not opened, so its form cannot
  // be saved over another project.
  if (!m_editor->initProject(projectId, m_groupId)) return;
  m_editor->showNormal();
}

void CTourConfigWidget::onRemoveProject(int projectId) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (logic->isTouring()) {
    FancyMessageBox::showMessage(tr("please stop tour first"));
    return;
  }
  logic->removeTourProject(projectId);
}

void CTourConfigWidget::onProjectRemoved(int projectId) {
  {
    std::lock_guard lock(m_mutex);
    const auto found = m_cards.find(projectId);
    if (found == m_cards.end()) return;
    retire(found->second);
    m_cards.erase(found);
  }
  relayout();
}

void CTourConfigWidget::onProjectEdited(Kelm_ProjectInfo project) {
  std::lock_guard lock(m_mutex);
  if (const auto found = m_cards.find(project.TourIndex); found != m_cards.end())
    found->second->setProject(project.TourIndex, project);
}

void CTourConfigWidget::relayout() {
  {
    std::lock_guard lock(m_mutex);
    clearFlow();
    for (const auto& [id, card] : m_cards) m_flow->addWidget(card);
  }
  m_flow->addWidget(m_add);
  fitScrollBar();
}

void CTourConfigWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void CTourConfigWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitScrollBar();
}
