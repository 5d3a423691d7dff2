#include "intelligent/CLPRConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "binding/RecordBytes.h"
#include "editors/CAreaPicture.h"
#include "framework/PageButton.h"
#include "intelligent/PlatePrefixTable.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
namespace T = PlatePrefixTable;
}  // namespace

CLPRConfig::CLPRConfig(QWidget* parent) : CBoxDialog(parent), m_block(kBytes, '\0'), m_opened(kBytes, '\0') {
  setObjectName(QStringLiteral("CLPRConfig"));
  setWindowTitle(tr("Plate Area and Config"));
  setTitleBold(true);
  resize(784, 564);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout_4"));
  grid->setSpacing(10);
  grid->setContentsMargins(20, 40, 20, 20);
  auto* top = new QGridLayout;
  top->setObjectName(QStringLiteral("gridLayout_3"));
  top->setSpacing(6);
  m_picture = new CAreaPicture(this);
  m_picture->setObjectName(QStringLiteral("labelPicture"));
  m_picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_picture->setFixedSize(540, 360);
  top->addWidget(m_picture, 0, 0, Qt::AlignTop);
  // The column beside the picture: one widget a row, 160 x 25 unless given.
  auto* side = new QGridLayout;
  side->setObjectName(QStringLiteral("gridLayout_2"));
  int r = 0;
  auto place = [this, side, &r](QWidget* w, const char* name, QSize minimum = QSize(160, 25)) {
    w->setObjectName(QLatin1String(name));
    w->setMinimumSize(minimum);
    side->addWidget(w, r++, 0);
    return w;
  };
  m_enable = new QCheckBox(tr("Enable"), this);
  place(m_enable, "checkBoxEnable", QSize(0, 25));
  place(new QLabel(tr("Province Name"), this), "labelProvince");
  m_province = new QComboBox(this);
  place(m_province, "comboBoxProvinceName");
  place(new QLabel(tr("City Name"), this), "label_2");
  m_city = new QComboBox(this);
  place(m_city, "comboBoxCityName");
  place(new QLabel(tr("License plate prefix"), this), "labelLicensePlatePrefix");
  m_prefix = new QLabel(this);
  place(m_prefix, "labellabelLicensePlatePrefixShow");
  m_typeLabel = new QLabel(tr("License plate Type"), this);
  place(m_typeLabel, "labellabelLicensePlateType", QSize(80, 25));
  m_type = new QComboBox(this);
  place(m_type, "comboBoxlabelLicensePlateType");
  place(new QLabel(tr("Max Width"), this), "label");
  m_max = new QLineEdit(QStringLiteral("160"), this);
  place(m_max, "lineEditMaxWidth");
  place(new QLabel(tr("Min Width"), this), "label_3", QSize(80, 25));
  m_min = new QLineEdit(QStringLiteral("100"), this);
  place(m_min, "lineEditMinWidth");
  side->setRowStretch(r, 1);
  top->addLayout(side, 0, 1);
  grid->addLayout(top, 0, 0);
  grid->setRowStretch(1, 1);
  auto* buttons = new QGridLayout;
  buttons->setObjectName(QStringLiteral("gridLayout"));
  buttons->setColumnStretch(0, 1);
  buttons->setColumnStretch(4, 1);
  QToolButton* apply = PageButton::make(this, tr("Apply"), "toolButtonApply");
  QToolButton* ok = PageButton::make(this, tr("OK"), "toolButtonOK");
  QToolButton* cancel = PageButton::make(this, tr("Cancel"), "toolButtonCancel");
  int column = 1;
  for (QToolButton* b : {apply, ok, cancel}) {
    b->setFixedSize(80, 35);
    buttons->addWidget(b, 0, column++);
  }
  grid->addLayout(buttons, 2, 0);
  for (int row = 0; row < T::kRows; ++row) {
    const T::Province& p = T::province(row);
    m_province->addItem(QStringLiteral("%1_%2").arg(QString::fromUtf8(p.name), QString::fromUtf8(p.prefix)),
                        row);
  }
  m_province->setCurrentIndex(-1);
  connect(m_province, &QComboBox::currentIndexChanged, this, &CLPRConfig::onCurrentProvinecNameChanged);
  connect(m_city, &QComboBox::currentIndexChanged, this, &CLPRConfig::onCurrentCityNameChanged);
  m_province->setCurrentIndex(0);
  // Neither the device's enable switch nor a plate type is edited here, and
  // every change reaches the block through OK.
  for (QWidget* hidden : {static_cast<QWidget*>(m_enable), static_cast<QWidget*>(m_typeLabel),
                          static_cast<QWidget*>(m_type), static_cast<QWidget*>(apply)})
    hidden->hide();
  connect(ok, &QToolButton::clicked, this, &CLPRConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CLPRConfig::onCancel);
  connect(apply, &QToolButton::clicked, this, &CLPRConfig::onApply);
  connect(m_enable, &QCheckBox::stateChanged, this, &CLPRConfig::onStateChanged);
  connect(m_picture, &CAreaPicture::areaDrawn, this, &CLPRConfig::takeArea);
}

