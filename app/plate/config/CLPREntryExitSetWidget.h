// The "Entry Exit Set" tab: whether the camera watches an entry or an exit,
// and its name (function 10). A name longer than the record's 23 bytes is
// refused, not cut. GUI thread only.
#pragma once

#include "PlateSettingWidget.h"
#include "exchange/PlateRecords.h"

class QComboBox;
class QLineEdit;

class CLPREntryExitSetWidget : public PlateSettingWidget {
  Q_OBJECT

 public:
  explicit CLPREntryExitSetWidget(QWidget* parent = nullptr);

  const plate::LPREntryExitSetConfig& record() const { return m_record; }

 protected:
  void showRecord() override;
  bool fillRecord() override;

 private:
  plate::LPREntryExitSetConfig m_record{};
  QComboBox* m_mode;
  QLineEdit* m_name;
};
