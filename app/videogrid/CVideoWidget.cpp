#include "CVideoWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "CVideoFrame.h"
#include "QSubWidget.h"
#include "widgets/Skin.h"

namespace {
// Tool styles above this one get a half-transparent title bar (the picture
// shows through at half strength).
constexpr int kOpaqueToolStyles = 5;
const QColor kTranslucentBarBack(0, 0, 0, 128);
const QColor kOpaqueBarBack(40, 44, 52);
}  // namespace

CVideoWidget::CVideoWidget(QWidget* grid, int index, int toolStyle, int kind) : QFrame(grid), m_index(index) {
  static const int registered = [] {
    qRegisterMetaType<Btn_Type_EX>("Btn_Type_EX");
    qRegisterMetaType<WndMessage_type>("WndMessage_type");
    return 0;
  }();
  Q_UNUSED(registered);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setObjectName(QStringLiteral("CVideoWidget"));
  m_mainLayout = new QVBoxLayout(this);
  m_mainLayout->setSpacing(1);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);

  m_cell = new QSubWidget(this, index);
  m_bar = m_cell->bar();
  m_bar->installEventFilter(this);
  m_bar->hide();
  m_cell->setKind(kind);
  if (kind == VideoWndTourEditor) m_cell->SetMessageText(tr("Unbinding Channel"));
  // The bar lies over the picture's top strip: dark, half see-through for
  // the translucent styles.
  m_barTranslucent = toolStyle > kOpaqueToolStyles;
  m_bar->setBackground(m_barTranslucent ? kTranslucentBarBack : kOpaqueBarBack);
  m_cellLayout = new QVBoxLayout;
  m_cellLayout->setContentsMargins(1, 1, 1, 1);
  m_cellLayout->addWidget(m_cell);
  m_mainLayout->addLayout(m_cellLayout);
  // The docked cell covers all of the window inside the border this paints:
  // Qt may take the window as opaque, and the grid's background under the 64
  // windows of a page shown again is not painted.
  setAttribute(Qt::WA_OpaquePaintEvent);

  m_handle = m_cell->handle();

  connect(m_cell, &QSubWidget::action, this, &CVideoWidget::slot_onMousePress);
  connect(m_cell, &QSubWidget::sig_sendPtzCommand, this, &CVideoWidget::slot_sendPtzCommand);
  connect(m_cell, &QSubWidget::sig_rightBtnClick, this, &CVideoWidget::slot_OnMouseRightClick);
  connect(m_cell, &QSubWidget::floatingChanged, this, &CVideoWidget::slot_OnFloatingChanged);
  connect(m_cell, &QSubWidget::sig_openVideoByDrag, this, &CVideoWidget::slot_OnOpenVideoByDrag);
  connect(m_cell, &QSubWidget::sig_changeWndByDrag, this, &CVideoWidget::slot_OnChangeWndByDrag);
  connect(m_cell, &QSubWidget::sig_startDrag, this, &CVideoWidget::slot_OnStartDrag);
  connect(m_cell, &QSubWidget::DoubleClickVideoWidget, this, &CVideoWidget::slot_dbVideoWidget);
  connect(this, &CVideoWidget::sig_setBtnCheck, this, &CVideoWidget::slot_setBtnCheck);
  connect(this, &CVideoWidget::sig_resetWnd, this, &CVideoWidget::slot_resetWnd);
  connect(this, &CVideoWidget::sig_wndMesInfo, this, &CVideoWidget::slot_wndMesInfo);
}

CVideoWidget::~CVideoWidget() = default;

QToolButton* CVideoWidget::makeBarButton(const QString& objectName, const QString& tip) {
  auto* button = new QToolButton(m_bar);
  button->setObjectName(objectName);
  button->setToolTip(tip);
  button->setMaximumSize(CWndTitleBar::kButtonSize, CWndTitleBar::kButtonSize);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

QHBoxLayout* CVideoWidget::barLayout() const { return m_bar->boxLayout(); }

void CVideoWidget::addInfo() {
  m_bar->addInfo();
  connect(m_cell, &QSubWidget::sig_setText, m_bar, &CWndTitleBar::setInfo);
}

void CVideoWidget::activateAndReport(Btn_Type_EX type) {
  emit sig_activWnd(m_handle);
  emit sig_OnBtnClick(m_handle, type);
}

void CVideoWidget::OnActive(bool bActive, bool bShow) {
  if (bActive == m_active) return;
  m_active = bActive;
  m_cell->setActive(bActive, bShow);
  // Only the one-pixel ring along the edge changes.
  update(QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1))));
}

void CVideoWidget::SetDropEnabled(bool on) { m_cell->surface()->setAcceptDrops(on); }

void CVideoWidget::SetEventOwner(QObject* owner) {
  if (owner) m_cell->surface()->installEventFilter(owner);
}

void CVideoWidget::SetFishMode(bool, int) {}

void CVideoWidget::SetProportionIndex(int) {}

void CVideoWidget::SetTitle(const QString& text, int keptTail) {
  m_bar->setTitle(text, keptTail);
  m_bar->setTitleToolTip(text);
}

