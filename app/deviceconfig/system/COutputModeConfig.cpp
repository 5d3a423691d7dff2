/*
 * Lays out the overlay page, fills it from a device record and turns the operator's changes back
 * into record bytes. A load enters at onUpdateConfig: the base fills the fields bound by
 * recordTable, applyViews picks the visible controls, and the text boxes and masks are placed over
 * the picture. Each placement is remembered, and hasOwnEdits and the store methods compare against
 * it to tell a moved box from an untouched one. On a save, completeRecord adds what the table does
 * not bind: positions, mask rectangles, bitmaps, transparency and resolution. m_loading is set
 * while code rather than the operator changes the controls, so ownEdit ignores those signals.
 */
#include "system/COutputModeConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>

#include "CGlobalLogic.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/COsdInfoWidget.h"
#include "editors/COverplayOSDWidget.h"
#include "editors/CRegionalCoverageWidget.h"
#include "framework/DeviceConfigContext.h"
#include "framework/PageButton.h"
#include "system/CChannelNameSet.h"
#include "system/COsdInfoDlg.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace M = OutputModeRecord;

constexpr int kRowHeight = 25;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
constexpr int kTransparencyLowest = 128;
constexpr int kTransparencyHighest = 255;
// Goes into the kOsdShown word on a save whenever the OSD check box is offered, whether it is
// checked or not.
constexpr int kOsdShownValue = 4;
constexpr int kNameDialogWidth = 550;
constexpr int kNameDialogRow = 35;
constexpr int kNameDialogExtra = 100;

// The record's entry of the bound channel: the device itself shows channel 0's.
int pageEntry(const DeviceConfigContext& context) { return std::max(context.channel, 0); }

int32_t word(const char* record, int at) {
  return int32_t(RecordBytes::readInt(record, M::kSize, at, 4, true));
}
// Any nonzero byte counts as on, so a stored 2 reads the same as a stored 1.
bool byteSet(const char* record, int at) { return RecordBytes::readInt(record, M::kSize, at, 1, false) != 0; }

}  // namespace

// The quoted names are the object names the constructor gives its controls; renaming a control
// means changing both places. Fields in a channelEntries group take the entry chosen by pageEntry,
// while those in the last block sit at fixed offsets of the record.
RecordTable COutputModeConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = false;
  table.groups = {
      BoundGroup::channelEntries(M::kNames, M::kNameBytes, M::kChannels,
                                 {BoundField::text("lineEditChannelName", 0, M::kNameBytes)}, &pageEntry),
      BoundGroup::channelEntries(
          M::kOverlays, M::kOverlayBytes, M::kChannels,
          {BoundField::onOff("checkBoxEnableChannel", M::kTitleItem + M::kItemEnable, 1),
           BoundField::onOff("checkBoxEnableTime", M::kTimeItem + M::kItemEnable, 1)},
          &pageEntry),
      BoundGroup::channelEntries(M::kOsdBlocks, M::kOsdBlockBytes, M::kChannels,
                                 {BoundField::onOff("checkBoxOsd", M::kItemEnable, 1)}, &pageEntry),
      BoundGroup::block(0,
                        {
                            BoundField::onOff("checkBoxRecordStatus", M::kRecordStatus, 1),
                            BoundField::onOff("checkBoxAlarmStatus", M::kAlarmStatus, 1),
                            BoundField::onOff("checkBoxAntiShake", M::kAntiShake, 1),
                            // The device's clock in the general copy, which the time overlay shows.
                            BoundField::date("dateEditDevice", M::kDate).liveField().readOnlyField(),
                            BoundField::time("timeEditDevice", M::kTime).liveField().readOnlyField(),
                        }),
  };
  table.minimumChanged = 1;
  return table;
}

