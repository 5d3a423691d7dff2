#include "CCaptureDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "CGlobalLogic.h"

namespace {

QLabel* centred(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Where the picture's group box sits in the 800x500 form, in pixels.
constexpr QRect kPictureBox{20, 40, 491, 411};

}  // namespace

CCaptureDialog::CCaptureDialog(QWidget* parent) : CDialogWidget(parent, tr("Capture Infomation")) {
  setObjectName(QStringLiteral("BoxDialog_CCaptureDialog"));
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("BoxDialog"));
  box->setFixedSize(800, 500);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  m_groupBox = new QGroupBox(box);
  m_groupBox->setObjectName(QStringLiteral("groupBoxPic"));
  m_groupBox->setGeometry(kPictureBox);
  auto* pictureArea = new QWidget(m_groupBox);
  pictureArea->setObjectName(QStringLiteral("verticalLayoutWidget"));
  pictureArea->setGeometry(10, 20, 471, 381);
  auto* pictureLayout = new QVBoxLayout(pictureArea);
  pictureLayout->setSpacing(6);
  pictureLayout->setContentsMargins(0, 0, 0, 0);
  m_picture = new QLabel;
  m_picture->setObjectName(QStringLiteral("Picture"));
  m_picture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  pictureLayout->addWidget(m_picture);

  auto* facts = new QWidget(box);
  facts->setObjectName(QStringLiteral("gridLayoutWidget"));
  facts->setGeometry(520, 50, 260, 437);
  auto* grid = new QGridLayout(facts);
  grid->setSpacing(6);
  grid->setContentsMargins(0, 40, 0, 0);
  m_deviceName = centred(QString(), "labelDeviceName");
  m_deviceName->setWordWrap(true);
  m_channel = centred(QString(), "labelChannel");
  m_dateTime = centred(QString(), "labelDateTime");
  m_format = centred(QStringLiteral("BMP"), "labelFormat");
  m_size = centred(QString(), "labelSize");
  grid->addWidget(centred(tr("Device:"), "label_11"), 0, 0);
  grid->addWidget(m_deviceName, 0, 1);
  grid->addWidget(centred(tr("Channel:"), "label_13"), 1, 0);
  grid->addWidget(m_channel, 1, 1);
  grid->addWidget(centred(tr("Time:"), "label"), 2, 0);
  grid->addWidget(m_dateTime, 2, 1);
  grid->addWidget(centred(tr("Format:"), "label_3"), 3, 0);
  grid->addWidget(m_format, 3, 1);
  grid->addWidget(centred(tr("Size:"), "label_5"), 4, 0);
  grid->addWidget(m_size, 4, 1);
  grid->addWidget(centred(QString(), "label_7"), 5, 0);
  grid->addWidget(centred(QString(), "label_8"), 5, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
  QLabel* reasonCaption = centred(tr("Reason:"), "labelReson");
  grid->addWidget(reasonCaption, 9, 0);
  auto* reason = new QTextEdit;
  reason->setObjectName(QStringLiteral("textEditReason"));
  reason->setMaximumHeight(150);
  reason->setPlainText(tr("Daily maintenance"));
  reason->selectAll();
  grid->addWidget(reason, 11, 0, 1, 2);
  reason->hide();
  reasonCaption->hide();

  auto* bottom = new QWidget(box);
  bottom->setObjectName(QStringLiteral("horizontalLayoutWidget"));
  bottom->setGeometry(20, 460, 701, 32);
  auto* row = new QHBoxLayout(bottom);
  row->setSpacing(6);
  row->setContentsMargins(0, 0, 0, 0);
  auto* pathCaption = new QLabel(tr("Save Path:"));
  pathCaption->setObjectName(QStringLiteral("label_10"));
  row->addWidget(pathCaption);
  m_savePath = new QLineEdit;
  m_savePath->setObjectName(QStringLiteral("lineEditSavePath"));
  m_savePath->setReadOnly(true);
  m_savePath->setMinimumSize(300, 30);
  row->addWidget(m_savePath);
  m_save = new QToolButton;
  m_save->setText(tr("Save"));
  m_save->setFixedSize(100, 30);
  m_save->setObjectName(QStringLiteral("NormalToolButton"));
  row->addWidget(m_save);
  m_cancel = new QToolButton;
  m_cancel->setText(tr("Cancel"));
  m_cancel->setMinimumSize(75, 30);
  m_cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  row->addWidget(m_cancel);
  m_cancel->hide();
  addContentWidget(box);

  connect(m_save, &QToolButton::clicked, this, &CCaptureDialog::onSavePicure);
  connect(m_cancel, &QToolButton::clicked, this, &CCaptureDialog::onCancel);
}

QString CCaptureDialog::formatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("bmp")) return QStringLiteral("BMP");
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return QStringLiteral("JPG");
  if (suffix == QLatin1String("png")) return QStringLiteral("PNG");
  return {};
}

int CCaptureDialog::setCaptureInfo(int devId, int channel, int wnd, const QString& path) {
  (void)wnd;
  Kelm_DeviceInfo record{};
  QString name;
  if (CGlobalLogic::Instance()->getDeviceInfo(devId, &record) > 0)
    name = QString::fromUtf8(record.Name, int(qstrnlen(record.Name, sizeof record.Name)));
  m_deviceName->setText(name);
  m_channel->setText(QString::number(channel + 1));
  m_path = path;
  m_image = QImage(path);
  if (m_image.isNull()) {
    m_loaded = false;
    return -1;
  }
  m_loaded = true;
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  m_groupBox->setTitle(slash < 0 ? path : path.mid(slash + 1));
  m_dateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss")));
  if (const QString format = formatOf(path); !format.isEmpty()) m_format->setText(format);
  m_size->setText(QStringLiteral("%1*%2").arg(m_image.width()).arg(m_image.height()));
  m_savePath->setText(slash < 0 ? path : path.left(slash));
  return 0;
}

void CCaptureDialog::showEvent(QShowEvent* event) {
  if (!m_image.isNull() && m_loaded) {
    // Unfixed first, so a picture after a narrower one gets the area's width.
    m_picture->setMinimumSize(0, 0);
    m_picture->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int width = m_picture->parentWidget()->width();
    const int height = int(double(m_image.height()) / m_image.width() * width);
    m_picture->setFixedSize(width, height);
    m_picture->setPixmap(
        QPixmap::fromImage(m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  }
  CDialogWidget::showEvent(event);
}

void CCaptureDialog::onSavePicure() { accept(); }

void CCaptureDialog::onBrowseSavePath() {
  const QString folder =
      QFileDialog::getExistingDirectory(this, tr("Open Directory"), m_savePath->text(),
                                        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  if (!folder.isEmpty()) m_savePath->setText(folder);
}

void CCaptureDialog::onCancel() { reject(); }
