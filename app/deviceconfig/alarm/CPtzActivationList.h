// The PTZ activation row of the alarm linkage block: a channel list whose
// items carry each channel's operation and number (operation << 16 | value),
// the operation list ("None", "Preset", "Cruise", "Pattern") and the number
// field (0..255). It edits the block's 64-entry table of 8-byte entries
// (int32 operation, int32 value) as one record block; entries past the
// channel count - or past the table - are never touched.
// GUI thread only.
#pragma once

#include <QWidget>

#include "binding/RecordTable.h"

class QComboBox;
class QLineEdit;

class CPtzActivationList : public QWidget, public IRecordBlockEditor {
  Q_OBJECT

 public:
  static constexpr int kEntries = 64;
  static constexpr int kEntryBytes = 8;
  static constexpr int kTableBytes = kEntries * kEntryBytes;
  static constexpr int kMaxValue = 255;

  // The three controls are made as children of parent (the page's form) and
  // laid out by the page; this object only holds the logic.
  explicit CPtzActivationList(QWidget* parent);

  // Channels shown by the next load (clamped to the table).
  void setChannelCount(int channels);
  void loadBlock(const char* block, int size) override;
  void storeBlock(char* block, int size) const override;

  QComboBox* channelList() const { return m_channels; }
  QComboBox* operationList() const { return m_operations; }
  QLineEdit* valueField() const { return m_value; }
  // Shows or hides the row (the record's PTZ capability).
  void setRowVisible(bool visible);

  static QString operationName(int operation);

 public slots:
  void onPTZActivitionChannelSelected(int index);
  void onPTZActiveOprSelected(int operation);
  void onPTZActivitionParamEdit(const QString& text);

 private:
  QString itemText(int channel, int operation, const QString& value) const;
  void updateValueVisibility();

  QComboBox* m_channels;
  QComboBox* m_operations;
  QLineEdit* m_value;
  int m_channelCount = 0;
  bool m_rowVisible = true;
};
