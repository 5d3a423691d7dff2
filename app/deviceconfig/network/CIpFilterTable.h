// The two address lists of the IP filter record - the banned (black) and the
// trusted (white) list, 64 IPv4 slots each, one after the other - shown one
// at a time in a table of a numbered check column and the address. A slot
// holds the octets in written order; a zero slot is empty. A list loads its
// filled slots as consecutive rows; a list that Add or Delete changed is
// stored compactly from slot 0, one left alone goes back byte for byte.
// GUI thread only.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QTableView>
#include <array>
#include <cstdint>

#include "binding/RecordTable.h"

class QStandardItemModel;

class CIpFilterTable : public QTableView, public IRecordBlockEditor {
  Q_OBJECT

 public:
  static constexpr int kSlots = 64;
  static constexpr int kListBytes = kSlots * 4;
  static constexpr int kBlockBytes = 2 * kListBytes;
  enum List { Banned = 0, Trusted = 1 };

  explicit CIpFilterTable(QWidget* parent = nullptr);

  void loadBlock(const char* block, int size) override;
  void storeBlock(char* block, int size) const override;

  // Shows list (Banned or Trusted; anything else: an empty table) with its
  // column header; no list changes.
  void showList(int list);
  int shownList() const { return m_shown; }
  // Adds the typed dotted address to the shown list; null when added, else
  // the refusal's source text (the page translates it). own: the computer's
  // addresses, which the banned list refuses.
  const char* add(const QString& typed, const QList<QHostAddress>& own);
  // Removes the rows whose check box is checked; null when done, else the
  // refusal's source text.
  const char* removeChecked();
  // The addresses of a list in row order.
  QList<QHostAddress> addresses(int list) const;
  QStandardItemModel* addressModel() const { return m_model; }

 signals:
  // Add or Delete changed a list.
  void edited();

 private:
  using Slots = std::array<uint32_t, kSlots>;  // each slot as its octets read big-endian
  static bool listed(const Slots& held, uint32_t address);
  void fill();
  void setRowsOf(int list, const QList<uint32_t>& rows);

  QStandardItemModel* m_model;
  std::array<Slots, 2> m_lists{};
  std::array<bool, 2> m_edited{};
  int m_shown = Banned;
};
