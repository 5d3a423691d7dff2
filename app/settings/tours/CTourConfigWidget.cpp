#include "CTourConfigWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

CTourConfigWidget::CTourConfigWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(tr("Form"));
  resize(400, 300);
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("MainFrame"));
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);

  auto* contents = new QWidget;
  contents->setObjectName(QStringLiteral("MainFrame"));
  contents->setGeometry(0, 0, 398, 298);
  auto* row = new QHBoxLayout(contents);
  row->setObjectName(QStringLiteral("horizontalLayout"));
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(contents);
  frame->setObjectName(QStringLiteral("TourListFrame"));
  row->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(10, 0, 10, 0);
  m_title = new QLabel(tr("Config Tour List"), frame);
  m_title->setObjectName(QStringLiteral("TourListLabel"));
  m_title->setFixedHeight(30);
  m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(m_title);
  auto* group = new QGroupBox(frame);
  group->setObjectName(QStringLiteral("TourListGroup"));
  column->addWidget(group, 1);
  scroll->setWidget(contents);
}

void CTourConfigWidget::initProjectData(int gid, const QString& name) {
  m_groupId = gid;
  m_title->setText(name);
}
