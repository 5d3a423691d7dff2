#include "network/CIpFilterTable.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <cstring>

#include "binding/RecordBytes.h"

namespace {
constexpr int kRowHeight = 20;
// The texts are the IP filter tab's own.
constexpr const char* kContext = "CNetIPFiliter";

QString text(const char* source) { return QCoreApplication::translate(kContext, source); }

uint32_t slotAt(const char* block, int at) {
  const auto* b = reinterpret_cast<const unsigned char*>(block + at);
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

void putSlot(char* block, int at, uint32_t address) {
  block[at] = char(address >> 24);
  block[at + 1] = char(address >> 16);
  block[at + 2] = char(address >> 8);
  block[at + 3] = char(address);
}

}  // namespace

CIpFilterTable::CIpFilterTable(QWidget* parent) : QTableView(parent), m_model(new QStandardItemModel(this)) {
  m_model->setHorizontalHeaderLabels({text("No."), text("Disable IP")});
  setModel(m_model);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setColumnWidth(0, 60);
  setColumnWidth(1, 180);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void CIpFilterTable::loadBlock(const char* block, int size) {
  for (int list = 0; list < 2; ++list) {
    for (int slot = 0; slot < kSlots; ++slot) {
      const int at = list * kListBytes + slot * 4;
      m_lists[size_t(list)][size_t(slot)] = at + 4 <= size ? slotAt(block, at) : 0;
    }
  }
  m_edited = {};
  showList(Banned);
}

void CIpFilterTable::storeBlock(char* block, int size) const {
  for (int list = 0; list < 2; ++list) {
    // A list nobody edited keeps its bytes, gaps and all.
    if (!m_edited[size_t(list)]) continue;
    int kept = 0;
    for (uint32_t address : m_lists[size_t(list)]) {
      if (address == 0) continue;
      const int at = list * kListBytes + kept++ * 4;
      if (at + 4 <= size) putSlot(block, at, address);
    }
    for (; kept < kSlots; ++kept) {
      const int at = list * kListBytes + kept * 4;
      if (at + 4 <= size) putSlot(block, at, 0);
    }
  }
}

void CIpFilterTable::showList(int list) {
  m_shown = list;
  m_model->setHorizontalHeaderLabels({text("No."), text(list == Trusted ? "Licensed IP" : "Disable IP")});
  fill();
}

void CIpFilterTable::fill() {
  m_model->removeRows(0, m_model->rowCount());
  if (m_shown != Banned && m_shown != Trusted) return;
  for (uint32_t address : m_lists[size_t(m_shown)]) {
    if (address == 0) continue;
    const int row = m_model->rowCount();
    auto* number = new QStandardItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    auto* text = new QStandardItem(QHostAddress(address).toString());
    text->setTextAlignment(Qt::AlignCenter);
    m_model->appendRow({number, text});
    setRowHeight(row, kRowHeight);
  }
}

bool CIpFilterTable::listed(const Slots& held, uint32_t address) {
  for (uint32_t slot : held)
    if (slot == address) return true;
  return false;
}

void CIpFilterTable::setRowsOf(int list, const QList<uint32_t>& rows) {
  Slots& held = m_lists[size_t(list)];
  held.fill(0);
  for (int i = 0; i < rows.size() && i < kSlots; ++i) held[size_t(i)] = rows[i];
  m_edited[size_t(list)] = true;
  fill();
  emit edited();
}

const char* CIpFilterTable::add(const QString& typed, const QList<QHostAddress>& own) {
  const int list = m_shown == Banned ? Banned : Trusted;
  uint32_t address = 0;
  // 0.0.0.0 marks an empty slot: it can never be stored.
  if (!RecordBytes::parseIpv4(typed, &address) || address == 0)
    return QT_TRANSLATE_NOOP("CNetIPFiliter", "Please input IpAdress");
  if (list == Banned) {
    for (const QHostAddress& mine : own) {
      if (mine.protocol() == QAbstractSocket::IPv4Protocol && mine.toIPv4Address() == address)
        return QT_TRANSLATE_NOOP("CNetIPFiliter", "IP is HostIP!");
    }
  }
  // An address stands in one list at most, whichever is shown.
  if (listed(m_lists[Banned], address))
    return QT_TRANSLATE_NOOP("CNetIPFiliter", "IP is existed in BannedList !");
  if (listed(m_lists[Trusted], address))
    return QT_TRANSLATE_NOOP("CNetIPFiliter", "IP is existed in TrustList !");
  QList<uint32_t> rows;
  for (uint32_t held : m_lists[size_t(list)])
    if (held != 0) rows.append(held);
  if (rows.size() >= kSlots) return QT_TRANSLATE_NOOP("CNetIPFiliter", "The list is full");
  rows.append(address);
  setRowsOf(list, rows);
  return nullptr;
}

const char* CIpFilterTable::removeChecked() {
  if (m_shown != Banned && m_shown != Trusted)
    return QT_TRANSLATE_NOOP("CNetIPFiliter", "Please select one item!");
  QList<uint32_t> rows;
  bool removed = false;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    const QStandardItem* number = m_model->item(row, 0);
    if (number && number->checkState() == Qt::Checked) {
      removed = true;
      continue;
    }
    uint32_t address = 0;
    if (const QStandardItem* text = m_model->item(row, 1);
        text && RecordBytes::parseIpv4(text->text(), &address))
      rows.append(address);
  }
  if (!removed) return QT_TRANSLATE_NOOP("CNetIPFiliter", "Please select one item!");
  setRowsOf(m_shown, rows);
  return nullptr;
}

QList<QHostAddress> CIpFilterTable::addresses(int list) const {
  QList<QHostAddress> out;
  if (list != Banned && list != Trusted) return out;
  for (uint32_t address : m_lists[size_t(list)])
    if (address != 0) out.append(QHostAddress(address));
  return out;
}
