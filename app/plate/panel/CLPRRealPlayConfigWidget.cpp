/*
 * Binds the side panel to the camera shown in one video window and sends its quick settings and
 * commands. setWindow() and the video signals lead to readWindow(), which points all five requests
 * at the window's device and channel. Light and recognize mode are read from the camera and
 * written as soon as the operator changes a combo box; a change made while a request is open is
 * remembered and sent after its answer. LED text, gate, trigger and area snapshot start from
 * buttons. Recognized plates are added to the table through addPlateRecord().
 */
#include "CLPRRealPlayConfigWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "PlateNameParts.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "config/CLprConfigDialog.h"
#include "exchange/LedShowFields.h"
#include "exchange/PlateRequest.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Index of the Open entry in the light mode box, the only mode in which the level can be chosen.
constexpr int kLightOpen = 1;
constexpr int kLightLevels = 10;
// A snapshot for the area dialog taken by the engine's hidden channel.
constexpr int kPlateSnapshot = 1;

// The object names matter beyond looks: the constructor finds the buttons by them.
template <typename W>
W* named(const char* name, QWidget* parent) {
  auto* w = new W(parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

QToolButton* button(const char* name, const QString& text, QSize least, QWidget* parent) {
  auto* b = named<QToolButton>(name, parent);
  b->setText(text);
  b->setMinimumSize(least);
  return b;
}

}  // namespace

// The form comes first, then the box items, then the connections, so that filling the boxes
// triggers no write to a camera.
CLPRRealPlayConfigWidget::CLPRRealPlayConfigWidget(QWidget* parent) : QWidget(parent) {
  buildForm();
  setObjectName(QStringLiteral("BoxDialog_CLPRRealPlayConfigWidget"));
  setWindowTitle(QStringLiteral("CLPRRealPlayConfigWidget"));

  // In the light mode and recognize mode boxes the index itself is the value stored in the record,
  // so the items must stay in this order.
  m_lightMode->addItem(tr("Close"), 0);
  m_lightMode->addItem(tr("Open"), 1);
  m_lightMode->addItem(tr("Auto Adjust"), 2);
  // Levels start at 1 and indexes at 0: level 7 sits at index 6. writeLight() adds the 1 and the
  // read answer subtracts it.
  for (int level = 1; level <= kLightLevels; ++level) m_lightLevel->addItem(QString::number(level), level);
  m_recognizeMode->addItem(tr("Video"), 0);
  m_recognizeMode->addItem(tr("Group Coil"), 1);
  m_recognizeMode->addItem(tr("Auto"), 2);
  m_showType->addItem(tr("Free parking"), 0);
  m_showType->addItem(tr("Amount"), 1);
  m_lineNo->addItem(tr("First Line"), 1);
  m_lineNo->addItem(tr("Second Line"), 2);
  // Adding the first item has already selected index 0. Going back to -1 makes the later
  // setCurrentIndex(0) a real change, which runs onShowTypeChanged() and sets the data caption and
  // unit.
  m_showType->setCurrentIndex(-1);
  m_lineNo->setCurrentIndex(-1);

  m_model = new QStandardItemModel(0, 3, this);
  m_model->setHorizontalHeaderLabels({tr("Device Name"), tr("Time"), tr("Plate")});
  m_table->setModel(m_model);
  m_table->setColumnWidth(0, 110);
  m_table->setColumnWidth(1, 130);
  m_table->setColumnWidth(2, 90);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

  // Each request works on its own member record, so an open light request does not hold up a mode
  // write.
  m_lightRequest = new PlateRequest(plate::kLightControl, &m_light, int(sizeof m_light), this);
  m_triggerRequest = new PlateRequest(plate::kRecognizeTrigger, &m_trigger, int(sizeof m_trigger), this);
  m_modeRequest = new PlateRequest(plate::kRecognizeMode, &m_mode, int(sizeof m_mode), this);
  m_ledShowRequest = new PlateRequest(plate::kLedShow, &m_ledShow, int(sizeof m_ledShow), this);
  m_openGateRequest = new PlateRequest(plate::kOpenGate, &m_openGate, int(sizeof m_openGate), this);

  CGlobalLogic* logic = CGlobalLogic::Instance();
  // Relies on the name given in buildForm(); with a different name findChild() returns null and
  // the button does nothing.
  connect(findChild<QToolButton*>(QStringLiteral("toolButtonLedConfig")), &QToolButton::clicked, this,
          &CLPRRealPlayConfigWidget::onBtnLedConfig);
  connect(findChild<QToolButton*>(QStringLiteral("toolButtonRecognize")), &QToolButton::clicked, this,
          &CLPRRealPlayConfigWidget::onBtnRecognize);
  connect(m_lightMode, &QComboBox::currentIndexChanged, this, &CLPRRealPlayConfigWidget::onLightModeChanged);
  connect(m_lightLevel, &QComboBox::currentIndexChanged, this,
          &CLPRRealPlayConfigWidget::onLightLevelChanged);
  connect(m_recognizeMode, &QComboBox::currentIndexChanged, this,
          &CLPRRealPlayConfigWidget::onRecognizeModeChanged);
  connect(m_lightRequest, &PlateRequest::readAnswered, this,
          &CLPRRealPlayConfigWidget::onUpdateGetLPRLightControl);
  connect(m_modeRequest, &PlateRequest::readAnswered, this,
          &CLPRRealPlayConfigWidget::onUpdateGetLPRRecognizeMode);
  // Runs after a failed or refused write as well, so a choice made in the meantime is still sent.
  connect(m_lightRequest, &PlateRequest::writeAnswered, this, &CLPRRealPlayConfigWidget::writeWantedLight);
  connect(m_modeRequest, &PlateRequest::writeAnswered, this, &CLPRRealPlayConfigWidget::writeWantedMode);
  connect(findChild<QToolButton*>(QStringLiteral("toolButtonSave")), &QToolButton::clicked, this,
          &CLPRRealPlayConfigWidget::onBtnSaveLedShow);
  connect(m_showType, &QComboBox::currentIndexChanged, this, &CLPRRealPlayConfigWidget::onShowTypeChanged);
  connect(m_lineNo, &QComboBox::currentIndexChanged, this, &CLPRRealPlayConfigWidget::onLineNoChanged);
  connect(m_ledShowRequest, &PlateRequest::writeAnswered, this,
          &CLPRRealPlayConfigWidget::onUpdateSetLedShowConfig);
  connect(findChild<QToolButton*>(QStringLiteral("toolButtonOpenGate")), &QToolButton::clicked, this,
          &CLPRRealPlayConfigWidget::onBtnOpenGate);
  connect(m_openGateRequest, &PlateRequest::writeAnswered, this,
          &CLPRRealPlayConfigWidget::onUpdateSetOpenGateConfig);
  connect(findChild<QToolButton*>(QStringLiteral("toolButtonSetArea")), &QToolButton::clicked, this,
          &CLPRRealPlayConfigWidget::onBtnSetArea);
  connect(logic, &CGlobalLogic::capturePictureByPlateFunction, this,
          &CLPRRealPlayConfigWidget::onCapturePictureByPlateFunction);
  connect(logic, &CGlobalLogic::showVideoRsp, this, &CLPRRealPlayConfigWidget::onOpenVideoResult);
  connect(logic, &CGlobalLogic::closeVideoRsp, this, &CLPRRealPlayConfigWidget::onCloseVideoResult);

  // Sends nothing: the panel is not bound to a camera yet.
  {
    const QSignalBlocker block(m_lightMode);
    m_lightMode->setCurrentIndex(0);
  }
  m_lightLevel->setEnabled(false);
  // Done after connecting, unlike the -1 above, because the slot has to run.
  m_showType->setCurrentIndex(0);
  m_lineNo->setCurrentIndex(0);
  m_interval->setText(QStringLiteral("10"));
}

void CLPRRealPlayConfigWidget::buildForm() {
  resize(330, 530);
  setMinimumSize(330, 400);
  setMaximumWidth(330);
  auto* outer = new QGridLayout(this);
  outer->setObjectName(QStringLiteral("gridLayout_5"));
  outer->setSpacing(6);
  outer->setContentsMargins(0, 0, 0, 0);

  m_group = named<QGroupBox>("groupBoxIP", this);
  m_group->setTitle(tr("Device Name"));
  auto* grid = new QGridLayout(m_group);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  auto* lightLabel = named<QLabel>("labelLightMode", m_group);
  lightLabel->setText(tr("Light Mode"));
  m_lightMode = named<QComboBox>("comboBoxLightMode", m_group);
  auto* levelLabel = named<QLabel>("label_2", m_group);
  levelLabel->setText(tr("Level"));
  m_lightLevel = named<QComboBox>("comboBoxLightLevel", m_group);
  grid->addWidget(lightLabel, 0, 0);
  grid->addWidget(m_lightMode, 0, 1, 1, 2);
  grid->addWidget(levelLabel, 0, 3, 1, 2);
  grid->addWidget(m_lightLevel, 0, 5);
  auto* modeLabel = named<QLabel>("labelRecognizeMode", m_group);
  modeLabel->setText(tr("RC Mode"));
  m_recognizeMode = named<QComboBox>("comboBoxRecognizeMode", m_group);
  m_recognizeMode->setMinimumWidth(100);
  grid->addWidget(modeLabel, 1, 0);
  grid->addWidget(m_recognizeMode, 1, 1, 1, 3);
  grid->addWidget(button("toolButtonRecognize", tr("Recognize"), {65, 22}, m_group), 2, 0, 1, 2);
  grid->addWidget(button("toolButtonOpenGate", tr("Open Gate"), {70, 22}, m_group), 2, 2);
  grid->addWidget(button("toolButtonSetArea", tr("Set Area"), {70, 22}, m_group), 2, 3, 1, 2);
  grid->addWidget(button("toolButtonLedConfig", tr("LPR Config"), {70, 22}, m_group), 2, 5);

  auto* led = named<QGroupBox>("groupBoxLedShow", m_group);
  led->setTitle(tr("Led Show"));
  auto* ledGrid = new QGridLayout(led);
  ledGrid->setObjectName(QStringLiteral("gridLayout_4"));
  ledGrid->setSpacing(6);
  ledGrid->setContentsMargins(11, 11, 11, 11);
  auto* first = new QGridLayout;
  first->setObjectName(QStringLiteral("gridLayout_2"));
  m_showType = named<QComboBox>("comboBoxShowType", led);
  m_showType->setMinimumSize(90, 20);
  m_lineNo = named<QComboBox>("comboBoxLineNo", led);
  m_lineNo->setMinimumSize(70, 20);
  auto* intervalLabel = named<QLabel>("labelInterval", led);
  intervalLabel->setText(tr("Interval"));
  m_interval = named<QLineEdit>("lineEditInterval", led);
  m_interval->setFixedWidth(40);
  // The validator limits typing, but an empty field is still possible, so LedShowFields::fill()
  // gets the raw text and its error is checked on saving.
  m_interval->setValidator(new QIntValidator(0, LedShowFields::kMaxInterval, m_interval));
  auto* second = named<QLabel>("labelSecond", led);
  second->setText(tr("s"));
  first->addWidget(m_showType, 0, 0);
  first->addWidget(m_lineNo, 0, 1);
  first->addWidget(intervalLabel, 0, 2);
  first->addWidget(m_interval, 0, 3);
  first->addWidget(second, 0, 4);
  auto* secondRow = new QGridLayout;
  secondRow->setObjectName(QStringLiteral("gridLayout_3"));
  m_dataLabel = named<QLabel>("labelData", led);
  m_dataLabel->setText(tr("Data"));
  m_data = named<QLineEdit>("lineEditData", led);
  m_data->setFixedWidth(70);
  m_data->setValidator(new QIntValidator(m_data));
  m_dataUnit = named<QLabel>("labelData2", led);
  m_dataUnit->setText(tr("ge"));
  secondRow->addWidget(m_dataLabel, 0, 0);
  secondRow->addWidget(m_data, 0, 1);
  secondRow->addWidget(m_dataUnit, 0, 2);
  secondRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
  secondRow->addWidget(button("toolButtonSave", tr("Save"), {70, 22}, led), 0, 4);
  ledGrid->addLayout(first, 0, 0);
  ledGrid->addLayout(secondRow, 1, 0);
  grid->addWidget(led, 3, 0, 1, 6);

  outer->addWidget(m_group, 0, 0);
  m_table = named<QTableView>("tableViewLPRInfo", this);
  outer->addWidget(m_table, 1, 0);
}

// The name is a fixed array that may be full to its last byte, so strnlen() bounds the read. A
// device the facade does not know gets the fallback text.
QString CLPRRealPlayConfigWidget::deviceName(int device) const {
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(device, &info) > 0)
    return QString::fromLocal8Bit(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)));
  return tr("Unkown");
}

