#include "widgets/status/CSystemState.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimerEvent>
#include <algorithm>
#include <limits>

#include "widgets/layouts/TextFit.h"
#include "widgets/status/LabelColour.h"
#include "widgets/status/ProcessStatsSource.h"

CSystemState::CSystemState(QWidget* parent, bool monitor, std::unique_ptr<ProcessStatsSource> source)
    : QWidget(parent), m_source(source ? std::move(source) : std::make_unique<ProcessStatsSource>()) {
  setObjectName(QStringLiteral("CSystemState"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  auto label = [&](const QString& text, const char* name, int row, int column) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setFixedHeight(TextFit::height(*l, kLabelHeight));
    l->setPalette(palette);
    grid->addWidget(l, row, column);
    return l;
  };
  label(tr("CPU State: "), "labelCpuTag", 0, 0);
  QLabel* systemTag = label(tr("ALL CPU State: "), "labelAllCpuTag", 1, 0);
  label(tr("MemoryState: "), "labelMemoryTag", 2, 0);
  m_processCpu = label(QString(), "labelCpu", 0, 1);
  m_systemCpu = label(QString(), "labelAllCpu", 1, 1);
  m_memory = label(QString(), "labelMemory", 2, 1);
  systemTag->hide();
  m_systemCpu->hide();

  if (monitor) {
    takeBaseline();
    m_timer.start(kIntervalMs, this);
  }
}

CSystemState::CSystemState(QWidget* parent) : CSystemState(parent, false) {}

CSystemState::~CSystemState() { m_timer.stop(); }

void CSystemState::setSource(std::unique_ptr<ProcessStatsSource> source) {
  if (source) m_source = std::move(source);
}

int CSystemState::getProcessMemoryMB() const {
  const auto megabytes = ProcessStats::residentMegabytes(m_source->processStatm(), m_source->pageSize());
  if (!megabytes) return 0;
  return int(std::min<int64_t>(*megabytes, std::numeric_limits<int>::max()));
}

void CSystemState::takeBaseline() {
  m_lastTickMs = m_source->monotonicMs();
  m_lastSystem = ProcessStats::systemTimes(m_source->systemStat()).value_or(ProcessStats::SystemTimes{});
  // The process time starts at 0, so the first sample may exceed 100 % and
  // show 0, as a first sample does.
  m_lastProcessMs = 0;
}

void CSystemState::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timer.timerId()) {
    sample();
    return;
  }
  QWidget::timerEvent(event);
}

void CSystemState::sample() {
  updateProcessCpu();
  updateSystemCpu();
  updateMemory();
}

void CSystemState::showFigure(QLabel* label, const QString& text, bool high) {
  setLabelTextColour(*label, high ? Qt::red : Qt::black);
  label->setText(text);
}

void CSystemState::updateProcessCpu() {
  const uint64_t now = m_source->monotonicMs();
  const uint64_t elapsed = now - m_lastTickMs;
  m_lastTickMs = now;
  const auto ticks = ProcessStats::processCpuTicks(m_source->processStat());
  const long perSecond = m_source->ticksPerSecond();
  if (!ticks || perSecond <= 0) return;  // unreadable: the figure stays
  const uint64_t cpuMs = *ticks * 1000 / uint64_t(perSecond);
  const int usage = ProcessStats::processUsage(m_lastProcessMs, cpuMs, elapsed, m_source->processors());
  m_lastProcessMs = cpuMs;
  if (usage < 0) return;
  showFigure(m_processCpu, ProcessStats::percentText(usage), usage >= ProcessStats::kHighCpuPercent);
}

void CSystemState::updateSystemCpu() {
  const auto times = ProcessStats::systemTimes(m_source->systemStat());
  if (!times) return;
  const int usage = ProcessStats::systemUsage(m_lastSystem, *times);
  m_lastSystem = *times;
  if (usage < 0 || usage > 100) return;
  showFigure(m_systemCpu, ProcessStats::percentText(usage), usage >= ProcessStats::kHighCpuPercent);
}

void CSystemState::updateMemory() {
  const auto megabytes = ProcessStats::residentMegabytes(m_source->processStatm(), m_source->pageSize());
  if (!megabytes) {
    m_memory->clear();
    return;
  }
  showFigure(m_memory, ProcessStats::megabyteText(*megabytes), *megabytes >= ProcessStats::kHighMemoryMb);
}
