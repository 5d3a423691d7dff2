// The "Plate Config" dialog: a frameless host of the plate camera's setting
// tabs. It exchanges nothing with the camera itself; it hands each tab the
// device and channel, and each tab reads its setting when it is shown and
// reports its own results. Closed by its close button. GUI thread only.
#pragma once

#include <QList>

#include "widgets/frames/CBoxDialog.h"

class QTabWidget;
class CLPRBlackWhiteListImportOrExportWidget;
class PlateSettingWidget;

class CLprConfigDialog : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kCloseX = 725;

  explicit CLprConfigDialog(QWidget* parent = nullptr);

  void setDeviceChannel(int device, int channel);
  QTabWidget* tabs() const { return m_tabs; }

 private:
  void addTab(PlateSettingWidget* tab, const QString& text);

  QTabWidget* m_tabs = nullptr;
  QList<PlateSettingWidget*> m_pages;
  CLPRBlackWhiteListImportOrExportWidget* m_importExport = nullptr;
};
