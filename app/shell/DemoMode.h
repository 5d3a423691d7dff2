// The demo on a machine without a display: scripts/run.sh runs the program in
// a virtual X server on its demo data root, where nobody can see or type. It
// marks that data root and sets NORVDESK_DEMO_SCREENSHOTS=<seconds>; with
// both, the program logs the default administrator in by itself and writes
// a picture of its main window to <data root>/screenshots/main-window.png
// every few seconds. Any other data root, or a program started without the
// variable, never logs in by itself.
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QTimer;
class QWidget;

class DemoMode : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kVariable = "NORVDESK_DEMO_SCREENSHOTS";
  // The file that marks a data root as the demo's (scripts/run.sh writes it).
  static constexpr const char* kMarker = "norvdesk-demo-root";
  // Longest interval taken: a typing slip must not mean a picture an hour.
  static constexpr int kMaxSeconds = 600;

  // The interval in seconds when the demo is asked for on this data root.
  static std::optional<int> interval(const QString& dataRoot);
  // Where the pictures of a data root go.
  static QString screenshotFile(const QString& dataRoot);

  // Writes a picture of window now and then every seconds.
  DemoMode(QWidget* window, const QString& file, int seconds);
  ~DemoMode() override;

  // Grabs the window and replaces the file in one step; false when the window
  // is gone or the file cannot be written.
  bool writeNow();

 private:
  QPointer<QWidget> m_window;
  QString m_file;
  QTimer* m_timer;
};