COutputModeConfig::COutputModeConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_COutputModeConfig"));
  setMouseTracking(true);
  // Sets m_record, which the load, the dialogs and the placing code read without a null test, so
  // this has to come before any of them can run.
  initConfigBuffer(kType, &m_record, kSize);

  auto* page = new QGridLayout(this);
  page->setContentsMargins(0, 0, 20, 0);
  page->setSpacing(10);
  auto* form = new QHBoxLayout;
  m_video = new QLabel(tr("Video"), this);
  m_video->setObjectName(QStringLiteral("Video"));
  m_video->setFixedSize(kPictureWidth, kPictureHeight);
  m_video->setFrameShape(QFrame::Box);
  m_video->setFrameShadow(QFrame::Raised);
  m_video->setAlignment(Qt::AlignCenter);
  form->addWidget(m_video, 0, Qt::AlignTop);
  auto* controls = new QGridLayout;
  controls->setHorizontalSpacing(6);
  controls->setVerticalSpacing(10);
  controls->setContentsMargins(10, 0, 0, 0);
  form->addLayout(controls);
  page->addLayout(form, 0, 0, 4, 12);

  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setMinimumHeight(kRowHeight);
    return l;
  };
  auto check = [this](const char* name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    box->setFixedHeight(kRowHeight);
    return box;
  };
  auto tool = [this](const QString& text, const char* formName) {
    return PageButton::make(this, text, formName);
  };
  m_nameLabel = label("label", tr("Channel Name"));
  m_nameLabel->setMinimumWidth(100);
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("lineEditChannelName"));
  m_name->setMinimumWidth(50);
  m_name->setMaximumWidth(150);
  m_name->setFixedHeight(kRowHeight);
  // Qt counts UTF-16 units here, while the limit is also one of UTF-8 bytes: a name of accented
  // letters can pass this and still be too long. onChannelNameChanged checks the bytes.
  m_name->setMaxLength(M::kNameLimit);
  controls->addWidget(m_nameLabel, 0, 0);
  controls->addWidget(m_name, 0, 1, 1, 2);
  // Carries the same caption as the row above. In the device-level view this row with its button
  // replaces the single name field; showView switches between them.
  m_namesLabel = label("label_2", tr("Channel Name"));
  m_namesSetting = tool(tr("Setting"), "toolButtonChannelNameSetting");
  m_namesSetting->setFixedSize(75, kRowHeight);
  controls->addWidget(m_namesLabel, 1, 0);
  controls->addWidget(m_namesSetting, 1, 1);
  m_showTitle = check("checkBoxEnableChannel", tr("Channel Display"));
  m_showTime = check("checkBoxEnableTime", tr("Time Display"));
  controls->addWidget(m_showTitle, 2, 0, 1, 3);
  controls->addWidget(m_showTime, 3, 0, 1, 3);
  auto* transparencyLabel = label("label_4", tr("Transparency"));
  m_transparency = new QSlider(Qt::Horizontal, this);
  m_transparency->setObjectName(QStringLiteral("horizontalSliderTransparency"));
  m_transparency->setRange(kTransparencyLowest, kTransparencyHighest);
  m_transparency->setMaximumWidth(150);
  // The text is a placeholder until the first load writes the slider's real value.
  m_transparencyValue = label("label_5", QStringLiteral("175"));
  controls->addWidget(transparencyLabel, 4, 0);
  controls->addWidget(m_transparency, 4, 1);
  controls->addWidget(m_transparencyValue, 4, 2);
  // The transparency row is never shown; the value still goes back bounded.
  for (QWidget* w : {static_cast<QWidget*>(transparencyLabel), static_cast<QWidget*>(m_transparency),
                     static_cast<QWidget*>(m_transparencyValue)})
    w->hide();
  m_recordStatus = check("checkBoxRecordStatus", tr("Record Status"));
  m_alarmStatus = check("checkBoxAlarmStatus", tr("Alarm Status"));
  m_antiShake = check("checkBoxAntiShake", tr("Anti Shake"));
  controls->addWidget(m_recordStatus, 5, 0, 1, 3);
  controls->addWidget(m_alarmStatus, 6, 0, 1, 3);
  controls->addWidget(m_antiShake, 7, 0, 1, 3);
  m_resolutionLabel = label("label_3", tr("Resolution"));
  m_resolution = new QComboBox(this);
  m_resolution->setObjectName(QStringLiteral("comboBoxResolution"));
  m_resolution->setMinimumWidth(140);
  m_resolution->setFixedHeight(kRowHeight);
  controls->addWidget(m_resolutionLabel, 8, 0);
  controls->addWidget(m_resolution, 8, 1, 1, 2);
  m_maskOverlay = check("checkBoxReginMaskOverLay", tr("Region Mask Overlay"));
  m_addMask = tool(QStringLiteral("+"), "toolButtonAddReginMask");
  m_addMask->setFixedSize(kRowHeight, kRowHeight);
  // The style's padding would leave no room for the "+" in 25 pixels.
  m_addMask->setStyleSheet(QStringLiteral("padding:0px"));
  controls->addWidget(m_maskOverlay, 9, 0, 1, 2);
  controls->addWidget(m_addMask, 9, 2);
  m_showOsd = check("checkBoxOsd", tr("OSD Enable"));
  m_osdSetting = tool(tr("Setting"), "btnSetOsd");
  m_osdSetting->setFixedSize(75, kRowHeight);
  controls->addWidget(m_showOsd, 10, 0);
  controls->addWidget(m_osdSetting, 10, 1);
  // The expanding spacer takes the spare height, so the rows above stay together at the top.
  controls->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 11, 0);
  // The device's clock, bound but never shown: the time overlay is its face.
  auto* date = new QDateEdit(this);
  date->setObjectName(QStringLiteral("dateEditDevice"));
  auto* time = new QTimeEdit(this);
  time->setObjectName(QStringLiteral("timeEditDevice"));
  date->hide();
  time->hide();

  const QSize buttonSize(kButtonWidth, kButtonHeight);
  auto* apply = tool(tr("Apply"), "toolButtonApply");
  auto* ok = tool(tr("OK"), "toolButtonOK");
  auto* cancel = tool(tr("Cancel"), "toolButtonCancel");
  // The three buttons take columns 9, 10 and 11, the right end of the twelve columns the form
  // spans.
  int column = 9;
  for (QToolButton* button : {apply, ok, cancel}) {
    button->setFixedSize(buttonSize);
    page->addWidget(button, 7, column++);
  }

  // Binding comes after the controls have been created and given the names that the table refers
  // to.
  bindRecord(recordTable());
  connect(apply, &QToolButton::clicked, this, &COutputModeConfig::onApply);
  connect(ok, &QToolButton::clicked, this, &COutputModeConfig::onOK);
  // Cancel goes straight to the signal that leaves the page, without a save on the way.
  connect(cancel, &QToolButton::clicked, this, &COutputModeConfig::returnToMainPanel);
  connect(m_addMask, &QToolButton::clicked, this, &COutputModeConfig::onAddReginMask);
  connect(m_maskOverlay, &QCheckBox::stateChanged, this, &COutputModeConfig::onReginMaskStateChanged);
  connect(m_showTitle, &QCheckBox::stateChanged, this, &COutputModeConfig::onChannelStateChanegd);
  connect(m_showOsd, &QCheckBox::stateChanged, this, &COutputModeConfig::onOsdStateChanged);
  connect(m_showTime, &QCheckBox::stateChanged, this, &COutputModeConfig::onTimeStateChanged);
  connect(m_name, &QLineEdit::textChanged, this, &COutputModeConfig::onChannelNameChanged);
  connect(m_namesSetting, &QToolButton::clicked, this, &COutputModeConfig::onChannelNameSetting);
  connect(m_osdSetting, &QToolButton::clicked, this, &COutputModeConfig::onOsdInfoSetting);
  connect(m_transparency, &QSlider::valueChanged, this,
          [this](int value) { m_transparencyValue->setText(QString::number(value)); });
  // Qt runs slots in the order they were connected. These connections follow the mask slots above,
  // so a mask has already been shown or hidden by the time the edit is noted.
  connect(m_addMask, &QToolButton::clicked, this, &COutputModeConfig::ownEdit);
  connect(m_maskOverlay, &QCheckBox::stateChanged, this, &COutputModeConfig::ownEdit);
  // Refilling the list during a load also changes the index; m_loading keeps that from counting as
  // an edit.
  connect(m_resolution, &QComboBox::currentIndexChanged, this, &COutputModeConfig::ownEdit);
}

