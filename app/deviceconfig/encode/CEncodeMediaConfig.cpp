/*
 * Edits the main and extra stream encoding of one channel directly in a raw device record that is
 * addressed by byte offsets. onUpdateConfig fills the form with m_loaded lowered, so the list
 * handlers that write fields return early; once it is raised, a choice of codec, resolution,
 * quality, frame rate or stream control writes its field and emits a request for bit rates. The
 * answer comes back through the router and refills the bit rate list, and after a resolution
 * change it also runs rebalanceCapacity, which fits both streams into the device's encoding
 * capacity. A small table binds the fields whose list position maps straight to the stored value;
 * onSaveConfig writes the rest before it hands over to the base class. The offsets m_settings and
 * m_requestSlot belong to the channel loaded last, and a negative one means that the record has no
 * such block.
 */
#include "CEncodeMediaConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <algorithm>
#include <cstring>

#include "CMultiChannelConfig.h"
#include "EncodeTables.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "framework/DeviceConfigRouter.h"

namespace {

using R = EncodeRecord;
using T = EncodeTables;

constexpr int kComboWidth = 150;
constexpr int kComboHeight = 25;
constexpr int kSpacing = 15;
// The interval lists run from 1 to 12, so position p stands for interval p + 1. A stored interval
// of 0 or 13 has no position, and selectPosition then leaves the list without a selection.
constexpr int kIntervals = 12;
// H.265X capability byte of the device's capability record.
constexpr int kCapH265X = 198;
// Profile items of a camera's per-channel choice.
constexpr int kBaselineValue = 51;
// These values travel as item data and are saved next to the one-based position: choosing the main
// profile stores index 2 and value 41.
constexpr int kMainProfileValue = 41;
constexpr int kHighProfileValue = 40;

// Quality and I-frame interval are stored from 1 while list positions start at 0, so a stored 3 is
// shown at position 2 and plusOne turns it back into 3.
int64_t minusOne(int64_t v) { return v - 1; }
int64_t plusOne(int64_t v) { return v + 1; }

// The offset is worked out from the record and the context's current channel when it is asked for,
// not when the table is built, so one table serves whichever channel is bound.
int settingsOfBound(const DeviceConfigContext& context, const char* record, int size) {
  return R::settingsOf(record, size, context.channel);
}

// The fields a table can say: positions that are the stored value (less
// one for quality and I-frame interval) and the enable bytes.
RecordTable encodeTable() {
  QVector<BoundField> fields;
  const char* quality[] = {"comboBoxQualityMain", "comboBoxQualityExtra"};
  const char* control[] = {"comboBoxStreamCtrlMain", "comboBoxStreamCtrlExtra"};
  const char* interval[] = {"comboBoxIFrameInterMain", "comboBoxIFrameInterExtra"};
  // The extra audio follows the extra video (page code), so only the main one is bound.
  const char* audio[] = {"checkBoxAudioMain", nullptr};
  // Both streams use the same field layout at different bases, so each offset is the stream's
  // format base plus the field. These offsets count from the start of a channel's settings block,
  // which settingsOfBound locates.
  for (int s = 0; s < 2; ++s) {
    const int at = s == 0 ? R::kMainFormat : R::kExtraFormat;
    fields.append(BoundField::combo(quality[s], at + R::kQuality).converted(&minusOne, &plusOne));
    fields.append(BoundField::combo(control[s], at + R::kBitRateControl));
    fields.append(BoundField::combo(interval[s], at + R::kIFrameInterval).converted(&minusOne, &plusOne));
    if (audio[s]) fields.append(BoundField::flag(audio[s], at + R::kAudioEnable, 0, 1));
  }
  fields.append(BoundField::flag("checkBoxVideoExtra", R::kExtraFormat + R::kVideoEnable, 0, 1));
  RecordTable table;
  table.type = R::kType;
  table.size = R::kSize;
  table.perChannel = true;
  table.groups = {BoundGroup::block(0, fields).placedBy(&settingsOfBound)};
  return table;
}

// encodeTable refers to widgets by the same object names that buildForm passes in here, so a name
// has to change in both places together.
QComboBox* combo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setFixedSize(kComboWidth, kComboHeight);
  return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QCheckBox* check(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// The table index of the (position + 1)-th entry a list of 32 words offers.
int offeredAt(const char* record, int listAt, int position, int entries) {
  // Turns a list position back into a table index by skipping the entries that are not offered.
  // With the words 1, 0, 1, 1 the list shows entries 0, 2 and 3, so position 1 gives 2. A position
  // past the offered entries gives -1, which callers must check before storing.
  int seen = 0;
  for (int r = 0; r < entries; ++r) {
    if (R::word(record, R::kSize, listAt + 4 * r) == 0) continue;
    if (seen++ == position) return r;
  }
  return -1;
}

// A position outside the list clears the selection instead of leaving the previous one standing,
// so a stored value that the list cannot show appears as blank.
void selectPosition(QComboBox* box, int position) {
  box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

}  // namespace

// The form has to exist before its chooser is passed to keepUsableWithoutRecord, and it is built
// before the table that names its widgets is bound.
CEncodeMediaConfig::CEncodeMediaConfig(QWidget* parent, int embeddedInCamera) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeMediaConfig"));
  m_embedded = embeddedInCamera != 0;
  initConfigBuffer(kType, &m_record, kSize);
  buildForm(embeddedInCamera);
  bindRecord(encodeTable());
  // A failed read leaves the chooser usable: another channel may be read.
  keepUsableWithoutRecord({m_chooser});
}

void CEncodeMediaConfig::buildForm(int embeddedInCamera) {
  auto* form = new QWidget(this);
  form->setObjectName(QStringLiteral("CEncodeMediaConfig"));
  auto* outer = new QGridLayout(this);
  outer->addWidget(form, 0, 0);
  auto* grid = new QGridLayout(form);
  grid->setSpacing(kSpacing);
  m_labelChannel = label(form, "labelChannelNo", tr("ChannelNo"));
  m_chooser = combo(form, "comboBoxCho");
  grid->addWidget(m_labelChannel, 0, 0);
  grid->addWidget(m_chooser, 0, 1);
  grid->addWidget(label(form, "label", tr("Main Stream")), 1, 1);
  grid->addWidget(label(form, "label_16", tr("Extra Stream")), 1, 4);
  const char* captions[][2] = {{"label_2", "Compression"},      {"label_3", "Resolution"},
                               {"label_8", "Quality"},          {"label_4", "FPS"},
                               {"label_5", "Stream Control"},   {"label_6", "BitRate(Kb/s)"},
                               {"label_7", "I Frame Interval"}, {"label_9", "Video/Audio"}};
  for (int row = 0; row < 8; ++row)
    grid->addWidget(label(form, captions[row][0], tr(captions[row][1])), row + 2, 0);
  const char* names[][2] = {{"comboBoxCompressionMain", "comboBoxCompressionExtra"},
                            {"comboBoxResolutionMain", "comboBoxResolutionExtra"},
                            {"comboBoxQualityMain", "comboBoxQualityExtra"},
                            {"comboBoxFPSMain", "comboBoxFPSExtra"},
                            {"comboBoxStreamCtrlMain", "comboBoxStreamCtrlExtra"},
                            {"comboBoxBitRateMain", "comboBoxBitRateExtra"},
                            {"comboBoxIFrameInterMain", "comboBoxIFrameInterExtra"}};
  // The order must match the rows of names and the first seven captions, since one row number
  // picks all three. The eighth caption, at grid row 9, belongs to the check boxes below.
  QComboBox** lists[] = {m_compression, m_resolution, m_quality, m_fps, m_control, m_bitRate, m_interval};
  for (int row = 0; row < 7; ++row) {
    for (int s = 0; s < 2; ++s) {
      lists[row][s] = combo(form, names[row][s]);
      grid->addWidget(lists[row][s], row + 2, s == 0 ? 1 : 4);
    }
  }
  const char* videoNames[] = {"checkBoxVideoMain", "checkBoxVideoExtra"};
  const char* audioNames[] = {"checkBoxAudioMain", "checkBoxAudioExtra"};
  for (int s = 0; s < 2; ++s) {
    auto* pair = new QHBoxLayout;
    m_video[s] = check(form, videoNames[s]);
    m_audio[s] = check(form, audioNames[s]);
    pair->addWidget(m_video[s]);
    pair->addWidget(m_audio[s]);
    pair->addStretch();
    grid->addLayout(pair, 9, s == 0 ? 1 : 4);
  }
  m_video[0]->setChecked(true);
  // The main stream cannot be switched off by the user. The box is locked again in onUpdateConfig
  // and applyEnableRules, because enabling the form as a whole would unlock it.
  m_video[0]->setEnabled(false);
  m_labelProfile = label(form, "labelStaticEncode", tr("Static Encode Config"));
  m_profile = combo(form, "comboBoxStaticEncodeMain");
  grid->addWidget(m_labelProfile, 11, 0);
  grid->addWidget(m_profile, 11, 1);
  m_labelSmart = label(form, "labelSmartH264Enable", tr("Smart Encode"));
  m_smart[0] = combo(form, "comboBoxSmartH264V2Main");
  m_smart[1] = combo(form, "comboBoxSmartH264V2Extra");
  grid->addWidget(m_labelSmart, 12, 0);
  grid->addWidget(m_smart[0], 12, 1);
  grid->addWidget(m_smart[1], 12, 4);
  m_labelRemote = label(form, "labelRemote", tr("Remote Preview"));
  m_set = new QPushButton(tr("Set"), form);
  // Found by its form name; styled as the white button both skins draw.
  m_set->setProperty("formName", QStringLiteral("btnSet"));
  m_set->setObjectName(QStringLiteral("WhiteToolButton"));
  m_set->setFixedSize(kComboWidth, kComboHeight);
  grid->addWidget(m_labelRemote, 13, 0);
  grid->addWidget(m_set, 13, 1);
  m_labelAudioCodec = label(form, "labelAudioEncodeMode", tr("AudioEncodeMode"));
  m_audioCodec = combo(form, "comboBoxAudioEncodeMode");
  grid->addWidget(m_labelAudioCodec, 14, 0);
  grid->addWidget(m_audioCodec, 14, 1);
  m_smartEnable = check(form, "checkBoxSmartH264Enable");
  grid->addWidget(m_smartEnable, 15, 0);
  m_smartEnable->hide();
  // The extra codec list is hidden but still filled at each load, since
  // onChangeCurrentIndexCompressionExtra looks up the extra stream's codec in it by position.
  m_compression[1]->hide();
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 16, 0);

