/*
 * Keeps the flag array as boolean data on the list's items and keeps the box and the captions in
 * step with it. A change of the current item sets the box; a change of the box rewrites the
 * current item's data and caption. Signals are blocked on the first path, so loading or selecting
 * emits no flagsEdited.
 */
#include "editors/CChannelFlagCombo.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <algorithm>

namespace {
constexpr int kChecked = 2;  // Qt::Checked as stateChanged reports it
}

CChannelFlagCombo::CChannelFlagCombo(QWidget* parent, const char* name, const char* enableName)
    : QComboBox(parent) {
  setObjectName(QLatin1String(name));
  setMinimumWidth(160);
  m_enable = new QCheckBox(tr("Enable"), parent);
  m_enable->setObjectName(QLatin1String(enableName));
  connect(this, &QComboBox::currentIndexChanged, this, &CChannelFlagCombo::onChannelSelected);
  connect(m_enable, &QCheckBox::stateChanged, this, &CChannelFlagCombo::onEnableStatusChanged);
}

QString CChannelFlagCombo::captionOf(int index, bool flagged) const {
  const QString text = QStringLiteral("%1%2").arg(tr("Channel")).arg(index + 1);
  return flagged ? text + QLatin1Char(' ') + tr("Enable") : text;
}

void CChannelFlagCombo::setFlags(int count, const QByteArray& flags) {
  {
    const QSignalBlocker block(this);
    clear();
    const int n = std::clamp(count, 0, kMaxChannels);
    for (int i = 0; i < n; ++i) {
      // Channels past the end of a short array count as unflagged: count 200 with 16 bytes lists
      // 128 items, and those from index 16 on are clear.
      const bool flagged = i < flags.size() && flags[i] != 0;
      addItem(captionOf(i, flagged), flagged);
    }
    setCurrentIndex(n > 0 ? 0 : -1);
  }
  // Called by hand because the list's signals were blocked above; for an empty list the index is
  // -1 and the box is unchecked.
  onChannelSelected(currentIndex());
}

QByteArray CChannelFlagCombo::flags() const {
  // The whole array: flags past the listed channels are cleared.
  QByteArray out(kMaxChannels, '\0');
  // Stays inside the array because setFlags lists at most kMaxChannels items.
  for (int i = 0; i < count(); ++i) out[i] = itemData(i).toBool() ? 1 : 0;
  return out;
}

void CChannelFlagCombo::onChannelSelected(int index) {
  // Showing a channel's flag is not an edit of it.
  const QSignalBlocker block(m_enable);
  m_enable->setChecked(index >= 0 && itemData(index).toBool());
}

void CChannelFlagCombo::onEnableStatusChanged(int state) {
  const int index = currentIndex();
  if (index < 0) return;
  const bool flagged = state == kChecked;
  setItemText(index, captionOf(index, flagged));
  setItemData(index, flagged);
  emit flagsEdited();
}
