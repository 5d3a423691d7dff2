/*
 * Builds the strip once in the constructor and from then on only relays clicks and restyles
 * buttons. Split buttons and function buttons live in two QButtonGroups whose ids are the split
 * mode and the function code, so one connection per group serves all its buttons. Split clicks
 * pass a lock check before they leave as a signal, while function clicks are forwarded unchecked.
 * The volume slider works on a raw byte record held by the panel, which the owner loads, reads
 * back and stores when asked. Kinds other than 0 leave the function and volume pointers null, so
 * slots that use them test first.
 */
#include "CVToolBtnPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <cstring>

#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Button and spacer sizes are plain pixels; of the sizes here, just kChooserSize is multiplied by
// the interface scale.
constexpr int kButtonSide = 36;
constexpr QSize kSpacerSize(30, 10);
constexpr QSize kChooserSize(120, 30);
constexpr int kSplitGroupMinimumWidth = 360;
constexpr int kVolumeSliderWidth = 70;
constexpr int kVolumeLabelWidth = 30;
constexpr int kVolumeMax = 100;

// %1 the skin folder, %2 the picture's base name.
const char* const kSplitStyle =
    "QToolButton{border:0px;border-image:url(%1/buttons/split%2_normal.png)}"
    "QToolButton:hover{border:0px;border-image:url(%1/buttons/split%2_press.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;border-image:url(%1/buttons/split%2_press.png);color:rgb(250,250,250)}";
// %1 is the skin folder and %2 the base name from iconBaseName.
const char* const kIdleFunctionStyle =
    "QToolButton{border:0px;border-image:url(%1/buttons/%2_normal.png)}"
    "QToolButton:hover{border:0px;border-image:url(%1/buttons/%2_press.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;border-image:url(%1/buttons/%2_press.png);color:rgb(250,250,250)}"
    "QToolButton:checked{border:0px;border-image:url(%1/buttons/%2_press.png);color:rgb(250,250,250)}";
// Appended to the idle style when a button is created. restyle() replaces the whole sheet, so this
// rule is gone after the first status change.
const char* const kFunctionStyleUnchecked =
    "QToolButton:unchecked{border:0px;border-image:url(%1/buttons/%2_normal.png);color:rgb(250,250,250)}";
// A running function shows its pressed picture at rest.
const char* const kActiveFunctionStyle =
    "QToolButton{border:0px;border-image:url(%1/buttons/%2_press.png)}"
    "QToolButton:hover{border:0px;border-image:url(%1/buttons/%2_normal.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;border-image:url(%1/buttons/%2_normal.png);color:rgb(250,250,250)}"
    "QToolButton:checked{border:0px;border-image:url(%1/buttons/%2_normal.png);color:rgb(250,250,250)}";

QFrame* spacer(QWidget* parent, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
  auto* frame = new QFrame(parent);
  frame->setSizePolicy(horizontal, vertical);
  return frame;
}

QFrame* fixedSpacer(QWidget* parent) {
  QFrame* frame = spacer(parent, QSizePolicy::Preferred, QSizePolicy::Preferred);
  frame->setFixedSize(kSpacerSize);
  return frame;
}

QToolButton* squareButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  button->setFixedSize(kButtonSide, kButtonSide);
  button->setObjectName(QStringLiteral("VToolBtn"));
  return button;
}

// Both values go into one arg() call, which fills the markers in a single pass, so a percent sign
// in the skin path can't be taken for a marker. With "tour" and active true the button rests on
// tour_press.png and shows tour_normal.png under the mouse.
void restyle(QToolButton* button, const QString& baseName, bool active) {
  const QString style = QString::fromLatin1(active ? kActiveFunctionStyle : kIdleFunctionStyle);
  button->setStyleSheet(style.arg(skinPath(), baseName));
}

}  // namespace

