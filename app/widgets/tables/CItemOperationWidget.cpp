/*
 * Lays its buttons out in one horizontal row; the integer is kept per row, not per button, so each
 * non-null addWidget call overwrites the last.
 */
#include "widgets/tables/CItemOperationWidget.h"

#include <QHBoxLayout>

CItemOperationWidget::CItemOperationWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ItemOperationWidget"));
  m_layout = new QHBoxLayout(this);
  m_layout->setSpacing(0);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setAlignment(Qt::AlignVCenter);
}

void CItemOperationWidget::addWidget(QWidget* w, int data) {
  if (!w) return;
  m_layout->addWidget(w, 0, Qt::AlignCenter);
  m_data = data;
}