  // Inside a camera's tabs the channel is given from outside, so the chooser is hidden and never
  // connected; onUpdateConfig likewise skips filling it.
  if (embeddedInCamera) {
    m_labelChannel->hide();
    m_chooser->hide();
  } else {
    connect(m_chooser, &QComboBox::currentIndexChanged, this, &CEncodeMediaConfig::onChannelNoChanged);
  }
  // These fixed lists are filled before their handlers are connected below. The first item added
  // to an empty combo box makes it current, which would otherwise call the handlers while the form
  // is still being built.
  for (int s = 0; s < 2; ++s) {
    for (int q = 1; q <= T::kQualities; ++q) m_quality[s]->addItem(tr(T::qualityName(q)));
    m_control[s]->addItem(tr("CBR"));
    m_control[s]->addItem(tr("VBR"));
    for (int i = 1; i <= kIntervals; ++i) m_interval[s]->addItem(QString::number(i));
  }
  using P = CEncodeMediaConfig;
  using Handler = void (P::*)(int);
  connect(m_video[1], &QCheckBox::stateChanged, this, &P::onExtraVideoCheckStateChanged);
  connect(m_smart[0], &QComboBox::currentIndexChanged, this, &P::onChangeCurrentIndexSmartH264Main);
  connect(m_smart[1], &QComboBox::currentIndexChanged, this, &P::onChangeCurrentIndexSmartH264Extra);
  // The extra codec follows the main list's position in its hidden list.
  connect(m_compression[0], &QComboBox::currentIndexChanged, this, &P::onChangeCurrentIndexCompressionMain);
  // Qt calls slots in the order they were connected, so the main handler has stored its codec and
  // rebuilt the smart lists before this one runs for the extra stream.
  connect(m_compression[0], &QComboBox::currentIndexChanged, this, &P::onChangeCurrentIndexCompressionExtra);
  const std::pair<QComboBox*, Handler> handlers[] = {
      {m_resolution[0], &P::onChangeCurrentIndexResolutionMain},
      {m_quality[0], &P::onChangeCurrentIndexQualityMain},
      {m_fps[0], &P::onChangeCurrentIndexFPSMain},
      {m_control[0], &P::onChangeCurrentIndexStreamCtrlMain},
      {m_resolution[1], &P::onChangeCurrentIndexResolutionExtra},
      {m_quality[1], &P::onChangeCurrentIndexQualityExtra},
      {m_fps[1], &P::onChangeCurrentIndexFPSExtra},
      {m_control[1], &P::onChangeCurrentIndexStreamCtrlExtra}};
  for (const auto& [box, handler] : handlers) connect(box, &QComboBox::currentIndexChanged, this, handler);
  connect(m_smartEnable, &QCheckBox::stateChanged, this, &P::onChangedSmartH264Enable);
  connect(m_set, &QPushButton::clicked, this, &P::on_btnSet_clicked);
}

// m_loaded drops before the base class handles the event, so nothing that changes in the lists is
// written into the record until onUpdateConfig has shown a fresh one.
void CEncodeMediaConfig::showEvent(QShowEvent* event) {
  m_loaded = false;
  CConfigPageBase::showEvent(event);
  connectRequests();
}