// The initializers matter to the body: buildSplitGroup reads m_kind and adds to both button
// groups, so these must be set before it runs. The pieces are created with the panel as parent and
// move to the inner frame when the row layout takes them.
CVToolBtnPanel::CVToolBtnPanel(const int* modes, int modeCount, QWidget* parent, int kind)
    : QWidget(parent),
      m_kind(kind),
      m_splitButtons(new QButtonGroup(this)),
      m_functionButtons(new QButtonGroup(this)) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* frame = new QFrame(this);
  frame->setObjectName(kind == 0 ? QStringLiteral("VRealPlayBtnPanel") : QStringLiteral("VToolBtnPanel"));
  outer->addWidget(frame);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 5, 0, 5);
  row->setSpacing(0);
  // Together with the expanding spacer at the end of the row, this centres the split buttons. Kind
  // 0 has no leading spacer, so its split buttons start at the left edge.
  if (kind != 0) row->addWidget(spacer(frame, QSizePolicy::Expanding, QSizePolicy::Preferred));

  QGroupBox* splitGroup = buildSplitGroup(modes, modeCount);

  // Created for every kind, because currentTourGroupId and updateTourTask use it without a null
  // test. It must also exist before buildFunctionGroup, which moves it into its own group.
  m_tourChooser = new QComboBox(this);
  m_tourChooser->setObjectName(QStringLiteral("VToolBtnPanelComb"));
  m_tourChooser->setFixedSize(static_cast<int>(kChooserSize.width() * CMainIni::uiScale()),
                              static_cast<int>(kChooserSize.height() * CMainIni::uiScaleF()));
  m_tourChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  if (kind != 0) m_tourChooser->hide();

  row->addWidget(splitGroup);
  if (kind == 0) {
    row->addStretch(1);
    row->addWidget(fixedSpacer(frame));
    row->addWidget(buildFunctionGroup());
    row->addWidget(buildVolumeGroup());
    // An explicit hide keeps the group hidden when the panel itself is shown. It has to follow
    // buildVolumeGroup, which sets the pointer.
    m_volumeGroup->hide();
  }
  row->addWidget(spacer(frame, QSizePolicy::Expanding, QSizePolicy::Preferred));

  connect(m_splitButtons, &QButtonGroup::idClicked, this, &CVToolBtnPanel::onGroupBtnClicked);
}

CVToolBtnPanel::~CVToolBtnPanel() = default;

QGroupBox* CVToolBtnPanel::buildSplitGroup(const int* modes, int modeCount) {
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
  group->setMinimumWidth(kSplitGroupMinimumWidth);
  group->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  auto* layout = new QHBoxLayout(group);
  layout->setSpacing(10);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->addWidget(fixedSpacer(group));
  // A null list or a count of zero gives a group without split buttons; a null list is never
  // indexed, whatever the count says.
  for (int i = 0; modes && i < modeCount; ++i) {
    const int mode = modes[i];
    QToolButton* button = squareButton(group);
    button->setIconSize(QSize(kButtonSide, kButtonSide));
    button->setToolTip(QStringLiteral("%1 %2").arg(mode).arg(tr("Split")));
    // The chained arg() calls fill the lowest marker first: the skin folder takes %1, then the
    // mode takes %2. Mode 16 thus needs split16_normal.png and split16_press.png in the skin's
    // buttons folder.
    button->setStyleSheet(QString::fromLatin1(kSplitStyle).arg(skinPath()).arg(mode));
    // The mode is the button's id, which idClicked later hands to onGroupBtnClicked, so modes in
    // one list must differ.
    m_splitButtons->addButton(button, mode);
    layout->addWidget(button);
  }
  // The maximize button sits among the split buttons but belongs to m_functionButtons, so a click
  // on it becomes triggerFunction(0) and skips the split lock.
  if (m_kind == 0) {
    m_maximizeButton = functionButton(Maximize);
    m_maximizeButton->setParent(group);
    layout->addWidget(m_maximizeButton);
  }
  layout->addWidget(fixedSpacer(group));
  return group;
}

