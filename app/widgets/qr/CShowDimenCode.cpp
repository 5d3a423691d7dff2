#include "widgets/qr/CShowDimenCode.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings/CMainIni.h"
#include "qrcode/CQREncoder.h"

namespace {
constexpr int kFormWidth = 608;
constexpr int kFormHeight = 502;
constexpr int kEditMinWidth = 160;
// The encoder picks the smallest version that holds the text.
constexpr int kSmallestVersion = 0;
constexpr int kMaskByPenalty = -1;
}  // namespace

CShowDimenCode::CShowDimenCode(QWidget* parent, int textMode)
    : CDialogWidget(parent, tr("DimenCode")), m_textMode(textMode) {
  setObjectName(QStringLiteral("BoxDialog_CShowDimenCode"));
  auto* form = new QFrame(this);
  form->setObjectName(QStringLiteral("CShowDimenCode"));
  // At least the form's size; the rows and the picture may need a little more.
  form->setMinimumSize(kFormWidth, kFormHeight);
  auto* outer = new QVBoxLayout(form);
  outer->setContentsMargins(40, 20, 40, 20);
  outer->setSpacing(10);

  auto* rows = new QGridLayout;
  rows->setSpacing(10);
  m_deviceNameLabel = new QLabel(tr("Device Name"), form);
  m_deviceNameLabel->setObjectName(QStringLiteral("labelDeviceName"));
  m_deviceName = new QLineEdit(form);
  m_deviceName->setObjectName(QStringLiteral("lineEditDeviceName"));
  m_cloudName = new QLabel(form);
  m_cloudName->setObjectName(QStringLiteral("label"));
  m_codeText = new QLineEdit(form);
  m_codeText->setObjectName(QStringLiteral("labelSnQRCodeText"));
  for (QLineEdit* edit : {m_deviceName, m_codeText}) {
    edit->setReadOnly(true);
    edit->setMinimumWidth(kEditMinWidth);
  }
  rows->addWidget(m_deviceNameLabel, 0, 0);
  rows->addWidget(m_deviceName, 0, 1);
  rows->addWidget(m_cloudName, 1, 0);
  rows->addWidget(m_codeText, 1, 1);
  auto* centredRows = new QHBoxLayout;
  centredRows->addStretch();
  centredRows->addLayout(rows);
  centredRows->addStretch();
  outer->addLayout(centredRows);

  m_code = new QLabel(form);
  m_code->setObjectName(QStringLiteral("labelSnQRCode"));
  m_code->setAlignment(Qt::AlignCenter);
  m_code->setFixedSize(kShownSide, kShownSide);
  auto* centredCode = new QHBoxLayout;
  centredCode->addStretch();
  centredCode->addWidget(m_code);
  centredCode->addStretch();
  outer->addLayout(centredCode);
  outer->addStretch();
  contentLayout()->addWidget(form);

  m_cloudName->setText(CMainIni::cloudName());
}

CShowDimenCode::~CShowDimenCode() = default;

bool CShowDimenCode::encodeText(const char* text) {
  m_picture = QImage();
  m_symbolSize = 0;
  if (!m_encoder || !text) return false;
  if (!m_encoder->encodeData(kEccLevelM, kSmallestVersion, true, kMaskByPenalty, text, 0)) return false;
  const int n = m_encoder->symbolSize();
  const int side = pictureSide(n);
  QImage image(side, side, QImage::Format_RGB888);
  image.fill(Qt::white);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (!m_encoder->isDark(x, y)) continue;
      for (int py = 0; py < kModulePixels; ++py) {
        uchar* line = image.scanLine(kQuietLeading + kModulePixels * y + py);
        std::fill_n(line + 3 * (kQuietLeading + kModulePixels * x), 3 * kModulePixels, uchar(0));
      }
    }
  m_symbolSize = n;
  m_picture = image;
  return true;
}

void CShowDimenCode::showEvent(QShowEvent* event) {
  if (event->type() == QEvent::Show) {
    setTitle(tr("DimenCode"));
    if (!m_encoder) m_encoder = std::make_unique<CQREncoder>();
    QByteArray bytes;
    if (m_textMode) {
      m_deviceName->hide();
      m_deviceNameLabel->hide();
      m_codeText->setText(m_text);
      bytes = m_text.toUtf8();
    } else {
      QString name, cloudId;
      if (!m_lookup || !m_lookup(m_deviceId, &name, &cloudId)) {
        name.clear();
        cloudId.clear();
      }
      m_deviceName->setText(name);
      m_codeText->setText(cloudId);
      bytes = cloudId.toUtf8();
    }
    m_codeText->show();
    if (encodeText(bytes.constData()))
      m_code->setPixmap(QPixmap::fromImage(
          m_picture.scaled(kShownSide, kShownSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    else
      m_code->clear();
  }
  CDialogWidget::showEvent(event);
}
