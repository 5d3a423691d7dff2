// Plate widgets over the real facade on the recorded fake engine: every
// request by function id is kept with a copy of its record (sizes below),
// and answers are emitted as the facade emits them.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QTemporaryDir>
#include <vector>

#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "WidgetTestSupport.h"

namespace platetest {

class PlateTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static std::vector<facadetest::ByFunctionRequest> requests() {
    return facadetest::fakeEngine().byFunctionRequests();
  }
  static void clearRequests();
  // The bytes of a record as a byte array, for comparisons.
  template <typename R>
  static QByteArray bytesOf(const R& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
  }
  static QByteArray bytesOf(const facadetest::ByFunctionRequest& r) {
    return QByteArray(reinterpret_cast<const char*>(r.bytes.data()), int(r.bytes.size()));
  }
  static QString toast();
  static void clearToast();
  // A snapshot-like picture of that size in the test's folder.
  QString picture(QSize size = QSize(1280, 720));
  static CGlobalLogic* logic() { return CGlobalLogic::Instance(); }

  QTemporaryDir m_dir;
};

}  // namespace platetest
