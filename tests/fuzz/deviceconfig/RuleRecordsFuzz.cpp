// Rule records from arbitrary bytes through the three rule dialogs and their
// drawing labels: the humanoid rule with its capability record, the
// perimeter rule and the object rule are loaded, shown over a picture path
// and taken back with OK. Whatever counts, types and directions the bytes
// hold, nothing reaches past a record or the labels' 8 vertex slots, and a
// rule keeps its size.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "editors/CPeaInHumanPed.h"
#include "editors/CPeaInHumanPedLabel.h"
#include "editors/CRegulationGoods.h"
#include "editors/CRegulationPaintMyLabel.h"
#include "editors/CRegulationPainting.h"
#include "editors/CRuleGoodsMyLabel.h"
#include "editors/RuleRecords.h"

namespace {

struct Dialogs {
  CPeaInHumanPed human;
  CRegulationPainting perimeter;
  CRegulationGoods goods;
};

Dialogs& dialogs() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Both live until the process ends: tearing Qt down at exit is not what
  // is under test.
  static auto* app = new QApplication(argc, argv);
  static auto* made = new Dialogs;
  (void)app;
  return *made;
}

// The input repeated to fill a record of size bytes.
QByteArray record(const uint8_t* data, size_t size, int bytes) {
  QByteArray out(bytes, '\0');
  if (!data || size == 0) return out;
  for (int i = 0; i < bytes; ++i) out[i] = char(data[size_t(i) % size]);
  return out;
}

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dialogs& d = dialogs();
  // A path that loads no picture still lets the labels load their shapes.
  const QString path = QStringLiteral("/nonexistent/fuzz-capture.jpg");
  d.human.onUpdateCapturePic(path);
  d.human.initRule(record(data, size, HumanRuleLayout::kBytes),
                   record(data, size, HumanRuleLayout::Capability::kBytes));
  d.human.onDrawPolygonShape5();
  d.human.onUpdateLineForbidDirectionD();
  d.human.onButtonOK();
  check(d.human.rule().size() == HumanRuleLayout::kBytes, "humanoid rule resized");
  check(d.human.label()->count() >= 0 && d.human.label()->count() <= 8, "humanoid count past 8");

  d.perimeter.onUpdateCapturePic(path);
  d.perimeter.initRule(record(data, size, PeaRuleLayout::kBytes));
  d.perimeter.onUpdateLineForbidDirectionR();
  d.perimeter.onButtonOK();
  check(d.perimeter.rule().size() == PeaRuleLayout::kBytes, "perimeter rule resized");
  check(d.perimeter.label()->count() >= 0 && d.perimeter.label()->count() <= 8, "perimeter count past 8");

  d.goods.onUpdateGoodsCapturePic(path);
  d.goods.initRule(record(data, size, OscRuleLayout::kBytes), size > 0 ? data[0] : 0);
  d.goods.onChangedMoveStolenStatus();
  d.goods.onButtonOK();
  check(d.goods.rule().size() == OscRuleLayout::kBytes, "object rule resized");
  check(d.goods.label()->count() >= 0 && d.goods.label()->count() <= 8, "object count past 8");
  return 0;
}