// Looks up which camera the window shows and points every request at it. Device and channel are
// reset to 0 first, so a window without a camera does not keep the former one.
void CLPRRealPlayConfigWidget::readWindow() {
  m_device = 0;
  m_channel = 0;
  int device = 0;
  int channel = 0;
  if (CGlobalLogic::Instance()->getWndChannelInfo(m_window, &device, &channel) > 0) {
    m_device = device;
    m_channel = channel;
  }
  for (PlateRequest* r :
       {m_lightRequest, m_triggerRequest, m_modeRequest, m_ledShowRequest, m_openGateRequest})
    r->setTarget(m_device, m_channel);
  // A choice made for the camera shown before is not written to this one.
  m_lightWanted = false;
  m_modeWanted = false;
  m_group->setTitle(deviceName(m_device));
}

// Binds the panel and then asks the camera for its light and recognize mode. The target has to be
// set before the reads, as send() uses it at once.
void CLPRRealPlayConfigWidget::setWindow(int window) {
  m_window = window;
  readWindow();
  m_lightRequest->read();
  m_modeRequest->read();
}

void CLPRRealPlayConfigWidget::onOpenVideoResult(int window, int) {
  // The facade reports every video window; only the panel's own one counts.
  if (window != m_window) return;
  readWindow();
}

