#include "intelligent/CDistrictSetDisplay.h"

#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "binding/RecordBytes.h"
#include "editors/CCoverArea.h"
#include "editors/PictureUnits.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
// The first three spaces' captions: left, middle, right.
const char* const kCaptions[] = {"\u5de6", "\u4e2d", "\u53f3"};
}  // namespace

CDistrictSetDisplay::CDistrictSetDisplay(QWidget* parent) : CBoxDialog(parent), m_params(kParamBytes, '\0') {
  setObjectName(QStringLiteral("CDistrictSetDisplay"));
  setWindowTitle(tr("Regional Settings"));
  // Neither rounded nor moved by a free spot: the boxes take the drags.
  setCornerRadius(0);
  setMovableByFreeSpot(false);
  resize(650, 465);
  setMinimumWidth(650);
  setMaximumWidth(740);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(10);
  grid->setContentsMargins(10, 40, 10, 10);
  m_pictureLabel = new QLabel(this);
  m_pictureLabel->setObjectName(QStringLiteral("labelPicture"));
  m_pictureLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_pictureLabel->setFixedSize(kDefaultArea.size());
  grid->addWidget(m_pictureLabel, 0, 0, 1, 5);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 2);
  auto* label = new QLabel(tr("Number of CarParking"), this);
  label->setObjectName(QStringLiteral("label"));
  grid->addWidget(label, 2, 0);
  m_count = new QComboBox(this);
  m_count->setObjectName(QStringLiteral("comboBox"));
  m_count->setFixedSize(80, 25);
  for (int i = 1; i <= kChoices; ++i) m_count->addItem(QString::number(i));
  m_count->setCurrentIndex(0);
  grid->addWidget(m_count, 2, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
  auto* ok = new QToolButton(this);
  ok->setText(tr("OK"));
  auto* cancel = new QToolButton(this);
  cancel->setText(tr("Cancel"));
  for (QToolButton* b : {ok, cancel}) {
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  ok->setProperty("formName", QStringLiteral("btnOK"));
  cancel->setProperty("formName", QStringLiteral("btnCancel"));
  grid->addWidget(ok, 2, 3);
  grid->addWidget(cancel, 2, 4);
  connect(m_count, &QComboBox::currentIndexChanged, this, &CDistrictSetDisplay::onShowNumChange);
  connect(cancel, &QToolButton::clicked, this, &CDistrictSetDisplay::reject);
  connect(ok, &QToolButton::clicked, this, &CDistrictSetDisplay::onOK);
  centreOnScreen(*this);
}

QRect CDistrictSetDisplay::getVideoArea() const {
  const QRect g = m_pictureLabel->geometry();
  return g.x() != 0 ? g : kDefaultArea;
}

CCoverArea* CDistrictSetDisplay::ensureBox(int i, const QString& caption) {
  CCoverArea*& box = m_boxes[size_t(i)];
  if (!box) box = new CCoverArea(getVideoArea(), this, caption);
  return box;
}

int CDistrictSetDisplay::storedSpaces() const {
  return int(RecordBytes::readInt(m_params.constData(), kParamBytes, kSpaces, 4, true));
}

int CDistrictSetDisplay::initPlateInfo(const char* config, const QString& image) {
  if (config) m_params = QByteArray(config, kParamBytes);
  const QRect area = getVideoArea();
  for (int i = 0; i < kBoxes; ++i) {
    CCoverArea* b = ensureBox(i, i < 3 ? QString::fromUtf8(kCaptions[i]) : QString());
    int32_t rect[4];
    for (int k = 0; k < 4; ++k)
      rect[k] = int32_t(
          RecordBytes::readInt(m_params.constData(), kParamBytes, kRects + kRectBytes * i + 4 * k, 4, true));
    b->setGeometry(PictureUnits::toArea(rect, area));
  }
  // A count the list has no item for selects none; its boxes still show.
  const int spaces = storedSpaces();
  {
    const QSignalBlocker block(m_count);
    m_count->setCurrentIndex(spaces >= 1 && spaces <= kChoices ? spaces - 1 : -1);
  }
  onShowNumChange(std::clamp(spaces, 0, kBoxes) - 1);
  m_picture = image;
  if (!image.isEmpty()) onUpdateCapturePic(image);
  return 1;
}

int CDistrictSetDisplay::getPlateInfo(char* config) const {
  if (config) std::copy(m_params.constBegin(), m_params.constEnd(), config);
  return 1;
}

void CDistrictSetDisplay::onUpdateCapturePic(const QString& pic) {
  const QImage image(pic);
  // A picture that cannot be read leaves the label as it was: no height
  // from a picture of no width.
  if (image.isNull() || image.width() <= 0) return;
  const int w = m_pictureLabel->width();
  const int h = int(std::trunc(double(image.height()) / double(image.width()) * w));
  m_pictureLabel->setFixedSize(w, h);
  m_pictureLabel->setPixmap(
      QPixmap::fromImage(image).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void CDistrictSetDisplay::onShowNumChange(int index) {
  for (int i = 0; i < kBoxes; ++i) ensureBox(i, QString())->setVisible(i <= index);
}

void CDistrictSetDisplay::onOK() {
  const QRect area = getVideoArea();
  // With no item chosen the stored number stays (a device may keep more).
  const int spaces =
      m_count->currentIndex() >= 0 ? m_count->currentIndex() + 1 : std::clamp(storedSpaces(), 0, kBoxes);
  if (m_count->currentIndex() >= 0) RecordBytes::writeInt(m_params.data(), kParamBytes, kSpaces, 4, spaces);
  for (int i = 0; i < spaces && i < kBoxes; ++i) {
    int32_t rect[4];
    PictureUnits::fromArea(m_boxes[size_t(i)]->geometry(), area, rect);
    for (int k = 0; k < 4; ++k)
      RecordBytes::writeInt(m_params.data(), kParamBytes, kRects + kRectBytes * i + 4 * k, 4, rect[k]);
  }
  accept();
}
