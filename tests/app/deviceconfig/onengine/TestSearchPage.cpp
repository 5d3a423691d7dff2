#include "TestSearchPage.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// A count, then entries of 536 bytes, each with its serial at 273.
constexpr int kFirstSerial = 4 + 273;
constexpr int kSerialBytes = 263;
}  // namespace

TestSearchPage::TestSearchPage(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("TestSearchPage"));
  initConfigBuffer(kType, &m_record, kSize);
  setReadSelector(kOnvif);
  auto* layout = new QVBoxLayout(this);
  auto* found = new QSpinBox;
  found->setObjectName(QStringLiteral("spinFound"));
  found->setRange(0, 256);
  layout->addWidget(found);
  auto* serial = new QLineEdit;
  serial->setObjectName(QStringLiteral("lineEditFirstSerial"));
  layout->addWidget(serial);
  layout->addStretch();
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.readWhole = true;
  table.groups = {
      BoundGroup::block(0, {BoundField::integer("spinFound", 0, FieldKind::Int32),
                            BoundField::text("lineEditFirstSerial", kFirstSerial, kSerialBytes)})};
  table.minimumChanged = 0;
  bindRecord(table);
}
