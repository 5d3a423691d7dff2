/*
 * Builds the search form for device records and turns one press of Search into a series of
 * queryRecord signals. onSearch first asks its listeners whether they are busy, then checks the
 * time range and the channels, and finally sends an opening query followed by one per logged-in
 * channel. Each query passes through onGetedSearchedChannel, which adds the times, the type and
 * the search number from the form's current state. The panel type set by onChangeRecordPannelType
 * decides whether the stricter rules of time mode apply.
 */
#include "CPlaybackSearchDevice.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "RecordTexts.h"
#include "SearchFormParts.h"
#include "core/facade/CGlobalLogic.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Position of "Key" in the type box built below, counted from 0 for "All". An item inserted before
// it shifts this number.
constexpr int kKeyItem = 5;
constexpr int kDeviceTreeUsage = 1;

}  // namespace

CPlaybackSearchDevice::CPlaybackSearchDevice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CPlaybackSearchDevice"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("PlaybackSearchDevice"));
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(5, 5, 5, 5);
  grid->setSpacing(5);

  m_tree = new CDeviceTreeWidget(frame, kDeviceTreeUsage);
  m_tree->setObjectName(QStringLiteral("PlaybackTree"));
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tree->setMinimumWidth(205);
  grid->addWidget(m_tree, 0, 0, 1, 3);
  m_video = new QRadioButton(tr("Video"), frame);
  m_video->setObjectName(QStringLiteral("PlaybackVideoRadio"));
  // Both radio buttons have the frame as parent, so Qt makes them exclude each other and checking
  // one clears the other.
  m_video->setChecked(true);
  m_picture = new QRadioButton(tr("Picture"), frame);
  m_picture->setObjectName(QStringLiteral("PlaybackPictureRadio"));
  grid->addWidget(m_video, 1, 1);
  grid->addWidget(m_picture, 1, 2);
  auto* typeLabel = new QLabel(tr("Type"), frame);
  typeLabel->setFixedWidth(45);
  m_type = SearchFormParts::makeTypeBox({tr("All"), tr("IOAlarm"), tr("MotionAlarm"), tr("Regular"),
                                         tr("Manual"), tr("Key"), tr("Video Analyse")},
                                        frame);
  m_type->setCurrentIndex(0);
  grid->addWidget(typeLabel, 2, 0);
  grid->addWidget(m_type, 2, 1, 1, 2);
  const QDate today = QDate::currentDate();
  m_begin = SearchFormParts::makeTimeEdit(QDateTime(today, QTime(0, 0, 0)), "PlaybackBeginEdit", frame);
  m_end = SearchFormParts::makeTimeEdit(QDateTime(today, QTime(23, 59, 59)), "PlaybackEndEdit", frame);
  grid->addWidget(new QLabel(tr("Begin"), frame), 3, 0);
  grid->addWidget(m_begin, 3, 1, 1, 2);
  grid->addWidget(new QLabel(tr("End"), frame), 4, 0);
  grid->addWidget(m_end, 4, 1, 1, 2);
  m_search = new QToolButton(frame);
  m_search->setObjectName(QStringLiteral("NormalToolButton"));
  m_search->setText(tr("Search"));
  m_search->setFixedHeight(30);
  m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(m_search, 5, 0, 1, 3);

  // Default source of the checked channels. onSearch calls it anew for each search, so it sees the
  // current check marks.
  m_channels = [this] { return m_tree->selectedChannels(); };
  connect(m_search, &QToolButton::clicked, this, &CPlaybackSearchDevice::onSearch);
  // The signal carries no arguments, so qOverload<> picks the slot overload that takes none.
  connect(this, &CPlaybackSearchDevice::getSelectedChannels, m_tree,
          qOverload<>(&CDeviceTreeWidget::onGetSelectedChannels));
  connect(m_tree, &CDeviceTreeWidget::channelSelected, this, &CPlaybackSearchDevice::onGetedSearchedChannel);
  connect(m_tree, &CDeviceTreeWidget::noticeHasSelectedChannels, this,
          &CPlaybackSearchDevice::noticeHasSelectedChannels);
  connect(m_video, &QRadioButton::clicked, this, &CPlaybackSearchDevice::onRadioVideoClicked);
  connect(m_picture, &QRadioButton::clicked, this, &CPlaybackSearchDevice::onRadioPictureClicked);
}

