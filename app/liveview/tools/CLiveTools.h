// The live tools of one live page: its device and PTZ actions, the preset
// and cruise dialogs, the picture settings and the save-view dialog, joined
// to the page's tree panel, window menu and tool bar. The live view's
// registration attaches one to every page it makes.
//
// Ownership: a child of the page. Threads: GUI thread only.
#pragma once

#include <QObject>

class CLiveDeviceActions;
class CLivePtzActions;
class CRealPlayWidget;

class CLiveTools : public QObject {
  Q_OBJECT

 public:
  static CLiveTools* attach(CRealPlayWidget* page);

  CLiveDeviceActions* deviceActions() const { return m_device; }
  CLivePtzActions* ptzActions() const { return m_ptz; }

 public slots:
  // The tool bar's "save view": asks for the name and hands it to the page.
  void onSaveView();

 private:
  explicit CLiveTools(CRealPlayWidget* page);

  CRealPlayWidget* m_page;
  CLiveDeviceActions* m_device;
  CLivePtzActions* m_ptz;
};