// The connections are dropped and remade at each show against the router that is current then.
// Without the drop, every further show would add another set and each choice would send its
// request several times. With no router the page still works, but its requests reach nobody.
void CEncodeMediaConfig::connectRequests() {
  for (const QMetaObject::Connection& c : std::as_const(m_requestConnections)) disconnect(c);
  m_requestConnections.clear();
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router) return;
  m_requestConnections = {
      connect(this, &CEncodeMediaConfig::getCodeStearmValue, router,
              [this, router](char* record, int channel, int stream, int* block) {
                router->requestBitRate(this, record, channel, stream, block);
              }),
      connect(this, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, router,
              [this, router](char* record, int channel, char* format, int stream, int* block) {
                router->requestBitRateByFrame(this, record, channel, format, stream, block);
              }),
      connect(router, &DeviceConfigRouter::bitRateValue, this,
              [this](int stream, const QByteArray& block, int result, QObject* asker) {
                // The router's answers reach every connected page, so each one carries its asker.
                // Without this test another page's rates would land in this page's list.
                if (asker == this) onUpdateEncodeBitRateValue(stream, block, result);
              }),
      connect(router, &DeviceConfigRouter::qualifiedRate, this,
              [this](int stream, const QByteArray& block, QObject* asker) {
                if (asker == this) onUpdateQualifiedRate(stream, block);
              }),
  };
}

// Touches only widgets that share the chooser's parent, which leaves the inner parts of combo
// boxes alone. The chooser itself is skipped so that another channel can be picked after a failed
// read.
void CEncodeMediaConfig::setAllChildrenEnabled(bool enabled) {
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child != m_chooser && child->parentWidget() == m_chooser->parentWidget()) child->setEnabled(enabled);
  }
}

int32_t CEncodeMediaConfig::header(int offset) const { return R::word(m_record, kSize, offset); }

// Gives the stream's offset in the whole record, or -1 when the channel has no settings block.
// formatWord then reads 0 and setFormatWord does nothing, so their callers need no check of their
// own; code that adds to this offset directly does.
int CEncodeMediaConfig::formatAt(int stream) const {
  if (m_settings < 0) return -1;
  return m_settings + (stream == kMainStream ? R::kMainFormat : R::kExtraFormat);
}

int32_t CEncodeMediaConfig::formatWord(int stream, int field) const {
  const int at = formatAt(stream);
  return at < 0 ? 0 : R::word(m_record, kSize, at + field);
}

void CEncodeMediaConfig::setFormatWord(int stream, int field, int32_t value) {
  const int at = formatAt(stream);
  if (at >= 0) R::setWord(m_record, kSize, at + field, value);
}

// Returns true when the bound channel is selected and its record may be shown. It returns false
// after asking for the first offered channel instead, and the caller must then leave the form
// untouched. The handler is disconnected first, because filling or selecting here would otherwise
// bind another channel.
bool CEncodeMediaConfig::fillChooser(long device, int channel) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  disconnect(m_chooser, &QComboBox::currentIndexChanged, this, &CEncodeMediaConfig::onChannelNoChanged);
  // The items are rebuilt only for a different device; for the same one just the selection moves.
  if (device != m_chooserDevice) {
    m_chooserDevice = device;
    m_chooser->clear();
    const int total = context.channelCount();
    for (int n = 0; n < total; ++n) {
      // Analog channels are always listed, digital ones only where the record offers them. With 4
      // analog channels and only n = 5 offered beyond them, the list reads 1, 2, 3, 4, 6 and its
      // data holds 0, 1, 2, 3, 5, so position and channel can differ and the item data must be
      // used.
      if (n >= context.analogChannels && !R::digitalOffered(m_record, kSize, n, context.analogChannels))
        continue;
      m_chooser->addItem(QString::number(n + 1), n);
    }
    if (total > 1 && context.digitalChannels == 0) m_chooser->addItem(tr("ALL"), -1);
  }
  if (setComboCurrentByData(channel, m_chooser) < 0 && m_chooser->count() > 0) {
    // The bound channel is not offered: the first one is bound instead, and
    // the chooser stays quiet until that channel's record is shown.
    m_chooser->setCurrentIndex(0);
    emit updateConfigByChannelChanged(m_chooserDevice, m_chooser->itemData(0).toInt());
    return false;
  }
  // Reconnected only after the selection is in place, so that showing a record does not count as
  // the user changing the channel.
  connect(m_chooser, &QComboBox::currentIndexChanged, this, &CEncodeMediaConfig::onChannelNoChanged,
          Qt::UniqueConnection);
  return true;
}

void CEncodeMediaConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // An answer for another record type, device or channel is dropped, for example one that arrives
  // after the user has moved on to the next channel.
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  // The data of "ALL" is -1, which is no index into the per-channel parts of the record, so
  // channel 0 is shown in its place.
  const int chooserChannel = nChannel == -1 ? 0 : nChannel;
  if (!m_embedded && nResult != 0 && !fillChooser(lDeviceID, chooserChannel)) return;
  qCDebug(lcDeviceConfig) << "Update Encode Media Config";
  // Clearing and filling lists emits index changes. While this flag is down the writing handlers
  // return early; otherwise half-filled lists would overwrite the record being shown and send a
  // request for each step.
  m_loaded = false;
  setAllChildrenEnabled(nResult != 0);
  const bool multi = R::byte(m_record, kSize, R::kMultiChannelSupported) != 0;
  m_labelRemote->setVisible(multi);
  m_set->setVisible(multi);
  m_video[0]->setEnabled(false);

  // These members come before the lists because the code below reads through them: codec names
  // depend on m_h265x, and formatWord finds each stream by way of m_settings.
  m_h265x = context.capability(kCapH265X);
  m_channel = chooserChannel;
  m_ntsc = R::ntsc(m_record, kSize, m_channel);
  m_settings = R::settingsOf(m_record, kSize, m_channel);
  m_requestSlot = R::requestSlotOf(m_record, kSize, m_channel);
  // m_work keeps its own copy of the channel's settings block; frame-rate requests send the
  // stream's format from there instead of from the record.
  if (m_settings >= 0) std::memcpy(m_work.data(), m_record + m_settings, m_work.size());

  // Codecs and resolutions the record offers, each stream's own selected.
  for (int s = 0; s < 2; ++s) {
    const int codecs = s == 0 ? R::kMainCodecSupported : R::kExtraCodecSupported;
    const int resolutions = s == 0 ? R::kMainResolutionSupported : R::kExtraResolutionSupported;
    m_compression[s]->clear();
    for (int c = 0; c < T::kCodecs; ++c)
      if (header(codecs + 4 * c) != 0) m_compression[s]->addItem(tr(T::codecName(c, m_h265x)), c);
    setComboCurrentByData(formatWord(s, R::kCompression), m_compression[s]);
    m_resolution[s]->clear();
    // Unoffered resolutions are skipped, so the position is counted while filling. If entries 0, 2
    // and 5 are offered and 5 is stored, shownAt becomes 2. A stored resolution that is not
    // offered leaves -1 and a blank list.
    int shownAt = -1;
    for (int r = 0; r < T::kResolutions; ++r) {
      if (header(resolutions + 4 * r) == 0) continue;
      if (r == formatWord(s, R::kResolution)) shownAt = m_resolution[s]->count();
      m_resolution[s]->addItem(tr(T::resolutionName(r)));
    }
    m_resolution[s]->setCurrentIndex(shownAt);
    selectPosition(m_quality[s], formatWord(s, R::kQuality) - 1);
    // A device's ceiling is held to 0..120: 0 lists nothing.
    const int ceiling = std::clamp(header(s == 0 ? R::kMaxFpsMain : R::kMaxFpsExtra), 0, kMaxFrameRate);
    // The stored rate is cut to the ceiling before it becomes a position: 30 stored under a
    // ceiling of 25 selects position 24, which reads 25. A stored 0 selects nothing.
    fillFrameRates(m_fps[s], ceiling, std::min(formatWord(s, R::kFrameRate), ceiling) - 1);
    const int control = formatWord(s, R::kBitRateControl);
    selectPosition(m_control[s], control);
    // Position 0 is CBR, where the bit rate is the setting that counts; otherwise the quality is.
    // The two lists are therefore enabled in opposition.
    m_bitRate[s]->setEnabled(control == 0);
    m_quality[s]->setEnabled(control != 0);
    selectPosition(m_interval[s], formatWord(s, R::kIFrameInterval) - 1);
    const int at = formatAt(s);
    m_video[s]->setChecked(at >= 0 && R::byte(m_record, kSize, at + R::kVideoEnable) != 0);
    m_audio[s]->setChecked(at >= 0 && R::byte(m_record, kSize, at + R::kAudioEnable) != 0);
  }
  // Called directly because a check box emits stateChanged only when its state really changes, so
  // loading a record with the same state as the last would leave the extra controls unadjusted.
  onExtraVideoCheckStateChanged(m_video[1]->isChecked() ? Qt::Checked : Qt::Unchecked);
  fillProfile();
  fillSmartChoosers(currentComboData(m_compression[0]), false);
  const bool audio = R::byte(m_record, kSize, R::kAudioSupported) != 0;
  m_labelAudioCodec->setVisible(audio);
  m_audioCodec->setVisible(audio);
  m_audioCodec->clear();
  if (audio) {
    // Bit a of the mask offers audio codec a, so a mask of 5 lists codecs 0 and 2. The codec
    // number is kept as item data because positions close up over the gaps.
    const uint32_t mask = uint32_t(header(R::kAudioCodecMask));
    for (int a = 0; a < T::kAudioCodecs; ++a)
      if (mask & (1u << a)) m_audioCodec->addItem(tr(T::audioCodecName(a)), a);
    setComboCurrentByData(header(R::kAudioCodec), m_audioCodec);
  }
  m_loaded = true;
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // The base enabled the bound fields; the page's rules say which stay so.
  // A page that holds no record stays locked as the base left it.
  if (holdsRecord()) applyEnableRules();
}