// The rectangle is in page coordinates, as are the boxes and masks. Placing therefore adds its x
// and y to a picture offset, and storing subtracts them again.
QRect COutputModeConfig::pictureRect() const { return m_video->geometry(); }

void COutputModeConfig::showEvent(QShowEvent* event) {
  // The dialog takes the picture and answers with onUpdateCapturePic.
  emit capture();
  CConfigPageBase::showEvent(event);
}

void COutputModeConfig::hideEvent(QHideEvent* event) {
  // Drops the old snapshot, so the next show does not start with a picture of an earlier moment or
  // channel.
  m_video->setPixmap(QPixmap());
  CConfigPageBase::hideEvent(event);
}

void COutputModeConfig::onUpdateCapturePic(const QString& path) {
  const QPixmap picture(path);
  // An unreadable file clears the picture. A readable one is stretched to the full label without
  // keeping its proportions, because positions are fractions of the width and of the height
  // separately: a 1920x1080 snapshot fills all 650x500 pixels.
  m_video->setPixmap(picture.isNull()
                         ? QPixmap()
                         : picture.scaled(m_video->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void COutputModeConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // An answer for another record type, device or channel is dropped before it touches the form,
  // for example a late one that arrives after the operator switched channels.
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  // Channel -1, the device itself, uses entry 0, the same mapping as pageEntry. The raw nChannel
  // is still needed below, where -1 selects the device-level view.
  m_channel = std::max(nChannel, 0);
  // Brings the label's geometry up to date first, since pictureRect is the base of all the
  // positions computed below.
  if (layout()) layout()->activate();
  // The last accepted name is the loaded one's, never an earlier channel's.
  m_lastName.clear();
  // Nothing a load changes is an edit.
  m_loading = true;
  // Filling the name field fires onChannelNameChanged, which does not record the name while
  // m_loading is set. That is why m_lastName is taken from the field right afterwards.
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_lastName = m_name->text();
  applyViews(nChannel);

  // isHidden tells whether the control itself was hidden by the view. isVisible would also be
  // false while the page is off screen, and a load arriving then would place nothing.
  if (!m_showTitle->isHidden())
    placeOverlayWidget(Title);
  else if (m_title)
    m_title->hide();
  if (!m_showOsd->isHidden())
    placeOverlayWidget(Osd);
  else if (m_osd)
    m_osd->hide();
  if (!m_showTime->isHidden())
    placeOverlayWidget(Time);
  else if (m_time)
    m_time->hide();

  // A stored value outside the range moves to its nearest end: 0 becomes 128 and 300 becomes 255.
  m_transparency->setValue(
      std::clamp(word(m_record, M::kTransparency), kTransparencyLowest, kTransparencyHighest));
  // valueChanged does not fire when the value stays the same. The slider starts at 128, so a first
  // load of 128 would otherwise leave the label at its initial 175.
  m_transparencyValue->setText(QString::number(m_transparency->value()));

  const QStringList entries = M::resolutions(m_record, kSize);
  // The resolution belongs to the whole device, so it is offered for channel -1 and only when the
  // record yields a list.
  const bool resolutionShown = !entries.isEmpty() && nChannel == -1;
  m_resolution->clear();
  if (resolutionShown) {
    m_resolution->addItems(entries);
    m_resolution->setCurrentIndex(M::currentResolution(m_record, kSize, entries));
  }
  m_resolution->setVisible(resolutionShown);
  m_resolutionLabel->setVisible(resolutionShown);
  // Without entries this is -1, the index of a cleared list. hasOwnEdits compares the current
  // choice with it.
  m_loadedResolution = m_resolution->currentIndex();

  if (!m_addMask->isHidden()) {
    bool any = false;
    for (int i = 0; i < M::kMasks; ++i)
      any = any || byteSet(m_record, M::overlayAt(m_channel) + i * M::kItemBytes + M::kItemEnable);
    // Unchecking fires onReginMaskStateChanged, which hides the masks. placeMaskWidgets therefore
    // runs afterwards and has the last word on which masks are visible.
    m_maskOverlay->setChecked(any);
    // Set explicitly, because stateChanged stays silent when the check box already had this value,
    // and because the button also depends on a record being held.
    m_addMask->setEnabled(any && holdsRecord());
    placeMaskWidgets();
  } else {
    for (CRegionalCoverageWidget* mask : m_masks)
      if (mask) mask->hide();
  }
  m_loading = false;
}

void COutputModeConfig::onDeviceChanged(long device, int channel) {
  (void)channel;  // the page edits the channel of its last load
  Kelm_DeviceInfo info{};
  if (device <= 0 || CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) < 0) return;
  // Holds until the next showView, which sets both controls from the current view.
  m_maskOverlay->setVisible(info.AnalogChan > 0);
  m_addMask->setVisible(info.AnalogChan > 0);
}

void COutputModeConfig::onNotifySavedResult(int nType, int nResult) {
  if (nType == kType && nResult > 0) {
    // The record now holds what the form shows: the reference for edits.
    m_loading = true;
    CConfigPageBase::onNotifySavedResult(nType, nResult);
    // Applies the view again after the base has handled the result, so controls outside the view,
    // such as the clock fields, stay hidden.
    showView();
    takeOwnEditsAsSaved();
    m_loading = false;
    return;
  }
  CConfigPageBase::onNotifySavedResult(nType, nResult);
}

// Moves the same reference values that a load sets to the current state. Without this, hasOwnEdits
// would go on reporting a box that has already been saved, measured against its place at the last
// load.
void COutputModeConfig::takeOwnEditsAsSaved() {
  for (int kind : {Title, Time, Osd}) {
    const OverlayTextWidget* widget = kind == Title  ? static_cast<OverlayTextWidget*>(m_title)
                                      : kind == Time ? static_cast<OverlayTextWidget*>(m_time)
                                                     : static_cast<OverlayTextWidget*>(m_osd);
    if (widget) m_placed[size_t(kind)] = widget->position();
  }
  for (int i = 0; i < M::kMasks; ++i) {
    const CRegionalCoverageWidget* mask = m_masks[size_t(i)];
    if (!mask) continue;
    // Matches what completeRecord stores: a hidden mask, or any mask while the check box is off,
    // is written as disabled.
    m_maskLoaded[size_t(i)] = !mask->isHidden() && m_maskOverlay->isChecked();
    m_placedMasks[size_t(i)] = mask->geometry();
  }
  m_loadedResolution = m_resolution->currentIndex();
}

bool COutputModeConfig::hasOwnEdits() const {
  // Tested before the channel limit, since the resolution is not tied to a channel entry.
  if (!m_resolution->isHidden() && m_resolution->currentIndex() != m_loadedResolution) return true;
  if (m_channel >= M::kChannels) return false;
  // The rows are indexed by OverlayKind, so their order has to stay Title, Time, Osd.
  const struct {
    const QCheckBox* shown;
    const OverlayTextWidget* widget;
  } boxes[] = {{m_showTitle, m_title}, {m_showTime, m_time}, {m_showOsd, m_osd}};
  for (int kind : {Title, Time, Osd}) {
    const auto& box = boxes[kind];
    // What a save would store for it differs from what was read.
    if (!box.shown->isHidden() && box.shown->isChecked() && box.widget &&
        box.widget->position() != m_placed[size_t(kind)])
      return true;
  }
  if (m_addMask->isHidden()) return false;
  for (int i = 0; i < M::kMasks; ++i) {
    const CRegionalCoverageWidget* mask = m_masks[size_t(i)];
    if (!mask) continue;
    // A mask counts as edited when it was added, removed, or moved or resized while enabled. The
    // rectangle of a disabled mask is ignored, as it would not be stored.
    const bool enabled = !mask->isHidden() && m_maskOverlay->isChecked();
    if (enabled != m_maskLoaded[size_t(i)] || (enabled && mask->geometry() != m_placedMasks[size_t(i)]))
      return true;
  }
  return false;
}

// Analog channels come first, then digital ones. With 4 analog and 2 digital, channels 0 to 3 get
// the name, overlays and masks, 4 and 5 get the name alone, and 6 keeps the previous view. The
// full layout flag overrides this for any channel.
void COutputModeConfig::applyViews(int channel) {
  // Both counts come from the device's record; bounding them keeps a negative or oversized value
  // from shifting the channel ranges below.
  const int analog = std::clamp(word(m_record, M::kAnalog), 0, M::kChannels);
  const int digital = std::clamp(word(m_record, M::kDigital), 0, M::kChannels);
  const bool full = byteSet(m_record, M::kFullLayout);
  const bool osd = byteSet(m_record, M::kOsdOffered);
  // The values follow the order of View's members: name, perChannel, osd, status, names.
  if (full)
    m_view = {true, true, osd, true, false};
  else if (channel < 0)
    m_view = {false, false, false, true, true};
  else if (channel < analog)
    m_view = {true, true, osd, false, false};
  else if (channel < analog + digital)
    m_view = {true, false, false, false, false};
  else
    // A channel past the device's: the views of the previous load stay,
    // all but the names' row, which every load hides.
    m_view.names = false;
  showView();
}

void COutputModeConfig::showView() {
  const View& view = m_view;
  // The binder shows what it fills; the clock stays unseen.
  findChild<QDateEdit*>(QStringLiteral("dateEditDevice"))->hide();
  findChild<QTimeEdit*>(QStringLiteral("timeEditDevice"))->hide();
  m_nameLabel->setVisible(view.name);
  m_name->setVisible(view.name);
  for (QWidget* w : {static_cast<QWidget*>(m_showTitle), static_cast<QWidget*>(m_showTime),
                     static_cast<QWidget*>(m_maskOverlay), static_cast<QWidget*>(m_addMask)})
    w->setVisible(view.perChannel);
  m_showOsd->setVisible(view.osd);
  m_osdSetting->setVisible(view.osd);
  for (QWidget* w : {m_recordStatus, m_alarmStatus, m_antiShake}) w->setVisible(view.status);
  m_namesLabel->setVisible(view.names);
  m_namesSetting->setVisible(view.names);
}

// Returns a byte offset from the start of the record. Title and time are items inside the
// channel's overlay block, while the OSD has a block of its own.
int COutputModeConfig::itemAt(int kind) const {
  if (kind == Osd) return M::osdAt(m_channel);
  return M::overlayAt(m_channel) + (kind == Title ? M::kTitleItem : M::kTimeItem);
}

COverplayOSDWidget* COutputModeConfig::textWidget(int kind) {
  // A reference to the member, so the new widget is stored in the page and its signal is connected
  // just once. Any kind other than Title selects the time box; the OSD has osdBox instead.
  COverplayOSDWidget*& widget = kind == Title ? m_title : m_time;
  if (!widget) {
    widget = new COverplayOSDWidget(this, kind);
    connect(widget, &OverlayTextWidget::dropped, this, &COutputModeConfig::ownEdit);
  }
  return widget;
}

COsdInfoWidget* COutputModeConfig::osdBox() {
  if (!m_osd) {
    m_osd = new COsdInfoWidget(this);
    connect(m_osd, &OverlayTextWidget::dropped, this, &COutputModeConfig::ownEdit);
  }
  return m_osd;
}

// Turns a stored position into page pixels and keeps the box inside the picture. In a 650 pixel
// wide picture a stored left of 8000 gives 634; a box 96 pixels wide is then pulled back to 554.
void COutputModeConfig::placeOverlayWidget(int kind) {
  if (m_channel >= M::kChannels) return;
  const QRect r = pictureRect();
  const int w = r.width(), h = r.height();
  const int item = itemAt(kind);
  int x = M::toPixels(word(m_record, item + M::kItemLeft), w);
  int y = M::toPixels(word(m_record, item + M::kItemTop), h);
  // The far edge is tested last, so a box larger than the picture lines up with the right or
  // bottom edge and starts before the left or top one.
  auto clamp = [&](int width, int height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x > w - width) x = w - width;
    if (y > h - height) y = h - height;
  };
  if (kind == Osd) {
    osdBox();
    const char* block = m_record + M::osdAt(m_channel);
    // The widest line is estimated as 8 pixels per UTF-8 byte, for the clamp only: 20 bytes count
    // as 160 pixels, so x goes no further than 490 of 650.
    qsizetype longest = 0;
    for (int j = 0; j < M::kOsdLines; ++j)
      longest = std::max<qsizetype>(
          longest, RecordBytes::readText(block, M::kOsdBlockBytes, COsdInfoWidget::kFirstLine + j * 64, 64)
                       .toUtf8()
                       .size());
    clamp(int(8 * longest), COsdInfoWidget::kHeight);
    m_osd->move(r.x() + x, r.y() + y);
    // The lines reach the box through this call, so the label width is read after it. The area is
    // handed over again once the box has its final size.
    m_osd->setArea(r.x(), r.y(), w, h, M::kOsdLines, block);
    m_osd->resize(m_osd->labelTextWidth() / 8 * 8 + 8, COsdInfoWidget::kHeight);
    m_osd->setArea(r.x(), r.y(), w, h, M::kOsdLines, block);
    m_osd->setVisible(m_showOsd->isChecked());
    // Taken after the clamp, so a box that was pulled into the picture does not count as moved by
    // the operator.
    m_placed[Osd] = m_osd->position();
    return;
  }
  COverplayOSDWidget* widget = textWidget(kind);
  const QString text = kind == Title
                           ? RecordBytes::readText(m_record, kSize, M::overlayAt(m_channel) + M::kTitleText,
                                                   M::kOverlayBytes - M::kTitleText)
                           : M::timeText(m_record, kSize);
  // The text is set before the width is measured. The width goes up to the next multiple of 8
  // above it: 93 becomes 96, and 96 becomes 104.
  widget->setText(text);
  const int width = widget->labelTextWidth() / 8 * 8 + 8;
  clamp(width, COverplayOSDWidget::kHeight);
  widget->move(r.x() + x, r.y() + y);
  widget->resize(width, COverplayOSDWidget::kHeight);
  widget->setArea(r.x(), r.y(), w, h, text);
  widget->setVisible((kind == Title ? m_showTitle : m_showTime)->isChecked());
  m_placed[size_t(kind)] = widget->position();
}

