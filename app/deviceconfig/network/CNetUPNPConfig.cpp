/*
 * Shows a 16-byte record through a table that ties widget object names to byte offsets. The
 * constructor hands m_record to the base class as the buffer, builds the widgets under the names
 * the table uses, and binds the two at the end. On a load the base class runs first;
 * onUpdateConfig then reads the raw bytes and may replace the port texts it finds on the form.
 */
#include "network/CNetUPNPConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigLog.h"
#include "network/NetworkPageForm.h"

namespace {
// The table, the constructor and onUpdateConfig all find the port editors by these names. The
// constructor pairs entry i with labels[i], so both lists must keep the same order.
constexpr const char* kPorts[] = {"lineEditHttpPort", "lineEditTcpPort", "lineEditMobilePort"};
}

RecordTable CNetUPNPConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::block(0, {
                               BoundField::onOff("checkBoxEnableUPNP", kEnable, 1),
                               BoundField::integer(kPorts[0], kHttpPort, FieldKind::Int32).readOnlyField(),
                               BoundField::integer(kPorts[1], kTcpPort, FieldKind::Int32).readOnlyField(),
                               BoundField::integer(kPorts[2], kMobilePort, FieldKind::Int32).readOnlyField(),
                           })};
  return table;
}

CNetUPNPConfig::CNetUPNPConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetUPNPConfig"));
  resize(477, 413);
  initConfigBuffer(kType, &m_record, kSize);
  NetworkPageForm form(this);
  auto* outer = new QGridLayout(this);
  outer->setSpacing(6);
  outer->setContentsMargins(20, 30, 9, 9);
  auto* grid = new QGridLayout;
  grid->setSpacing(6);
  outer->addLayout(grid, 0, 0);
  grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnableUPNP"), 0, 0, 1, 2);
  const std::pair<const char*, const char*> labels[] = {{"labelHttpPort", QT_TR_NOOP("Http Port")},
                                                        {"labelTcpPort", QT_TR_NOOP("Tcp Port")},
                                                        {"labelMobilePort", QT_TR_NOOP("Mobile Port")}};
  // Row 0 holds the check box, so port i goes to row i + 1: rows 1 to 3. The tip starts at row 4,
  // and a fourth port would need it moved down.
  for (int i = 0; i < 3; ++i) {
    auto* port = form.named(new QLineEdit(this), kPorts[i]);
    port->setReadOnly(true);
    port->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    port->setMaximumWidth(150);
    port->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(form.label(labels[i].first, tr(labels[i].second)), i + 1, 0);
    grid->addWidget(port, i + 1, 1);
  }
  auto* tip = form.named(new QTextBrowser(this), "textBrowser");
  tip->setText(tr("Make sure UPNP is running on rounter,before using this."));
  tip->setMaximumSize(300, 60);
  grid->addWidget(form.label("labelUPNPTip", tr("UPNP Tip")), 4, 0);
  grid->addWidget(tip, 4, 1, 2, 1);
  outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
  outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
  // Bound last, when every widget named in the table exists.
  bindRecord(recordTable());
}

// The zeros must come after the base call, which would otherwise put the loaded ports over them.
// With byte 0 at 1 and byte 1 at 0, all three editors show 0 whatever bytes 4 to 15 hold. The port
// fields are read-only in the table, so these zeros are for display and do not go into a save.
void CNetUPNPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  qCDebug(lcDeviceConfig) << "updateUPNPConfig";
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // The ports mean something only while mapping is on and working.
  const bool mapped = RecordBytes::readInt(m_record, kSize, kEnable, 1, false) != 0 &&
                      RecordBytes::readInt(m_record, kSize, kMapped, 1, false) != 0;
  if (mapped) return;
  for (const char* name : kPorts) {
    if (auto* port = findChild<QLineEdit*>(QLatin1String(name))) port->setText(QStringLiteral("0"));
  }
}