// Works from general to specific: the CBR and VBR rule first, then the extra stream's switch, and
// the smart mode last, since its lock has to win over the other two.
void CEncodeMediaConfig::applyEnableRules() {
  m_video[0]->setEnabled(false);
  const bool cbr = m_control[0]->currentIndex() == 0;
  m_bitRate[0]->setEnabled(cbr);
  m_quality[0]->setEnabled(!cbr);
  setExtraStreamControlsEnabled(m_video[1]->isChecked());
  m_audio[1]->setEnabled(m_video[1]->isChecked());
  const bool v2 = R::byte(m_record, kSize, R::kSmartV2Supported) != 0;
  // A smart mode holds its streams' interval, control and bit rate.
  const bool heldBy[2] = {m_smart[0]->currentIndex() > 0,
                          v2 ? m_smart[1]->currentIndex() > 0 : m_smart[0]->currentIndex() > 0};
  // The handlers are silenced so that moving the held lists to interval 2 and VBR sends no
  // requests. The record takes these shown positions when onSaveConfig writes them.
  m_loaded = false;
  for (int s = 0; s < 2; ++s) {
    if (!heldBy[s]) continue;
    m_interval[s]->setEnabled(false);
    m_control[s]->setEnabled(false);
    m_bitRate[s]->setEnabled(false);
    m_interval[s]->setCurrentIndex(1);
    m_control[s]->setCurrentIndex(1);
  }
  m_loaded = true;
}

// Fills the list with 1 to count, so position p always means p + 1 frames per second. A count of 0
// leaves the list empty and unselected.
void CEncodeMediaConfig::fillFrameRates(QComboBox* list, int count, int selected) {
  list->clear();
  for (int f = 1; f <= count; ++f) list->addItem(QString::number(f));
  selectPosition(list, selected);
}

// Fills one of two layouts. Cameras keep a one-based index per channel, shown at that index less
// one; other devices keep one zero-based position for the whole device. m_profilePerChannel
// records which was used, so that onSaveConfig writes back to the same place.
void CEncodeMediaConfig::fillProfile() {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  m_profile->clear();
  m_profilePerChannel = false;
  m_profileShown = false;
  const QString baseline = tr("baseline");
  const QString main = tr("main profile");
  const QString high = tr("high profile");
  if (context.deviceType == kCameraType) {
    if (R::byte(m_record, kSize, R::kProfileSelectable) != 0) {
      m_profile->addItem(baseline, kBaselineValue);
      m_profile->addItem(main, kMainProfileValue);
      m_profile->addItem(high, kHighProfileValue);
      m_profilePerChannel = true;
      m_profileShown = true;
      selectPosition(m_profile, header(R::kProfileIndex + R::kProfileStride * m_channel) - 1);
    }
  } else {
    const int mask = header(R::kProfileMask);
    // Each bit offers one profile, and the stored selection is a position among the offered ones,
    // not a bit number. With a mask of 5 the list holds baseline and high profile, so a stored 1
    // means high profile. A list of one selects its only item whatever is stored.
    if (mask >= 1 && mask <= 7) {
      if (mask & 1) m_profile->addItem(baseline);
      if (mask & 2) m_profile->addItem(main);
      if (mask & 4) m_profile->addItem(high);
      m_profileShown = true;
      selectPosition(m_profile, m_profile->count() == 1 ? 0 : header(R::kProfileSelection));
    }
  }
  m_profile->setVisible(m_profileShown);
  m_labelProfile->setVisible(m_profileShown);
}

