#include "CMultiChannelConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>

#include "EncodeTables.h"
#include "binding/RecordBytes.h"

namespace {

using T = EncodeTables;

constexpr int kWidth = 516;
constexpr int kHeight = 430;
constexpr int kSpacing = 15;
constexpr int kMarginLeft = 40;
constexpr int kMarginTop = 70;
constexpr int kMarginBottom = 20;
constexpr int kLabelWidth = 100;
constexpr int kComboHeight = 25;
constexpr int kButtonWidth = 80;

QLabel* caption(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setMinimumWidth(kLabelWidth);
  return l;
}

QComboBox* combo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setMinimumWidth(kLabelWidth);
  box->setMaximumHeight(kComboHeight);
  return box;
}

}  // namespace

CMultiChannelConfig::CMultiChannelConfig(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("CMultiChannelConfig"));
  setWindowFlags((windowFlags() | Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint);
  setWindowTitle(tr("Remote Preview"));
  resize(kWidth, kHeight);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(kSpacing);
  grid->setContentsMargins(kMarginLeft, kMarginTop, grid->contentsMargins().right(), kMarginBottom);
  grid->addWidget(caption(this, "label_6", tr("Enable")), 0, 0);
  m_enable = new QCheckBox(this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 1);
  grid->addWidget(caption(this, "label", tr("Compression")), 1, 0);
  m_compression = combo(this, "comboBoxCompression");
  grid->addWidget(m_compression, 1, 1, 1, 2);
  grid->addWidget(caption(this, "label_2", tr("Resolution")), 2, 0);
  m_resolution = combo(this, "comboBoxResolution");
  grid->addWidget(m_resolution, 2, 1, 1, 2);
  grid->addItem(new QSpacerItem(234, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
  grid->addWidget(caption(this, "label_3", tr("Frame Rate(FPS)")), 3, 0);
  m_frameRate = combo(this, "comboBoxFrameRate");
  grid->addWidget(m_frameRate, 3, 1, 1, 2);
  grid->addWidget(caption(this, "label_4", tr("Quality")), 4, 0);
  m_quality = combo(this, "comboBoxQuality");
  grid->addWidget(m_quality, 4, 1, 1, 2);
  grid->addWidget(caption(this, "label_5", tr("Bit Rate(Kb/S)")), 5, 0);
  m_bitRate = combo(this, "comboBoxBitRate");
  grid->addWidget(m_bitRate, 5, 1, 1, 2);
  grid->addItem(new QSpacerItem(338, 121, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 0, 20, 0);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_ok = new QPushButton(tr("OK"), this);
  m_cancel = new QPushButton(tr("Cancel"), this);
  for (QPushButton* b : {m_ok, m_cancel}) {
    b->setMinimumSize(kButtonWidth, kComboHeight);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 7, 0, 1, 4);

  m_bitRate->setEnabled(false);
  for (int q = 1; q <= T::kQualities; ++q) m_quality->addItem(tr(T::qualityName(q)));
  connect(m_enable, &QCheckBox::stateChanged, this, &CMultiChannelConfig::onCheckEnabledChanged);
  connect(m_compression, &QComboBox::currentIndexChanged, this,
          &CMultiChannelConfig::onChangeCurrentIndexCompression);
  connect(m_frameRate, &QComboBox::currentIndexChanged, this,
          &CMultiChannelConfig::onChangeCurrentIndexFrameRate);
  connect(m_quality, &QComboBox::currentIndexChanged, this,
          &CMultiChannelConfig::onChangeCurrentIndexQuality);
  connect(m_resolution, &QComboBox::currentIndexChanged, this,
          &CMultiChannelConfig::onChangeCurrentIndexResolution);
  connect(m_ok, &QPushButton::clicked, this, &CMultiChannelConfig::on_btnOK_clicked);
  connect(m_cancel, &QPushButton::clicked, this, &CMultiChannelConfig::on_btnCancel_clicked);
  // The buttons keep their form names for tests; their style is the white one.
  m_ok->setProperty("formName", QStringLiteral("btnOK"));
  m_cancel->setProperty("formName", QStringLiteral("btnCancel"));
  m_ok->setObjectName(QStringLiteral("WhiteToolButton"));
  m_cancel->setObjectName(QStringLiteral("WhiteToolButton"));
}

void CMultiChannelConfig::setBlocks(const char* ability, const char* format) {
  std::copy(ability, ability + kBlockBytes, m_ability.begin());
  std::copy(format, format + kBlockBytes, m_format.begin());
}

void CMultiChannelConfig::initEncodeParameters(int videoStandard, bool useTable1, bool useTable2,
                                               bool h265XName) {
  m_videoStandard = videoStandard;
  m_useTable1 = useTable1;
  m_useTable2 = useTable2;
  m_h265xName = h265XName;
}

int32_t CMultiChannelConfig::formatWord(int offset) const {
  return int32_t(RecordBytes::readInt(m_format.data(), kBlockBytes, offset, 4, true));
}

int32_t CMultiChannelConfig::abilityWord(int offset) const {
  return int32_t(RecordBytes::readInt(m_ability.data(), kBlockBytes, offset, 4, true));
}

void CMultiChannelConfig::setFormatWord(int offset, int32_t value) {
  RecordBytes::writeInt(m_format.data(), kBlockBytes, offset, 4, value);
}

int CMultiChannelConfig::maxFrameRate() const { return T::fullFrameRate(m_videoStandard != 0); }

bool CMultiChannelConfig::listed(int r, int bound) const {
  return T::pixels(r, ntsc()) <= T::pixels(bound, ntsc()) &&
         (uint32_t(abilityWord(kResolutionMask)) & (1u << r)) != 0;
}

void CMultiChannelConfig::showEvent(QShowEvent* event) {
  if (event->type() == QEvent::Show) fillForm();
  CBoxDialog::showEvent(event);
}

void CMultiChannelConfig::fillForm() {
  m_formLoaded = false;
  m_enable->setChecked(m_format[kEnable] != 0);
  onCheckEnabledChanged(m_enable->checkState());
  m_compression->clear();
  const uint32_t codecs = uint32_t(abilityWord(kCompressionMask));
  for (int c = 0; c < T::kCodecs; ++c)
    if (codecs & (1u << c)) m_compression->addItem(tr(T::codecName(c, m_h265xName)), c);
  const int shownCodec = m_compression->findData(formatWord(kCompression));
  if (shownCodec >= 0) m_compression->setCurrentIndex(shownCodec);
  m_h265Selected = formatWord(kCompression) == T::kCodecH265;
  int r = formatWord(kResolution);
  int m = maxFrameRate();
  T::fitFrameRate(&r, &m, abilityWord(kMaxPixelRate), ntsc());
  // A budget below one frame of the current resolution: the list stays
  // bounded by the current one, and no frame rate is offered.
  m_bound = r >= 0 ? r : formatWord(kResolution);
  m_resolution->clear();
  for (int j = 0; j < T::kResolutions; ++j) {
    if (!listed(j, m_bound)) continue;
    m_resolution->addItem(tr(T::resolutionName(j)));
    if (j == formatWord(kResolution)) m_resolution->setCurrentIndex(m_resolution->count() - 1);
  }
  const int quality = formatWord(kQuality) - 1;
  m_quality->setCurrentIndex(quality >= 0 && quality < m_quality->count() ? quality : -1);
  m_frameRate->clear();
  for (int f = 1; f <= m; ++f) m_frameRate->addItem(QString::number(f));
  const int rate = formatWord(kFrameRate);
  m_frameRate->setCurrentIndex(rate < m ? rate - 1 : m - 1);
  m_formLoaded = true;
  onUpdateBitRate();
}

void CMultiChannelConfig::onUpdateBitRate() {
  const int rate = T::proposedBitRate(formatWord(kResolution), formatWord(kQuality), formatWord(kFrameRate),
                                      formatWord(kIFrameInterval), ntsc(), m_useTable1, m_useTable2,
                                      m_h265Selected ? T::kCodecH265 : 0);
  setFormatWord(kBitRate, rate);
  m_bitRate->clear();
  m_bitRate->addItem(QString::number(rate));
  m_bitRate->setCurrentIndex(0);
}

void CMultiChannelConfig::onChangeCurrentIndexCompression(int index) {
  if (!m_formLoaded || index < 0) return;
  const int codec = int(m_compression->itemData(index).toUInt());
  setFormatWord(kCompression, codec);
  m_h265Selected = codec == T::kCodecH265;
  onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexFrameRate(int index) {
  if (!m_formLoaded || index < 0) return;
  setFormatWord(kFrameRate, index + 1);
  onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexQuality(int index) {
  if (!m_formLoaded || index < 0) return;
  setFormatWord(kQuality, index + 1);
  onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexResolution(int index) {
  if (!m_formLoaded || index < 0) return;
  int counted = 0;
  for (int j = 0; j < T::kResolutions; ++j) {
    if (!listed(j, m_bound)) continue;
    if (counted++ == index) {
      setFormatWord(kResolution, j);
      break;
    }
  }
  onUpdateBitRate();
}

void CMultiChannelConfig::onCheckEnabledChanged(int state) {
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child == m_enable || child == m_bitRate || child == m_cancel || child == m_ok) continue;
    child->setEnabled(state == Qt::Checked);
  }
}

void CMultiChannelConfig::on_btnOK_clicked() {
  m_format[kEnable] = m_enable->isChecked() ? 1 : 0;
  accept();
}

void CMultiChannelConfig::on_btnCancel_clicked() { reject(); }