// Detaches the panel from its camera. With the target at 0, an answer still on its way from a
// camera with another id no longer matches and does not change the boxes.
void CLPRRealPlayConfigWidget::onCloseVideoResult(int window) {
  if (window != m_window) return;
  m_device = 0;
  m_channel = 0;
  for (PlateRequest* r :
       {m_lightRequest, m_triggerRequest, m_modeRequest, m_ledShowRequest, m_openGateRequest})
    r->setTarget(0, 0);
  m_lightWanted = false;
  m_modeWanted = false;
  m_group->setTitle(tr("Unkown"));
}

// Sends the boxes as they stand now, or notes that a write is due if a request is open. Several
// changes during one request merge into one write: picking levels 3, 5 and 7 while waiting sends
// only 7 after the answer.
void CLPRRealPlayConfigWidget::writeLight() {
  if (m_lightRequest->isOpen()) {
    m_lightWanted = true;
    return;
  }
  // Cleared before sending, since this write carries the latest choice.
  m_lightWanted = false;
  m_light.lightMode = uint8_t(m_lightMode->currentIndex());
  // With no level selected the index is -1 and the stored level becomes 0, the same value that
  // leads to no selection when read.
  m_light.lightLevel = uint8_t(m_lightLevel->currentIndex() + 1);
  m_lightRequest->write();
}