// Rebuilds the smart lists to suit a codec. With keep the mode on screen is carried over, as after
// a codec change; without it the mode is read from the record, as at a load.
void CEncodeMediaConfig::fillSmartChoosers(int codec, bool keep) {
  const bool v2 = R::byte(m_record, kSize, R::kSmartV2Supported) != 0;
  const bool v1 = R::byte(m_record, kSize, R::kSmartSupported) != 0;
  m_smartEnable->setChecked(false);
  m_smartEnable->hide();
  // Must be read before the lists are cleared below. The second layout keeps the item data, the
  // first the bare position, matching how each is selected again further down.
  const int kept[2] = {keep ? (v2 ? currentComboData(m_smart[0]) : m_smart[0]->currentIndex()) : 0,
                       keep ? currentComboData(m_smart[1]) : 0};
  // Clearing and refilling a list that had items runs the smart handlers, which read an index of
  // -1 or 0 as off and unlock interval and stream control. Selecting an active mode at the end
  // locks them again.
  for (QComboBox* box : m_smart) box->clear();
  if (v2) {
    m_labelSmart->show();
    for (int s = 0; s < 2; ++s) {
      QComboBox* box = m_smart[s];
      box->show();
      box->addItem(tr("Close"), kSmartClose);
      if (codec == T::kCodecH265) {
        if (v1) box->addItem(tr("H265+"), kSmartPlus);
        box->addItem(m_h265x ? tr("H265AI") : tr("H265++"), kSmartAi);
      } else {
        if (v1) box->addItem(tr("H264+"), kSmartPlus);
        if (!m_h265x) box->addItem(tr("H265x"), kSmartPlus);
      }
      int mode = kSmartClose;
      if (keep) {
        mode = kept[s] < box->count() ? kept[s] : kSmartClose;
      } else {
        const int plus = R::byte(
            m_record, kSize, (s == 0 ? R::kSmartPlusMain : R::kSmartPlusExtra) + R::kSmartStride * m_channel);
        const int ai = header((s == 0 ? R::kSmartAiMain : R::kSmartAiExtra) + R::kSmartStride * m_channel);
        // The mode is stored as two flags. Plus 1 with AI 0 is the plus mode, plus 0 with AI 1 is
        // the AI mode, and any other pair, such as both set, is shown as closed.
        if (plus == 1 && ai == 0) mode = kSmartPlus;
        if (plus == 0 && ai == 1) mode = kSmartAi;
      }
      setComboCurrentByData(mode, box);
    }
  } else if (v1) {
    m_labelSmart->show();
    m_smart[0]->show();
    m_smart[1]->hide();
    m_smart[0]->addItem(tr("Close"), kSmartClose);
    if (codec == T::kCodecH265) {
      m_smart[0]->addItem(tr("H265+"), kSmartPlus);
    } else {
      m_smart[0]->addItem(m_h265x ? tr("H265X") : tr("H264+"), kSmartPlus);
    }
    // In the first layout the record keeps one byte per channel that serves directly as the
    // position. A value beyond the list falls back to 0, closed.
    const int position = keep ? kept[0] : R::byte(m_record, kSize, R::kSmartEncode + m_channel);
    selectPosition(m_smart[0], position < m_smart[0]->count() ? position : 0);
  } else {
    m_labelSmart->hide();
    m_smart[0]->hide();
    m_smart[1]->hide();
  }
}

// Brings the record up to date with what the form shows. The base class call comes last because it
// works on the finished record; a field written after it would miss this save.
void CEncodeMediaConfig::onSaveConfig() {
  if (m_profileShown) {
    const int position = m_profile->currentIndex();
    if (m_profilePerChannel) {
      // The index is stored from 1, so an empty selection, position -1, becomes 0, and the value
      // written beside it is then 0 as well.
      R::setWord(m_record, kSize, R::kProfileIndex + R::kProfileStride * m_channel, position + 1);
      R::setWord(m_record, kSize, R::kProfileValue + R::kProfileStride * m_channel,
                 m_profile->currentData().isValid() ? m_profile->currentData().toInt() : 0);
    } else {
      R::setWord(m_record, kSize, R::kProfileSelection, position);
    }
  }
  for (int s = 0; s < 2 && m_settings >= 0; ++s) {
    setFormatWord(s, R::kBitRateControl, m_control[s]->currentIndex());
    // An empty list (no answer, or an answer of none) saves 0.
    setFormatWord(s, R::kBitRate, m_bitRate[s]->currentIndex() < 0 ? 0 : m_bitRate[s]->currentText().toInt());
    setFormatWord(s, R::kIFrameInterval, m_interval[s]->currentIndex() + 1);
    const int at = formatAt(s);
    R::setByte(m_record, kSize, at + R::kVideoEnable, m_video[s]->isChecked() ? 1 : 0);
    R::setByte(m_record, kSize, at + R::kAudioEnable, m_audio[s]->isChecked() ? 1 : 0);
    setFormatWord(s, R::kCompression, currentComboData(m_compression[s]));
  }
  // Brings m_work level with the fields just written, so that later frame-rate requests start from
  // the saved state and not from the one that was loaded.
  if (m_settings >= 0) std::memcpy(m_work.data(), m_record + m_settings, m_work.size());
  const bool v2 = R::byte(m_record, kSize, R::kSmartV2Supported) != 0;
  if (v2) {
    for (int s = 0; s < 2; ++s) {
      const int mode = currentComboData(m_smart[s]);
      const int plus = mode == kSmartPlus ? 1 : 0;
      // Any mode other than closed or plus counts as AI. Plus is stored as 1 and 0, AI as 0 and 1,
      // closed as 0 and 0, which is the encoding that fillSmartChoosers reads back.
      const int ai = mode == kSmartClose || mode == kSmartPlus ? 0 : 1;
      R::setByte(m_record, kSize,
                 (s == 0 ? R::kSmartPlusMain : R::kSmartPlusExtra) + R::kSmartStride * m_channel,
                 uint8_t(plus));
      R::setWord(m_record, kSize, (s == 0 ? R::kSmartAiMain : R::kSmartAiExtra) + R::kSmartStride * m_channel,
                 ai);
    }
  } else if (R::byte(m_record, kSize, R::kSmartSupported) != 0) {
    R::setByte(m_record, kSize, R::kSmartEncode + m_channel, m_smart[0]->currentIndex() > 0 ? 1 : 0);
  }
  if (R::byte(m_record, kSize, R::kAudioSupported) != 0 && m_audioCodec->currentIndex() >= 0)
    R::setWord(m_record, kSize, R::kAudioCodec, currentComboData(m_audioCodec));
  CConfigPageBase::onSaveConfig();
}

// Lists the rates up to the first one that is not positive, at most kListedRates of them, and
// selects the first that reaches the target. With 512, 1024, 2048 and a target of 1000 it selects
// 1024. If none reaches the target, the last item of a full list is selected and a shorter list
// stays unselected.
void CEncodeMediaConfig::fillBitRateList(QComboBox* list, const int32_t* values, int count, int target) {
  list->clear();
  for (int i = 0; i < std::min(count, kListedRates); ++i) {
    if (values[i] <= 0) break;
    list->addItem(QString::number(values[i]));
  }
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemText(i).toInt() >= target) {
      list->setCurrentIndex(i);
      return;
    }
  }
  selectPosition(list, kListedRates - 1);
}

// Selects by the rate already in the record, whereas onUpdateEncodeBitRateValue selects by the
// rate proposed in the answer. Any stream number other than the main one counts as the extra
// stream, and the byte length divided by four gives the number of rates.
void CEncodeMediaConfig::onUpdateQualifiedRate(int stream, const QByteArray& values) {
  const int s = stream == kMainStream ? kMainStream : kExtraStream;
  fillBitRateList(m_bitRate[s], reinterpret_cast<const int32_t*>(values.constData()),
                  int(values.size() / int(sizeof(int32_t))), formatWord(s, R::kBitRate));
}

