// The base of the per-channel alarm pages that carry one alarm linkage
// block (video loss, camera masking): a channel list with "All", an enable
// box whose state rules every other row (the table's form rule), the
// page's own rows, the period dialog and the linkage rows. The record's
// header says which rows apply and how many channels and alarm outputs the
// device has. GUI thread only.
#pragma once

#include <QMargins>
#include <QVector>

#include "alarm/AlarmLinkage.h"
#include "framework/CConfigPageBase.h"

class CAlarmPeriod;
class CPtzActivationList;
class QComboBox;
class QGridLayout;

class CChannelAlarmPage : public CConfigPageBase {
  Q_OBJECT

 public:
  // The property holding a restyled button's form name.
  static constexpr const char* kFormName = "formName";
  static constexpr int kEnable = 20;  // the alarm's enable byte, in every such record

  // What sets one page apart.
  struct Shape {
    int type = -1;
    int size = 0;
    const char* objectName = nullptr;
    const char* trace = nullptr;              // the debug line of a load
    const char* channelLabel = nullptr;       // object name of the channel row's label
    const char* channelList = "comboBoxCho";  // and of its list
    // The page edits the bound channel only: no channel row is shown.
    bool boundChannelOnly = false;
    const char* periodLabel = nullptr;                    // object name of the period row's label
    const char* periodButton = "toolButtoPeriodSetting";  // the period button's form name
    AlarmLinkage::Layout layout;
    // The page's own rows between the enable box and the period: made on
    // the page, added to the grid from row `row` on; returns the next row.
    int (*ownRows)(QWidget* page, QGridLayout* grid, int row) = nullptr;
    // The page's own rows between the period and the linkage rows (the
    // interval), the same way.
    int (*rowsAfterPeriod)(QWidget* page, QGridLayout* grid, int row) = nullptr;
    QVector<BoundField> ownFields;  // at record offsets, beside the enable byte
    QVector<BoundGroup> ownGroups;  // groups of the page's own beside the front block
    int enableAt = kEnable;         // the alarm's enable byte
    // Rows of the page's own after the linkage rows, at row `row` (one).
    void (*tailRows)(QWidget* page, QGridLayout* grid, int row) = nullptr;
    int minimumChanged = 1;
    // A tab of a container whose own Apply, OK and Cancel act on it: the
    // page's three are hidden (still made, so the page keeps its slots).
    bool buttonsHidden = false;
    QMargins margins{40, 40, 20, 20};  // the form grid's contents margins
  };
  static RecordTable recordTable(const Shape& shape);
  // The header these records share (offer bytes 0-5, channel counts at 8
  // and 12, alarm outputs at 16) with the linkage block at block.
  static AlarmLinkage::Layout sharedLayout(int block);

  CAlarmPeriod* periodDialog() const { return m_period; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();
  void onChannelNoChanged(int index);

 protected:
  CChannelAlarmPage(const Shape& shape, QWidget* parent);
  bool completeRecord(char* record, int size) override;

 private:
  int periodAt() const { return m_layout.block + AlarmLinkage::kAlarmPeriod; }

  AlarmLinkage::Layout m_layout;
  const char* m_trace;
  char* m_record = nullptr;
  CAlarmPeriod* m_period;
  CPtzActivationList* m_ptz = nullptr;
  QComboBox* m_channels;
  long m_loadedDevice = -1;
};
