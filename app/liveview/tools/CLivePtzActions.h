// The live page's pan-tilt-zoom: turns the PTZ panel's and the preset and
// cruise dialogs' controls into engine PTZ commands for the current play
// window, reads the camera's preset and cruise lists for those dialogs and
// saves the routes the editor builds. The three dialogs are made hidden with
// the page and shown non-modal with the list just read; only answers to this
// object's own reads open them.
//
// Ownership: a child of its page; the dialogs are the page's children.
// Threads: GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>

#include "DeviceConfigRequests.h"
#include "LiveWindowSource.h"

class CPointPresetDialog;
class CPointTourDialog;
class CTourDialog;
class QWidget;

class CLivePtzActions : public QObject {
  Q_OBJECT

 public:
  // Which dialog the next preset or tour list opens.
  enum Target { PresetList = 0, RouteEditor = 1, TourList = 2 };

  explicit CLivePtzActions(QWidget* page);

  void setWindowSource(LiveWindowSource source) { m_window = std::move(source); }
  int speed() const { return m_speed; }
  CPointPresetDialog* presetDialog() const { return m_presetDialog; }
  CPointTourDialog* routeDialog() const { return m_routeDialog; }
  CTourDialog* tourDialog() const { return m_tourDialog; }

 public slots:
  void onPTZControl(int code, int value);
  void onCruiseControl(int code, int a, int b, int c);
  void onShowPresetEditWidget();
  void onShowTourEditWidget();
  void onStartTour(bool start);
  void onSaveTour(int deviceId, int channel, const QByteArray& record);

  void onGetDevConfig(int deviceId, int channel, int type, const QByteArray& record, int size, int result);
  void onDeviceConfigSaved(int deviceId, int channel, int type, int result);

 private:
  void readPresets(Target target);
  LiveWindow current() const;

  LiveWindowSource m_window;
  int m_speed;
  Target m_target = PresetList;
  DeviceConfigRequests m_requests;
  CPointPresetDialog* m_presetDialog;
  CPointTourDialog* m_routeDialog;
  CTourDialog* m_tourDialog;
};
