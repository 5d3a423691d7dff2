#include "network/CNetIPFiliter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkInterface>
#include <QStandardItemModel>
#include <QToolButton>

#include "binding/ConfigRecordBinder.h"
#include "framework/PageButton.h"
#include "network/CIpFilterTable.h"
#include "network/NetworkPageForm.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
QList<QHostAddress> interfaceAddresses() { return QNetworkInterface::allAddresses(); }

}  // namespace

CNetIPFiliter::CNetIPFiliter(QWidget* parent) : CConfigPageBase(parent), m_ownAddresses(&interfaceAddresses) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetIPFiliter"));
  setWindowTitle(QStringLiteral("CNetIPFiliter"));
  resize(702, 439);
  initConfigBuffer(kType, &m_record, kSize);
  NetworkPageForm form(this);
  auto* grid = form.grid();

  grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnableIPFiliter"), 0, 0);

  auto* typeRow = new QHBoxLayout;
  typeRow->setSpacing(6);
  QLabel* typeLabel = form.label("label_2", tr("Restrict Type"));
  typeLabel->setMaximumWidth(120);
  typeRow->addWidget(typeLabel);
  m_restrictType = form.named(new QComboBox(this), "comboBoxRestrictType");
  m_restrictType->setMaximumWidth(150);
  m_restrictType->setFixedHeight(25);
  m_restrictType->addItems({tr("Black list"), tr("White list")});
  typeRow->addWidget(m_restrictType);
  typeRow->addStretch();
  grid->addLayout(typeRow, 1, 0);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

  auto* addRow = new QHBoxLayout;
  addRow->setSpacing(6);
  m_address = form.named(new CMyIpAddrEdit(this), "lineEditIPAddress");
  m_address->setMinimumHeight(20);
  m_address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  addRow->addWidget(m_address);
  QToolButton* add = PageButton::make(this, tr("Add"), "toolButtonAddIPAddress", QSize(80, 25));
  QToolButton* remove = PageButton::make(this, tr("Delete"), "toolButtonDeleteIPaddress", QSize(80, 25));
  addRow->addWidget(add);
  addRow->addWidget(remove);
  addRow->addStretch();
  grid->addLayout(addRow, 2, 0, 1, 3);

  m_table = form.named(new CIpFilterTable(this), "tableViewIPAddressList");
  m_table->setMaximumWidth(300);
  grid->addWidget(m_table, 4, 0, 1, 3);

  connect(add, &QToolButton::clicked, this, &CNetIPFiliter::onAddIPAddress);
  connect(remove, &QToolButton::clicked, this, &CNetIPFiliter::onDeleteIPAddress);
  connect(m_restrictType, &QComboBox::currentIndexChanged, this,
          &CNetIPFiliter::onCurrentChangedIndexRestrictType);
  connect(m_table, &CIpFilterTable::edited, this, [this] {
    if (binder()) binder()->noteEdit();
  });

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::block(0, {BoundField::onOff("checkBoxEnableIPFiliter", kEnable, 1)}),
      // The lists and every control that edits them follow the switch.
      BoundGroup::editorBlock("tableViewIPAddressList", kBannedList, CIpFilterTable::kBlockBytes)
          .enabledWhile("checkBoxEnableIPFiliter")
          .alsoRuling({"comboBoxRestrictType", "lineEditIPAddress", "toolButtonAddIPAddress",
                       "toolButtonDeleteIPaddress"}),
  };
  bindRecord(table);
}

void CNetIPFiliter::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  // A new load starts from the device's lists: the black list, an empty editor.
  m_address->setText(QString());
  {
    const QSignalBlocker block(m_restrictType);
    m_restrictType->setCurrentIndex(0);
  }
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetIPFiliter::onCurrentChangedIndexRestrictType(int index) { m_table->showList(index); }

void CNetIPFiliter::onAddIPAddress() {
  if (const char* refusal = m_table->add(m_address->text(), m_ownAddresses()))
    FancyMessageBox::Instance()->showMessage(tr(refusal));
}

void CNetIPFiliter::onDeleteIPAddress() {
  if (const char* refusal = m_table->removeChecked()) FancyMessageBox::Instance()->showMessage(tr(refusal));
}

QVector<QWidget*> CNetIPFiliter::roundTripEdit(QWidget* page) {
  auto* filter = qobject_cast<CNetIPFiliter*>(page);
  if (!filter) return {};
  // An address no list holds: the next free one of 10.99.0.x.
  const QList<QHostAddress> banned = filter->m_table->addresses(CIpFilterTable::Banned);
  const QList<QHostAddress> trusted = filter->m_table->addresses(CIpFilterTable::Trusted);
  for (int last = 1; last < 255; ++last) {
    const QHostAddress candidate(QStringLiteral("10.99.0.%1").arg(last));
    if (banned.contains(candidate) || trusted.contains(candidate)) continue;
    filter->m_restrictType->setCurrentIndex(CIpFilterTable::Banned);
    filter->m_address->setText(candidate.toString());
    filter->onAddIPAddress();
    break;
  }
  filter->m_restrictType->setCurrentIndex(CIpFilterTable::Trusted);
  if (QStandardItem* first = filter->m_table->addressModel()->item(0, 0)) {
    first->setCheckState(Qt::Checked);
    filter->onDeleteIPAddress();
  }
  return {filter->m_table};
}
