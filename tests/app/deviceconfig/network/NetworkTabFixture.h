// One network service tab on the fake engine, bound to channel 0 of a
// four-channel recorder: loads a record, saves the form and says whether
// the record went out, and reads the page's buffer.
#pragma once

#include <QByteArray>
#include <string>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"

namespace configtest {

// text at offset, the rest of its field of width zeroed.
inline void putFieldText(QByteArray& r, int at, int width, const QByteArray& text) {
  r.replace(at, width, QByteArray(width, '\0'));
  r.replace(at, int(text.size()), text);
}

template <class Page>
class NetworkTabTest : public ConfigTest {
 protected:
  static constexpr int kSize = Page::kSize;

  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, 0);
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
  }
  // Saves the form; true when the record went out (its result then comes back).
  bool save() {
    // Appended piece by piece: GCC 12 warns falsely on a literal + a temporary.
    std::string call = "SetDeviceConfig(7,0,";
    call += std::to_string(Page::kType);
    call += ',';
    const size_t before = callCount(call);
    clearToast();
    m_page.onSaveConfig();
    const bool sent = callCount(call) == before + 1;
    if (sent) saved(Page::kType, 1);
    return sent;
  }
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), kSize); }
  static void put(QByteArray& r, int at, int width, int64_t value) {
    RecordBytes::writeInt(r.data(), kSize, at, width, value);
  }
  static int64_t get(const QByteArray& r, int at, int width = 4) {
    return RecordBytes::readInt(r.constData(), kSize, at, width, true);
  }
  static void putText(QByteArray& r, int at, int width, const QByteArray& text) {
    putFieldText(r, at, width, text);
  }

  Page m_page;
};

}  // namespace configtest
