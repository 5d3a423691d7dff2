// The small pop-up in which the map view shows the live video of one camera
// point: frameless, on top, 320 × 210 when opened, a title bar naming the
// device and channel ("Gate Channel2") above one video window. Pop-up n
// plays in engine window KELM_WND_EMAP_FIRST + n. It plays the sub stream;
// maximised it plays the main stream (the sub stream still for a device
// logged in by cloud serial, whose link is too thin for the main one).
//
// The view owns the pop-ups (MapPreviews). The title bar's close button
// hides the pop-up, which stops its video and reports its number.
// GUI thread only.
#pragma once

#include <QDialog>
#include <QString>

#include "KelmClient.h"

class CDialogTitle;
class CVideoWnd;

class CMapPreviewFrame : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 210;
  static constexpr int kTitleHeight = 30;

  CMapPreviewFrame(QWidget* parent, int wndId, const QString& previewId);
  ~CMapPreviewFrame() override;

  static int playWindow(int wndId) { return KELM_WND_EMAP_FIRST + wndId; }
  int playWindow() const { return playWindow(m_wndId); }

  // Moves the pop-up to a screen position and plays the channel's sub stream.
  void startPreview(int deviceId, const QPoint& pos, int wndId, int channel);
  // Stops the video and hides the pop-up.
  void stopPreview();
  bool isPreviewing() const { return m_previewing; }
  QString previewId() const { return m_previewId; }
  int wndId() const { return m_wndId; }
  int streamType() const { return m_stream; }
  CDialogTitle* titleBar() const { return m_title; }
  CVideoWnd* videoGrid() const { return m_grid; }

 signals:
  void closePreviewID(int wndId);

 public slots:
  void onClosed();
  void onMaximumed(bool maximised);

 private:
  void play(int stream);

  int m_deviceId = 0;
  int m_channel = 0;
  int m_wndId;
  QString m_previewId;
  bool m_previewing = false;
  int m_stream = 1;
  CDialogTitle* m_title = nullptr;
  CVideoWnd* m_grid = nullptr;
};
