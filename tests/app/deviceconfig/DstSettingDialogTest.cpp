// The daylight-saving dialog: how a begin and end point show (by week or by
// date), what switching the mode does, what an accepted form stores, and
// points a device filled with values out of range.
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "WidgetTestSupport.h"
#include "system/CDSTSettingDlg.h"

namespace {

QByteArray block(const DstTimeInfo& begin, const DstTimeInfo& end) {
  QByteArray b(CDSTSettingDlg::kBlockBytes, '\0');
  begin.write(b.data(), DstTimeInfo::kBytes);
  end.write(b.data() + DstTimeInfo::kBytes, DstTimeInfo::kBytes);
  return b;
}

DstTimeInfo point(int year, int month, int week, int day, int hour, int minute) {
  DstTimeInfo p;
  p.year = year;
  p.month = month;
  p.week = week;
  p.day = day;
  p.hour = hour;
  p.minute = minute;
  return p;
}

QString words(const QByteArray& b) {
  QStringList parts;
  for (int at = 0; at + 4 <= b.size(); at += 4) {
    int32_t w = 0;
    std::memcpy(&w, b.constData() + at, 4);
    parts << QString::number(w);
  }
  return parts.join(' ');
}

class DstSettingDialogTest : public widgettest::WidgetTest {
 protected:
  template <typename T>
  T* w(const char* name) {
    return m_dialog.findChild<T*>(QLatin1String(name));
  }
  QString row(const char* suffix) {
    const QString s = QLatin1String(suffix);
    QStringList shown;
    for (const char* box : {"comboBoxMonth", "comboBoxIndex", "comboBoxWeek"})
      shown << m_dialog.findChild<QComboBox*>(box + s)->currentText();
    shown << m_dialog.findChild<QTimeEdit*>("timeEdit" + s)->time().toString("hh:mm");
    return shown.join(',');
  }
  QByteArray stored() const {
    QByteArray b(CDSTSettingDlg::kBlockBytes, '\x55');
    m_dialog.storeBlock(b.data(), int(b.size()));
    return b;
  }
  CDSTSettingDlg m_dialog;
};

TEST_F(DstSettingDialogTest, PointsByWeekShowAndSaveBackUnchanged) {
  const QByteArray given = block(point(2024, 3, 2, 0, 2, 0), point(2024, 10, 5, 0, 3, 0));
  m_dialog.loadBlock(given.constData(), int(given.size()));
  m_dialog.show();
  EXPECT_EQ(m_dialog.objectName(), QStringLiteral("BoxDialog_CDSTSettingDlg"));
  EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("DST Setting"));
  EXPECT_TRUE(w<QRadioButton>("radioButtonWeek")->isChecked());
  EXPECT_EQ(row("Begin"), QStringLiteral("March,Second,Sunday,02:00"));
  EXPECT_EQ(row("End"), QStringLiteral("October,Last,Sunday,03:00"));
  EXPECT_TRUE(w<QDateEdit>("dateEditBegin")->isHidden());
  EXPECT_FALSE(w<QComboBox>("comboBoxMonthBegin")->isHidden());
  EXPECT_EQ(words(stored()), words(given));
  widgettest::saveScreenshot(m_dialog);
}

TEST_F(DstSettingDialogTest, ZeroPointsOpenByDateAndNeverSaveMonthZero) {
  const int year = QDate::currentDate().year();
  const QByteArray zeros(CDSTSettingDlg::kBlockBytes, '\0');
  m_dialog.loadBlock(zeros.constData(), int(zeros.size()));
  m_dialog.show();
  EXPECT_TRUE(w<QRadioButton>("radioButtonDate")->isChecked());
  EXPECT_EQ(w<QDateEdit>("dateEditBegin")->date(), QDate(year, 5, 1));
  EXPECT_EQ(w<QDateEdit>("dateEditEnd")->date(), QDate(year, 10, 1));
  EXPECT_EQ(w<QTimeEdit>("timeEditBegin")->time(), QTime(0, 0));
  EXPECT_TRUE(w<QComboBox>("comboBoxMonthBegin")->isHidden());
  EXPECT_EQ(w<QComboBox>("comboBoxMonthBegin")->currentIndex(), -1);
  widgettest::saveScreenshot(m_dialog, QStringLiteral("_byDate"));
  // By date the shown dates are stored.
  EXPECT_EQ(words(stored()), QStringLiteral("%1 5 0 1 0 0 %1 10 0 1 0 0").arg(year));
  // By week the months without one take the month their date shows.
  w<QRadioButton>("radioButtonWeek")->setChecked(true);
  EXPECT_FALSE(w<QComboBox>("comboBoxMonthBegin")->isHidden());
  EXPECT_TRUE(w<QDateEdit>("dateEditBegin")->isHidden());
  EXPECT_EQ(row("Begin"), QStringLiteral("May,First,Sunday,00:00"));
  EXPECT_EQ(row("End"), QStringLiteral("October,First,Sunday,00:00"));
  EXPECT_EQ(words(stored()), QStringLiteral("%1 5 1 0 0 0 %1 10 1 0 0 0").arg(year));
}

