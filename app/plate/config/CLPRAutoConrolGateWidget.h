// The "Auto Control Gate" tab: automatic gate control at the entry and at the
// exit (function 6). GUI thread only.
#pragma once

#include "PlateSettingWidget.h"
#include "exchange/PlateRecords.h"

class QCheckBox;

class CLPRAutoConrolGateWidget : public PlateSettingWidget {
  Q_OBJECT

 public:
  explicit CLPRAutoConrolGateWidget(QWidget* parent = nullptr);

 protected:
  void showRecord() override;
  bool fillRecord() override;

 private:
  plate::LPRAutoControlGateConfig m_record{};
  QCheckBox* m_entry;
  QCheckBox* m_exit;
};
