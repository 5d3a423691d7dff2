// The side panel of one plate camera playing in a live window: its
// recognised plates (newest first, at most kMaxRows), its light and
// recognition mode, a manual recognition, the gate, a quick number on its LED
// screen, and the openers of the plate area dialog and the plate
// configuration dialog. Bound to a play window, it follows that window's
// video opening and closing.
//
// Each setting is a member record with its own PlateRequest, so an answer
// reaches this panel only when it asked for it, and a read answer sets the
// boxes without writing them back. GUI thread only.
#pragma once

#include <QWidget>

#include "exchange/PlateRecords.h"

class CLPRPlateAreaSetDialog;
class CLprConfigDialog;
class PlateRequest;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CLPRRealPlayConfigWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxRows = 1000;

  explicit CLPRRealPlayConfigWidget(QWidget* parent = nullptr);

  void setWindow(int window);
  void addPlateRecord(long device, int, int, const QString& picture, const char*, const QString&, int);

  int window() const { return m_window; }
  int device() const { return m_device; }
  int channel() const { return m_channel; }
  QStandardItemModel* plateModel() const { return m_model; }
  CLPRPlateAreaSetDialog* areaDialog() const { return m_areaDialog; }
  CLprConfigDialog* configDialog() const { return m_configDialog; }

 public slots:
  void onBtnLedConfig();
  void onBtnRecognize();
  void onLightModeChanged(int index);
  void onLightLevelChanged(int index);
  void onRecognizeModeChanged(int index);
  void onUpdateGetLPRLightControl(int result);
  void onUpdateGetLPRRecognizeMode(int result);
  void onBtnSaveLedShow();
  void onShowTypeChanged(int index);
  void onLineNoChanged(int index);
  void onUpdateSetLedShowConfig(int result);
  void onBtnOpenGate();
  void onUpdateSetOpenGateConfig(int result);
  void onBtnSetArea();
  void onCapturePictureByPlateFunction(int device, int channel, int window, const QString& path);
  void onOpenVideoResult(int window, int deviceAndChannel);
  void onCloseVideoResult(int window);

 private:
  void buildForm();
  void readWindow();
  QString deviceName(int device) const;
  void writeLight();
  void writeMode();
  // Sends a choice the operator made while the request was open, once it closes.
  void writeWantedLight();
  void writeWantedMode();

  int m_window = 0;
  int m_device = 0;
  int m_channel = 0;
  bool m_snapshotAsked = false;
  // The operator changed the box while its request was open: the choice is
  // written when the request closes, so the box and the camera agree.
  bool m_lightWanted = false;
  bool m_modeWanted = false;

  plate::LPRLightControlConfig m_light{};
  plate::LPRRecognizeTriggerConfig m_trigger{};
  plate::LPRRecognizeModeConfig m_mode{};
  plate::LPRLedShowConfig m_ledShow{};
  plate::LPROpenGateConfig m_openGate{};
  PlateRequest* m_lightRequest = nullptr;
  PlateRequest* m_triggerRequest = nullptr;
  PlateRequest* m_modeRequest = nullptr;
  PlateRequest* m_ledShowRequest = nullptr;
  PlateRequest* m_openGateRequest = nullptr;

  CLPRPlateAreaSetDialog* m_areaDialog = nullptr;
  CLprConfigDialog* m_configDialog = nullptr;
  QStandardItemModel* m_model = nullptr;

  QGroupBox* m_group = nullptr;
  QComboBox* m_lightMode = nullptr;
  QComboBox* m_lightLevel = nullptr;
  QComboBox* m_recognizeMode = nullptr;
  QComboBox* m_showType = nullptr;
  QComboBox* m_lineNo = nullptr;
  QLineEdit* m_interval = nullptr;
  QLineEdit* m_data = nullptr;
  QLabel* m_dataLabel = nullptr;
  QLabel* m_dataUnit = nullptr;
  QTableView* m_table = nullptr;
};