TEST_F(DstSettingDialogTest, ValuesOutOfRangeShowAsTheNearestChoice) {
  const int year = QDate::currentDate().year();
  struct Case {
    const char* what;
    DstTimeInfo begin;
    QString shown;  // begin row by week, or the begin date by date
  } cases[] = {
      {"weekday above Saturday", point(2024, 4, 1, 9, 1, 30), "April,First,Saturday,01:30"},
      {"occurrence past the last", point(2024, 4, 7, 2, 1, 30), "April,Last,Tuesday,01:30"},
      {"negative weekday", point(2024, 4, 2, -3, 1, 30), "April,Second,Sunday,01:30"},
      {"hour 25", point(2024, 4, 2, 1, 25, 0), "April,Second,Monday,00:00"},
      {"month 13 by week", point(2024, 13, 2, 1, 4, 0), ",Second,Monday,04:00"},
      {"30 February by date", point(2024, 2, 0, 30, 4, 0), QDate(year, 5, 1).toString(Qt::ISODate)},
      {"day 0 by date", point(2024, 2, 0, 0, 4, 0), "2024-02-01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_dialog.setDstTime(&c.begin, &c.begin);
    const QString shown =
        c.begin.week != 0 ? row("Begin") : w<QDateEdit>("dateEditBegin")->date().toString(Qt::ISODate);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(DstSettingDialogTest, FormSavedByDateAndNullPointersChangeNothing) {
  const DstTimeInfo begin = point(2025, 3, 0, 30, 2, 0);
  const DstTimeInfo end = point(2025, 10, 0, 26, 3, 0);
  m_dialog.setDstTime(&begin, &end);
  EXPECT_TRUE(w<QRadioButton>("radioButtonDate")->isChecked());
  w<QDateEdit>("dateEditBegin")->setDate(QDate(2025, 3, 29));
  w<QTimeEdit>("timeEditEnd")->setTime(QTime(4, 15));
  m_dialog.show();
  m_dialog.onSaveConfig();
  EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
  DstTimeInfo outBegin, outEnd;
  m_dialog.getDstTime(&outBegin, &outEnd);
  QByteArray out = block(outBegin, outEnd);
  EXPECT_EQ(words(out), QStringLiteral("2025 3 0 29 2 0 2025 10 0 26 4 15"));
  // Either pointer missing: nothing shown, nothing copied.
  const DstTimeInfo other = point(2030, 1, 1, 1, 1, 1);
  m_dialog.setDstTime(&other, nullptr);
  m_dialog.setDstTime(nullptr, &other);
  DstTimeInfo untouched = other;
  m_dialog.getDstTime(&untouched, nullptr);
  m_dialog.getDstTime(&outBegin, &outEnd);
  EXPECT_EQ(words(block(outBegin, outEnd)), words(out));
  EXPECT_EQ(words(block(untouched, untouched)), words(block(other, other)));
}

// The dialog in both skins, built once its skin is loaded, by week.
TEST_F(DstSettingDialogTest, TheDialogInBothSkins) {
  const QByteArray given = block(point(2024, 3, 2, 0, 2, 0), point(2024, 10, 5, 0, 3, 0));
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CDSTSettingDlg dialog;
    dialog.loadBlock(given.constData(), int(given.size()));
    dialog.show();
    widgettest::saveScreenshot(dialog, QStringLiteral("_%1").arg(QLatin1String(skin)));
  }
}

}  // namespace
