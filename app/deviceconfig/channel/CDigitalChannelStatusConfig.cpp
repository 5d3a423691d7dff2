#include "channel/CDigitalChannelStatusConfig.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/RecordBytes.h"
#include "editors/EditorForm.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "widgets/tables/LogTableLook.h"
#include "widgets/tables/ScrollBarNames.h"

namespace {

constexpr const char* kTableName = "tableViewDigitalChannelStatus";

}  // namespace

RecordTable CDigitalChannelStatusConfig::recordTable() {
  // Nothing is written: the table only shows the record.
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.minimumChanged = 0;
  return table;
}

QString CDigitalChannelStatusConfig::statusText(const QString& key) {
  static const char* const kKeys[] = {QT_TR_NOOP("Offline"),       QT_TR_NOOP("ExceedMaxLink"),
                                      QT_TR_NOOP("None"),          QT_TR_NOOP("NoConfig"),
                                      QT_TR_NOOP("NoLogin"),       QT_TR_NOOP("NoConnect"),
                                      QT_TR_NOOP("Connected"),     QT_TR_NOOP("UnKnown"),
                                      QT_TR_NOOP("ForbitLocalIP"), QT_TR_NOOP("LoginFailed")};
  for (const char* k : kKeys)
    if (key == QLatin1String(k)) return tr(k);
  return key;
}

CDigitalChannelStatusConfig::CDigitalChannelStatusConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelStatusConfig"));
  setWindowTitle(QStringLiteral("CDigitalChannelStatusConfig"));
  resize(630, 662);
  initConfigBuffer(kType, &m_record, kSize);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(30, 30, 30, 20);
  m_table = new QTableView(this);
  m_table->setObjectName(QLatin1String(kTableName));
  m_model = new QStandardItemModel(this);
  m_model->setHorizontalHeaderLabels(
      {tr("Channel"), tr("Max Resolution"), tr("Current Resolution"), tr("Connect Status")});
  m_table->setModel(m_model);
  const int widths[] = {100, 150, 150, 150};
  for (int c = 0; c < 4; ++c) m_table->setColumnWidth(c, widths[c]);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSectionsClickable(false);
  m_table->horizontalHeader()->setSortIndicatorShown(false);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalHeader()->hide();
  nameScrollBars(*m_table);
  outer->addWidget(m_table, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const std::pair<const char*, QString> named[] = {
      {"toolButtonApply", tr("Apply")}, {"toolButtonOK", tr("OK")}, {"toolButtonCancel", tr("Cancel")}};
  QToolButton* made[3] = {};
  for (int i = 0; i < 3; ++i) {
    made[i] =
        EditorForm::whiteToolButton(this, QLatin1String(named[i].first), named[i].second, QSize(80, 35));
    buttons->addWidget(made[i]);
  }
  outer->addLayout(buttons);
  made[0]->hide();
  made[1]->hide();
  bindRecord(recordTable());
  connect(made[0], &QToolButton::clicked, this, &CDigitalChannelStatusConfig::onApply);
  connect(made[1], &QToolButton::clicked, this, &CDigitalChannelStatusConfig::onOK);
  connect(made[2], &QToolButton::clicked, this, &CDigitalChannelStatusConfig::returnToMainPanel);
}

void CDigitalChannelStatusConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                                 int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update DigitalChannelStatusConfig";
  m_model->removeRows(0, m_model->rowCount());
  // A failed read carries no record: no rows.
  const char* record = nResult == 1 ? m_record : nullptr;
  const QString unknown = tr("UnKnown");
  for (int i = 0; record && i < kEntries; ++i) {
    const int base = i * kEntryBytes;
    const QString name = RecordBytes::readText(record, kSize, base + kName, kNameBytes);
    if (name.isEmpty()) break;
    QString maximum = RecordBytes::readText(record, kSize, base + kMaxResolution, kTextBytes);
    if (maximum == QLatin1String("Unknown") || maximum == QLatin1String("0x0")) maximum = unknown;
    QString current = RecordBytes::readText(record, kSize, base + kCurrentResolution, kTextBytes);
    if (current == QLatin1String("Unknown")) {
      current = unknown;
    } else {
      current.replace(QLatin1String("0x0"), unknown);
    }
    m_model->appendRow(
        {LogTableLook::centred(name), LogTableLook::centred(maximum), LogTableLook::centred(current),
         LogTableLook::centred(
             statusText(RecordBytes::readText(record, kSize, base + kConnectStatus, kTextBytes)))});
  }
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDigitalChannelStatusConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}