void CEncodeMediaConfig::onUpdateEncodeBitRateValue(int stream, const QByteArray& values, int proposed) {
  const int s = stream == kMainStream ? kMainStream : kExtraStream;
  fillBitRateList(m_bitRate[s], reinterpret_cast<const int32_t*>(values.constData()),
                  int(values.size() / int(sizeof(int32_t))), proposed);
  // The flag is lowered only after the rebalancing, which selects an extra resolution itself and
  // so raises the flag again through the handler. Lowered earlier, it would still be up when the
  // answer to the page's own request arrives, and the page would rebalance over and over.
  if (m_resolutionPending) {
    rebalanceCapacity();
    m_resolutionPending = false;
  }
}

// Copies only the video part of the stream's format from the channel's settings into its request
// slot, so that a request sees the change just made. Callers set the field first, then copy, then
// ask. memmove also copes with the two ranges overlapping.
void CEncodeMediaConfig::copyToRequestSlot(int stream) {
  if (m_requestSlot < 0 || m_settings < 0) return;
  const int offset = stream == kMainStream ? R::kMainFormat : R::kExtraFormat;
  std::memmove(m_record + m_requestSlot + offset, m_record + m_settings + offset, R::kVideoFormatBytes);
}

// Clears the block first so that no word of an earlier request is left in it. Its callers pass a
// member array, which stays valid after the handler that asked has returned.
void CEncodeMediaConfig::request(int stream, int* block) {
  std::fill(block, block + kRequestWords, 0);
  emit getCodeStearmValue(m_record, m_channel, stream, block);
}

// Passes the stream's format from m_work as a separate argument, so the caller has to put the new
// rate there as well as in the record.
void CEncodeMediaConfig::requestByFrame(int stream) {
  m_request.fill(0);
  const int offset = stream == kMainStream ? R::kMainFormat : R::kExtraFormat;
  emit getCodeStreamValueByFrameChanged(m_record, m_channel, m_work.data() + offset, stream,
                                        m_request.data());
}

void CEncodeMediaConfig::onChangeCurrentIndexCompressionMain(int index) {
  if (index < 0) return;
  m_h265x = DeviceConfigContext::instance().capability(kCapH265X);
  // The H.265X capability above is refreshed even during a load, but nothing below may run then,
  // as it would write to the record and send a request.
  if (!m_loaded) return;
  const int codec = m_compression[0]->itemData(index).toInt();
  R::setByte(m_record, kSize, R::kMainIsH265, codec == T::kCodecH265);
  R::setByte(m_record, kSize, R::kExtraIsH265, codec == T::kCodecH265);
  // Keeps the chosen smart mode while its captions change to suit the new codec. It comes before
  // the request because a mode selected again may change the stream's interval and control lists.
  fillSmartChoosers(codec, true);
  setFormatWord(kMainStream, R::kCompression, codec);
  copyToRequestSlot(kMainStream);
  request(kMainStream, m_request.data());
}