// Same scheme as writeLight(): the value is taken from the box at the moment of sending, so the
// last choice wins.
void CLPRRealPlayConfigWidget::writeMode() {
  if (m_modeRequest->isOpen()) {
    m_modeWanted = true;
    return;
  }
  m_modeWanted = false;
  m_mode.recognizeMode = uint8_t(m_recognizeMode->currentIndex());
  m_modeRequest->write();
}

// PlateRequest closes before it emits, so writeLight() finds the request free here and really
// sends.
void CLPRRealPlayConfigWidget::writeWantedLight() {
  if (m_lightWanted) writeLight();
}

void CLPRRealPlayConfigWidget::writeWantedMode() {
  if (m_modeWanted) writeMode();
}

// An index of -1 means nothing is selected and must not be cast into the record.
void CLPRRealPlayConfigWidget::onLightModeChanged(int index) {
  if (index < 0) return;
  // Set before writing; the level goes out with the mode even when its box is disabled.
  m_lightLevel->setEnabled(index == kLightOpen);
  writeLight();
}

void CLPRRealPlayConfigWidget::onLightLevelChanged(int index) {
  if (index < 0) return;
  writeLight();
}

void CLPRRealPlayConfigWidget::onRecognizeModeChanged(int index) {
  if (index < 0) return;
  writeMode();
}

