// A table (frozen first column or plain) with a busy overlay: an animation
// centred over the table, shown exactly while the table is disabled, so a
// page shows that it is busy by disabling its table.
// GUI thread only; the overlay is a child of the table.
#pragma once

#include "widgets/tables/FreezeTableWidget.h"

class LoadingOverlay;

class CLoadingTableView : public FreezeTableWidget {
  Q_OBJECT

 public:
  // largeIcon chooses the larger animation; the int has no effect.
  explicit CLoadingTableView(QWidget* parent = nullptr, int = 0, bool largeIcon = false);

  LoadingOverlay* overlay() const { return m_overlay; }

 signals:
  // Emitted by the table itself when it is shown or its enabled state changes.
  void showLoading();
  void hideLoading();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  LoadingOverlay* m_overlay;
};
