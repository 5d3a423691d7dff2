// The "Black and White List Mode" tab (function 5): for each list its work
// mode and how a recognised plate is matched against it. "Exact" excludes
// the other three match options; "Plain Char" enables the tolerated length.
// The record holds the black half first; radio ids (OffLine 0, Always 1,
// Close 2) differ from the bytes (Close 0, OffLine 1, Always 2).
// GUI thread only.
#pragma once

#include <array>

#include "PlateSettingWidget.h"
#include "exchange/PlateRecords.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

class CLprBlackWhiteListConfigWidget : public PlateSettingWidget {
  Q_OBJECT

 public:
  explicit CLprBlackWhiteListConfigWidget(QWidget* parent = nullptr);

 public slots:
  // codes 0..9 the black list's controls, 10..19 the white list's.
  void onRadioBtnWorkMode(int code);
  void onStateChangedPlainCharBlack(int state);
  void onStateChangedPlainCharWhite(int state);

 protected:
  void showRecord() override;
  bool fillRecord() override;

 private:
  struct ListControls {
    QButtonGroup* modes = nullptr;      // ids OffLine 0, Always 1, Close 2
    QButtonGroup* lengths = nullptr;    // ids 0..2 for lengths 1..3
    std::array<QCheckBox*, 4> match{};  // Exact, ignore Chinese, similar, plain
  };
  QGroupBox* buildList(ListControls& list, const char* suffix, const QString& title, int firstCode);
  static void fillHalf(const ListControls& list, plate::LPRListModeEntry& half, uint8_t listType);
  static void showHalf(ListControls& list, const plate::LPRListModeEntry& half);

  plate::LPRBlackWhiteListModeConfig m_record{};
  ListControls m_black;
  ListControls m_white;
};
