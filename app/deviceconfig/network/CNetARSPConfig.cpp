#include "network/CNetARSPConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <climits>

#include "network/NetworkPageForm.h"

CNetARSPConfig::CNetARSPConfig(QWidget* parent)
    : CNetEntryPage(kType, kSize, {kEntries, kEntrySize, kKindName, kKindNameWidth, "None"},
                    "comboBoxDDNSType", "checkBoxEnableDDNS", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetARSPConfig"));
  setWindowTitle(QStringLiteral("CNetARSPConfig"));
  resize(645, 450);
  NetworkPageForm form(this);
  grid()->addWidget(form.label("labelDDNSType", tr("DDNS Type")), 0, 0);
  // A server named by host stays as it is unless the operator types over it.
  auto* server = form.named(new QLineEdit(this), "lineEditHostIP");
  server->setMaxLength(kServerAddressWidth - 1);
  server->setMinimumHeight(20);
  addRow(3, "labelHostIP", tr("Server Address"), server);
  addRow(4, "labelHostPort", tr("Server Port"), form.numberEdit("lineEditHostPort", 1, 65535));
  auto* interval = form.named(new QLineEdit(this), "lineEditUpdateInterval");
  addRow(5, "labelUpdateInterval", tr("Update Interval"), interval);
  auto* user = form.named(new QLineEdit(this), "lineEditFtpUser");
  user->setMaxLength(kAccountWidth - 1);
  addRow(6, "labelFtpUser", tr("UserName"), user);
  auto* password = form.named(new QLineEdit(this), "lineEditPassWord");
  password->setMaxLength(kAccountWidth - 1);
  password->setEchoMode(QLineEdit::Password);
  addRow(7, "labelPassWord", tr("Password"), password);
  // The form's domain row and tip: the record has no field for them, and
  // nothing shows them.
  QLabel* domain = form.label("labelDomainName", tr("Domain"));
  auto* domainEdit = form.named(new QLineEdit(this), "lineEditDomainName");
  QLabel* tip = form.label("labelArspTip", tr("Tip"));
  grid()->addWidget(domain, 8, 0);
  grid()->addWidget(domainEdit, 8, 1);
  grid()->addWidget(tip, 9, 0);
  for (QWidget* hidden :
       {static_cast<QWidget*>(domain), static_cast<QWidget*>(domainEdit), static_cast<QWidget*>(tip)})
    hidden->hide();
  grid()->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 10, 0);

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // An interval typed as letters counts as 0, as the device reads it.
  table.groups = {entryGroup({
      BoundField::onOff("checkBoxEnableDDNS", kEnable, 1),
      BoundField::hostText("lineEditHostIP", kServerAddress, kServerAddressWidth),
      BoundField::integer("lineEditHostPort", kServerPort, FieldKind::Int32).range(0, 65535, nullptr),
      BoundField::integer("lineEditUpdateInterval", kUpdateInterval, FieldKind::Int32)
          .range(INT32_MIN, INT32_MAX, nullptr),
      BoundField::account("lineEditFtpUser", kUserName, kAccountWidth),
      BoundField::secret("lineEditPassWord", kPassword, kAccountWidth),
  })};
  table.minimumChanged = 6;
  bindRecord(table);
}

QString CNetARSPConfig::caption(const QString& name) const {
  // The device's name for this kind is not the one operators know it by.
  return name == QLatin1String("NanRui") ? QStringLiteral("IPServer") : name;
}
