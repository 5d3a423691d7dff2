#include "SearchFormParts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QPainter>
#include <QPixmap>

#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace SearchFormParts {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CPlaybackSearchDevice", text); }

// The swatch colour of a record type; "All" has none.
QColor typeColour(int type) {
  static const SkinColorId kColours[] = {-1,
                                         SkinColor::RecordIOAlarm,
                                         SkinColor::RecordMotion,
                                         SkinColor::RecordRegular,
                                         SkinColor::RecordMannal,
                                         SkinColor::RecordKey,
                                         SkinColor::RecordCustom};
  if (type <= 0 || type >= int(std::size(kColours))) return Qt::transparent;
  return skinColor(kColours[type]);
}

QIcon swatch(int type) {
  QPixmap picture = QPixmap(skinPath() + QStringLiteral("/buttons/skin.png"));
  if (picture.isNull()) picture = QPixmap(20, 20);
  picture = picture.scaled(20, 20);
  picture.fill(typeColour(type));
  return QIcon(picture);
}

}  // namespace

QDateTimeEdit* makeTimeEdit(const QDateTime& value, const char* objectName, QWidget* parent) {
  auto* edit = new QDateTimeEdit(value, parent);
  edit->setObjectName(QLatin1String(objectName));
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  edit->setCalendarPopup(true);
  edit->calendarWidget()->setLocale(CMainIni::locale());
  edit->setCurrentSection(QDateTimeEdit::DaySection);
  edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return edit;
}

QComboBox* makeTypeBox(const QStringList& names, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("PlaybackTypeBox"));
  box->setFixedHeight(25);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  box->setIconSize(QSize(20, 20));
  for (int type = 0; type < names.size(); ++type) box->addItem(swatch(type), names[type], type);
  return box;
}

bool checkOrder(const QDateTime& begin, const QDateTime& end) {
  if (begin.toSecsSinceEpoch() < end.toSecsSinceEpoch()) return true;
  FancyMessageBox::showMessage(tr("The begin time should be earlier than the end time!"));
  return false;
}

bool checkOneDay(QDateTimeEdit* begin, QDateTimeEdit* end) {
  if (begin->date() == end->date()) return true;
  FancyMessageBox::showMessage(tr("Time mode can only search a day of record!"));
  endOnBeginDate(begin, end);
  return false;
}

void endOnBeginDate(QDateTimeEdit* begin, QDateTimeEdit* end) { end->setDate(begin->date()); }

}  // namespace SearchFormParts
