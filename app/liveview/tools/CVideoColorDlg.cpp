/*
 * Edits one device record through two columns of sliders and two check boxes. loadConfig sends the
 * read, onGetDevConfig stores the answer in m_record and shows it, onApply writes the widgets back
 * into that same record and sends it, and onDeviceConfigSaved closes the dialog. The facade's
 * signals are not addressed to one dialog, so both answer handlers first ask m_requests whether
 * the answer belongs here. The widgets hold the edits until onApply; m_record changes just on
 * load, answer and apply.
 */
#include "CVideoColorDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QtEndian>

#include "CGlobalLogic.h"
#include "widgets/editors/CSliderWithLabel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kSliderRows = 5;  // brightness to gain, one word each
// Each acutance value has four bits in the record, so 15 is the largest that fits.
constexpr int kAcutanceMax = 15;
constexpr int kDefaultLevel = 50;
constexpr int kDefaultAcutance = 8;

// Does no bounds check. The highest word used is the open profile's acutance at 172 + 24 = 196,
// which ends at byte 200 of 204, so m_record must keep its full length.
int wordAt(const QByteArray& record, int offset) {
  return qFromLittleEndian<qint32>(record.constData() + offset);
}

// data() detaches a shared array first, so copies handed out by record() do not change with
// m_record.
void putWord(QByteArray& record, int offset, int value) {
  qToLittleEndian<qint32>(value, record.data() + offset);
}

// The order must match the row order of Profile, since makeProfile uses one index for both.
const char* const kRowNames[] = {"sliderLight", "sliderContrast", "sliderSaturation", "sliderHue",
                                 "sliderGain",  "sliderHA",       "sliderVA"};

}  // namespace

// Rows 0 to 4 run from 0 to 100, rows 5 and 6 from 0 to 15. The sliders are made without a parent
// and get one through the grid the constructor puts them in.
CVideoColorDlg::Profile CVideoColorDlg::makeProfile(const char* suffix) {
  Profile profile{};
  for (size_t row = 0; row < profile.size(); ++row) {
    auto* slider = new CSliderWithLabel;
    slider->setObjectName(QString::fromLatin1(kRowNames[row]) + QLatin1String(suffix));
    slider->setMinimumWidth(150);
    slider->setRange(0, row < kSliderRows ? 100 : kAcutanceMax);
    profile[row] = slider;
  }
  return profile;
}

CVideoColorDlg::CVideoColorDlg(QWidget* parent)
    : CDialogWidget(parent, tr("Video Color")), m_record(kRecordBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_CVideoColorDlg"));
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("BoxDialog"));
  box->setFixedSize(500, 400);
  auto* outer = new QGridLayout(box);
  outer->setObjectName(QStringLiteral("gridLayout_3"));

  auto* sliders = new QGridLayout;
  sliders->setObjectName(QStringLiteral("gridLayout"));
  auto* closedCaption = new QLabel(tr("IrcutClose"));
  closedCaption->setObjectName(QStringLiteral("labelIrcutClose"));
  closedCaption->setAlignment(Qt::AlignCenter);
  auto* openCaption = new QLabel(tr("IrcutOpen"));
  openCaption->setObjectName(QStringLiteral("labelIrcutOpen"));
  openCaption->setAlignment(Qt::AlignCenter);
  sliders->addWidget(closedCaption, 0, 1);
  sliders->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
  sliders->addWidget(openCaption, 0, 3);
  const QString captions[] = {
      tr("Brightness"),          tr("Contrast"),         tr("Saturation"), tr("Hue"), tr("Gain"),
      tr("Horizontal Acutance"), tr("Vertical Acutance")};
  m_closed = makeProfile("1");
  m_open = makeProfile("2");
  // Grid row 0 holds the column captions, so slider row 0 lands in grid row 1. Column 2 has just
  // the spacer between the profiles.
  for (int row = 0; row < int(m_closed.size()); ++row) {
    sliders->addWidget(new QLabel(captions[row]), row + 1, 0);
    sliders->addWidget(m_closed[size_t(row)], row + 1, 1);
    sliders->addWidget(m_open[size_t(row)], row + 1, 3);
  }
  outer->addLayout(sliders, 0, 0);
  outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

  auto* buttons = new QGridLayout;
  buttons->setObjectName(QStringLiteral("gridLayout_2"));
  auto* checks = new QHBoxLayout;
  m_mirror = new QCheckBox(tr("Mirror"));
  m_mirror->setObjectName(QStringLiteral("checkBoxMirror"));
  m_mirror->setMinimumWidth(80);
  m_flip = new QCheckBox(tr("Flip"));
  m_flip->setObjectName(QStringLiteral("checkBoxFlip"));
  m_flip->setMinimumWidth(80);
  checks->addWidget(m_mirror);
  checks->addWidget(m_flip);
  checks->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  buttons->addLayout(checks, 0, 0);
  m_default = new QPushButton(tr("Default"));
  m_ok = new QToolButton;
  m_ok->setText(tr("OK"));
  m_cancel = new QToolButton;
  m_cancel->setText(tr("Cancel"));
  // The style name is shared; the role tells the buttons apart.
  const std::pair<QAbstractButton*, const char*> named[] = {
      {m_default, "btnDefault"}, {m_ok, "btnOK"}, {m_cancel, "btnCancel"}};
  // Column 0 holds the check boxes; the three buttons take 1 to 3, which leaves 4 for the spacer.
  int column = 1;
  for (const auto& [button, role] : named) {
    button->setFixedSize(75, 25);
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setProperty("role", QString::fromLatin1(role));
    buttons->addWidget(button, 0, column++);
  }
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
  outer->addLayout(buttons, 2, 0);
  addContentWidget(box);
  m_ok->setEnabled(false);

  connect(m_ok, &QToolButton::clicked, this, &CVideoColorDlg::onApply);
  connect(m_cancel, &QToolButton::clicked, this, &CVideoColorDlg::onCancel);
  connect(m_default, &QPushButton::clicked, this, &CVideoColorDlg::onDefault);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CVideoColorDlg::onGetDevConfig);
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CVideoColorDlg::onDeviceConfigSaved);
}