void COutputModeConfig::placeMaskWidgets() {
  const QRect r = pictureRect();
  for (int i = 0; i < M::kMasks; ++i) {
    CRegionalCoverageWidget*& mask = m_masks[size_t(i)];
    if (!mask) {
      mask = new CRegionalCoverageWidget(r, this);
      connect(mask, &CFramelessWidget::edited, this, &COutputModeConfig::ownEdit);
    }
    mask->setLimitRect(r);
    // Masks are the first kMasks items of the channel's overlay block, one item after another.
    const int item = M::overlayAt(m_channel) + i * M::kItemBytes;
    const bool enabled = m_channel < M::kChannels && byteSet(m_record, item + M::kItemEnable);
    m_maskLoaded[size_t(i)] = enabled;
    if (enabled) {
      // The edges are converted one by one and the size is their difference. At 650 pixels, 2048
      // and 4096 become 162 and 325, a width of 163.
      const int left = M::toPixels(word(m_record, item + M::kItemLeft), r.width());
      const int top = M::toPixels(word(m_record, item + M::kItemTop), r.height());
      const int right = M::toPixels(word(m_record, item + M::kItemRight), r.width());
      const int bottom = M::toPixels(word(m_record, item + M::kItemBottom), r.height());
      mask->setCoverageRect(QRect(r.x() + left, r.y() + top, right - left, bottom - top));
      mask->show();
    } else {
      mask->hide();
    }
    // Kept for hidden masks too; m_maskLoaded tells whether the rectangle came from the record.
    m_placedMasks[size_t(i)] = mask->geometry();
  }
}

