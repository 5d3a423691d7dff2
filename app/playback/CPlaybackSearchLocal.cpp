/*
 * Builds the search form for local records and sends one queryRecord for each channel the tree
 * reports. onSearch checks the range and the number of channels, announces the search, and asks
 * the tree for its channels with getSelectedChannels. The tree answers through channelSelected,
 * which leads to onGetedSearchedChannel, where the form's times and type are added.
 */
#include "CPlaybackSearchLocal.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "SearchFormParts.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kLocalTreeUsage = 2;

}  // namespace

CPlaybackSearchLocal::CPlaybackSearchLocal(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CPlaybackSearchLocal"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("PlaybackSearchLocal"));
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(5, 5, 5, 5);
  grid->setSpacing(5);
  m_tree = new CDeviceTreeWidget(frame, kLocalTreeUsage);
  m_tree->setObjectName(QStringLiteral("PlaybackTree"));
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tree->setMinimumWidth(205);
  grid->addWidget(m_tree, 0, 0, 1, 2);
  auto* typeLabel = new QLabel(tr("Type"), frame);
  typeLabel->setFixedWidth(45);
  m_type = SearchFormParts::makeTypeBox(
      {tr("All"), tr("IOAlarm"), tr("Smart alert"), tr("Regular"), tr("Manual")}, frame);
  // Selects "All" by its data value 0 rather than by position, so the start choice does not depend
  // on the order of the items.
  m_type->setCurrentIndex(m_type->findData(0));
  grid->addWidget(typeLabel, 2, 0);
  grid->addWidget(m_type, 2, 1);
  const QDate today = QDate::currentDate();
  m_begin = SearchFormParts::makeTimeEdit(QDateTime(today, QTime(0, 0, 0)), "PlaybackBeginEdit", frame);
  m_end = SearchFormParts::makeTimeEdit(QDateTime(today, QTime(23, 59, 59)), "PlaybackEndEdit", frame);
  grid->addWidget(new QLabel(tr("Begin"), frame), 3, 0);
  grid->addWidget(m_begin, 3, 1);
  grid->addWidget(new QLabel(tr("End"), frame), 4, 0);
  grid->addWidget(m_end, 4, 1);
  m_search = new QToolButton(frame);
  m_search->setObjectName(QStringLiteral("NormalToolButton"));
  m_search->setText(tr("Search"));
  m_search->setFixedHeight(30);
  m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(m_search, 5, 0, 1, 2);

  connect(m_search, &QToolButton::clicked, this, &CPlaybackSearchLocal::onSearch);
  connect(this, &CPlaybackSearchLocal::getSelectedChannels, m_tree,
          qOverload<>(&CDeviceTreeWidget::onGetSelectedChannels));
  // This connection carries the second half of a search: without it onSearch would announce a
  // search and no query would follow.
  connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchLocal::onGetedSearchedChannel);
  connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
          &CPlaybackSearchLocal::noticeHasSelectedChannels);
}

void CPlaybackSearchLocal::onSearch() {
  if (!SearchFormParts::checkOrder(m_begin->dateTime(), m_end->dateTime())) return;
  // The one-day check runs only in time mode; the order check above applies to each panel type.
  if (m_panelType == SearchFormParts::kTimeMode && !SearchFormParts::checkOneDay(m_begin, m_end)) return;
  // The channels are only counted here. The queries are made from what the tree reports
  // afterwards, so the limit must be tested before the tree is asked.
  const int channels = int(m_tree->selectedChannels().size());
  if (channels > SearchFormParts::kMaxChannels) {
    FancyMessageBox::showMessage(QStringLiteral("%1 %2 %3")
                                     .arg(tr("Maximum"))
                                     .arg(SearchFormParts::kMaxChannels)
                                     .arg(tr("channels playback is supported")));
    return;
  }
  if (channels == 0) {
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    return;
  }
  // Sent once the checks have passed, so a refused search does not trigger it. It must come before
  // getSelectedChannels: directly connected receivers then clear the old results before the first
  // query leaves.
  emit preSearchRecord();
  emit getSelectedChannels();
}

// Runs once per reported channel and reads the edits and the type box each time. The type is the
// item's data, not its position in the box.
void CPlaybackSearchLocal::onGetedSearchedChannel(int deviceId, int channel) {
  emit queryRecord(deviceId, channel, m_begin->dateTime(), m_end->dateTime(), m_type->currentData().toInt());
}

// The type is kept for the one-day check in onSearch. Only a switch to time mode touches the
// edits.
void CPlaybackSearchLocal::onChangeRecordPannelType(int type) {
  m_panelType = type;
  if (type == SearchFormParts::kTimeMode) SearchFormParts::endOnBeginDate(m_begin, m_end);
}
