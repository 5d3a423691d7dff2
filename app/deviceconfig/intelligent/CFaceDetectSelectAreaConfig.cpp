#include "intelligent/CFaceDetectSelectAreaConfig.h"

#include <QGridLayout>
#include <QToolButton>
#include <algorithm>

#include "binding/RecordBytes.h"
#include "editors/CAreaPicture.h"
#include "framework/PageButton.h"

namespace {
CAreaPicture::Area areaOf(const QByteArray& bytes) {
  CAreaPicture::Area a{};
  for (int k = 0; k < 4; ++k)
    a[size_t(k)] = int32_t(RecordBytes::readInt(bytes.constData(), int(bytes.size()), 4 * k, 4, true));
  return a;
}
}  // namespace

CFaceDetectSelectAreaConfig::CFaceDetectSelectAreaConfig(QWidget* parent)
    : CBoxDialog(parent), m_opened(kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_CFaceDetectSelectAreaConfig"));
  setWindowTitle(tr("CFaceDetectSelectAreaConfig"));
  resize(711, 476);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(10);
  grid->setContentsMargins(0, 40, 0, 10);
  m_picture = new CAreaPicture(this);
  m_picture->setObjectName(QStringLiteral("labelArea"));
  m_picture->setMinimumSize(711, 399);
  grid->addWidget(m_picture, 0, 0, 1, 4);
  QToolButton* ok = PageButton::make(this, tr("OK"), "toolButtonOK");
  QToolButton* cancel = PageButton::make(this, tr("Cancel"), "toolButtonCancel");
  for (QToolButton* b : {ok, cancel}) b->setMinimumSize(80, 30);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(3, 1);
  grid->addWidget(ok, 1, 1);
  grid->addWidget(cancel, 1, 2);
  connect(ok, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onCancel);
}

void CFaceDetectSelectAreaConfig::initAreaInfo(const char* area, const QString& picture) {
  if (area) m_picture->setArea(areaOf(QByteArray(area, kBytes)));
  m_opened = this->area();
  m_path = picture;
  if (isVisible() && !picture.isEmpty()) m_picture->loadPicture(picture);
}

QByteArray CFaceDetectSelectAreaConfig::area() const {
  QByteArray bytes(kBytes, '\0');
  for (int k = 0; k < 4; ++k)
    RecordBytes::writeInt(bytes.data(), kBytes, 4 * k, 4, m_picture->area()[size_t(k)]);
  return bytes;
}

void CFaceDetectSelectAreaConfig::getAreaInfo(char* area) const {
  const QByteArray bytes = this->area();
  if (area) std::copy(bytes.constBegin(), bytes.constEnd(), area);
}

void CFaceDetectSelectAreaConfig::showEvent(QShowEvent* event) {
  CBoxDialog::showEvent(event);
  if (!m_path.isEmpty()) m_picture->loadPicture(m_path);
}

void CFaceDetectSelectAreaConfig::onOK() { accept(); }

void CFaceDetectSelectAreaConfig::onCancel() {
  m_picture->setArea(areaOf(m_opened));
  reject();
}