// Called for kind 0 only, and after the chooser exists. The function group's clicks are connected
// here too, including those of the maximize button made earlier by buildSplitGroup.
QGroupBox* CVToolBtnPanel::buildFunctionGroup() {
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
  group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(20, 4, 20, 4);
  layout->setSpacing(10);
  m_tourButton = functionButton(Tour);
  m_tourButton->setParent(group);
  layout->addWidget(m_tourButton);
  // The panel listens to its own signal, so an owner reports the tour state by emitting
  // updateTourStatus on the panel or connecting a signal to it.
  connect(this, &CVToolBtnPanel::updateTourStatus, this, &CVToolBtnPanel::onUpdateTourStatus);
  m_tourChooser->setParent(group);
  layout->addWidget(m_tourChooser);
  // Signal to signal: the id is passed on unchanged, so the tour button yields triggerFunction(5).
  connect(m_functionButtons, &QButtonGroup::idClicked, this, &CVToolBtnPanel::triggerFunction);
  return group;
}

QGroupBox* CVToolBtnPanel::buildVolumeGroup() {
  m_volumeGroup = new QGroupBox(this);
  m_volumeGroup->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
  m_volumeGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(m_volumeGroup);
  layout->setContentsMargins(10, 4, 10, 4);
  layout->setSpacing(5);
  auto* sound = new QToolButton(m_volumeGroup);
  sound->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0);}"));
  sound->setIconSize(QSize(20, 20));
  sound->setIcon(QIcon(skinPath() + QStringLiteral("/icons/sound.png")));
  m_volumeSlider = new QSlider(Qt::Horizontal, m_volumeGroup);
  m_volumeSlider->setObjectName(QStringLiteral("VolumeSlider"));
  m_volumeSlider->setFixedWidth(kVolumeSliderWidth);
  m_volumeSlider->setRange(0, kVolumeMax);
  m_volumeLabel = new QLabel(m_volumeGroup);
  m_volumeLabel->setObjectName(QStringLiteral("VolumeLabel"));
  m_volumeLabel->setFixedWidth(kVolumeLabelWidth);
  m_volumeLabel->setStyleSheet(QStringLiteral("QLabel{color:rgb(255,255,255);}"));
  layout->addWidget(sound);
  layout->addWidget(m_volumeSlider);
  layout->addWidget(m_volumeLabel);
  // A drag gives a run of valueChanged signals, which only update the label and the record, and
  // one sliderReleased, which asks the owner to save. Saving is thus not requested at every step.
  connect(m_volumeSlider, &QSlider::valueChanged, this, &CVToolBtnPanel::onVolumeValueChange);
  connect(m_volumeSlider, &QSlider::sliderReleased, this, &CVToolBtnPanel::onVolumeValueSave);
  return m_volumeGroup;
}

// Makes the button as a child of the panel; the caller moves it into its group box. The code
// serves as tooltip key, picture key and group id at once.
QToolButton* CVToolBtnPanel::functionButton(int code) {
  QToolButton* button = squareButton(this);
  button->setToolTip(toolTipText(code));
  const QString base = iconBaseName(code);
  button->setStyleSheet(QString::fromLatin1(kIdleFunctionStyle).arg(skinPath(), base) +
                        QString::fromLatin1(kFunctionStyleUnchecked).arg(skinPath(), base));
  m_functionButtons->addButton(button, code);
  return button;
}

QString CVToolBtnPanel::toolTipText(int code) {
  switch (code) {
    case Maximize: return tr("Maximize Window");
    case SaveView: return tr("Save View");
    case CloseVideo: return tr("Close Video");
    case CloseAllVideo: return tr("Close All Video");
    case DigitalZoom: return tr("Open Digital Zoom");
    case Tour: return tr("Start Tour");
    default: return {};
  }
}

QString CVToolBtnPanel::iconBaseName(int code) {
  // Indexed by function code, so the order must follow the Function enum. The strings are parts of
  // file names in the skin and must keep their spelling: code 0 loads MaximazeWindow_normal.png. A
  // code outside 0 to 5 gives an empty name.
  static const char* const names[kFunctionCount] = {"MaximazeWindow", "SaveView",  "ToolClose",
                                                    "ToolCloseAll",   "ToolRange", "tour"};
  return code >= 0 && code < kFunctionCount ? QString::fromLatin1(names[code]) : QString();
}

int CVToolBtnPanel::currentTourGroupId() const {
  const QVariant data = m_tourChooser->currentData(Qt::UserRole);
  // With no current row the data is an invalid QVariant, which becomes 0 and so stays distinct
  // from the -1 of "ALL".
  return data.isValid() ? data.toInt() : 0;
}