// Handles the end of a light read in three ways: send a waiting choice, ignore a failure, or show
// the record.
void CLPRRealPlayConfigWidget::onUpdateGetLPRLightControl(int result) {
  // The operator's choice made during the read wins over what the camera had.
  if (m_lightWanted) {
    writeLight();
    return;
  }
  // A failed read leaves the record as it was: showing it would write
  // defaults back to the camera.
  if (result <= 0) return;
  // Without the blockers, showing the camera's values would count as operator changes and be
  // written straight back.
  const QSignalBlocker mode(m_lightMode);
  const QSignalBlocker level(m_lightLevel);
  m_lightMode->setCurrentIndex(m_light.lightMode);
  // Level 1 selects index 0; level 0 gives -1, which clears the selection.
  m_lightLevel->setCurrentIndex(int(m_light.lightLevel) - 1);
  // Repeated from onLightModeChanged(), which does not run while the signals are blocked.
  m_lightLevel->setEnabled(m_lightMode->currentIndex() == kLightOpen);
}

void CLPRRealPlayConfigWidget::onUpdateGetLPRRecognizeMode(int result) {
  if (m_modeWanted) {
    writeMode();
    return;
  }
  if (result <= 0) return;
  // Keeps the value just read from being written back through onRecognizeModeChanged().
  const QSignalBlocker block(m_recognizeMode);
  m_recognizeMode->setCurrentIndex(m_mode.recognizeMode);
}

// Caption and unit change only when dataTexts() accepts the index; otherwise the former texts
// stay.
void CLPRRealPlayConfigWidget::onShowTypeChanged(int index) {
  QString caption;
  QString unit;
  if (!LedShowFields::dataTexts(index, &caption, &unit)) return;
  m_dataLabel->setText(caption);
  m_dataUnit->setText(unit);
}

void CLPRRealPlayConfigWidget::onLineNoChanged(int) {}

void CLPRRealPlayConfigWidget::onBtnSaveLedShow() {
  // A press while the former save awaits its answer is ignored, so each accepted save leads to one
  // message.
  if (m_ledShowRequest->isOpen()) return;
  // Works on m_ledShow directly. On an error the operator sees the reason and the record is not
  // sent.
  const LedShowFields::Error error = LedShowFields::fill(
      m_ledShow, m_showType->currentIndex(), m_lineNo->currentIndex(), m_interval->text(), m_data->text());
  if (error != LedShowFields::Error::None) {
    FancyMessageBox::showMessage(LedShowFields::errorText(error));
    return;
  }
  m_ledShowRequest->write();
}

