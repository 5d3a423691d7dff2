// The daylight-saving dialog: edits the begin and end points of a device's
// daylight-saving time, each by week (month, which occurrence of a weekday,
// weekday, time) or by date (date and time). The mode follows the begin
// point's week. It edits its own copy of the two points: the General system
// page opens it as a sub-form on the 48 bytes at the record's daylight-saving
// block, and only an accepted run goes back into the record.
// GUI thread only.
#pragma once

#include <QDate>
#include <array>
#include <cstdint>

#include "binding/RecordTable.h"
#include "widgets/frames/CBoxDialog.h"

class QComboBox;
class QDateEdit;
class QRadioButton;
class QTimeEdit;

// One daylight-saving point as the record holds it: six little-endian int32.
struct DstTimeInfo {
  int32_t year = 0;
  int32_t month = 0;  // 1-12
  int32_t week = 0;   // 0: a date; 1-5: first .. fourth, last occurrence of the weekday
  int32_t day = 0;    // week 0: day of the month; else the weekday, 0 Sunday
  int32_t hour = 0;
  int32_t minute = 0;

  static constexpr int kBytes = 24;
  // Reads and writes the point at block; nothing when it does not fit size.
  static DstTimeInfo read(const char* block, int size);
  void write(char* block, int size) const;
};

class CDSTSettingDlg : public CBoxDialog, public IRecordBlockEditor {
  Q_OBJECT

 public:
  static constexpr int kWidth = 645;
  static constexpr int kHeight = 234;
  // The block the dialog edits: begin point, then end point.
  static constexpr int kBlockBytes = 2 * DstTimeInfo::kBytes;

  explicit CDSTSettingDlg(QWidget* parent = nullptr);

  // Copies both points in and shows them; nothing unless both are given.
  void setDstTime(const DstTimeInfo* begin, const DstTimeInfo* end);
  // Copies the stored points out; nothing unless both are given.
  void getDstTime(DstTimeInfo* begin, DstTimeInfo* end) const;

  void loadBlock(const char* block, int size) override;
  // The points as the form shows them, into the block.
  void storeBlock(char* block, int size) const override;

 public slots:
  // true: by week.
  void onSelectWeek(bool week);
  // Reads the form into the stored points and accepts.
  void onSaveConfig();

 private:
  struct Row {
    QComboBox* month;
    QComboBox* index;
    QComboBox* weekday;
    QDateEdit* date;
    QTimeEdit* time;
  };
  struct RowPoint {
    const Row* row;
    const DstTimeInfo* point;
    int fallbackMonth;  // where a point without a valid date shows: the 1st of it, this year
  };
  Row makeRow(const char* suffix);
  std::array<RowPoint, 2> rows() const;
  // Shows the row in one mode: the weekday by week, the date either way.
  void showRow(const Row& row, const DstTimeInfo& point, bool byWeek, int fallbackMonth);
  DstTimeInfo pointFromForm(const Row& row) const;

  QRadioButton* m_week;
  QRadioButton* m_date;
  Row m_begin;
  Row m_end;
  DstTimeInfo m_storedBegin;
  DstTimeInfo m_storedEnd;
};
