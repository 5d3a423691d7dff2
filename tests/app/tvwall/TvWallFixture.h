// The TV wall's widgets over the real facade and model manager on the fake
// engine table: a decoder's digital-channel record lives in TvWallEngine
// (read and written whole, as the device keeps it), splits and previews are
// recorded, and a test adds decoders and cameras as the engine reports them.
#pragma once

#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "FakeEngine.h"
#include "WidgetTestSupport.h"
#include "tvwall/ModelDragRecords.h"

class QMenu;
class QMimeData;

namespace tvwalltest {

struct TvWallEngine {
  std::mutex mutex;
  std::map<int, std::vector<unsigned char>> records;  // decoder -> its digital-channel record
  int readResult = 1;
  int writeResult = 1;
  std::vector<std::vector<unsigned char>> splitRecords;  // what each split request carried
  // Where each split request's record lies: the real engine reads it after
  // the call, so a test reads it there when the answer is due.
  std::vector<const unsigned char*> splitRecordPlaces;
  int splitResult = 1;
  std::set<int> playing;  // engine windows whose state is 1
};

TvWallEngine& tvWallEngine();

class TvWallTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A decoder (type 3) whose record starts with every digital entry enabled,
  // single mode, nothing bound.
  void addDecoder(int id, int analog, int digital, bool online = true);
  // A camera (type 2) or recorder (type 0) as a source.
  void addSource(int id, int deviceType, int analog, const char* address, int port, bool online = true);
  void connectDevice(int id);
  void disconnectDevice(int id);

  static std::vector<unsigned char> record(int decoder);
  static QString toast();
  // The drag data of model records.
  static QMimeData* itemDrag(const QList<ModelDragRecords::Roles>& records);
  static ModelDragRecords::Roles cameraRecord(int id);
  static ModelDragRecords::Roles channelRecord(int device, int channel);
  static ModelDragRecords::Roles decoderRecord(int id, const QString& name);

  // Runs act on the next popup menu and closes it unless act chose an entry.
  static void whenMenu(std::function<void(QMenu*)> act);
  static QStringList menuTexts(const QMenu* menu);
  static void choose(QMenu* menu, const QString& text);

  QTemporaryDir m_home;
};

}  // namespace tvwalltest
