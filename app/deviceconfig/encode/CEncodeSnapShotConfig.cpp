#include "CEncodeSnapShotConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <algorithm>

#include "EncodeTables.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using R = EncodeRecord;
using T = EncodeTables;

constexpr int kComboWidth = 100;
constexpr int kComboHeight = 25;
// A camera's intervals: every second from 5 to 120, then every 5 minutes to an hour.
constexpr int kCameraShortest = 5;
constexpr int kCameraLongSteps = 120;
constexpr int kCameraMinutesStep = 300;
constexpr int kCameraLongest = 3600;
// Other devices: two a second, one a second, then one every 2 to 5 seconds.
constexpr int kTwoPerSecond = 2;
constexpr int kLongestSeconds = 5;

int snapFormat(int channel) { return R::kLocalStreams + R::kSettingsBytes * channel + R::kSnapFormat; }

int snapAt(const DeviceConfigContext& context, const char*, int) {
  const int c = CEncodeSnapShotConfig::entryChannel(context.channel);
  return c < 0 ? -1 : snapFormat(c);
}

RecordTable snapshotTable() {
  RecordTable table;
  table.type = R::kSnapshotType;
  table.size = R::kSize;
  table.perChannel = true;
  table.groups = {BoundGroup::block(0, {BoundField::combo("comboBoxResolution", R::kResolution, true),
                                        BoundField::combo("comboBoxQuality", R::kQuality, true),
                                        BoundField::combo("comboBoxInterval", R::kFrameRate, true)})
                      .placedBy(&snapAt)};
  return table;
}

QComboBox* combo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  box->setFixedWidth(kComboWidth);
  box->setMaximumHeight(kComboHeight);
  return box;
}

// The snapshot page names the last entry without its underscore.
const char* snapshotName(int r) { return r == 31 ? "4KN" : T::resolutionName(r); }

}  // namespace

CEncodeSnapShotConfig::CEncodeSnapShotConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeSnapShotConfig"));
  initConfigBuffer(kType, &m_record, kSize);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(40, 40, grid->contentsMargins().right(), grid->contentsMargins().bottom());
  const char* labels[][2] = {{"label", "Resolution"}, {"label_2", "Quality"}, {"label_3", "Snap Interval"}};
  for (int row = 0; row < 3; ++row) {
    auto* l = new QLabel(tr(labels[row][1]), this);
    l->setObjectName(QLatin1String(labels[row][0]));
    grid->addWidget(l, row, 0);
  }
  m_resolution = combo(this, "comboBoxResolution");
  m_quality = combo(this, "comboBoxQuality");
  m_interval = combo(this, "comboBoxInterval");
  grid->addWidget(m_resolution, 0, 1);
  grid->addWidget(m_quality, 1, 1);
  grid->addWidget(m_interval, 2, 1);
  auto* unit = new QLabel(tr("S"), this);
  unit->setObjectName(QStringLiteral("label_4"));
  grid->addWidget(unit, 2, 2);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
  bindRecord(snapshotTable());
}

int CEncodeSnapShotConfig::entryChannel(int boundChannel) {
  if (boundChannel == DeviceConfigContext::kWholeDevice) return 0;
  return boundChannel >= 0 && boundChannel < R::kChannels ? boundChannel : -1;
}

void CEncodeSnapShotConfig::setAllChildrenEnabled(bool enabled) {
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->setEnabled(enabled);
}

void CEncodeSnapShotConfig::fillIntervals(bool camera) {
  m_interval->clear();
  if (camera) {
    for (int s = kCameraShortest; s <= kCameraLongSteps; ++s) m_interval->addItem(QString::number(s), -s);
    for (int s = kCameraMinutesStep; s <= kCameraLongest; s += kCameraMinutesStep)
      m_interval->addItem(QString::number(s), -s);
    return;
  }
  m_interval->addItem(tr("0.5"), kTwoPerSecond);
  m_interval->addItem(tr("1"), 1);
  for (int s = 2; s <= kLongestSeconds; ++s) m_interval->addItem(QString::number(s), -s);
}

void CEncodeSnapShotConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                           int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  setAllChildrenEnabled(nResult != 0);
  const bool ntsc = R::word(m_record, kSize, R::kVideoStandard) != 0;
  const int c = entryChannel(nChannel);
  int k = 0;
  if (c >= 0 && R::byte(m_record, kSize, kDigitalSnapEnable + kDigitalSnapStride * c) == 1) k = c;
  m_resolution->clear();
  m_quality->clear();
  fillIntervals(context.deviceType == kCameraType);
  if (c >= 0) {
    uint32_t mask = uint32_t(R::word(m_record, kSize, kChannelResolutionMasks + 4 * c));
    if (mask == 0) mask = uint32_t(R::word(m_record, kSize, kDefaultResolutionMask));
    // A main resolution outside the table bounds the list by 1080P alone.
    const int main =
        R::word(m_record, kSize, R::kLocalStreams + R::kSettingsBytes * k + R::kMainFormat + R::kResolution);
    const uint32_t largest = T::pixels(T::kResolution1080P, ntsc);
    const uint32_t bound = T::pixels(main, ntsc) ? std::min(T::pixels(main, ntsc), largest) : largest;
    for (int i = 0; i < T::kResolutions; ++i)
      if (T::pixels(i, ntsc) <= bound && (mask & (1u << i))) m_resolution->addItem(tr(snapshotName(i)), i);
    for (int q = 1; q <= T::kQualities; ++q) m_quality->addItem(tr(T::qualityName(q)), q);
  }
  // Base first: its binding shows channel c's entry; the form then shows k's.
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  const int shown = snapFormat(k);
  for (auto [box, field] : {std::pair{m_resolution, R::kResolution}, std::pair{m_quality, R::kQuality},
                            std::pair{m_interval, R::kFrameRate}}) {
    const int at = box->findData(R::word(m_record, kSize, shown + field));
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
  }
}

void CEncodeSnapShotConfig::onSaveConfig() {
  const int c = entryChannel(DeviceConfigContext::instance().channel);
  if (c < 0) {
    FancyMessageBox::showMessage(tr("Invalid channel"));
    return;
  }
  const int at = snapFormat(c);
  auto value = [](QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); };
  R::setWord(m_record, kSize, at + R::kResolution, value(m_resolution));
  R::setWord(m_record, kSize, at + R::kQuality, value(m_quality));
  R::setWord(m_record, kSize, at + R::kFrameRate, value(m_interval));
  CConfigPageBase::onSaveConfig();
}