// The record must be at least kVolumeRecordSize bytes long, as that many are copied without a
// length check. A null record leaves the stored one untouched.
void CVToolBtnPanel::setVolumeData(const void* record) {
  if (!record) return;
  std::memcpy(m_volume.data(), record, m_volume.size());
  if (m_volumeGroup) m_volumeGroup->hide();
  // The bytes are already stored at this point, so volumeData() returns the new record even when
  // it is marked invalid or the bar has no slider.
  if (m_volume[0] == 0 || !m_volumeSlider) return;
  int32_t left = 0;
  // Copied out by bytes because the record is a char array, which doesn't promise the alignment of
  // an int32_t.
  std::memcpy(&left, m_volume.data() + kLeftVolumeOffset, sizeof left);
  m_volumeSlider->setValue(left);
  m_volumeLabel->setText(QStringLiteral("%1").arg(left));
}

// One slider drives both channels: a value of 75 is written as a four-byte integer at offset 36
// and again at 40. The label is tested because this public slot can be called on a bar without a
// volume group.
void CVToolBtnPanel::onVolumeValueChange(int value) {
  if (m_volumeLabel) m_volumeLabel->setText(QStringLiteral("%1").arg(value));
  const int32_t volume = value;
  std::memcpy(m_volume.data() + kLeftVolumeOffset, &volume, sizeof volume);
  std::memcpy(m_volume.data() + kRightVolumeOffset, &volume, sizeof volume);
}

void CVToolBtnPanel::onVolumeValueSave() { emit saveValumeData(); }

void CVToolBtnPanel::onGroupBtnClicked(int mode) {
  // Asked at each click rather than once at construction. The split buttons are not checkable, so
  // a refused click leaves no button state to undo.
  if (CMainIni::forbidChange()) {
    FancyMessageBox::showMessage(tr("Cannot change window mode"));
    return;
  }
  emit changeWindowMode(mode);
}

void CVToolBtnPanel::onUpdateTourStatus(bool touring) {
  if (!m_tourButton) return;
  m_tourButton->setToolTip(touring ? tr("Stop Tour") : tr("Start Tour"));
  restyle(m_tourButton, iconBaseName(Tour), touring);
  // The group can't be changed while its tour runs; stopping the tour frees the chooser again.
  m_tourChooser->setEnabled(!touring);
}

void CVToolBtnPanel::onUpdateRangeStatus(bool on) {
  if (!m_zoomButton) return;
  m_zoomButton->setToolTip(on ? tr("Close Digital Zoom") : tr("Open Digital Zoom"));
  restyle(m_zoomButton, iconBaseName(DigitalZoom), on);
}

void CVToolBtnPanel::onUpdateRecordStatus(bool recording) {
  if (!m_recordAllButton) return;
  const QString picture = recording ? QStringLiteral("%1/buttons/StopRecordAll.png")
                                    : QStringLiteral("%1/buttons/StartRecordAll.png");
  m_recordAllButton->setIcon(QIcon(picture.arg(skinPath())));
}

void CVToolBtnPanel::updateTourTask() {
  // Read before clear(), which resets the index to -1. An empty chooser also reports -1, which is
  // raised to 0, the "ALL" row.
  const int remembered = qMax(0, m_tourChooser->currentIndex());
  m_tourChooser->clear();
  m_tourChooser->addItem(tr("ALL"), -1);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (logic->getTourGroupCount() > 0) {
    Kelm_TourGroupInfo group;
    std::memset(&group, 0, sizeof group);
    // The first call starts the walk and each later one advances it, until either returns false.
    // The record is zeroed before every call so that no bytes of the previous group remain in it.
    for (bool more = logic->getFirstTourGroup(&group); more; more = logic->getNextTourGroup(&group)) {
      m_tourChooser->addItem(EventPayload::field(group.Name), static_cast<int>(group.ID));
      std::memset(&group, 0, sizeof group);
    }
  }
  // The row number is kept, not the group id. With row 3 chosen and four rows after the refill,
  // row 3 stays; with three rows left the choice falls back to "ALL".
  m_tourChooser->setCurrentIndex(remembered < m_tourChooser->count() ? remembered : 0);
}
