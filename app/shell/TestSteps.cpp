/*
 * Runs a benchmark's steps on the GUI thread as lines arrive from a named pipe. A notifier calls
 * readLines, which collects bytes into lines and hands each to run; run acts on the main window,
 * or passes the picture steps on to pictures. Two things last between steps: the live page last
 * shown, which split needs, and the running picture measure, which stop turns into a file of "key
 * value" lines.
 */
#include "shell/TestSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QSocketNotifier>
#include <algorithm>
#include <map>

#include "CVideoFrame.h"
#include "core/pages/FunctionPageId.h"
#include "shell/CNorvMainWidget.h"
#include "shell/ShellLog.h"

namespace {
// A line longer than this is no step of ours.
constexpr qsizetype kMaxLine = 256;
// A picture shown later than this after its arrival is late: a frame and a
// half at 25 pictures per second, what the benchmarks allow between pictures.
constexpr double kLateMs = 60;

// The size most of the shown video windows have: what a benchmark's
// baseline must convert to for the same work.
QSize commonVideoSize(QWidget* window) {
  std::map<std::pair<int, int>, int> sizes;
  for (const CVideoFrame* frame : window->findChildren<CVideoFrame*>())
    if (frame->isVisible() && frame->slot()) ++sizes[{frame->width(), frame->height()}];
  // With two windows of 640x360 and one of 1280x720 the answer is 640x360. On a tie max_element
  // keeps the first entry, and the map's order makes that the smaller width, then the smaller
  // height.
  const auto most = std::max_element(sizes.begin(), sizes.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // With no video shown the size is Qt's invalid one, -1 by -1, and those numbers reach the
  // pictures file.
  return most == sizes.end() ? QSize() : QSize(most->first.first, most->first.second);
}

// Unlike commonVideoSize this takes hidden windows too, as long as they have a slot. The shared
// pointers keep the slots alive while the list is in use.
std::vector<std::shared_ptr<plivex::FrameSlot>> videoSlots(QWidget* window) {
  std::vector<std::shared_ptr<plivex::FrameSlot>> ports;
  for (const CVideoFrame* frame : window->findChildren<CVideoFrame*>())
    if (auto slot = frame->slot()) ports.push_back(std::move(slot));
  return ports;
}
}  // namespace

void TestSteps::start(CNorvMainWidget* window) {
#ifdef NORV_TEST_HOOKS
  const QByteArray path = qgetenv("NORVDESK_TEST_STEPS");
  if (path.isEmpty() || !window) return;
  // Non-blocking: opening waits for no writer, and reading never stalls the GUI.
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    qCWarning(lcShell) << "TestSteps: cannot open" << path;
    return;
  }
  // The window owns the reader as its QObject parent; the pipe is closed when the window deletes
  // it.
  new TestSteps(window, fd);
#else
  (void)window;
#endif
}

TestSteps::TestSteps(CNorvMainWidget* window, int fd)
    : QObject(window),
      m_window(window),
      m_fd(fd),
      m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      m_picturesPath(qEnvironmentVariable("NORVDESK_TEST_PICTURES")) {
  connect(m_notifier, &QSocketNotifier::activated, this, &TestSteps::readLines);
}

TestSteps::~TestSteps() { ::close(m_fd); }

void TestSteps::readLines() {
  char buffer[512];
  // One read per wake-up is enough: the notifier fires again while bytes remain in the pipe.
  const ssize_t got = ::read(m_fd, buffer, sizeof(buffer));
  if (got == 0) {
    // The writer went: nothing more comes.
    m_notifier->setEnabled(false);
    return;
  }
  if (got < 0) return;
  m_pending.append(buffer, got);
  qsizetype end;
  // A read may end in the middle of a line. From "page 3", a newline and "spl", the page step runs
  // now and "spl" waits in m_pending for its rest.
  while ((end = m_pending.indexOf('\n')) >= 0) {
    const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
    m_pending.remove(0, end + 1);
    if (!run(line)) qCWarning(lcShell) << "TestSteps: not a step:" << line.left(kMaxLine);
  }
  // What is left here has no newline yet; dropping it when too long keeps a writer that never ends
  // its line from growing the buffer without limit.
  if (m_pending.size() > kMaxLine) m_pending.clear();
}

