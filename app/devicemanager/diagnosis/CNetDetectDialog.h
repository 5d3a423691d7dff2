// The network diagnosis of one device ("Net Detect"): three pages behind
// three large buttons, the disconnection log ("Local Net Detect",
// CNetLostConetLogInfo), the device ping ("Remote Net Detect",
// CNetworkTools) and the traffic monitor ("Net Traffic Detect",
// CNetTrafficDetection).
//
// One dialog serves a live page for every device: initDlg resets every page
// for the device and shows page 0, exec() runs it, clearData stops every
// page. Choosing a page starts it; the page left keeps running (the traffic
// page stops itself when hidden). GUI thread only.
#pragma once

#include <QMap>

#include "widgets/frames/CDialogWidget.h"

class CNetDetectBaseWidget;
class CVCenterButton;
class QStackedLayout;

class CNetDetectDialog : public CDialogWidget {
  Q_OBJECT

 public:
  enum Page { LostLogPage = 0, PingPage = 1, TrafficPage = 2 };

  explicit CNetDetectDialog(QWidget* parent = nullptr);

  // Runs the diagnosis of a device from a page: the page's one dialog,
  // made on first use as its child (a page of its own without a parent),
  // initDlg, exec() and clearData.
  static void openFor(QWidget* page, long deviceId);

  void initDlg(long deviceId);
  void clearData();
  void setCurrentIndex(int index);
  int currentIndex() const;
  CNetDetectBaseWidget* page(int index) const { return m_pages.value(index); }
  CVCenterButton* button(int index) const { return m_buttons.value(index); }

 public slots:
  void onButtonClicked(int index);

 private:
  QMap<int, CVCenterButton*> m_buttons;
  QMap<int, CNetDetectBaseWidget*> m_pages;
  QStackedLayout* m_stack;
};
