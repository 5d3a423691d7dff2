// What happens to a snapshot of a video window: the engine has written the
// picture; the capture dialog shows it and the operator keeps it (Save) or
// not (anything else), and a picture that is not kept, or that cannot be
// loaded ("load picture failed"), is deleted. The live view installs one
// cycle for the program when it registers its pages, so the shell names no
// page class.
//
// Ownership: install() makes the process's cycle (a child of the facade, so
// it goes with it); the dialog has no parent and goes with the cycle.
// Threads: GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class CCaptureDialog;

class CCaptureCycle : public QObject {
  Q_OBJECT

 public:
  // Connects a cycle to the facade's capture signals, once per facade.
  static CCaptureCycle* install();

  explicit CCaptureCycle(QObject* parent = nullptr);
  ~CCaptureCycle() override;

  CCaptureDialog* dialog() const { return m_dialog.get(); }

 public slots:
  void onPictureCaptured(int deviceId, int channel, int window, const QString& path);
  // Pictures handed over as bytes are not shown here.
  void onShowVideoPicture(int device, const QByteArray& picture, uint size, int channel, int e, int c);

 private:
  std::unique_ptr<CCaptureDialog> m_dialog;
};
