// The base of the network diagnosis dialog's pages: the device they examine,
// the close flag and the lock that report callbacks take.
//
// The dialog calls setDeviceId (which resets the page) when it opens for a
// device, startDetect when a page becomes the current one and stopDetect
// when it closes. GUI thread, except what a page's report callback does
// under m_mutex (ReportStream).
#pragma once

#include <QMutex>
#include <QWidget>
#include <atomic>

class CNetDetectBaseWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CNetDetectBaseWidget(QWidget* parent = nullptr);

  // Sets the device and resets the page for it.
  void setDeviceId(long deviceId);
  long deviceId() const { return m_lDeviceID; }

  // The page has become the dialog's current page.
  virtual void startDetect() = 0;
  // A new device was set: the page clears its values.
  virtual void resetDetect() = 0;
  // The dialog is closing: the page stops its work.
  virtual void stopDetect() = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Whether reports are to be dropped (set by the close event).
  bool closed() const { return m_bClose.load(); }

  long m_lDeviceID = -1;
  // Guards m_bClose and what report callbacks write.
  mutable QMutex m_mutex;

 private:
  std::atomic<bool> m_bClose{false};
};
