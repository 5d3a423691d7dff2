/*
 * Shows one face in a small window that stays on top, and fades it out in mode 0. A repeating
 * timer drives the fade: its tick counts the hold, lowers the opacity and applies it to the
 * window. New faces and the pointer never start or stop that timer; they only reset the hold count
 * and the opacity, and the next tick carries the change to the screen. The timer keeps running at
 * zero opacity, so a faded tip reappears when a face arrives.
 */
#include "CAIFaceTipWidget.h"

#include <QAction>
#include <QBitmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "FaceResults.h"
#include "widgets/Skin.h"

namespace {
// A negative width or height leaves that dimension to the size policy; the close button's row
// passes -1 as width so that the spacer pushes the button to the right.
QWidget* spacer(int width, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, int height = -1) {
  auto* w = new QWidget;
  w->setSizePolicy(horizontal, vertical);
  if (width >= 0) w->setFixedWidth(width);
  if (height >= 0) w->setFixedHeight(height);
  return w;
}
}  // namespace

CAIFaceTipWidget::CAIFaceTipWidget(int mode, int spare, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_mode(mode),
      m_spare(spare),
      m_opacity(mode == 0 ? kShownOpacity : 1.0) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("FaceTip"));
  setWindowTitle(tr("Face Tip"));
  loadBackground(skinPath() + QStringLiteral("/image/Loading.png"));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(10, 10, 0, 10);
  grid->setSpacing(0);
  m_picture = new QLabel;
  m_picture->setObjectName(QStringLiteral("FacePicture"));
  m_picture->setFixedSize(50, 50);
  grid->addWidget(m_picture, 0, 0);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 10, 0);
  top->setSpacing(0);
  top->addWidget(spacer(-1, QSizePolicy::Expanding, QSizePolicy::Fixed, 15));
  auto* close = new QToolButton;
  close->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/sys_cls.png")));
  close->setObjectName(QStringLiteral("SysClose"));
  close->setToolTip(tr("Close"));
  close->setFixedSize(15, 15);
  top->addWidget(close);
  column->addLayout(top);
  column->addWidget(spacer(30, QSizePolicy::Fixed, QSizePolicy::Expanding));
  m_ageCaption = new QLabel(tr("Age"));
  m_ageCaption->setFixedSize(30, 20);
  column->addWidget(m_ageCaption);
  m_age = new QLabel(tr("20"));
  m_age->setObjectName(QStringLiteral("FaceAge"));
  m_age->setFixedSize(30, 20);
  column->addWidget(m_age);
  column->addWidget(spacer(30, QSizePolicy::Fixed, QSizePolicy::Expanding));
  grid->addLayout(column, 0, 1);
  connect(close, &QToolButton::clicked, this, &CAIFaceTipWidget::onBtnClose);

  setWindowOpacity(m_opacity);
  m_fader.setInterval(kStepMs);
  connect(&m_fader, &QTimer::timeout, this, &CAIFaceTipWidget::fadeStep);
  // Without the timer the opacity set above stays in force, which keeps the tip opaque outside
  // mode 0.
  if (m_mode != 0) {
    m_age->hide();
    m_ageCaption->hide();
  } else {
    m_fader.start();
  }
}

void CAIFaceTipWidget::loadBackground(const QString& path) {
  m_background = QPixmap(path);
  // A picture that fails to load leaves the window's size and mask as they were.
  if (m_background.isNull()) return;
  resize(m_background.size());
  clearMask();
  setMask(m_background.mask());
}

void CAIFaceTipWidget::fadeStep() {
  // The count stands still while the pointer is over the tip, because the second operand is then
  // not evaluated. Ticks 1 to 50 see counts 0 to 49 and hold; tick 51 is the first to fade, and
  // 0.7 takes about 140 further ticks to reach zero.
  if (!m_hovered && m_hold++ >= kHoldSteps) {
    m_opacity -= kFadePerStep;
    if (m_opacity <= 0) m_opacity = 0;
  }
  setWindowOpacity(m_opacity);
}

void CAIFaceTipWidget::showPicture(const QImage& picture, int age) {
  m_face = picture;
  m_picture->setPixmap(
      QPixmap::fromImage(picture.scaled(m_picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  m_picture->show();
  m_age->setText(QString::number(age));
}

void CAIFaceTipWidget::setFaceInfo(int glasses, int male, int smiling, int hat, int age, int glassesCount,
                                   int maleCount, const QImage* picture) {
  (void)glassesCount;
  (void)maleCount;
  if (picture) {
    showPicture(*picture, age);
  } else {
    // With no picture given, one is made from the four attributes, the other fields staying zero.
    // If that gives none either, the former picture and age remain, but the hold below still
    // starts again.
    Kelm_AIFaceInfo_CV_Face face{};
    face.CV_Attribute_glasses = glasses;
    face.CV_Attribute_male = male;
    face.CV_Attribute_smiling = smiling;
    face.CV_Attribute_hat = hat;
    const QImage attributes(FaceResults::attributePicture(face));
    if (!attributes.isNull()) showPicture(attributes, age);
  }
  m_hold = 0;
  if (m_mode == 0) m_opacity = kShownOpacity;
}

void CAIFaceTipWidget::onBtnClose() {
  // Hiding is not closing, so the delete-on-close attribute does not take effect here and the
  // object lives on.
  m_fader.stop();
  hide();
}

void CAIFaceTipWidget::changeSkin() {
  // The picture's path travels in the data of the triggering action, so a direct call, which has
  // no sender, changes nothing.
  auto* action = qobject_cast<QAction*>(sender());
  if (!action) return;
  loadBackground(action->data().toString());
  update();
}

void CAIFaceTipWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Keeps the grabbed spot under the pointer: a press at (120, 90) on a window at (100, 80)
    // stores (20, 10), and a move to (150, 95) then puts the window at (130, 85).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
  }
}

void CAIFaceTipWidget::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    move(event->globalPosition().toPoint() - m_dragOffset);
    event->accept();
  }
}

void CAIFaceTipWidget::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.fillRect(QRect(QPoint(0, 0), m_background.size()), QBrush(m_background));
}

void CAIFaceTipWidget::enterEvent(QEnterEvent* event) {
  m_hold = 0;
  m_opacity = kShownOpacity;
  m_hovered = true;
  QWidget::enterEvent(event);
}

void CAIFaceTipWidget::leaveEvent(QEvent* event) {
  m_hold = 0;
  m_hovered = false;
  QWidget::leaveEvent(event);
}
