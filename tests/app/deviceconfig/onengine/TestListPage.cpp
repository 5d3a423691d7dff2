#include "TestListPage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TestListPage::TestListPage(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("TestListPage"));
  initConfigBuffer(kType, &m_record, kSize);
  auto* layout = new QVBoxLayout(this);
  auto add = [&](auto* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    layout->addWidget(w);
    return w;
  };
  add(new QListWidget, "listHosts");
  add(new QLineEdit, "editHost");
  add(new QSpinBox, "spinPort")->setRange(0, 100000);
  add(new QPushButton(QStringLiteral("Add")), "btnAdd");
  add(new QPushButton(QStringLiteral("Delete")), "btnDelete");
  add(new QPushButton(QStringLiteral("Apply")), "btnApply");
  connect(findChild<QPushButton*>(QStringLiteral("btnApply")), &QPushButton::clicked, this,
          &TestListPage::onSaveConfig);
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {BoundGroup::entryList(
      {"listHosts", "btnAdd", "btnDelete", "The list is full"}, kCountAt, kCountAt + 4, kStride, kCapacity,
      {BoundField::text("editHost", 0, 24),
       BoundField::integer("spinPort", 24, FieldKind::Int32).range(1, 65535, "Port must be 1 to 65535")})};
  bindRecord(table);
}
