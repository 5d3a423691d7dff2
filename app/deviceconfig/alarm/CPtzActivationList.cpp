#include "alarm/CPtzActivationList.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "binding/RecordBytes.h"

namespace {
constexpr int kOperationShift = 16;
constexpr int kValueMask = 0xFFFF;
constexpr int kOperations = 4;

// An item's data: operation << 16 | value, 64 bits wide so that any 32-bit
// operation a device stores comes back unchanged.
QVariant pack(int operation, int value) {
  return QVariant::fromValue<qint64>((qint64(operation) << kOperationShift) | (value & kValueMask));
}
}  // namespace

CPtzActivationList::CPtzActivationList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ptzActivation"));
  hide();  // logic only: the controls are laid out by the page
  m_channels = new QComboBox(parent);
  m_channels->setObjectName(QStringLiteral("comboBoxPTZActivitionChannel"));
  m_operations = new QComboBox(parent);
  m_operations->setObjectName(QStringLiteral("comboBoxPTZActionOpr"));
  m_value = new QLineEdit(parent);
  m_value->setObjectName(QStringLiteral("lineEditPTZActivitionParam"));
  m_value->setValidator(new QIntValidator(0, kMaxValue, m_value));
  m_value->setContextMenuPolicy(Qt::NoContextMenu);
  for (int op = 0; op < kOperations; ++op) m_operations->addItem(operationName(op));
  connect(m_channels, &QComboBox::currentIndexChanged, this,
          &CPtzActivationList::onPTZActivitionChannelSelected);
  connect(m_operations, &QComboBox::currentIndexChanged, this, &CPtzActivationList::onPTZActiveOprSelected);
  connect(m_value, &QLineEdit::textEdited, this, &CPtzActivationList::onPTZActivitionParamEdit);
}

QString CPtzActivationList::operationName(int operation) {
  switch (operation) {
    case 1: return tr("Preset");
    case 2: return tr("Cruise");
    case 3: return tr("Pattern");
    default: return tr("None");
  }
}

QString CPtzActivationList::itemText(int channel, int operation, const QString& value) const {
  if (operation == 0)
    return QStringLiteral("%1%2-%3").arg(tr("Channel")).arg(channel + 1).arg(operationName(0));
  return QStringLiteral("%1%2-%3-%4")
      .arg(tr("Channel"))
      .arg(channel + 1)
      .arg(operationName(operation), value);
}

void CPtzActivationList::setChannelCount(int channels) { m_channelCount = std::clamp(channels, 0, kEntries); }

void CPtzActivationList::setRowVisible(bool visible) {
  m_rowVisible = visible;
  m_channels->setVisible(visible);
  m_operations->setVisible(visible);
  updateValueVisibility();
}

void CPtzActivationList::updateValueVisibility() {
  m_value->setVisible(m_rowVisible && m_operations->currentIndex() > 0);
}

void CPtzActivationList::loadBlock(const char* block, int size) {
  {
    const QSignalBlocker channels(m_channels);
    m_channels->clear();
    for (int k = 0; k < m_channelCount && (k + 1) * kEntryBytes <= size; ++k) {
      const int op = int(RecordBytes::readInt(block, size, k * kEntryBytes, 4, true));
      const int value = int(RecordBytes::readInt(block, size, k * kEntryBytes + 4, 4, true)) & kValueMask;
      m_channels->addItem(itemText(k, op, QString::number(value)), pack(op, value));
    }
  }
  onPTZActivitionChannelSelected(m_channels->currentIndex());
}

void CPtzActivationList::storeBlock(char* block, int size) const {
  for (int i = 0; i < m_channels->count() && (i + 1) * kEntryBytes <= size; ++i) {
    const qint64 data = m_channels->itemData(i).toLongLong();
    const int op = int(data >> kOperationShift);
    const int value = int(data & kValueMask);
    // Only entries whose item changed are written, so values the list cannot show survive.
    if (RecordBytes::readInt(block, size, i * kEntryBytes, 4, true) != op) {
      RecordBytes::writeInt(block, size, i * kEntryBytes, 4, op);
    }
    if ((RecordBytes::readInt(block, size, i * kEntryBytes + 4, 4, true) & kValueMask) != value) {
      RecordBytes::writeInt(block, size, i * kEntryBytes + 4, 4, value);
    }
  }
}

void CPtzActivationList::onPTZActivitionChannelSelected(int index) {
  if (index < 0) {
    updateValueVisibility();
    return;
  }
  const qint64 data = m_channels->itemData(index).toLongLong();
  m_value->setText(QString::number(data & kValueMask));
  const int op = int(data >> kOperationShift);
  {
    // Showing a channel's entry is not an edit of it.
    const QSignalBlocker block(m_operations);
    m_operations->setCurrentIndex(op >= 0 && op < kOperations ? op : -1);
  }
  updateValueVisibility();
}

void CPtzActivationList::onPTZActiveOprSelected(int operation) {
  const int channel = m_channels->currentIndex();
  if (operation < 0 || channel < 0) return;
  updateValueVisibility();
  const int value = int(m_channels->itemData(channel).toLongLong() & kValueMask);
  m_value->setText(QString::number(value));
  m_channels->setItemText(channel, itemText(channel, operation, QString::number(value)));
  m_channels->setItemData(channel, pack(operation, value));
}

void CPtzActivationList::onPTZActivitionParamEdit(const QString& text) {
  const int channel = m_channels->currentIndex();
  const int operation = m_operations->currentIndex();
  if (channel < 0 || operation < 0) return;
  const int value = std::clamp(text.toInt(), 0, kMaxValue);
  m_channels->setItemText(channel, itemText(channel, operation, text));
  m_channels->setItemData(channel, pack(operation, value));
}
