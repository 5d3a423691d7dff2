#include "widgets/messages/CLoadingWidget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "widgets/WidgetEnvironment.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/messages/LoadingOverlay.h"

namespace {
constexpr int kAnimationSide = 124;
constexpr QSize kProgressSize{300, 30};

// Upgrade states of the engine's upgrade-progress event.
enum UpgradeState {
  kUpgradeFailed = 0,
  kUpgradeSucceeded = 1,
  kDownloading = 3,
  kSendingData = 4,
  kUpgrading = 5
};
}  // namespace

CLoadingWidget::CLoadingWidget(QWidget* parent) : QWidget(parent) {
  m_overlay =
      new LoadingOverlay(this, Qt::Vertical, QStringLiteral("/image/loading_124_124.gif"), kAnimationSide);

  m_stateLabel = new QLabel(tr("Upgrade"), m_overlay);
  m_stateLabel->setObjectName(QStringLiteral("labelUpgradeState"));
  m_stateLabel->setAlignment(Qt::AlignCenter);
  m_stateLabel->hide();
  m_overlay->contentLayout()->addWidget(m_stateLabel, 0, Qt::AlignCenter);

  m_progress = new QProgressBar(m_overlay);
  m_progress->setObjectName(QStringLiteral("progressBarUpgrade"));
  m_progress->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_progress->setFixedSize(kProgressSize);
  m_progress->setValue(100);
  m_progress->hide();
  m_overlay->contentLayout()->addWidget(m_progress, 0, Qt::AlignCenter);

  connect(this, &CLoadingWidget::showLoading, m_overlay, &LoadingOverlay::showLoading);
  connect(this, &CLoadingWidget::hideLoading, m_overlay, &LoadingOverlay::hideLoading);
  QLabel* animation = m_overlay->animationLabel();
  connect(this, &CLoadingWidget::showUpgrading, animation, &QWidget::hide);
  connect(this, &CLoadingWidget::hideUpgrading, animation, &QWidget::show);
}

void CLoadingWidget::onShowUpgrading() {
  m_overlay->show();
  m_overlay->raise();
  m_stateLabel->show();
  m_progress->show();
  emit showUpgrading();
}

void CLoadingWidget::onHideUpgrading() {
  emit hideUpgrading();
  m_overlay->hide();
  m_stateLabel->hide();
  m_progress->hide();
}

void CLoadingWidget::updateUpgradeProgress(int32_t deviceId, int32_t, int, int progress, int state, int) {
  switch (state) {
    case kUpgradeFailed: endUpgrade(deviceId, tr("Upgrade Failed")); break;
    case kUpgradeSucceeded: endUpgrade(deviceId, tr("Upgrade Success")); break;
    case kDownloading: showUpgradeStep(tr("Downloading"), 0, 100, progress); break;
    case kSendingData: showUpgradeStep(tr("SendData"), 0, 100, progress); break;
    case kUpgrading: showUpgradeStep(tr("Upgrading"), 1, 99, progress); break;
    default: break;
  }
}

void CLoadingWidget::showUpgradeStep(const QString& state, int minimum, int maximum, int progress) {
  m_stateLabel->setText(state);
  m_progress->setRange(minimum, maximum);
  m_progress->setValue(std::clamp(progress, minimum, maximum));
  onShowUpgrading();
}

void CLoadingWidget::endUpgrade(int32_t deviceId, const QString& result) {
  const QString name = WidgetEnvironment::current().deviceName(deviceId);
  FancyMessageBox::showMessage(tr("Device:") + name + QLatin1Char(' ') + result);
  emit hideUpgrading();
  onHideUpgrading();
}

void CLoadingWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    if (isEnabled())
      emit hideLoading();
    else
      emit showLoading();
  }
  QWidget::changeEvent(event);
}

void CLoadingWidget::showEvent(QShowEvent* event) {
  m_overlay->raise();
  QWidget::showEvent(event);
}

void CLoadingWidget::resizeEvent(QResizeEvent* event) {
  m_overlay->setGeometry(rect());
  QWidget::resizeEvent(event);
}
