#include "intelligent/CDomeCameraPresetPoint.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CRegionalCoverageWidget.h"
#include "editors/PictureUnits.h"

CDomeCameraPresetPoint::CDomeCameraPresetPoint(QWidget* parent)
    : CDialogWidget(parent, tr("DomeCameraPresetPoint")), m_mask(kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_CDomeCameraPresetPoint"));
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  contentLayout()->addWidget(box);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(10, 10, 10, 10);
  m_picture = new QLabel(box);
  m_picture->setObjectName(QStringLiteral("labelPic"));
  m_picture->setFixedSize(kPictureSize);
  m_picture->setStyleSheet(QStringLiteral("QLabel{background:#202020;}"));
  grid->addWidget(m_picture, 0, 0);
  auto* side = new QVBoxLayout;
  m_enable = new QCheckBox(tr("Enable"), box);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  m_add = new QToolButton(box);
  // Styled as both skins draw a white button; tests find it by its form name.
  m_add->setObjectName(QStringLiteral("WhiteToolButton"));
  m_add->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("toolButtonAddReginMask"));
  m_add->setText(tr("AddShelterArea"));
  m_add->setMinimumHeight(30);
  auto* ok = new QPushButton(tr("OK"), box);
  auto* cancel = new QPushButton(tr("Cancel"), box);
  for (QPushButton* b : {ok, cancel}) {
    b->setMinimumHeight(30);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  ok->setProperty("formName", QStringLiteral("pushButtonOK"));
  cancel->setProperty("formName", QStringLiteral("pushButtonCancel"));
  side->addWidget(m_enable);
  side->addStretch();
  side->addWidget(m_add);
  side->addStretch();
  side->addWidget(ok);
  side->addWidget(cancel);
  grid->addLayout(side, 0, 1);
  connect(this, &CDomeCameraPresetPoint::updateCapturePic, this,
          &CDomeCameraPresetPoint::getCapturePictureInfo);
  connect(m_add, &QToolButton::clicked, this, &CDomeCameraPresetPoint::onAddReginMask);
  connect(m_enable, &QCheckBox::stateChanged, this, &CDomeCameraPresetPoint::onEnableCheckStatusChanged);
  connect(cancel, &QPushButton::clicked, this, &CDomeCameraPresetPoint::close);
  connect(ok, &QPushButton::clicked, this, &CDomeCameraPresetPoint::onSaveRegionMask);
}

int CDomeCameraPresetPoint::word(int at) const {
  return int(RecordBytes::readInt(m_mask.constData(), kBytes, at, 4, true));
}

QRect CDomeCameraPresetPoint::pictureRect() const {
  // The regions are children of the dialog: the picture in its coordinates.
  return QRect(m_picture->mapTo(this, QPoint(0, 0)), m_picture->size());
}

void CDomeCameraPresetPoint::setPresetMask(const char* record) {
  if (record) m_mask = QByteArray(record, kBytes);
  const QSignalBlocker block(m_enable);
  m_enable->setChecked(word(0) == kOn);
}

void CDomeCameraPresetPoint::showMasks(bool on) {
  {
    const QSignalBlocker block(m_enable);
    m_enable->setChecked(on);
  }
  m_add->setEnabled(on);
  if (!on) {
    for (CRegionalCoverageWidget* r : m_regions) {
      if (r) r->hide();
    }
    return;
  }
  const QRect p = pictureRect();
  for (int i = 0; i < kRegions; ++i) {
    CRegionalCoverageWidget*& r = m_regions[size_t(i)];
    if (!r) r = new CRegionalCoverageWidget(p, this);
    if (word(kStates + 4 * i) == kOn) {
      int32_t rect[4];
      for (int k = 0; k < 4; ++k) rect[k] = word(kRects + 16 * i + 4 * k);
      r->setCoverageRect(PictureUnits::toArea(rect, p));
      r->show();
      r->raise();
    } else {
      r->hide();
    }
  }
}

void CDomeCameraPresetPoint::onEnableCheckStatusChanged(int state) { showMasks(state != 0); }

void CDomeCameraPresetPoint::getCapturePictureInfo(const QString& path) {
  if (path.isEmpty()) return;
  const QImage image(path);
  if (image.isNull()) return;
  m_picture->setPixmap(
      QPixmap::fromImage(image).scaled(m_picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
  showMasks(word(0) == kOn);
}

void CDomeCameraPresetPoint::onAddReginMask() {
  const QRect p = pictureRect();
  for (CRegionalCoverageWidget* r : m_regions) {
    if (!r || !r->isHidden()) continue;
    r->setCoverageRect(QRect(p.topLeft(), kNewRegion));
    r->show();
    r->raise();
    return;
  }
}

void CDomeCameraPresetPoint::onSaveRegionMask() {
  char* m = m_mask.data();
  if (m_enable->isChecked()) {
    RecordBytes::writeInt(m, kBytes, 0, 4, kOn);
    const QRect p = pictureRect();
    for (int i = 0; i < kRegions; ++i) {
      const CRegionalCoverageWidget* r = m_regions[size_t(i)];
      if (!r) continue;  // never made: its words stay
      int32_t rect[4] = {0, 0, 0, 0};
      if (!r->isHidden()) PictureUnits::fromArea(r->geometry(), p, rect);
      RecordBytes::writeInt(m, kBytes, kStates + 4 * i, 4, !r->isHidden() ? kOn : kOff);
      for (int k = 0; k < 4; ++k) RecordBytes::writeInt(m, kBytes, kRects + 16 * i + 4 * k, 4, rect[k]);
    }
  } else {
    RecordBytes::writeInt(m, kBytes, 0, 4, kOff);
  }
  accept();
  emit savePresetPointInfo();
}
