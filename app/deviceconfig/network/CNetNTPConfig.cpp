/*
 * Ties the time-server settings to their record, in which the time-zone word also holds the choice
 * of server. The radio buttons are bound to that word through their group ids, and a hidden
 * time-zone list follows the same value by its index. When a record arrives, onUpdateConfig shows
 * or hides the server rows from the word; after a click, on_radioButton_clicked does so from the
 * button's id. The static roundTripEdit drives the same controls on a given page and reports which
 * ones it changed.
 */
#include "network/CNetNTPConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "network/NetworkPageForm.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace {

// The order carries meaning: the record's time-zone word is used as an index into this list. Entry
// 13 is GMT+08:00 and entry 14 is GMT+09:00, the two values that double as the server choice, so a
// text inserted before them would shift what the hidden list selects. The macro only marks the
// texts for translation; tr() looks them up when the list is filled.
constexpr const char* kTimeZoneTexts[] = {
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+00:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+01:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+02:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+03:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+03:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+04:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+04:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:45"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+06:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+06:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+07:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+08:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+09:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+09:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+10:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+11:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+12:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+13:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-01:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-02:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-03:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-03:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-04:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-05:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-06:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-07:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-08:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-09:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-10:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-11:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-12:00")};

// The edits and their labels that make sense only for a server the operator names. The strings
// must match the object names given in the constructor.
constexpr const char* kServerRows[] = {"lineEditHostIP", "lineEditHostPort", "labelHostPort", "labelHostIP"};

}  // namespace

RecordTable CNetNTPConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnableNtp", kEnable, 1),
              // A server named by host is kept as it is unless the operator
              // types an address over it.
              BoundField::hostText("lineEditHostIP", kServerAddress, kServerAddressWidth),
              BoundField::integer("lineEditHostPort", kServerPort, FieldKind::Int32).range(1, 65535, nullptr),
              BoundField::integer("lineEditUpdateInterval", kUpdatePeriod, FieldKind::Int32)
                  .range(1, kMaxUpdatePeriod, nullptr),
              BoundField::integer("radioButtonCustom", kTimeZone, FieldKind::ButtonGroupId),
          })
          .enabledWhile("checkBoxEnableNtp")
          .alsoRuling({"comboBoxTimeZone"})};
  table.minimumChanged = 4;
  return table;
}

CNetNTPConfig::CNetNTPConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetNTPConfig"));
  resize(607, 426);
  initConfigBuffer(kType, &m_record, kSize);

  NetworkPageForm form(this);
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(40, 40, 9, 9);

  grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnableNtp"), 0, 0);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
  auto* custom = form.named(new QRadioButton(tr("Custom"), this), "radioButtonCustom");
  auto* automatic = form.named(new QRadioButton(tr("Auto Select Server"), this), "radioButtonAuto");
  grid->addWidget(custom, 1, 0);
  grid->addWidget(automatic, 1, 1);
  m_servers = new QButtonGroup(this);
  // The ids are the very numbers stored in the time-zone word, so a checked button and the record
  // value need no mapping between them.
  m_servers->addButton(custom, kCustomServer);
  m_servers->addButton(automatic, kAutoServer);

  grid->addWidget(form.label("labelHostIP", tr("Address")), 2, 0);
  auto* address = form.named(new CMyIpAddrEdit(this), "lineEditHostIP");
  address->setMinimumHeight(20);
  address->setMinimumWidth(150);
  grid->addWidget(address, 2, 1);
  grid->addWidget(form.label("labelHostPort", tr("Port")), 3, 0);
  grid->addWidget(form.numberEdit("lineEditHostPort", 1, 65535), 3, 1);

  grid->addWidget(form.label("labelTimeZone", tr("Time Zone")), 4, 0);
  m_timeZones = form.named(new QComboBox(this), "comboBoxTimeZone");
  m_timeZones->setMaximumWidth(150);
  for (const char* text : kTimeZoneTexts) m_timeZones->addItem(tr(text));
  grid->addWidget(m_timeZones, 4, 1);
  // Hidden but still filled and kept in step, because both the record and the radio buttons set
  // its index.
  m_timeZones->hide();
  findChild<QLabel*>(QStringLiteral("labelTimeZone"))->hide();

  grid->addWidget(form.label("labelUpdateInterval", tr("Update Interval")), 5, 0);
  grid->addWidget(form.numberEdit("lineEditUpdateInterval", 1, kMaxUpdatePeriod), 5, 1);
  grid->addWidget(form.label("labelMinter", tr("Min")), 5, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 1);

  bindRecord(recordTable());
  // idClicked comes from a click and not from setChecked, so a button checked by code does not
  // reach the slot. That is why onUpdateConfig sets the rows itself.
  connect(m_servers, &QButtonGroup::idClicked, this, &CNetNTPConfig::on_radioButton_clicked);
}

// Chooses values that differ from what the page holds, so that the edit is a real change: a port
// of 1234 becomes 1235, and another port becomes 1234. Returns an empty list, with nothing
// touched, if one of the three controls is missing or of another class.
QVector<QWidget*> CNetNTPConfig::roundTripEdit(QWidget* page) {
  auto* custom = qobject_cast<QRadioButton*>(ConfigRecordBinder::findNamed(page, "radioButtonCustom"));
  auto* address = qobject_cast<CMyIpAddrEdit*>(ConfigRecordBinder::findNamed(page, "lineEditHostIP"));
  auto* port = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditHostPort"));
  if (!custom || !address || !port) return {};
  // A click instead of setChecked, so that the page's slot runs and shows the server rows before
  // they are edited.
  custom->click();
  address->setText(address->text() == QLatin1String("10.20.30.40") ? QStringLiteral("10.20.30.41")
                                                                   : QStringLiteral("10.20.30.40"));
  port->setText(port->text() == QLatin1String("1234") ? QStringLiteral("1235") : QStringLiteral("1234"));
  return {custom, address, port};
}

// Finds the widgets by name at each call and passes over a name that is not found.
void CNetNTPConfig::showServerRows(bool shown) {
  for (const char* name : kServerRows)
    if (QWidget* widget = ConfigRecordBinder::findNamed(this, name)) widget->setVisible(shown);
}

// Ignores results for other record types. The base handles the result first, and the time-zone
// word is then read from m_record, not from pConfig.
void CNetNTPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // A failed read leaves the page locked; a record shows its own state.
  if (!holdsRecord() || nResult == 0) return;
  const int64_t zone = RecordBytes::readInt(m_record, kSize, kTimeZone, 4, true);
  // Values other than 13 and 14 leave the rows' visibility alone. A word of 5, for instance,
  // matches neither test and just selects entry 5, GMT+04:00, in the hidden list.
  if (zone == kCustomServer) showServerRows(true);
  if (zone == kAutoServer) showServerRows(false);
  // The hidden list follows the record; a value outside it selects nothing.
  m_timeZones->setCurrentIndex(zone >= 0 && zone < m_timeZones->count() ? int(zone) : -1);
}

// Handles a click on either button; an id other than kCustomServer counts as the automatic choice.
void CNetNTPConfig::on_radioButton_clicked(int id) {
  const bool custom = id == kCustomServer;
  showServerRows(custom);
  // Moves the hidden list to the entry with the same number as the button's id, as loading a
  // record with that value would.
  m_timeZones->setCurrentIndex(custom ? kCustomServer : kAutoServer);
}
