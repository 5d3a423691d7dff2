// The electronic map on the fake engine: the alarm fixture's facade and
// models, a logged-in user whose folder holds map.xml and maps/, pictures
// made on the spot and a recorded toast.
#pragma once

#include <QImage>
#include <QMenu>
#include <memory>

#include "../AlarmFixture.h"
#include "emap/CEMapWidget.h"

namespace emaptest {

class EMapTest : public alarmtest::AlarmTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString userFolder() const { return m_dir.filePath(QStringLiteral("data/users/admin")); }
  QString mapFile() const { return userFolder() + QStringLiteral("/map.xml"); }
  QString mapsFolder() const { return userFolder() + QStringLiteral("/maps"); }
  // A picture of the given size in the test's folder (the format from the suffix).
  QString makePicture(const QString& fileName, QSize size = {800, 600}, QColor colour = Qt::darkCyan);
  void writeMapFile(const QByteArray& xml);
  QByteArray mapFileBytes() const;
  // The page, built after the map file is prepared.
  CEMapWidget& page();
  // A menu runner that picks the entry with this text (and records the texts).
  CEMapView::MenuRunner choose(const QString& text);

  std::unique_ptr<CEMapWidget> m_page;
  QStringList m_menuTexts;
};

}  // namespace emaptest
