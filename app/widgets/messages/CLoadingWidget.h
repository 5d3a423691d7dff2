// The base of pages that wait for a device: an overlay covers the page with a
// spinning animation exactly while the page is disabled (a page shows that it
// is busy by disabling itself), and shows a device's firmware-upgrade state
// with a progress bar while an upgrade runs. The overlay is visible from
// construction until the first hideLoading() (the first enabling after a
// disabling, for example).
// GUI thread only; the overlay is a child of the page.
#pragma once

#include <QWidget>
#include <cstdint>

class LoadingOverlay;
class QLabel;
class QProgressBar;

class CLoadingWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CLoadingWidget(QWidget* parent = nullptr);

  // One device's upgrade state, from the engine's upgrade-progress event: 0
  // failed and 1 succeeded (a notice, and the upgrade display goes), 3
  // downloading, 4 sending data, 5 upgrading (the display with the progress);
  // other states change nothing. The unnamed words are not used.
  void updateUpgradeProgress(int32_t deviceId, int32_t, int, int progress, int state, int);

  LoadingOverlay* overlay() const { return m_overlay; }

 signals:
  void showLoading();
  void hideLoading();
  void showUpgrading();
  void hideUpgrading();

 public slots:
  void onShowUpgrading();
  void onHideUpgrading();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showUpgradeStep(const QString& state, int minimum, int maximum, int progress);
  void endUpgrade(int32_t deviceId, const QString& result);

  LoadingOverlay* m_overlay;
  QLabel* m_stateLabel;
  QProgressBar* m_progress;
};