void COutputModeConfig::onOK() {
  // The page is left right after the save is requested, without looking at its result.
  onSaveConfig();
  emit returnToMainPanel();
}

// Shows one more mask per click, with the geometry it last had, and does nothing once all are
// visible. The masks themselves are created by placeMaskWidgets.
void COutputModeConfig::onAddReginMask() {
  for (CRegionalCoverageWidget* mask : m_masks) {
    if (mask && mask->isHidden()) {
      mask->show();
      return;
    }
  }
}

void COutputModeConfig::onReginMaskStateChanged(int state) {
  m_addMask->setEnabled(state != 0);
  // Checking the box again does not bring these masks back; the operator adds them with the
  // button.
  if (state == 0)
    for (CRegionalCoverageWidget* mask : m_masks)
      if (mask) mask->hide();
}

// The box is created on demand, so the check box can be toggled before a load has placed one.
void COutputModeConfig::onChannelStateChanegd(int state) { textWidget(Title)->setVisible(state != 0); }

void COutputModeConfig::onTimeStateChanged(int state) { textWidget(Time)->setVisible(state != 0); }

void COutputModeConfig::onOsdStateChanged(int state) { osdBox()->setVisible(state != 0); }

void COutputModeConfig::onChannelNameChanged(const QString& text) {
  if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('"'))) {
    FancyMessageBox::showMessage(tr("Unsupport character"));
    // Restoring the text calls this slot again with text equal to m_lastName. That inner call
    // passes the checks and stops at the comparison below, so the recursion ends after one step.
    m_name->setText(m_lastName);
    return;
  }
  // Counts bytes, not characters: a letter such as é takes two in UTF-8.
  if (text.toUtf8().size() > M::kNameLimit) {
    m_name->setText(m_lastName);
    return;
  }
  if (text == m_lastName || m_loading) return;
  m_lastName = text;
  if (!m_title) return;
  const QRect r = pictureRect();
  // Keeps the box on the picture in step while typing. storeBitmaps renders the title from this
  // box, so the text set here is also what a save draws.
  m_title->setText(text);
  m_title->resize(m_title->labelTextWidth() / 8 * 8 + 8, COverplayOSDWidget::kHeight);
  m_title->setArea(r.x(), r.y(), r.width(), r.height(), text);
}