bool TestSteps::run(const QString& line) {
  if (!m_window) return false;
  const qsizetype space = line.indexOf(QLatin1Char(' '));
  // Each step is a verb, a space and a value, so a bare word is refused here.
  if (space <= 0) return false;
  const QString verb = line.left(space);
  const QString value = line.mid(space + 1);
  bool number = false;
  const int n = value.toInt(&number);
  if (verb == QLatin1String("page") && number) {
    m_window->showFunctionPage(n);
    // Kept when a page of another kind is shown later, so split still refers to the last live
    // page. While it is 0, split is refused.
    if (FunctionPageId::isLiveView(n)) m_livePage = n;
    return true;
  }
  if (verb == QLatin1String("pictures")) return pictures(value);
  if (verb == QLatin1String("split") && number && m_livePage)
    return m_window->setLiveWindowCount(m_livePage, n);
  const bool backspace = value == QLatin1String("backspace");
  if (verb == QLatin1String("key") && (value.size() == 1 || backspace)) {
    QWidget* page = m_window->currentPage();
    QWidget* box = page ? page->findChild<QWidget*>(QStringLiteral("FileterWidget")) : nullptr;
    auto* edit = box ? box->findChild<QLineEdit*>() : nullptr;
    if (!edit) return false;
    // Qt's key codes for letters are those of the capitals, while the text keeps its case: "key a"
    // sends the code of A with the text "a".
    const int key = backspace ? int(Qt::Key_Backspace) : int(value.at(0).toUpper().unicode());
    const QString text = backspace ? QString(QChar(0x08)) : value;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    // sendEvent delivers before it returns, so the events can live on the stack and the filter has
    // handled both when the step ends.
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    return true;
  }
  return false;
}

bool TestSteps::pictures(const QString& value) {
  if (value == QLatin1String("start")) {
    m_pictures.start(videoSlots(m_window));
    return true;
  }
  if (value != QLatin1String("stop")) return false;
  // The slots are collected anew, so the list reflects the windows present at stop, not those at
  // start.
  const plivex::PresentedCounts c = m_pictures.stop(videoSlots(m_window), kLateMs);
  if (m_picturesPath.isEmpty()) {
    qCWarning(lcShell) << "TestSteps: no file for the pictures (NORVDESK_TEST_PICTURES)";
    // Still true: the step was a known one, and the measure has been stopped, though nothing is
    // written.
    return true;
  }
  QString text;
  // Each value takes one line with three decimals, counts included: the first line reads "late_ms
  // 60.000".
  auto line = [&text](const char* key, double value) {
    text += QStringLiteral("%1 %2\n").arg(QLatin1String(key)).arg(value, 0, 'f', 3);
  };
  line("late_ms", kLateMs);
  line("seconds", c.seconds);
  line("windows", c.windows);
  line("shown", double(c.shown));
  line("on_time", double(c.onTime));
  line("skipped", double(c.skipped));
  line("skipped_together", double(c.skippedTogether));
  line("skipped_caught_up", double(c.skippedCaughtUp));
  line("p50_ms", c.p50Ms);
  line("p99_ms", c.p99Ms);
  line("max_ms", c.maxMs);
  line("gaps", double(c.gaps));
  line("gaps_over", double(c.gapsOver));
  line("longest_gap_ms", c.longestGapMs);
  line("arrival_gaps_over", double(c.arrivalGapsOver));
  line("longest_arrival_gap_ms", c.longestArrivalGapMs);
  line("late", double(c.late));
  line("late_wait_ms", c.lateWaitMs);
  line("late_decode_ms", c.lateDecodeMs);
  line("late_to_paint_ms", c.lateToPaintMs);
  const QSize video = commonVideoSize(m_window);
  line("video_width", video.width());
  line("video_height", video.height());
  // Written whole under its name at once: a reader never sees half of it.
  QSaveFile file(m_picturesPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
    qCWarning(lcShell) << "TestSteps: cannot write" << m_picturesPath;
  return true;
}
