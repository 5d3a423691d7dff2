/*
 * Decides whether the demo applies to a data root and, if so, keeps a PNG of a window up to date
 * from a repeating timer. interval() is the gate and yields seconds, which the constructor turns
 * into the timer's milliseconds; each tick runs writeNow().
 */
#include "shell/DemoMode.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include "shell/ShellLog.h"

std::optional<int> DemoMode::interval(const QString& dataRoot) {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue(kVariable, &ok);
  // Unset, non-numeric and out-of-range values all count as not asked for, without a warning: 600
  // passes, 0 and 601 do not.
  if (!ok || seconds <= 0 || seconds > kMaxSeconds) return std::nullopt;
  if (!QFileInfo::exists(QDir(dataRoot).filePath(QString::fromLatin1(kMarker)))) {
    qCWarning(lcShell) << "DemoMode:" << kVariable << "is set, but" << dataRoot
                       << "is not the demo data root: no automatic login, no screenshots";
    return std::nullopt;
  }
  return seconds;
}

QString DemoMode::screenshotFile(const QString& dataRoot) {
  return QDir(dataRoot).filePath(QStringLiteral("screenshots/main-window.png"));
}

DemoMode::DemoMode(QWidget* window, const QString& file, int seconds)
    : m_window(window), m_file(file), m_timer(new QTimer(this)) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  connect(m_timer, &QTimer::timeout, this, &DemoMode::writeNow);
  m_timer->start(seconds * 1000);
  // The first picture as soon as the window has painted once.
  QTimer::singleShot(0, this, &DemoMode::writeNow);
  qCInfo(lcShell).noquote() << "DemoMode: a picture of the main window every" << seconds << "s in" << file;
}

DemoMode::~DemoMode() = default;

bool DemoMode::writeNow() {
  if (!m_window) return false;
  const QPixmap picture = m_window->grab();
  // The checks run in order and stop at the first failure, so commit() replaces the old picture
  // only after a complete save. After a failure the earlier file stays and the next tick tries
  // again.
  QSaveFile out(m_file);
  // Written whole or not at all: a viewer never reads half a picture.
  if (picture.isNull() || !out.open(QIODevice::WriteOnly) || !picture.save(&out, "PNG") || !out.commit()) {
    qCWarning(lcShell) << "DemoMode: cannot write" << m_file;
    return false;
  }
  return true;
}