void CEncodeMediaConfig::onChangeCurrentIndexCompressionExtra(int index) {
  if (index < 0 || !m_loaded) return;
  // The index is a position in the main list, used here on the extra stream's own list. Where that
  // list is shorter, codec 0 is taken.
  const int codec = index < m_compression[1]->count() ? m_compression[1]->itemData(index).toInt() : 0;
  R::setByte(m_record, kSize, R::kMainIsH265, codec == T::kCodecH265);
  R::setByte(m_record, kSize, R::kExtraIsH265, codec == T::kCodecH265);
  setFormatWord(kExtraStream, R::kCompression, codec);
  copyToRequestSlot(kExtraStream);
  request(kExtraStream, m_request.data());
}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionMain(int index) {
  if (index < 0 || !m_loaded) return;
  // Lowered first so that an early return below leaves no rebalancing owed. It is raised only
  // after the request, so an answer delivered once this handler has returned finds it up and runs
  // rebalanceCapacity.
  m_resolutionPending = false;
  const int r = offeredAt(m_record, R::kMainResolutionSupported, index, T::kResolutions);
  if (r < 0) return;
  setFormatWord(kMainStream, R::kResolution, r);
  request(kMainStream, m_request.data());
  m_resolutionPending = true;
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityMain(int index) {
  if (index < 0 || !m_loaded) return;
  setFormatWord(kMainStream, R::kQuality, index + 1);
  copyToRequestSlot(kMainStream);
  request(kMainStream, m_request.data());
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSMain(int index) {
  if (index < 0 || !m_loaded) return;
  // m_work may still hold the format as it was loaded, so the current one is copied in before the
  // new rate is set in both places. The request then carries the present codec and resolution:
  // choosing position 24 sends them with a rate of 25.
  if (m_requestSlot >= 0 && m_settings >= 0)
    std::memcpy(m_work.data() + R::kMainFormat, m_record + m_settings + R::kMainFormat, R::kFormatBytes);
  setFormatWord(kMainStream, R::kFrameRate, index + 1);
  R::setWord(m_work.data(), int(m_work.size()), R::kMainFormat + R::kFrameRate, index + 1);
  requestByFrame(kMainStream);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain(int index) {
  if (index < 0 || !m_loaded) return;
  m_bitRate[0]->setEnabled(index == 0);
  m_quality[0]->setEnabled(index != 0);
  setFormatWord(kMainStream, R::kBitRateControl, index);
  request(kMainStream, m_request.data());
}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra(int index) {
  if (index < 0 || !m_loaded) return;
  m_resolutionPending = false;
  // Every entry of the table can be the extra stream's, 720N and 4M_N too.
  const int r = offeredAt(m_record, R::kExtraResolutionSupported, index, T::kResolutions);
  if (r < 0) return;
  setFormatWord(kExtraStream, R::kResolution, r);
  m_extraResolutionRequest.fill(0);
  // The mark tells a selection made by rebalanceCapacity from one made by the user. It is used up
  // here, so it applies to a single request.
  if (m_programmaticSelection) {
    m_programmaticSelection = false;
    m_extraResolutionRequest[kRebalanceMark] = 1;
  }
  // Emitted directly and not through request(), which would clear the block and wipe out the mark
  // set above.
  emit getCodeStearmValue(m_record, m_channel, kExtraStream, m_extraResolutionRequest.data());
  m_resolutionPending = true;
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityExtra(int index) {
  if (index < 0 || !m_loaded) return;
  setFormatWord(kExtraStream, R::kQuality, index + 1);
  copyToRequestSlot(kExtraStream);
  request(kExtraStream, m_request.data());
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSExtra(int index) {
  if (index < 0 || !m_loaded) return;
  if (m_requestSlot >= 0 && m_settings >= 0)
    std::memcpy(m_work.data() + R::kExtraFormat, m_record + m_settings + R::kExtraFormat, R::kFormatBytes);
  setFormatWord(kExtraStream, R::kFrameRate, index + 1);
  R::setWord(m_work.data(), int(m_work.size()), R::kExtraFormat + R::kFrameRate, index + 1);
  requestByFrame(kExtraStream);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra(int index) {
  if (index < 0 || !m_loaded) return;
  m_bitRate[1]->setEnabled(index == 0);
  m_quality[1]->setEnabled(index != 0);
  setFormatWord(kExtraStream, R::kBitRateControl, index);
  request(kExtraStream, m_request.data());
}

void CEncodeMediaConfig::onExtraVideoCheckStateChanged(int state) {
  // An extra stream switched off takes its audio with it; switched on, the
  // audio box keeps what it shows (at a load: the record's byte).
  if (state == Qt::Unchecked) m_audio[1]->setChecked(false);
  setExtraStreamControlsEnabled(state != Qt::Unchecked);
  m_audio[1]->setEnabled(state > 0);
}

// Switches the extra stream's controls on or off as a group, then narrows them: a smart mode locks
// interval and control, and CBR or VBR decides between bit rate and quality. The group has to come
// first, since it would otherwise undo the narrower rules.
void CEncodeMediaConfig::setExtraStreamControlsEnabled(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(m_audio[1]), static_cast<QWidget*>(m_fps[1]),
                     static_cast<QWidget*>(m_interval[1]), static_cast<QWidget*>(m_quality[1]),
                     static_cast<QWidget*>(m_resolution[1]), static_cast<QWidget*>(m_control[1]),
                     static_cast<QWidget*>(m_smart[1])})
    w->setEnabled(on);
  if (!on) {
    m_bitRate[1]->setEnabled(false);
    m_quality[1]->setEnabled(false);
    return;
  }
  const bool v2 = R::byte(m_record, kSize, R::kSmartV2Supported) != 0;
  // Where the device has only the first smart layout, the main chooser governs the extra stream
  // too. No selection, -1, counts as closed.
  const int smart = (v2 ? m_smart[1] : m_smart[0])->currentIndex();
  m_interval[1]->setEnabled(smart <= 0);
  m_control[1]->setEnabled(smart <= 0);
  const bool cbr = m_control[1]->currentIndex() == 0;
  m_bitRate[1]->setEnabled(cbr);
  m_quality[1]->setEnabled(!cbr);
}

// Runs during loads as well, since it does not look at m_loaded; the lists it moves have their own
// check before they write. In the first layout it handles both streams, in the second only the
// main one.
void CEncodeMediaConfig::onChangeCurrentIndexSmartH264Main(int index) {
  const bool v2 = R::byte(m_record, kSize, R::kSmartV2Supported) != 0;
  const int streams = v2 ? 1 : 2;
  for (int s = 0; s < streams; ++s) {
    if (index <= 0) {
      m_interval[s]->setEnabled(true);
      m_control[s]->setEnabled(true);
      m_bitRate[s]->setEnabled(m_control[s]->currentIndex() != 1);
    } else {
      // Smart encode takes an I-frame interval of 2 and VBR; the lists run
      // their own handlers, which write and ask.
      m_interval[s]->setEnabled(false);
      m_control[s]->setEnabled(false);
      // Disabled explicitly, because selecting VBR below emits nothing when the list already
      // stands there, and the stream control handler, which would also disable it, then does not
      // run.
      m_bitRate[s]->setEnabled(false);
      m_interval[s]->setCurrentIndex(1);
      m_control[s]->setCurrentIndex(1);
    }
  }
}

void CEncodeMediaConfig::onChangeCurrentIndexSmartH264Extra(int index) {
  if (index <= 0) {
    m_interval[1]->setEnabled(true);
    m_control[1]->setEnabled(true);
    m_bitRate[1]->setEnabled(m_control[1]->currentIndex() != 1);
  } else {
    m_interval[1]->setEnabled(false);
    m_control[1]->setEnabled(false);
    m_bitRate[1]->setEnabled(false);
    m_interval[1]->setCurrentIndex(1);
    m_control[1]->setCurrentIndex(1);
  }
}

void CEncodeMediaConfig::onChangedSmartH264Enable(int state) {
  for (int s = 0; s < 2; ++s) {
    m_interval[s]->setEnabled(state == 0);
    m_control[s]->setEnabled(state == 0);
    if (state != 0) {
      m_interval[s]->setCurrentIndex(1);
      m_control[s]->setCurrentIndex(1);
    }
  }
  if (state != 0) {
    m_bitRate[1]->setEnabled(false);
    m_audio[0]->setEnabled(false);
  }
}

// Passes on the item data, not the position, so gaps among the digital channels do no harm and
// "ALL" goes out as -1. An index of -1, from a list being cleared, asks for nothing.
void CEncodeMediaConfig::onChannelNoChanged(int index) {
  if (index < 0) return;
  emit updateConfigByChannelChanged(DeviceConfigContext::instance().deviceId,
                                    m_chooser->itemData(index).toInt());
}

// Shares the device's encoding capacity, counted as pixels times frames per second, between this
// channel's two streams. The main stream is served first and the extra one gets what is left. The
// results go into the record and the lists but are not saved to the device here.
void CEncodeMediaConfig::rebalanceCapacity() {
  if (m_settings < 0) return;
  const int local = header(R::kLocalChannelCount);
  const bool digital = R::digital(m_record, kSize, m_channel);
  // Digital channels are numbered after the local ones but have their own rows from 0 in the mask
  // table: with 4 local channels, digital channel 6 uses row 2.
  const int row = digital ? m_channel - local : m_channel;
  // The cost of one stream: 400000 pixels at 25 frames per second come to 10000000. A stream with
  // video switched off costs nothing, and a negative rate counts as 0.
  auto load = [&](int settings, int stream) -> uint32_t {
    const int at = settings + (stream == kMainStream ? R::kMainFormat : R::kExtraFormat);
    if (R::byte(m_record, kSize, at + R::kVideoEnable) == 0) return 0;
    return T::pixels(R::word(m_record, kSize, at + R::kResolution), m_ntsc) *
           uint32_t(std::max(R::word(m_record, kSize, at + R::kFrameRate), 0));
  };
  // 1. What the other local channels leave of the device's capacity.
  uint32_t budget = uint32_t(header(R::kEncodeCapacity));
  for (int i = 0; i < std::min(local, R::kChannels); ++i) {
    if (i == m_channel) continue;
    const int other = R::kLocalStreams + i * R::kSettingsBytes;
    budget -= load(other, kMainStream) + load(other, kExtraStream);
  }
  // A channel may have a ceiling of its own, and the smaller of the two limits applies. A stored 0
  // means there is no such ceiling.
  const uint32_t own = uint32_t(header(R::kChannelCapacity + 4 * m_channel));
  if (own != 0) budget = std::min(budget, own);
  // 2. The extra resolution no larger than the largest the main one allows.
  const int mainResolution = formatWord(kMainStream, R::kResolution);
  const uint32_t mask =
      row >= 0 && row < R::kChannels && mainResolution >= 0 && mainResolution < T::kResolutions
          ? uint32_t(header(R::kExtraResolutionMask + R::kExtraMaskChannelStride * row + 4 * mainResolution))
          : 0;
  // The extra resolution is lowered only when it has more pixels than the largest one permitted
  // beside the main resolution; a smaller one is left as chosen.
  const int largest = T::largestIn(mask, m_ntsc);
  if (largest >= 0 &&
      T::pixels(largest, m_ntsc) < T::pixels(formatWord(kExtraStream, R::kResolution), m_ntsc))
    setFormatWord(kExtraStream, R::kResolution, largest);
  // 3. The extra resolutions offered from here on.
  const uint32_t allowed = T::allowedExtraResolutions(mainResolution, mask);
  // 4. The main stream's frame rates within the budget.
  int r1 = mainResolution;
  int f1 = formatWord(kMainStream, R::kFrameRate);
  // Works on copies, so the record's main resolution stays as it is; only the fitted rate f1 is
  // used below.
  T::fitFrameRate(&r1, &f1, budget, m_ntsc);
  if (f1 > 0 && m_fps[0]->count() != f1) {
    const int previous = m_fps[0]->currentIndex();
    {
      // Without the blocker, refilling would run the frame rate handler and send another request
      // in the middle of this calculation. The position is kept where it still fits: 25 frames at
      // position 24 becomes 15 at position 14 when f1 is 15.
      const QSignalBlocker quiet(m_fps[0]);
      fillFrameRates(m_fps[0], f1, std::min(previous, f1 - 1));
    }
    // The record keeps the rate the list now shows.
    setFormatWord(kMainStream, R::kFrameRate, m_fps[0]->currentIndex() + 1);
  }
  // 5. What the main stream leaves for the extra one.
  uint32_t rest = budget - load(m_settings, kMainStream);
  if (header(R::kCapacityAveraging) != 0 && local > 0) {
    uint32_t extras = 0;
    if (R::byte(m_record, kSize, R::kCountLocalExtraCost) != 0)
      for (int i = 0; i < std::min(local, R::kChannels); ++i)
        extras += load(R::kLocalStreams + i * R::kSettingsBytes, kExtraStream);
    // With averaging on, the extra stream may use no more than an equal share per local channel. A
    // capacity of 1000, less 200 for the extra streams, over 4 channels allows 200, even if the
    // main stream leaves more.
    rest = std::min(rest, (uint32_t(header(R::kEncodeCapacity)) - extras) / uint32_t(local));
  }
  // 6. The extra stream within it.
  int r2 = formatWord(kExtraStream, R::kResolution);
  int f2 = formatWord(kExtraStream, R::kFrameRate);
  T::fitFrameRate(&r2, &f2, rest, m_ntsc);
  // 7.
  setExtraStreamControlsEnabled(m_video[1]->isChecked());
  // Taken after the resolution has been lowered and before the lists change. The selections below
  // run handlers that write to the record, and the steps after them restore the extra stream from
  // this copy.
  std::array<char, R::kFormatBytes> kept{};
  std::memcpy(kept.data(), m_record + formatAt(kExtraStream), kept.size());
  const int keptResolution = R::word(kept.data(), int(kept.size()), R::kResolution);
  // A budget below one frame of the extra resolution keeps the lists as
  // they are.
  if (keptResolution < 0 || keptResolution >= T::kResolutions || r2 < 0 || f2 < 0) return;
  // 8. The extra lists rebuilt; their handlers quiet meanwhile.
  m_loaded = false;
  m_resolution[1]->clear();
  int keptAt = -1;
  for (int p = 0; p < T::kResolutions; ++p) {
    const bool offered = T::pixels(p, m_ntsc) <= T::pixels(r2, m_ntsc) && (allowed & (1u << p));
    // The record's list of offered resolutions is rewritten along with the visible one, because
    // the selection handler uses offeredAt on it to turn a position into a resolution. If the two
    // differed, the wrong resolution would be stored.
    R::setWord(m_record, kSize, R::kExtraResolutionSupported + 4 * p, offered ? 1 : 0);
    if (!offered) continue;
    if (p == keptResolution) keptAt = m_resolution[1]->count();
    m_resolution[1]->addItem(QString::fromLatin1(T::resolutionName(p)));
  }
  if (f2 > 0 && m_fps[1]->count() != f2) {
    const int previous = m_fps[1]->currentIndex();
    fillFrameRates(m_fps[1], f2, std::min(previous, f2 - 1));
  }
  // 9. The page's own selection runs the handler, marked as the page's.
  m_loaded = true;
  // The first item added has already become current, and choosing it again would emit nothing.
  // Clearing the selection first makes the next one a real change, so the handler runs and sends
  // its request.
  m_resolution[1]->setCurrentIndex(-1);
  m_programmaticSelection = true;
  m_resolution[1]->setCurrentIndex(keptAt >= 0 ? keptAt : 0);
  // The handler normally lowers the mark itself. With an empty list there is no index change and
  // no handler, and the mark would then stick to the user's next choice.
  m_programmaticSelection = false;
  if (keptAt >= 0) setFormatWord(kExtraStream, R::kResolution, keptResolution);
  // 10. The frame rate within the new ceiling.
  const int keptRate = R::word(kept.data(), int(kept.size()), R::kFrameRate);
  // The former rate is kept up to the new limit: 25 under a limit of 12 becomes 12, shown at
  // position 11. It is also written to the record below, since an unchanged position emits no
  // signal.
  const int rate = keptRate < f2 ? keptRate : f2;
  m_fps[1]->setCurrentIndex(rate - 1);
  setFormatWord(kExtraStream, R::kFrameRate, rate);
  // 11. The rest of the extra stream as it was.
  const int control = R::word(kept.data(), int(kept.size()), R::kBitRateControl);
  const int quality = R::word(kept.data(), int(kept.size()), R::kQuality);
  const int interval = R::word(kept.data(), int(kept.size()), R::kIFrameInterval);
  // The record is restored before the lists, because a list that already shows the right position
  // calls no handler and would leave the field as it was. Lists that do move write the same value
  // again.
  setFormatWord(kExtraStream, R::kBitRateControl, control);
  setFormatWord(kExtraStream, R::kQuality, quality);
  setFormatWord(kExtraStream, R::kIFrameInterval, interval);
  selectPosition(m_control[1], control);
  selectPosition(m_quality[1], quality - 1);
  selectPosition(m_interval[1], interval - 1);
}

// The dialog is created at the first click and reused, so the blocks and the parameters are passed
// in each time to match the record now loaded. Its result enters the record only when it is
// accepted, and goes no further than this page's buffer until the page is saved.
void CEncodeMediaConfig::on_btnSet_clicked() {
  if (!m_multiChannel) m_multiChannel = new CMultiChannelConfig(this);
  m_multiChannel->setBlocks(m_record + R::kMultiChannelAbility, m_record + R::kMultiChannelFormat);
  m_multiChannel->initEncodeParameters(m_ntsc ? 1 : 0, R::byte(m_record, kSize, R::kTableSelect1) != 0,
                                       R::byte(m_record, kSize, R::kTableSelect2) != 0, m_h265x);
  if (m_multiChannel->exec() == QDialog::Accepted)
    std::memcpy(m_record + R::kMultiChannelFormat, m_multiChannel->workFormat(), R::kMultiChannelBytes);
}