bool CVideoWidget::isPlaying() const { return m_cell->IsPlaying(); }
bool CVideoWidget::isZoomOn() const { return m_cell->IsZoomOn(); }
bool CVideoWidget::isFloating() const { return m_cell->isFloating(); }
int CVideoWidget::kind() const { return m_cell->kind(); }
QRect CVideoWidget::GetVideoRect(QPoint& globalTopLeft) const { return m_cell->GetVideoRect(globalTopLeft); }
void CVideoWidget::SetWndStatus(int status) { m_cell->SetWndStatus(status); }
void CVideoWidget::SetKeepProportion(bool on) { m_cell->SetKeepProportion(on); }
void CVideoWidget::SetDisplayRatio(double ratio) { m_cell->SetDisplayRatio(ratio); }
void CVideoWidget::SetVideoRatio(double ratio) { m_cell->SetVideoRatio(ratio); }
void CVideoWidget::SetFollowVideoRatio(bool on) { m_cell->SetFollowVideoRatio(on); }
void CVideoWidget::SetMouseMode(int mode) { m_cell->SetMouseMode(mode); }
void CVideoWidget::UpdateCell() { m_cell->update(); }
QString CVideoWidget::title() const { return m_bar->title(); }

void CVideoWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CVideoWidget::slot_resetWnd() {
  m_cell->ResetMouseMode();
  m_bar->setTitle(QString());
}

void CVideoWidget::slot_wndMesInfo(WndMessage_type type, int, QString strParam2) {
  if (type == WndMsg_Title)
    m_bar->setTitle(strParam2);
  else if (type == WndMsg_Cell)
    m_cell->SetMessageText(strParam2);
}

void CVideoWidget::setSubFloating(bool floating) { m_cell->setFloating(floating); }

void CVideoWidget::slot_onMousePress(QSubWidget*) { emit sig_activWnd(m_handle); }

void CVideoWidget::slot_OnMouseRightClick() {
  emit sig_activWnd(m_handle);
  emit sig_OnMouseRightBtnClick(m_handle);
}

void CVideoWidget::slot_dbVideoWidget() { emit sig_dbWndclick(m_handle); }

void CVideoWidget::slot_sendPtzCommand(int nCommand, int nType) {
  emit sig_sendPtzCommand(m_handle, nCommand, nType);
}

void CVideoWidget::slot_RectanglePoint(QPoint start, QPoint cur) {
  emit sig_RectanglePoint(m_handle, start, cur);
}

void CVideoWidget::slot_OnFloatingChanged(bool floating) {
  // A cell torn off leaves the grid's background to show inside the border.
  setAttribute(Qt::WA_OpaquePaintEvent, !floating);
  update();
  emit floatingChanged(m_handle, floating);
}

void CVideoWidget::slot_OnChangeProtortion(int choice) {
  if (m_silentProportion)
    m_silentProportion = false;
  else
    emit sig_activWnd(m_handle);
  emit sig_ChangeProtortion(m_handle, choice);
  setFocus();
}

void CVideoWidget::slot_OnChangeFishMode(int mode) {
  emit sig_activWnd(m_handle);
  emit sig_ChangeFishMode(m_handle, mode);
  setFocus();
}

void CVideoWidget::slot_OnOpenVideoByDrag(long lDevID, int nChannel) {
  emit sig_activWnd(m_handle);
  emit sig_openVideoByDrag(m_handle, lDevID, nChannel);
}

void CVideoWidget::slot_OnChangeWndByDrag(int nSrcWndNo) { emit sig_changeWndByDrag(m_handle, nSrcWndNo); }

void CVideoWidget::slot_OnStartDrag() { emit sig_startDragFrame(m_handle); }

bool CVideoWidget::eventFilter(QObject* watched, QEvent* event) {
  return QFrame::eventFilter(watched, event);
}

void CVideoWidget::paintEvent(QPaintEvent* event) {
  // Frameless, the style would draw nothing, but asking it costs a style
  // sheet lookup per window each time a page of 64 is shown.
  if (frameShape() != QFrame::NoFrame) QFrame::paintEvent(event);
  // The one-pixel border as four filled edges: a stroked rectangle goes
  // through the pen's stroker, clipped to the ring around the cell, which a
  // page of 64 windows pays 64 times whenever it is shown.
  QPainter painter(this);
  const QColor colour =
      skinColor(m_active ? SkinColor::VideoWidgetSelected : SkinColor::VideoWidgetUnSelected);
  const int w = width(), h = height();
  painter.fillRect(0, 0, w, 1, colour);
  painter.fillRect(0, h - 1, w, 1, colour);
  painter.fillRect(0, 1, 1, h - 2, colour);
  painter.fillRect(w - 1, 1, 1, h - 2, colour);
}

void CVideoWidget::dockCell() {
  if (!m_cell->isFloating() && m_cellLayout->indexOf(m_cell) < 0) m_cellLayout->addWidget(m_cell);
}

void CVideoWidget::showEvent(QShowEvent* event) {
  dockCell();
  QFrame::showEvent(event);
}

void CVideoWidget::hideEvent(QHideEvent* event) {
  m_bar->hide();
  QFrame::hideEvent(event);
}

void CVideoWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  m_bar->setFixedSize(qMax(0, width() - 4), m_bar->height());
}

void CVideoWidget::closeEvent(QCloseEvent* event) {
  // A window torn off as a top-level one docks its cell instead of closing.
  if (windowFlags() & Qt::Window && parentWidget()) {
    setSubFloating(false);
    event->ignore();
    return;
  }
  QFrame::closeEvent(event);
}