void CLPRConfig::onStateChanged(int state) {
  for (QWidget* w :
       {static_cast<QWidget*>(m_city), static_cast<QWidget*>(m_type), static_cast<QWidget*>(m_province),
        static_cast<QWidget*>(m_max), static_cast<QWidget*>(m_min), static_cast<QWidget*>(m_picture),
        static_cast<QWidget*>(m_prefix)})
    w->setEnabled(state > 0);
}

void CLPRConfig::onCurrentProvinecNameChanged(int index) {
  if (index < 0) return;
  const T::Province& p = T::province(m_province->itemData(index).toInt());
  m_city->clear();
  for (int c = 0; c < p.cityCount; ++c) {
    const T::City& city = p.cities[c];
    m_city->addItem(
        QStringLiteral("%1_%2").arg(QString::fromUtf8(city.name), QChar(T::kAlphabet[city.letter])),
        city.letter);
  }
}

void CLPRConfig::onCurrentCityNameChanged(int index) {
  if (m_province->currentIndex() < 0 || index < 0) return;
  const T::Province& p = T::province(m_province->currentData().toInt());
  if (index >= p.cityCount) return;
  m_prefix->setText(
      QStringLiteral("%1%2").arg(QString::fromUtf8(p.prefix), QChar(T::kAlphabet[p.cities[index].letter])));
}

void CLPRConfig::onUpdateConfig() {
  auto word = [this](int at) { return int(RecordBytes::readInt(m_block.constData(), kBytes, at, 4, true)); };
  m_min->setText(QString::number(word(kMinWidth)));
  m_max->setText(QString::number(word(kMaxWidth)));
  // A value no item carries leaves the list as it was.
  const int province = m_province->findData(word(kProvince));
  if (province >= 0) m_province->setCurrentIndex(province);
  const int city = m_city->findData(word(kCity));
  if (city >= 0) m_city->setCurrentIndex(city);
  CAreaPicture::Area a{};
  for (int k = 0; k < 4; ++k) a[size_t(k)] = word(kArea + 4 * k);
  m_picture->setArea(a);
}

void CLPRConfig::takeArea() {
  for (int k = 0; k < 4; ++k)
    RecordBytes::writeInt(m_block.data(), kBytes, kArea + 4 * k, 4, m_picture->area()[size_t(k)]);
}

bool CLPRConfig::onSaveConfig() {
  bool maxOk = false;
  bool minOk = false;
  const int max = m_max->text().toInt(&maxOk);
  const int min = m_min->text().toInt(&minOk);
  if (!maxOk || !minOk || max < kWidthLow || max > kWidthHigh || min < kWidthLow || min > kWidthHigh ||
      min > max) {
    FancyMessageBox::showMessage(tr("MaxWidth or MinWidth error."));
    return false;
  }
  char* b = m_block.data();
  RecordBytes::writeInt(b, kBytes, kMaxWidth, 4, max);
  RecordBytes::writeInt(b, kBytes, kMinWidth, 4, min);
  RecordBytes::writeInt(b, kBytes, kProvince, 4,
                        m_province->currentIndex() >= 0 ? m_province->currentData().toInt() : 0);
  RecordBytes::writeInt(b, kBytes, kCity, 4, m_city->currentIndex() >= 0 ? m_city->currentData().toInt() : 0);
  return true;
}

bool CLPRConfig::initPlateInfo(const char* info, const QString& picture) {
  if (info) m_block = QByteArray(info, kBytes);
  m_opened = m_block;
  m_path = picture;
  // The form shows the block it edits.
  onUpdateConfig();
  if (isVisible() && !picture.isEmpty()) m_picture->loadPicture(picture);
  return true;
}

bool CLPRConfig::getPlateInfo(char* info) const {
  if (info) std::copy(m_block.constBegin(), m_block.constEnd(), info);
  return true;
}

void CLPRConfig::showEvent(QShowEvent* event) {
  CBoxDialog::showEvent(event);
  if (!m_path.isEmpty()) m_picture->loadPicture(m_path);
}

void CLPRConfig::onOK() {
  onSaveConfig();
  accept();
}

void CLPRConfig::onCancel() {
  m_block = m_opened;
  onUpdateConfig();
  reject();
}
