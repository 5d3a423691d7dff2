#include "TestActionPage.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

TestActionPage::TestActionPage(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("TestActionPage"));
  initConfigBuffer(kType, &m_record, kSize);
  auto* layout = new QVBoxLayout(this);
  auto* clear = new QPushButton(QStringLiteral("Clear Hosts"));
  clear->setObjectName(QStringLiteral("btnClear"));
  layout->addWidget(clear);
  layout->addStretch();
  connect(clear, &QPushButton::clicked, this, &TestActionPage::onClear);
}

void TestActionPage::onClear() {
  std::memset(m_record, 0, kSize);
  onSaveConfig();
}
