// The exposure rows the camera parameter and advanced pages share: the
// exposure-mode list built from the record's sorted exposure-time table
// ("Auto" first), and the limit edits in milliseconds, which are checked
// (0.1 to 80 ms) and stored only while the mode is automatic; a lower limit
// typed above the upper one is copied there. The widgets belong to the page.
// GUI thread only.
#pragma once

class QComboBox;
class QLineEdit;
class QObject;

class CameraExposureRows {
 public:
  CameraExposureRows(QObject* page, QComboBox* mode, QLineEdit* lower, QLineEdit* upper);

  // Sorts the record's exposure-time table, rebuilds the mode list (quietly)
  // and shows channel's limits ("0" and "80.0" when both are unset).
  void load(char* record, int size, int channel) const;
  // True unless the mode is automatic and a limit lies outside 0.1..80 ms,
  // which shows the page's message.
  bool limitsAccepted() const;
  // Writes channel's limits as typed when the mode is automatic.
  void storeLimits(char* record, int size, int channel) const;

 private:
  QComboBox* m_mode;
  QLineEdit* m_lower;
  QLineEdit* m_upper;
};
