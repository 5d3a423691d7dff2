// The dialog of the Overlay page that edits every channel's name at once:
// two names a row, labelled ChannelName1, ChannelName2, ...; a name of 64
// bytes or more warns, OK still accepts, and each name goes back cut on a
// character boundary to its 63 bytes and terminator. It edits its own copy
// of the 64-slot name table; only an accepted run is written back.
// GUI thread only.
#pragma once

#include <QList>
#include <array>

#include "widgets/frames/CBoxDialog.h"

class QLineEdit;

class CChannelNameSet : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kSlots = 64;
  static constexpr int kSlotBytes = 64;
  static constexpr int kTableBytes = kSlots * kSlotBytes;
  static constexpr int kCornerRadius = 15;

  explicit CChannelNameSet(QWidget* parent = nullptr);

  // Copies the table and shows total names (held to 0..64); the counts of
  // analog and digital channels are taken as given.
  void setChannelNames(const char* names, int total, int analogCount, int digitalCount);
  // Writes every shown name into its slot and the whole table to names.
  void getChannelNames(char* names);
  const QList<QLineEdit*>& edits() const { return m_edits; }

 public slots:
  void onChannelNameChanged(const QString& text);
  void onBtnOk() { accept(); }
  void onBtnCancel() { close(); }

 private:
  std::array<char, kTableBytes> m_names{};
  int m_total = 0;
  QList<QLineEdit*> m_edits;
};