// Forgetting the old requests before the new read means that a late answer for a previously loaded
// channel finds no key and is dropped. When the read is refused, OK stays disabled and the caller
// learns it from the result; no message is shown here.
int CVideoColorDlg::loadConfig(int deviceId, int channel) {
  m_record.fill('\0');
  m_deviceId = deviceId;
  m_channel = channel;
  m_ok->setEnabled(false);
  m_requests.clear();
  return m_requests.read(deviceId, channel, kType, kRecordBytes);
}

void CVideoColorDlg::onGetDevConfig(int lDeviceID, int nChannel, int nConfigType, const QByteArray& config,
                                    int size, int result) {
  (void)size;
  // The type is compared first, then takeRead removes the key, so a repeated answer to the same
  // read is ignored.
  if (nConfigType != kType || !m_requests.takeRead(lDeviceID, nChannel, nConfigType)) return;
  // The length must match exactly, because the word offsets are used without further checks.
  if (result <= 0 || config.size() != kRecordBytes) {
    FancyMessageBox::showMessage(tr("Get Video Color Failed"));
    reject();
    return;
  }
  m_record = config;
  showRecord();
  m_ok->setEnabled(true);
}

// Row words follow each other from the profile's base: closed brightness is at 112, contrast at
// 116, gain at 128. The acutance word at base + 24 packs horizontal in bits 0 to 3 and vertical in
// bits 8 to 11, so 0x0A08 shows 8 and 10.
void CVideoColorDlg::showRecord() {
  for (const auto& [profile, base] :
       {std::pair{&m_closed, kClosedProfile}, std::pair{&m_open, kOpenProfile}}) {
    for (int row = 0; row < kSliderRows; ++row)
      (*profile)[size_t(row)]->setValue(wordAt(m_record, base + 4 * row));
    const int acutance = wordAt(m_record, base + kAcutanceOffset);
    (*profile)[5]->setValue(acutance & 0xF);
    (*profile)[6]->setValue((acutance >> 8) & 0xF);
  }
  m_flip->setChecked(wordAt(m_record, kFlipOffset) != 0);
  m_mirror->setChecked(wordAt(m_record, kMirrorOffset) != 0);
}

// The reverse of showRecord, so both must use the same offsets. It patches m_record in place,
// which keeps the words that have no widget, such as the one at base + 20. Acutance 8 and 10
// become 8 | 10 << 8 = 2568.
void CVideoColorDlg::readWidgets() {
  for (const auto& [profile, base] :
       {std::pair{&m_closed, kClosedProfile}, std::pair{&m_open, kOpenProfile}}) {
    for (int row = 0; row < kSliderRows; ++row)
      putWord(m_record, base + 4 * row, (*profile)[size_t(row)]->value());
    putWord(m_record, base + kAcutanceOffset, (*profile)[5]->value() | (*profile)[6]->value() << 8);
  }
  putWord(m_record, kFlipOffset, m_flip->isChecked() ? 1 : 0);
  putWord(m_record, kMirrorOffset, m_mirror->isChecked() ? 1 : 0);
}

void CVideoColorDlg::onApply() {
  // onApply is a public slot and can be called without the button; this check keeps an unread
  // record from being sent.
  if (!m_ok->isEnabled()) return;
  readWidgets();
  const int result = m_requests.save(m_deviceId, m_channel, kType, m_record);
  // A refused save leaves the dialog open with the edits in place. An accepted one also leaves it
  // open until onDeviceConfigSaved gets the answer.
  if (result <= 0)
    FancyMessageBox::showMessage(QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(result));
}

void CVideoColorDlg::onDeviceConfigSaved(int lDeviceID, int nChannel, int nConfigType, int nResult) {
  if (nConfigType != kType || !m_requests.takeSave(lDeviceID, nChannel, nConfigType)) return;
  // Success alone closes the dialog; after a failure the user can press OK again.
  if (nResult > 0) {
    FancyMessageBox::showMessage(tr("Save Success !"));
    accept();
  } else {
    FancyMessageBox::showMessage(QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(nResult));
  }
}

// Sets the widgets and sends nothing: brightness, contrast, saturation and hue go to 50, gain to
// 0, both acutances to 8. The device sees these values after OK, and a record arriving later
// overwrites them on screen.
void CVideoColorDlg::onDefault() {
  for (Profile* profile : {&m_closed, &m_open}) {
    for (int row = 0; row < 4; ++row) (*profile)[size_t(row)]->setValue(kDefaultLevel);
    (*profile)[4]->setValue(0);
    (*profile)[5]->setValue(kDefaultAcutance);
    (*profile)[6]->setValue(kDefaultAcutance);
  }
  m_mirror->setChecked(false);
  m_flip->setChecked(false);
}

void CVideoColorDlg::onCancel() { reject(); }