void COutputModeConfig::onChannelNameSetting() {
  const int analog = std::clamp(word(m_record, M::kAnalog), 0, M::kChannels);
  const int digital = std::clamp(word(m_record, M::kDigital), 0, M::kChannels);
  // Each count may reach kChannels on its own, so the sum is bounded again to stay within the
  // names' entries.
  const int total = std::min(analog + digital, M::kChannels);
  CChannelNameSet dialog;
  dialog.setChannelNames(m_record + M::kNames, total, analog, digital);
  // The height grows with every second channel: 16 channels give 8 * 35 + 100 = 380 pixels, and 5
  // give 2 * 35 + 100 = 170.
  dialog.resize(kNameDialogWidth, (total / 2) * kNameDialogRow + kNameDialogExtra);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.getChannelNames(m_record + M::kNames);
  // The names were written straight into m_record and hasOwnEdits does not compare them, so the
  // edit has to be noted here.
  noteOwnEdit();
}

void COutputModeConfig::onOsdInfoSetting() {
  if (m_channel >= M::kChannels) return;
  COsdInfoDlg dialog;
  dialog.setOsdInfo(M::kOsdLines, m_channel, m_record + M::kOsdBlocks);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.getOsdInfo(m_record + M::kOsdBlocks);
  // The box is sized by its lines, so new texts need a new width and a new clamp.
  placeOverlayWidget(Osd);
  noteOwnEdit();
}