// The box holds video type numbers as item data. With pictures chosen, the number is translated by
// RecordTexts::pictureType, so the items stay the same for both kinds.
int CPlaybackSearchDevice::queryType() const {
  const int type = m_type->currentData().toInt();
  return m_picture->isChecked() ? RecordTexts::pictureType(type) : type;
}

void CPlaybackSearchDevice::onSearch() {
  bool busy = false;
  // The answer comes back through the reference to this local variable, so the receiver must be
  // connected directly; a queued slot would run too late. With no receiver, busy stays false and
  // the search goes on.
  emit isDownloading(busy);
  if (busy) {
    FancyMessageBox::showMessage(tr("Some record is downloading, please wait"));
    return;
  }
  emit isSearching(busy);
  if (busy) {
    FancyMessageBox::showMessage(tr("Some record is searching, please wait"));
    return;
  }
  if (!SearchFormParts::checkOrder(m_begin->dateTime(), m_end->dateTime())) return;
  // Time mode refuses pictures and a range that fails checkOneDay. Other panel types may search
  // several days.
  if (m_panelType == SearchFormParts::kTimeMode) {
    if (m_picture->isChecked()) {
      FancyMessageBox::showMessage(tr("Time mode can only search record!"));
      return;
    }
    if (!SearchFormParts::checkOneDay(m_begin, m_end)) return;
  }
  const bool oneDay = m_begin->date() == m_end->date();
  ++m_counter;
  emit recordTypeSearch(queryType());
  // The listeners have been told of the new search before the channels are counted, so this signal
  // also goes out when the channel checks below end the search.
  emit preSearchRecord();
  const QList<Channel> channels = m_channels();
  if (channels.size() > SearchFormParts::kMaxChannels) {
    FancyMessageBox::showMessage(
        QStringLiteral("%1 %2")
            .arg(tr("the selected channel is too much, the selected channel cann't more the"))
            .arg(SearchFormParts::kMaxChannels));
    return;
  }
  if (channels.isEmpty()) {
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    return;
  }
  // Has to precede the channel queries, since it opens the search they belong to. It carries the
  // same times, type and search number as they do.
  onGetedSearchedChannel(kSearchStart, 0);
  for (const Channel& channel : channels) {
    Kelm_DeviceInfo info{};
    const int found = CGlobalLogic::Instance()->getDeviceInfo(channel.first, &info);
    // A device that is unknown or has no positive login handle is reported and skipped, and the
    // remaining channels are still queried. An unknown device has an empty name in the message.
    if (found <= 0 || info.LoginHandle <= 0) {
      const QString name =
          found > 0 ? QString::fromLocal8Bit(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)))
                    : QString();
      FancyMessageBox::showMessage(QStringLiteral("%1 %2").arg(name, tr("Off Line")));
      continue;
    }
    onGetedSearchedChannel(channel.first, channel.second);
  }
  emit noticeHasSelectedChannels(true);
  emit supportMerge(oneDay);
}

void CPlaybackSearchDevice::onGetedSearchedChannel(int deviceId, int channel) {
  // When the counter stands at 9, the next search raises it to 10; if that search passes the
  // channel checks, the opening query turns it to 0 here, and the channel queries that follow
  // carry 0 as well.
  if (m_counter == kSearchNumbers) m_counter = 0;
  emit queryRecord(deviceId, channel, m_begin->dateTime(), m_end->dateTime(), queryType(), m_counter);
}

// Adjusts the edits on entering time mode, where onSearch insists on checkOneDay. Leaving time
// mode does not restore the earlier range.
void CPlaybackSearchDevice::onChangeRecordPannelType(int type) {
  m_panelType = type;
  if (type == SearchFormParts::kTimeMode) SearchFormParts::endOnBeginDate(m_begin, m_end);
}

// Only the visible text changes between "Key" and "IdximgPic"; the item keeps its data and the
// selection stays. These slots hang on clicked, which Qt does not emit for setChecked, so a change
// made in code does not relabel the item.
void CPlaybackSearchDevice::onRadioVideoClicked() { m_type->setItemText(kKeyItem, tr("Key")); }

void CPlaybackSearchDevice::onRadioPictureClicked() { m_type->setItemText(kKeyItem, tr("IdximgPic")); }
