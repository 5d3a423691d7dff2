// The video analysis page (function 27, record type 76, 14180 bytes, one
// channel): analysis on or off, one algorithm per channel - the perimeter
// rule, the object rule, video diagnosis or dome tracking, as the channel's
// bytes and the device offer them - with its rule dialog, the interval and
// the alarm linkage block at 704 edited with check groups. The algorithm
// list carries each algorithm's id, so a channel that lacks one algorithm
// still saves the id of the one shown. Dome tracking leaves the linkage to
// the device: its rows are disabled. GUI thread only.
#pragma once

#include <QVector>

#include "alarm/AlarmLinkage.h"
#include "framework/CConfigPageBase.h"

class CAlarmPeriod;
class CPtzActivationList;
class CRegulationDomeCamera;
class CRegulationGoods;
class CRegulationPainting;
class CRegulationdiagnosis;
class QCheckBox;
class QComboBox;
class QToolButton;

class CVideoAnalyseConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 76;
  static constexpr int kSize = 14180;
  // Record offsets.
  static constexpr int kPeaOffered = 20;  // one byte per channel
  static constexpr int kOscOffered = 152;
  static constexpr int kOscKinds = 280;  // int32, handed to the object rule dialog
  static constexpr int kAvdOffered = 284;
  static constexpr int kChannelBytes = 128;
  static constexpr int kEnable = 696;
  static constexpr int kAlgorithm = 700;
  static constexpr int kBlock = 704;
  static constexpr int kPeaRule = 3264;
  static constexpr int kOscRule = 3532;
  static constexpr int kAvdRule = 5776;
  static constexpr int kBctRule = 5856;
  static constexpr int kPresetMasks = 6244;
  static constexpr int kPresetMaskBytes = 124;
  static constexpr int kPresetMaskEntries = 64;
  static constexpr int kRuleShowTraces = 0;  // words of the perimeter and object rules
  static constexpr int kRuleDisplay = 4;
  // Algorithm ids as the record keeps them.
  static constexpr int kPea = 0;
  static constexpr int kOsc = 1;
  static constexpr int kAvd = 2;
  static constexpr int kBctOld = 3;  // never written; read as dome tracking
  static constexpr int kBct = 4;
  // Rule picture kinds.
  static constexpr int kPicturePea = 1;
  static constexpr int kPictureOsc = 2;
  static constexpr int kPictureBct = 4;
  // Capability bytes of the device.
  static constexpr int kCapDome = 183;
  static constexpr int kCapMoreDiagnosis = 29;

  static AlarmLinkage::Layout layout();
  static RecordTable recordTable();

  explicit CVideoAnalyseConfig(QWidget* parent = nullptr);

  CAlarmPeriod* periodDialog() const { return m_period; }
  CRegulationPainting* peaDialog() const { return m_pea; }
  CRegulationGoods* oscDialog() const { return m_osc; }
  CRegulationdiagnosis* avdDialog() const { return m_avd; }
  CRegulationDomeCamera* bctDialog() const { return m_bct; }
  // The bound channel's preset-region record, or -1 past the record's 64.
  int presetMaskAt() const;

 signals:
  void catchRulePicture(int kind);
  void updateRulePEACapturepic(const QString& path);
  void updateRuleOSACapturepic(const QString& path);
  void updateRuleBCTCapturepic(const QString& path);
  void updateRuleCapturePic(const QString& path, int kind);
  void ptzControllOrder(int a, int b, int c, int d, int e);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onOK();
  void onApply() { onSaveConfig(); }
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();
  void onGetStrRulePea();
  void onGetStrRuleOSC();
  void onGetStrRulwAVD();
  void onGetStrRulwBCT();
  void onEnableCheckStatusChanged(int state);
  void onFunctionChoice();
  void onArithmethisChoice(int index);
  void onRuleCapturepicType(const QString& path, int kind);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  // The bound channel's byte of a per-channel array; channels outside it
  // offer nothing.
  bool channelOffers(int array) const;
  void fillAlgorithms();
  int shownAlgorithm() const;
  // The rows that follow the algorithm: trace and display boxes, linkage.
  void followAlgorithm(int algorithm);
  void setLinkageEnabled(bool on);
  // Where the trace and display words of an algorithm lie (-1: none).
  static int ruleWordsAt(int algorithm);
  // The trace and display boxes into the words of algorithm's rule.
  void storeRuleBoxes(int algorithm, char* record, int size) const;
  void onRuleBoxToggled();
  void noteEdit();

  char* m_record = nullptr;
  int m_channel = -1;
  CAlarmPeriod* m_period;
  CRegulationPainting* m_pea;
  CRegulationGoods* m_osc;
  CRegulationdiagnosis* m_avd;
  CRegulationDomeCamera* m_bct;
  CPtzActivationList* m_ptz = nullptr;
  QCheckBox* m_enable;
  QComboBox* m_algorithms;
  QToolButton* m_periodButton;
  QToolButton* m_ruleButton;
  QCheckBox* m_showTraces;
  QCheckBox* m_displayRule;
};