// Writes only what the current view offers: a hidden control leaves its bytes as they are. Masks
// and overlays are also skipped for a channel beyond the record's entries.
bool COutputModeConfig::completeRecord(char* record, int size) {
  const bool inRecord = m_channel < M::kChannels;
  if (inRecord && !m_showTitle->isHidden()) storeOverlayPosition(Title, record, size);
  if (inRecord && !m_showTime->isHidden()) storeOverlayPosition(Time, record, size);
  if (inRecord && !m_showOsd->isHidden()) {
    RecordBytes::writeInt(record, size, M::kOsdShown, 4, kOsdShownValue);
    const int osd = M::osdAt(m_channel);
    // The two enable bytes of the OSD block are written together, so both follow the check box.
    RecordBytes::writeInt(record, size, osd + M::kItemEnable, 1, m_showOsd->isChecked() ? 1 : 0);
    RecordBytes::writeInt(record, size, osd + M::kItemSecondEnable, 1, m_showOsd->isChecked() ? 1 : 0);
    storeOverlayPosition(Osd, record, size);
  }
  if (inRecord) storeBitmaps(record, size);
  RecordBytes::writeInt(record, size, M::kTransparency, 4, m_transparency->value());
  // With the list hidden or nothing chosen, the stored resolution is left alone.
  if (!m_resolution->isHidden() && m_resolution->currentIndex() >= 0) {
    int32_t first = 0, second = 0;
    M::parseResolution(m_resolution->currentText(), &first, &second);
    RecordBytes::writeInt(record, size, M::kResolutionFirst, 4, first);
    RecordBytes::writeInt(record, size, M::kResolutionSecond, 4, second);
  }
  if (inRecord && !m_addMask->isHidden()) {
    storeMaskRects(record, size);
    // Has to follow storeMaskRects, which enables visible masks and skips those without a widget.
    // This loop clears the enable byte of every mask, widget or not.
    if (!m_maskOverlay->isChecked())
      for (int i = 0; i < M::kMasks; ++i)
        RecordBytes::writeInt(record, size, M::overlayAt(m_channel) + i * M::kItemBytes + M::kItemEnable, 1,
                              0);
  }
  return true;
}

