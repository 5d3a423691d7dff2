// The title bar of pop-up frames (alarm preview, map preview, decoder windows):
// a CTitleBar without the minimise button whose maximise button toggles the
// window between its normal geometry and the available area of its screen,
// and whose close button only hides the window (it can be shown again as it was).
// GUI thread only.
#pragma once

#include "widgets/frames/CTitleBar.h"

class CDialogTitle : public CTitleBar {
  Q_OBJECT

 public:
  explicit CDialogTitle(QWidget* parent);

  // The pop-up look with the given skin folder: CTitleBar::initDialogTitle and a centred title.
  void setDialogTitle(const QString& skinFolder);
  void setDialogLook(const QString& skinFolder) { setDialogTitle(skinFolder); }
  QString skinFolder() const { return m_skinFolder; }
  using CTitleBar::onMaxNormal;

 signals:
  void closed();
  void maximumSignal(bool maximised);

 public slots:
  void onMinimal() override;
  // Toggles; the argument is not used.
  void onMaxNormal(bool maximise) override;
  void onClose() override;

 private:
  QString m_skinFolder;
};
