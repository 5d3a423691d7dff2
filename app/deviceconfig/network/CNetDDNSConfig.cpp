#include "network/CNetDDNSConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigRouter.h"
#include "framework/PageButton.h"
#include "network/NetworkPageForm.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

struct Notice {
  int result;
  const char* text;
};

// The provider's answers, as the engine hands them on.
constexpr Notice kNotices[] = {
    {-1, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Failed!")},
    {-3, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Connecting...")},
    {-601, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully removed(601)")},
    {-701, QT_TRANSLATE_NOOP("CNetDDNSConfig", "No record found(701)")},
    {-803, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Flood Detected 30 second block(803)")},
    {-901, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Please enter a valid domain name (901)")},
    {-902, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "Domain name creation failed, please try again later or contact support (902)")},
    {-903,
     QT_TRANSLATE_NOOP("CNetDDNSConfig", "This device is not allowed to work with Trevix DDNS – Free (903)")},
    {-904, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "Domain name creation failed, please try again later or contact support (904)")},
    {-905, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "Domain name creation failed, please try again later or contact support (905)")},
    {-906, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "Domain name creation failed, please try again later or contact support (906)")},
    {-907,
     QT_TRANSLATE_NOOP("CNetDDNSConfig",
                       "The Domain name is already in use, please choose a different Domain name (907)")},
    {-908, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully updated (908)")},
    {-909, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name replaced successfully (909)")},
    {-910, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully created (910)")},
    {-911, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "Domain name creation failed, please try again later or contact support (911)")},
    {-912, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "Server is temporarily down, please try again later or contact support (912)")},
};
constexpr int kDomainInUse = -907;

const char kNotes[] =
    "Notes:\n1. To add the domain name\n   - Check Enable\n   - Input the domain name and press Apply button "
    "at "
    "first,then \n     press OK button\n2. To remove the domain name \n   - Uncheck the Enable and press "
    "Apply "
    "button at first,then press \n     OK button\n3. Domain name field accepts only alpha numeric "
    "characters(a-z,0-9)\n   are valid";

QVector<int> entryOffsets() {
  QVector<int> offsets;
  for (int i = 0; i < CNetDDNSConfig::kTypes; ++i)
    offsets << CNetDDNSConfig::kEntries + i * CNetDDNSConfig::kEntrySize;
  return offsets;
}

}  // namespace

CNetDDNSConfig::CNetDDNSConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetDDNSConfig"));
  setWindowTitle(QStringLiteral("CDDNSConfig"));
  resize(893, 600);
  initConfigBuffer(kType, &m_record, kSize);
  NetworkPageForm form(this);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(10);
  grid->setContentsMargins(40, 40, 20, 20);
  QLabel* typeLabel = form.label("label_2", tr("DDNS Type"));
  typeLabel->setMinimumWidth(100);
  grid->addWidget(typeLabel, 0, 0);
  m_types = form.named(new QComboBox(this), "comboBoxDDNSType");
  m_types->setMinimumSize(200, 25);
  m_types->setFixedHeight(25);
  grid->addWidget(m_types, 0, 1);
  m_enable = form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnable");
  grid->addWidget(m_enable, 0, 2);
  const auto edit = [&](int row, const char* label, const QString& caption, const char* name) {
    grid->addWidget(form.label(label, caption), row, 0);
    auto* line = form.named(new QLineEdit(this), name);
    line->setMinimumSize(200, 25);
    // What fits the field with its terminator.
    line->setMaxLength(kTextWidth - 1);
    grid->addWidget(line, row, 1);
    return line;
  };
  m_domain = edit(1, "label_3", tr("Domain"), "lineEditDomain");
  QLabel* suffix = form.label("labelDomainText", QString());
  grid->addWidget(suffix, 1, 2);
  // Not the network page's Apply, which saves the tab: this one registers
  // the domain.
  m_apply = PageButton::make(this, tr("APPly"), "toolButtonApplyDomain");
  m_apply->setFixedSize(90, 25);
  grid->addWidget(m_apply, 1, 3);
  edit(2, "label_4", tr("UserName"), "lineEditUserName");
  edit(3, "label_5", tr("Password"), "lineEditPassword")->setEchoMode(QLineEdit::Password);
  QLabel* mac = form.label("labelMac", tr("Mac"));
  QLabel* macText = form.label("labelMacText", QStringLiteral("00-00-00-00-00-00"));
  grid->addWidget(mac, 4, 0);
  grid->addWidget(macText, 4, 1);
  QLabel* status = form.label("labelDDNSStatus", tr("DDNS Status"));
  m_statusText = form.label("labelDDNSStatusText", tr("Status"));
  m_statusText->setMinimumHeight(25);
  grid->addWidget(status, 5, 0);
  grid->addWidget(m_statusText, 5, 1);
  QLabel* notes = form.label("labelDDNSNotes", tr(kNotes));
  grid->addWidget(notes, 6, 0, 1, 3);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 5, 4);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);
  m_applyRows = {suffix, m_apply, mac, macText, status, m_statusText, notes};
  connect(m_apply, &QToolButton::clicked, this, &CNetDDNSConfig::onBtnApply);

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The type list (bytes 0-323) is the device's and goes back as read; each
  // listed type edits its own entry by its record index, and a switch drops
  // the edit of the type left. With Enable off the domain, account and
  // Apply cannot be used.
  table.groups = {
      BoundGroup::entriesByItemData("comboBoxDDNSType", entryOffsets(), kEntrySize,
                                    {
                                        BoundField::onOff("checkBoxEnable", kEnable, 1),
                                        BoundField::text("lineEditDomain", kDomain, kTextWidth),
                                        BoundField::account("lineEditUserName", kUserName, kTextWidth),
                                        BoundField::secret("lineEditPassword", kPassword, kTextWidth),
                                    })
          .droppingEditOnSwitch()
          .enabledWhile("checkBoxEnable")
          .alsoRuling({"toolButtonApplyDomain"})};
  table.minimumChanged = 4;
  bindRecord(table);
  // After the binder's rules: a device that lists no type has no entry
  // bound, yet Apply takes the switch and the domain.
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetDDNSConfig::onCheckEnabledChanged);
}