// Also runs when the facade refuses the write, because PlateRequest reports a refusal through the
// same signal, with a result of 0 or less.
void CLPRRealPlayConfigWidget::onUpdateSetLedShowConfig(int result) {
  FancyMessageBox::showMessage(result < 1 ? tr("Set Led Show Config Failed")
                                          : tr("Set Led Show Config Success"));
}

void CLPRRealPlayConfigWidget::onBtnOpenGate() {
  // Ignores further presses while a gate command is open, so a double click sends one command.
  if (m_openGateRequest->isOpen()) return;
  m_openGate.open = 1;
  m_openGate.reserved2 = 0;
  m_openGateRequest->write();
}

void CLPRRealPlayConfigWidget::onUpdateSetOpenGateConfig(int result) {
  FancyMessageBox::showMessage(result > 0 ? tr("Open Gate Config Success") : tr("Open Gate Config Failed"));
}

// Needs no isOpen() test: PlateRequest lists no answer for this function, so the request never
// stays open and every press sends a trigger. The outcome is not shown.
void CLPRRealPlayConfigWidget::onBtnRecognize() {
  m_trigger.trigger = 1;
  m_triggerRequest->write();
}

// Only asks for the picture; the dialog opens in onCapturePictureByPlateFunction() when it
// arrives. The flag takes the call's result, so a failed request leaves the panel waiting for
// nothing.
void CLPRRealPlayConfigWidget::onBtnSetArea() {
  m_snapshotAsked = CGlobalLogic::Instance()->captureByChannel(m_device, m_channel, 0, kPlateSnapshot);
  if (!m_snapshotAsked) FancyMessageBox::showMessage(tr("Capture Failed!"));
}

void CLPRRealPlayConfigWidget::onCapturePictureByPlateFunction(int device, int channel, int,
                                                               const QString& path) {
  // Only the snapshot this panel asked for, of its own camera.
  if (!m_snapshotAsked || device != m_device || channel != m_channel) return;
  // Cleared before exec(), which runs its own event loop: another snapshot signal arriving while
  // the dialog is open is then ignored instead of entering here again.
  m_snapshotAsked = false;
  // Built on first use and kept as a child of the panel, so device and picture have to be set anew
  // before every exec().
  if (!m_areaDialog) m_areaDialog = new CLPRPlateAreaSetDialog(this);
  m_areaDialog->setDeviceChannel(m_device, m_channel);
  m_areaDialog->setAreaAndPicture(nullptr, path);
  m_areaDialog->exec();
}

void CLPRRealPlayConfigWidget::onBtnLedConfig() {
  if (!m_configDialog) {
    m_configDialog = new CLprConfigDialog(this);
    m_configDialog->resize(750, 540);
  }
  // The dialog is reused as well, and the panel may show another camera since it was last open.
  m_configDialog->setDeviceChannel(m_device, m_channel);
  m_configDialog->exec();
}

// Puts one recognized plate at the top of the table. Time and plate come from the picture's path;
// an invalid time leaves its cell empty.
void CLPRRealPlayConfigWidget::addPlateRecord(long device, int, int, const QString& picture, const char*,
                                              const QString&, int) {
  const PlateNameParts parts = PlateNameParts::fromPicturePath(picture);
  // The oldest row is at the bottom and goes first, so the table does not grow beyond kMaxRows.
  if (m_model->rowCount() >= kMaxRows) m_model->removeRow(m_model->rowCount() - 1);
  QList<QStandardItem*> row;
  for (const QString& text :
       {deviceName(int(device)),
        parts.time.isValid() ? parts.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString(),
        parts.plate}) {
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    row.append(item);
  }
  // The model takes ownership of the items, so they are not deleted here.
  m_model->insertRow(0, row);
}
