#include "CTourNodeWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "CTourNodeWnd.h"
#include "core/facade/EventPayload.h"

namespace {
constexpr int kFrameWidth = 150;
constexpr int kFrameHeight = 115;
constexpr int kRowHeight = 20;
constexpr int kButtonSize = 20;
}  // namespace

CTourNodeWidget::CTourNodeWidget(QWidget* parent) : QWidget(parent) {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("CTourNodeWidget"));
  frame->setFixedSize(kFrameWidth, kFrameHeight);
  frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setSpacing(5);
  m_thumbnail = new CTourNodeWnd(frame);
  m_thumbnail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_thumbnail, 0, 0, 1, 4);
  m_name = new QLabel(tr("Project 1"), frame);
  m_name->setObjectName(QStringLiteral("TourNodeName"));
  m_name->setFixedHeight(kRowHeight);
  grid->addWidget(m_name, 1, 0);
  auto* gap = new QFrame(frame);
  gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(gap, 1, 1);
  auto* editButton = new QToolButton(frame);
  editButton->setObjectName(QStringLiteral("TabEditButton"));
  editButton->setFixedSize(kButtonSize, kButtonSize);
  grid->addWidget(editButton, 1, 2);
  auto* deleteButton = new QToolButton(frame);
  deleteButton->setObjectName(QStringLiteral("TabDeleteButton"));
  deleteButton->setFixedSize(kButtonSize, kButtonSize);
  grid->addWidget(deleteButton, 1, 3);
  connect(editButton, &QToolButton::clicked, this, &CTourNodeWidget::onEdit);
  connect(deleteButton, &QToolButton::clicked, this, &CTourNodeWidget::onClose);
}

void CTourNodeWidget::setProject(int projectId, const Kelm_ProjectInfo& project) {
  m_projectId = projectId;
  m_name->setText(QStringLiteral("%1").arg(EventPayload::field(project.Name)));
  m_thumbnail->setWindowCount(project.WindowMode);
}

QString CTourNodeWidget::name() const { return m_name->text(); }

void CTourNodeWidget::onClose() { emit remove(m_projectId); }

void CTourNodeWidget::onEdit() { emit edit(m_projectId); }