void COutputModeConfig::storeOverlayPosition(int kind, char* record, int size) const {
  const QCheckBox* shown = kind == Title ? m_showTitle : kind == Time ? m_showTime : m_showOsd;
  const OverlayTextWidget* widget = kind == Title  ? static_cast<OverlayTextWidget*>(m_title)
                                    : kind == Time ? static_cast<OverlayTextWidget*>(m_time)
                                                   : static_cast<OverlayTextWidget*>(m_osd);
  // A switched-off overlay keeps its stored position, so it returns to the same place when enabled
  // later.
  if (!shown->isChecked() || !widget) return;
  // In a 650 pixel wide picture a stored 100 is shown at pixel 7, and pixel 7 converts back to 88.
  // Writing back an unmoved box would thus shift it on each save.
  const QPoint at = widget->position();
  // Not moved: the stored position stays, since both conversions truncate.
  if (at == m_placed[size_t(kind)]) return;
  const QRect r = pictureRect();
  RecordBytes::writeInt(record, size, itemAt(kind) + M::kItemLeft, 4, M::toRecord(at.x() - r.x(), r.width()));
  RecordBytes::writeInt(record, size, itemAt(kind) + M::kItemTop, 4, M::toRecord(at.y() - r.y(), r.height()));
}

void COutputModeConfig::storeMaskRects(char* record, int size) const {
  const QRect r = pictureRect();
  for (int i = 0; i < M::kMasks; ++i) {
    const CRegionalCoverageWidget* mask = m_masks[size_t(i)];
    if (!mask) continue;
    const int item = M::overlayAt(m_channel) + i * M::kItemBytes;
    if (mask->isHidden()) {
      RecordBytes::writeInt(record, size, item + M::kItemEnable, 1, 0);
      continue;
    }
    // The enable byte is written even for an unmoved mask; only the four edges are skipped below.
    RecordBytes::writeInt(record, size, item + M::kItemEnable, 1, 1);
    const QRect g = mask->geometry();
    // Both conditions are needed: a mask just added may still have its remembered rectangle, but
    // its edges are not yet in the record.
    if (m_maskLoaded[size_t(i)] && g == m_placedMasks[size_t(i)]) continue;
    RecordBytes::writeInt(record, size, item + M::kItemTop, 4, M::toRecord(g.y() - r.y(), r.height()));
    // The stored edge is y plus height, one more than QRect::bottom() returns. This mirrors
    // placeMaskWidgets, which takes the size as bottom minus top; the right edge works the same
    // way.
    RecordBytes::writeInt(record, size, item + M::kItemBottom, 4,
                          M::toRecord(g.y() + g.height() - r.y(), r.height()));
    RecordBytes::writeInt(record, size, item + M::kItemLeft, 4, M::toRecord(g.x() - r.x(), r.width()));
    RecordBytes::writeInt(record, size, item + M::kItemRight, 4,
                          M::toRecord(g.x() + g.width() - r.x(), r.width()));
  }
}

void COutputModeConfig::storeBitmaps(char* record, int size) const {
  const QFont font = M::bitmapFont();
  if (!m_name->isHidden() && m_title) {
    int width = 0;
    const QByteArray bits = M::renderBitmap({m_title->text()}, font, M::kTitleBitmapHeightPixels, &width);
    RecordBytes::writeInt(record, size, M::kTitleBitmapWidth, 4, width);
    RecordBytes::writeInt(record, size, M::kTitleBitmapHeight, 4, M::kTitleBitmapHeightPixels);
    // The pixels are copied only when the whole bitmap fits into the record at its offset.
    if (RecordBytes::fits(size, M::kTitleBitmap, int(bits.size())))
      std::copy(bits.begin(), bits.end(), record + M::kTitleBitmap);
  }
  if (!m_showOsd->isHidden()) {
    QStringList lines;
    // The lines are read from the record being saved, not from the box, so texts accepted in the
    // OSD dialog are drawn as they are stored there.
    for (int j = 0; j < M::kOsdLines; ++j)
      lines << RecordBytes::readText(record, size, M::osdAt(m_channel) + COsdInfoWidget::kFirstLine + j * 64,
                                     64);
    int width = 0;
    const QByteArray bits = M::renderBitmap(lines, font, M::kOsdBitmapHeightPixels, &width);
    RecordBytes::writeInt(record, size, M::kOsdBitmapWidth, 4, width);
    RecordBytes::writeInt(record, size, M::kOsdBitmapHeight, 4, M::kOsdBitmapHeightPixels);
    if (RecordBytes::fits(size, M::kOsdBitmap, int(bits.size())))
      std::copy(bits.begin(), bits.end(), record + M::kOsdBitmap);
  }
}