void CNetDDNSConfig::fillTypes() {
  const QSignalBlocker block(m_types);
  m_types->clear();
  const int64_t count = RecordBytes::readInt(m_record, kSize, kTypeCount, 4, true);
  for (int i = 0; i < kTypes && i < count; ++i) {
    const QString name =
        RecordBytes::readText(m_record, kSize, kTypeNames + i * kTypeNameWidth, kTypeNameWidth);
    if (!name.isEmpty()) m_types->addItem(tr(name.toUtf8().constData()), i);
  }
  m_types->setCurrentIndex(m_types->count() > 0 ? 0 : -1);
  // Apply and its rows serve a device that lists no type.
  if (m_types->count() > 0)
    for (QWidget* row : m_applyRows) row->hide();
}

void CNetDDNSConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  if (nResult != 0) fillTypes();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // No type listed: no entry is shown or saved, but Apply takes the switch
  // and the domain for the first entry.
  if (holdsRecord() && nResult != 0 && m_types->count() == 0) {
    m_enable->setEnabled(true);
    onCheckEnabledChanged(m_enable->checkState());
  }
}

void CNetDDNSConfig::onCheckEnabledChanged(int state) {
  if (m_types->count() == 0 && holdsRecord()) m_domain->setEnabled(state != Qt::Unchecked);
}

bool CNetDDNSConfig::validDomain(const QString& domain) {
  static const QRegularExpression allowed(QStringLiteral("^[0-9a-z]{3,16}$"));
  return allowed.match(domain).hasMatch();
}

QString CNetDDNSConfig::applyNotice(int result) {
  for (const Notice& notice : kNotices)
    if (notice.result == result) return tr(notice.text);
  return tr("Failed!");
}

void CNetDDNSConfig::onBtnApply() {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || !holdsRecord()) return;
  const QString domain = m_domain->text();
  if (!validDomain(domain)) {
    // The provider's own rule, not translated.
    FancyMessageBox::Instance()->showMessage(QStringLiteral(
        "Domain Name is Invalid (Domain Name should be between 3 to 16 characters. No special characters are "
        "allowed)"));
    return;
  }
  // The entry the save writes: the listed type's, else the first.
  const int entry = m_types->count() > 0 ? m_types->currentData().toInt() : 0;
  const int at = kEntries + std::clamp(entry, 0, kTypes - 1) * kEntrySize;
  m_record[at + kEnable] = m_enable->isChecked() ? 1 : 0;
  RecordBytes::writeText(m_record, kSize, at + kDomain, kTextWidth, domain);
  if (!router->saveConfig(this, kApplyType, m_record, kSize)) return;
  FancyMessageBox::Instance()->showMessage(tr("Connecting..."));
  showLoading();
}

void CNetDDNSConfig::onUpdateConfigByType(long, int, int nConfigType, const QByteArray& pConfig,
                                          int nResult) {
  if (nConfigType == kApplyType) {
    hideLoading();
    FancyMessageBox::Instance()->showMessage(applyNotice(nResult));
    if (nResult == kDomainInUse) m_domain->setText(m_lastDomain);
    m_lastDomain = m_domain->text();
    // The client's state after the answer, whatever it was.
    if (DeviceConfigRouter* router = DeviceConfigRouter::current())
      router->requestConfig(this, kStatusType, kStatusSize);
    return;
  }
  if (nConfigType != kStatusType) return;
  if (pConfig.size() == kStatusSize) std::memcpy(m_record + kStatus, pConfig.constData(), kStatusSize);
  showStatus();
}

void CNetDDNSConfig::showStatus() {
  if (RecordBytes::readInt(m_record, kSize, kStatus + kStatusConnected, 4, true) != 0) {
    const QString text = QString::fromLatin1(QByteArray(m_record + kStatus, kStatusConnected).constData());
    m_statusText->setText(QStringLiteral("%1(%2)").arg(tr("Connected"), text));
  } else {
    m_statusText->setText(tr("DisConnected"));
  }
}
