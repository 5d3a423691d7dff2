/*
 * Shows one channel's live video in a small frameless window that stays on top. The constructor
 * registers the video surface with the facade, startPreview places the frame and plays the sub
 * stream, and maximising or restoring restarts the video in a fitting stream. m_deviceId and
 * m_channel remember what is playing so that a restart needs no arguments, and m_previewing tells
 * the destructor whether a stream must still be stopped.
 */
#include "CMapPreviewFrame.h"

#include <QGridLayout>
#include <QScreen>

#include "CVideoWnd.h"
#include "MapDevices.h"
#include "core/facade/CGlobalLogic.h"
#include "widgets/Skin.h"
#include "widgets/frames/CDialogTitle.h"

namespace {

// Play windows of the grid kind and their translucent tool bar.
constexpr int kPlayViewKind = 4;
constexpr int kTranslucentToolStyle = 6;
constexpr int kPreviewWindow = 0;
constexpr int kMainStream = 0;
constexpr int kSubStream = 1;
constexpr int kCloudSerialLogin = 2;

}  // namespace

CMapPreviewFrame::CMapPreviewFrame(QWidget* parent, int wndId, const QString& previewId)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_wndId(wndId),
      m_previewId(previewId) {
  setObjectName(QStringLiteral("CMapPreviewFrame"));
  setMinimumSize(kWidth, kHeight);
  if (QScreen* screen = this->screen()) setMaximumSize(screen->size());
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  m_title = new CDialogTitle(this);
  m_title->setObjectName(QStringLiteral("MapPreviewTitle"));
  m_title->setFixedHeight(kTitleHeight);
  m_title->setDialogTitle(skinPath());
  m_title->setBackgroundColor(titleTextColor());
  m_title->setTitle(QString());
  grid->addWidget(m_title, 0, 0, 1, 2);
  m_grid = new CVideoWnd(this);
  m_grid->setObjectName(QStringLiteral("MapPreviewVideo"));
  m_grid->SetEventOwner(this);
  m_grid->Init(kPlayViewKind, 1, kTranslucentToolStyle);
  m_grid->SetShowWndNum(1);
  m_grid->SetActiveWnd(0);
  m_grid->SetProportionEnabled(true);
  grid->addWidget(m_grid, 1, 0, 1, 2);
  // The surface's handle comes from the grid, so the grid is set up first; the destructor releases
  // the window with the same three arguments.
  CGlobalLogic::Instance()->createPlayWindow(playWindow(), m_grid->GetWndHandle(0), kPreviewWindow);
  connect(m_title, &CDialogTitle::closed, this, &CMapPreviewFrame::onClosed);
  connect(m_title, &CDialogTitle::maximumSignal, this, &CMapPreviewFrame::onMaximumed);
}

CMapPreviewFrame::~CMapPreviewFrame() {
  // After the facade (at shut-down) the engine and its windows are gone.
  CGlobalLogic* logic = CGlobalLogic::existing();
  if (!logic) return;
  // A pop-up that goes away must not leave its video running.
  if (m_previewing) stopPreview();
  // A newer pop-up of the same number keeps its own surface.
  logic->releasePlayWindow(playWindow(), m_grid->GetWndHandle(0), kPreviewWindow);
}

void CMapPreviewFrame::startPreview(int deviceId, const QPoint& pos, int, int channel) {
  if (deviceId < 0) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_deviceId > 0 && m_deviceId != deviceId && m_channel != channel)
    logic->stopPreviewByWnd(playWindow(), 0);
  // A dialog is a top-level window, so pos is in screen coordinates; the frame also returns to its
  // minimum size on each start.
  setGeometry(pos.x(), pos.y(), kWidth, kHeight);
  Kelm_DeviceInfo info;
  // Without a device record the previous title stays and the video is started all the same.
  if (MapDevices::record(deviceId, info))
    m_title->setTitle(QStringLiteral("%1 %2%3").arg(MapDevices::name(info), tr("Channel"),
                                                    MapDevices::channelNumber(channel)));
  // Both must be set before play, which reads them.
  m_deviceId = deviceId;
  m_channel = channel;
  play(kSubStream);
}

void CMapPreviewFrame::play(int stream) {
  m_stream = stream;
  CGlobalLogic::Instance()->startPreview(m_deviceId, m_channel, playWindow(), stream);
  m_grid->SetWndStatus(m_grid->GetWndHandleByIndex(0), 1);
  m_previewing = true;
}

// Zeroing the device makes a second call skip the facade and just close the frame, and clearing
// m_previewing keeps the destructor from stopping again.
void CMapPreviewFrame::stopPreview() {
  if (m_deviceId > 0 && m_channel >= 0) {
    CGlobalLogic::Instance()->stopPreviewByWnd(playWindow(), 0);
    m_deviceId = 0;
    m_channel = 0;
  }
  m_previewing = false;
  close();
}

void CMapPreviewFrame::onClosed() {
  stopPreview();
  emit closePreviewID(m_wndId);
}

void CMapPreviewFrame::onMaximumed(bool maximised) {
  // Stops through the facade because stopPreview would forget the device and close the frame.
  CGlobalLogic::Instance()->stopPreviewByWnd(playWindow(), 0);
  if (m_deviceId <= 0 || m_channel < 0) return;
  int stream = kSubStream;
  if (maximised) {
    Kelm_DeviceInfo info;
    // Login type 2 stays on stream 1 even when maximised; other types, or a device without a
    // record, get stream 0, and restoring returns to 1.
    const bool cloud = MapDevices::record(m_deviceId, info) && info.LoginType == kCloudSerialLogin;
    stream = cloud ? kSubStream : kMainStream;
  }
  play(stream);
}
