// The pages on the motion alarm record (type 47) on the fake engine: a
// device of channels bound at a channel, the page loaded from a record as
// the page base asks for it, its Apply, the record as the page holds it,
// the saves that reached the engine and a capture picture for its editors.
#pragma once

#include <QImage>
#include <QToolButton>
#include <string>

#include "ConfigFixture.h"
#include "alarm/AlarmPageForm.h"
#include "alarm/MotionAlarmRecord.h"

namespace configtest {

template <class Page>
class MotionPageTest : public ConfigTest {
 protected:
  void device(int channels, int channel, int type = 1, int id = 7) {
    addDevice(id, channels, 0, 0, type);
    bind(id, channel);
    m_channel = channel;
    m_device = id;
  }
  // The page's own widget (its editors have buttons of the same names).
  template <typename T>
  T* w(const char* name) {
    for (QWidget* child : m_page.template findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (AlarmPageForm::formName(child) == QLatin1String(name)) return qobject_cast<T*>(child);
    }
    return formWidget<T>(m_page, name);
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
    ASSERT_TRUE(m_page.isEnabled());
  }
  void apply() { w<QToolButton>("toolButtonApply")->click(); }
  QByteArray buffer() const {
    return QByteArray(const_cast<Page&>(m_page).configBuffer(), MotionAlarmRecord::kSize);
  }
  size_t saves() const {
    return callCount("SetDeviceConfig(" + std::to_string(m_device) + "," + std::to_string(m_channel) +
                     ",47,");
  }
  QString picture() {
    QImage image(704, 576, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString file = m_dir.filePath(QStringLiteral("capture.png"));
    EXPECT_TRUE(image.save(file));
    return file;
  }

  int m_channel = 0;
  int m_device = 7;
  Page m_page;
};

}  // namespace configtest
