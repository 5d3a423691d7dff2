// The LED quick-show form: one number (free parking spaces or an amount) on
// the first or second line of the camera's LED screen for some seconds
// (function 8), showing the camera's current values when it is shown. An
// interval beyond one byte or a number beyond 32 bits is refused, not cut.
// GUI thread only.
#pragma once

#include "PlateSettingWidget.h"
#include "exchange/PlateRecords.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CLPRLedShowWidget : public PlateSettingWidget {
  Q_OBJECT

 public:
  explicit CLPRLedShowWidget(QWidget* parent = nullptr);

 public slots:
  void onShowTypeChanged(int index);
  void onLineNoChanged(int index);

 protected:
  void showRecord() override;
  bool fillRecord() override;

 private:
  plate::LPRLedShowConfig m_record{};
  QComboBox* m_showType;
  QComboBox* m_lineNo;
  QLineEdit* m_interval;
  QLineEdit* m_data;
  QLabel* m_dataLabel;
  QLabel* m_dataUnit;
};
