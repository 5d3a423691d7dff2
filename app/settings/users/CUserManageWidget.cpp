#include "CUserManageWidget.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "CUserListWidget.h"

CUserManageWidget::CUserManageWidget(QWidget* parent) : CDialogWidget(parent, tr("User Management")) {
  setObjectName(QStringLiteral("MainWidget_UserManageWidget"));
  auto* stack = new QStackedLayout;
  contentLayout()->addLayout(stack);
  m_list = new CUserListWidget(this);
  // A child page, not a window of its own.
  m_list->setWindowFlags(Qt::Widget);
  // The page's own title strip names it already; the list's would repeat it.
  for (const char* name : {"TitleFrame", "SysClose"})
    if (auto* part = m_list->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
      part->hide();
  stack->addWidget(m_list);
}
