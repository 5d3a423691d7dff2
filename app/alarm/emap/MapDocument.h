// The electronic map's document, data/users/<user>/map.xml: the maps with
// their pictures, maps inside maps and the points placed on each map.
//
//   <MapInfo>
//     <Maps>
//       <Map id="1" pos="0:0" name="Lobby" image="/…/maps/Lobby.jpg">
//         <Camera id="12_3" type="1" direction="0" pos="120:45"/>
//         <Map id="2" pos="300:200" name="Floor 2" image="…"/>   (a sub-map)
//       </Map>
//     </Maps>
//     <NextMap id="3"/>
//   </MapInfo>
//
// The page owns one MapDocument; the view, the scenes and the items keep
// plain pointers to its elements, valid until the next open(). Elements are
// created through the document and removed through their parent
// (DeleteChild); nothing here or elsewhere deletes an element by hand.
//
// A file that cannot be read or parsed is reported and kept as it is: the
// document stays empty and damaged, and save() refuses to write over it, so
// the operator's maps are never lost to a write after a bad load. Writes go
// to a temporary file that is renamed over the target.
//
// Threads: GUI thread only.
#pragma once

#include <tinyxml2.h>

#include <QPoint>
#include <QString>
#include <QStringList>

class MapDocument {
 public:
  enum class OpenStatus { Ok, Created, Unreadable, TooLarge, Malformed, NotWritten };

  // A map file holds tens of elements; one far larger is not ours and is
  // refused before it is parsed.
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
  // Positions are pixels of a map picture; anything beyond this is not one.
  static constexpr uint kMaxCoordinate = 1u << 20;
  // Map ids stay below this so the next id always fits an int.
  static constexpr int kMaxMapId = 0x7ffffffe;

  // Reads path, or writes a new document there when no file exists.
  OpenStatus open(const QString& path);
  // Parses bytes as a map file without touching any file (the same checks).
  OpenStatus parse(const QByteArray& bytes);
  // Writes the whole document back to the path it was opened from; false
  // (with lastError) when it was not written or the file was refused.
  bool save();
  // The document as save() writes it.
  QByteArray toBytes() const;

  bool isDamaged() const { return m_damaged; }
  QString path() const { return m_path; }
  QString lastError() const { return m_lastError; }

  tinyxml2::XMLDocument& xml() { return m_doc; }
  tinyxml2::XMLElement* root();
  // The Maps and NextMap elements under the root; null when missing.
  tinyxml2::XMLElement* maps();
  tinyxml2::XMLElement* nextMap();
  // The Map with this id anywhere in the tree; null when none.
  tinyxml2::XMLElement* findMap(const QString& id);
  // True when a top-level map already carries this name.
  bool topLevelNameTaken(const QString& name);

  // Takes the id for a new map and advances NextMap past it; empty when the
  // document has no NextMap. An id another map already holds (a hand-edited
  // file) is skipped, so ids stay unique and are never handed out twice.
  QString takeNextMapId();
  // A new, unlinked Map element; the caller links it with InsertEndChild.
  tinyxml2::XMLElement* newMap(const QString& id, const QPoint& pos, const QString& name,
                               const QString& image);
  // A new, unlinked Camera element for a point id, in doc.
  static tinyxml2::XMLElement* newCamera(tinyxml2::XMLDocument& doc, const QString& pointId);

  // "x:y" as the file holds it: each part read as an unsigned decimal (a
  // negative or unreadable part gives 0), one number alone gives both.
  static QPoint parsePos(const char* text);
  static QPoint readPos(const tinyxml2::XMLElement* e);
  static QByteArray formatPos(const QPoint& pos);
  static void writePos(tinyxml2::XMLElement* e, const QPoint& pos);
  // An attribute as text (empty when missing).
  static QString text(const tinyxml2::XMLElement* e, const char* name);
  // The id attribute; a null string when the element has none.
  static QString id(const tinyxml2::XMLElement* e);
  // "12_3" -> device 12, channel 3; false unless two decimal parts.
  static bool splitPointId(const QString& id, int& device, int& channel);
  static QString pointId(int device, int channel);
  // The ids and pictures of a Map element and of every map inside it, the
  // element's own first.
  static void collectMaps(const tinyxml2::XMLElement* map, QStringList& ids, QStringList& pictures);

 private:
  OpenStatus refuse(OpenStatus status, const QString& why);
  void makeNew();

  tinyxml2::XMLDocument m_doc;
  QString m_path;
  QString m_lastError;
  bool m_damaged = false;
};
