#include "storage/CSnapConfig.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CTimePeriodWidget.h"
#include "editors/EditorForm.h"
#include "editors/ScheduleModes.h"
#include "framework/DeviceConfigContext.h"

namespace {

const QSize kLabel(100, 22);
const QSize kEdit(80, 22);
const QSize kButton(75, 25);
constexpr int kScheduleMinimumHeight = 300;

}  // namespace

RecordTable CSnapConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::integer("lineEditPreRecord", kPreSnap, FieldKind::Int32)
                                .range(kFewestPictures, kMostPictures, nullptr),
                            BoundField::integer("radioButtonAuto", kMode, FieldKind::ButtonGroupId),
                        }),
      BoundGroup::editorBlock("timeWidget", kSchedule, CTimePeriodWidget::kBlockBytes),
  };
  return table;
}

CSnapConfig::CSnapConfig(QWidget* parent) : ChannelOnlyPage(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CSnapConfig"));
  setWindowTitle(tr("CSnapConfig"));
  resize(879, 775);
  initConfigBuffer(kType, &m_record, kSize);
  const auto label = [this](const char* name, const QString& text, QSize size) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(size);
    return l;
  };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(40, 40, 40, 40);
  auto* grid = new QGridLayout;
  grid->setSpacing(15);
  outer->addLayout(grid);
  m_channels = new QComboBox(this);
  m_channels->setObjectName(QStringLiteral("comboBoxCho"));
  m_channels->setFixedSize(kEdit);
  grid->addWidget(label("labelChannel", tr("Channel"), QSize(110, 22)), 0, 0);
  grid->addWidget(m_channels, 0, 1);
  m_preSnap = new QLineEdit(this);
  m_preSnap->setObjectName(QStringLiteral("lineEditPreRecord"));
  m_preSnap->setFixedSize(kEdit);
  m_preSnap->setValidator(new QIntValidator(kFewestPictures, kMostPictures, m_preSnap));
  m_preSnap->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(label("labelPreRecord", tr("Pre Snap"), kLabel), 1, 0);
  grid->addWidget(m_preSnap, 1, 1);
  grid->addWidget(label("labelSeconds", tr("Pictures"), QSize(120, 20)), 1, 2);
  grid->addWidget(label("labelMode", tr("Mode"), kLabel), 2, 0);
  grid->setColumnStretch(4, 1);
  m_schedule = new CTimePeriodWidget(this);
  m_schedule->setObjectName(QStringLiteral("timeWidget"));
  m_schedule->setMinimumHeight(kScheduleMinimumHeight);
  m_schedule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_schedule, 3, 0, 1, 5);
  m_modes = new ScheduleModes(this, "CSnapConfig", grid, 2, kLabel, m_schedule);
  outer->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QToolButton* apply =
      EditorForm::whiteToolButton(this, QStringLiteral("toolButtonApply"), tr("Apply"), kButton);
  QToolButton* ok = EditorForm::whiteToolButton(this, QStringLiteral("toolButtonOK"), tr("OK"), kButton);
  QToolButton* cancel =
      EditorForm::whiteToolButton(this, QStringLiteral("toolButtonCancel"), tr("Cancel"), kButton);
  for (QToolButton* b : {apply, ok, cancel}) {
    b->setFixedSize(kButton);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);

  bindRecord(recordTable());
  keepUsableWithoutRecord({m_channels});
  connect(apply, &QToolButton::clicked, this, &CSnapConfig::onApply);
  connect(ok, &QToolButton::clicked, this, &CSnapConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CSnapConfig::returnToMainPanel);
  connect(m_preSnap, &QLineEdit::textChanged, this, &CSnapConfig::onPrePictureChanged);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CSnapConfig::onChannelNoChanged);
}

void CSnapConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || !forBoundChannel(lDeviceID, nChannel)) return;
  ScheduleModes::fillChooser(m_channels, lDeviceID, &m_filledDevice, context.channelCount(), false,
                             std::max(context.channel, 0));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nResult != 0) m_modes->loaded(int(RecordBytes::readInt(m_record, kSize, kMode, 4, true)));
}

bool CSnapConfig::completeRecord(char* record, int size) {
  // The count as the field shows it, held to 1..3 there: a stored 0 or 7
  // goes back as 1 or 3.
  RecordBytes::writeInt(record, size, kPreSnap, 4,
                        std::clamp(m_preSnap->text().toInt(), kFewestPictures, kMostPictures));
  return true;
}

void CSnapConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CSnapConfig::onPrePictureChanged(const QString& text) {
  const int count = text.toInt();
  if (count > kMostPictures) {
    m_preSnap->setText(QString::number(kMostPictures));
  } else if (count < kFewestPictures) {
    m_preSnap->setText(QString::number(kFewestPictures));
  }
}

void CSnapConfig::onChannelNoChanged(int nIndex) {
  if (nIndex < 0 || m_filledDevice <= 0 || !isVisible()) return;
  emit updateConfigByChannelChanged(m_filledDevice, m_channels->itemData(nIndex).toInt());
}
