#include "intelligent/CLPRConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "binding/RecordBytes.h"
#include "editors/CAreaPicture.h"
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
  m_picture = new CAreaPicture(this);
  m_picture->setObjectName(QStringLiteral("labelPicture"));
  m_picture->setFixedSize(540, 360);
  grid->addWidget(m_picture, 0, 0, 6, 1);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  m_province = new QComboBox(this);
  m_province->setObjectName(QStringLiteral("comboBoxProvince"));
  m_city = new QComboBox(this);
  m_city->setObjectName(QStringLiteral("comboBoxCity"));
  m_prefix = new QLineEdit(this);
  m_prefix->setObjectName(QStringLiteral("lineEditPrefix"));
  m_prefix->setReadOnly(true);
  m_max = new QLineEdit(QStringLiteral("160"), this);
  m_max->setObjectName(QStringLiteral("lineEditMaxWidth"));
  m_min = new QLineEdit(QStringLiteral("100"), this);
  m_min->setObjectName(QStringLiteral("lineEditMinWidth"));
  const std::pair<QWidget*, QString> rows[] = {{m_province, tr("Province")},
                                               {m_city, tr("City")},
                                               {m_prefix, tr("Plate prefix")},
                                               {m_max, tr("MaxWidth")},
                                               {m_min, tr("MinWidth")}};
  auto* side = new QGridLayout;
  int r = 0;
  for (const auto& [widget, text] : rows) {
    side->addWidget(label("label", text), r, 0);
    side->addWidget(widget, r, 1);
    ++r;
  }
  side->setRowStretch(r, 1);
  grid->addLayout(side, 0, 1, 6, 1);
  auto* ok = new QToolButton(this);
  ok->setText(tr("OK"));
  auto* cancel = new QToolButton(this);
  cancel->setText(tr("Cancel"));
  for (QToolButton* b : {ok, cancel}) {
    b->setMinimumSize(80, 30);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  ok->setProperty("formName", QStringLiteral("pushButtonOK"));
  cancel->setProperty("formName", QStringLiteral("pushButtonCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 6, 0, 1, 2);
  for (int row = 0; row < T::kRows; ++row) {
    const T::Province& p = T::province(row);
    m_province->addItem(QStringLiteral("%1_%2").arg(QString::fromUtf8(p.name), QString::fromUtf8(p.prefix)),
                        row);
  }
  m_province->setCurrentIndex(-1);
  connect(m_province, &QComboBox::currentIndexChanged, this, &CLPRConfig::onCurrentProvinecNameChanged);
  connect(m_city, &QComboBox::currentIndexChanged, this, &CLPRConfig::onCurrentCityNameChanged);
  m_province->setCurrentIndex(0);
  connect(ok, &QToolButton::clicked, this, &CLPRConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CLPRConfig::onCancel);
  connect(m_picture, &CAreaPicture::areaDrawn, this, &CLPRConfig::takeArea);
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
