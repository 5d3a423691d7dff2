// The day/night rows the camera parameter and image pages share: the mode
// list built on every load from the device's capability bytes (216 leaves
// out the three basic modes, 178 adds the plate mode) and the record's
// flags (5 adds IntellMotionDetect, 6 WarmLight and IntelligentInfrared),
// each item carrying its mode code; and the rows that follow the chosen
// mode: the switching threshold for modes 0-2, the day/night adjustment for
// the others. The widgets belong to the page. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

class CameraDayNightRows {
 public:
  static constexpr int kCapNoBasicDayNight = 216;
  static constexpr int kCapPlateMode = 178;
  static constexpr int kModes = 7;

  // thresholdRow and adjustRow: the object names of each row's widgets.
  CameraDayNightRows(QWidget* page, QComboBox* list, QStringList thresholdRow, QStringList adjustRow);

  // Refills the list (quietly) for the bound device and the record's flags.
  void rebuild(const char* record, int size) const;
  // Shows the rows of mode: the threshold for 0-2, else the adjustment.
  void showRowsFor(int mode) const;
  // The mode's translated name.
  static QString modeName(int mode);

 private:
  void showRow(const QStringList& names, bool shown) const;

  QWidget* m_page;
  QComboBox* m_list;
  QStringList m_thresholdRow;
  QStringList m_adjustRow;
};
