/*
 * Holds the map file as a tinyxml2 tree: a root with a Maps element, in which Map elements nest,
 * and a NextMap element with the id counter. open() either creates a fresh tree and saves it or
 * hands the bytes to parse(). Every failed load ends in refuse(), whose m_damaged flag stops
 * save() from overwriting a file that could not be read. Changes live in memory until save() is
 * called. Element pointers belong to the document and die when it is cleared, so none may be kept
 * across open() or parse().
 */
#include "MapDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kRoot = "MapInfo";
constexpr const char* kMaps = "Maps";
constexpr const char* kNextMap = "NextMap";
constexpr const char* kMap = "Map";
constexpr const char* kId = "id";

// Maps nest through hot spots; a file nesting deeper than anyone would draw
// is walked no further (the walk is recursive).
constexpr int kMaxMapDepth = 64;

// Leading decimal digits of text as a number, 0 without any; saturates at
// limit so a long run of digits cannot overflow.
long long leadingNumber(const char* text, long long limit) {
  // "12abc" gives 12, while "abc" and "-5" give 0. Testing after each digit keeps value within
  // limit before the next multiplication.
  long long value = 0;
  if (!text) return 0;
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
    value = value * 10 + (*c - '0');
    if (value > limit) return limit;
  }
  return value;
}

// Text that is no number, is negative or lies above kMaxCoordinate becomes 0 rather than being
// clamped, so the result can be cast to int.
uint coordinate(const QString& part) {
  bool ok = false;
  const uint value = part.toUInt(&ok, 10);
  return ok && value <= MapDocument::kMaxCoordinate ? value : 0;
}

// Gathers ids as numbers, so "7" and "7x" both count as 7. Ids above the maximum all collapse to
// kMaxMapId + 1, and a map without an id is skipped but still searched.
void collectMapIds(tinyxml2::XMLElement* parent, QSet<long long>& ids, int depth) {
  if (depth > kMaxMapDepth) return;
  for (auto* m = parent->FirstChildElement(kMap); m; m = m->NextSiblingElement(kMap)) {
    const char* id = m->Attribute(kId);
    if (id) ids.insert(leadingNumber(id, MapDocument::kMaxMapId + 1LL));
    collectMapIds(m, ids, depth + 1);
  }
}

// Depth first in document order: a map is tested before those inside it, and the first match wins.
// Ids are compared as exact text here, so "07" does not match "7".
tinyxml2::XMLElement* findMapIn(tinyxml2::XMLElement* parent, const QByteArray& id, int depth) {
  if (depth > kMaxMapDepth) return nullptr;
  for (auto* m = parent->FirstChildElement(kMap); m; m = m->NextSiblingElement(kMap)) {
    const char* own = m->Attribute(kId);
    if (own && id == own) return m;
    if (auto* inner = findMapIn(m, id, depth + 1)) return inner;
  }
  return nullptr;
}

}  // namespace

MapDocument::OpenStatus MapDocument::open(const QString& path) {
  m_doc.Clear();
  // The path is set before anything can fail, because save() below writes to it.
  m_path = path;
  m_damaged = false;
  m_lastError.clear();
  QFile file(path);
  // An empty file holds nothing to keep: it is started afresh like a missing one.
  if (!file.exists() || (QFileInfo(path).isFile() && QFileInfo(path).size() == 0)) {
    // The isFile() test keeps a folder of size 0 out of this branch; opening it fails further down
    // instead. If the save fails, the new tree stays in memory and m_lastError holds the reason.
    makeNew();
    if (!save()) return OpenStatus::NotWritten;
    return OpenStatus::Created;
  }
  if (!file.open(QIODevice::ReadOnly)) return refuse(OpenStatus::Unreadable, file.errorString());
  if (file.size() > kMaxFileBytes)
    return refuse(OpenStatus::TooLarge, QStringLiteral("the file is too large"));
  // Reading one byte beyond the limit exposes a file that grew after its size was checked, without
  // ever loading more than that.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes)
    return refuse(OpenStatus::TooLarge, QStringLiteral("the file is too large"));
  return parse(bytes);
}

MapDocument::OpenStatus MapDocument::parse(const QByteArray& bytes) {
  m_doc.Clear();
  m_damaged = false;
  if (bytes.size() > kMaxFileBytes)
    return refuse(OpenStatus::TooLarge, QStringLiteral("the file is too large"));
  if (bytes.isEmpty() || m_doc.Parse(bytes.constData(), size_t(bytes.size())) != tinyxml2::XML_SUCCESS) {
    // The message must be copied before Clear(), which resets the parser's error.
    const QString why =
        bytes.isEmpty() ? QStringLiteral("the file is empty") : QString::fromUtf8(m_doc.ErrorStr());
    m_doc.Clear();
    return refuse(OpenStatus::Malformed, why);
  }
  // The parser takes several top-level elements; a well-formed file has one.
  if (m_doc.RootElement() && m_doc.RootElement()->NextSiblingElement())
    return refuse(OpenStatus::Malformed, QStringLiteral("more than one root element"));
  return OpenStatus::Ok;
}

// Leaves an empty tree with m_damaged set. Without the flag, the next save() would replace the
// user's file with that empty tree. Only a new open() or parse() lifts it.
MapDocument::OpenStatus MapDocument::refuse(OpenStatus status, const QString& why) {
  m_doc.Clear();
  m_damaged = true;
  m_lastError = why;
  return status;
}

// Builds the least that takeNextMapId needs: an empty Maps element and a counter whose first id is
// 1.
void MapDocument::makeNew() {
  m_doc.Clear();
  m_doc.InsertFirstChild(m_doc.NewDeclaration());
  auto* info = m_doc.NewElement(kRoot);
  m_doc.InsertEndChild(info);
  info->InsertEndChild(m_doc.NewElement(kMaps));
  auto* next = m_doc.NewElement(kNextMap);
  next->SetAttribute(kId, "1");
  info->InsertEndChild(next);
}

bool MapDocument::save() {
  if (m_damaged) {
    m_lastError = QStringLiteral("the map file could not be read and is kept as it is");
    return false;
  }
  if (m_path.isEmpty()) {
    m_lastError = QStringLiteral("no map file");
    return false;
  }
  const QByteArray bytes = toBytes();
  // The result is not needed: if the folder cannot be made, opening the file below fails and
  // reports it.
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
  // write leaves the previous map file intact.
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    m_lastError = file.errorString();
    return false;
  }
  return true;
}

QByteArray MapDocument::toBytes() const {
  tinyxml2::XMLPrinter printer;
  m_doc.Print(&printer);
  // CStrSize() counts the terminating zero, which must not end up in the file.
  return QByteArray(printer.CStr(), qsizetype(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

tinyxml2::XMLElement* MapDocument::root() { return m_doc.RootElement(); }

// Null when there is no root or no Maps child; parse() does not check for either, so callers have
// to.
tinyxml2::XMLElement* MapDocument::maps() {
  auto* r = root();
  return r ? r->FirstChildElement(kMaps) : nullptr;
}

tinyxml2::XMLElement* MapDocument::nextMap() {
  auto* r = root();
  return r ? r->FirstChildElement(kNextMap) : nullptr;
}

tinyxml2::XMLElement* MapDocument::findMap(const QString& id) {
  auto* m = maps();
  if (!m || id.isEmpty()) return nullptr;
  return findMapIn(m, id.toUtf8(), 0);
}

// Looks only at maps directly under Maps, so a sub-map may share the name. The comparison is
// exact, including case.
bool MapDocument::topLevelNameTaken(const QString& name) {
  auto* m = maps();
  if (!m) return false;
  const QByteArray bytes = name.toUtf8();
  for (auto* e = m->FirstChildElement(kMap); e; e = e->NextSiblingElement(kMap)) {
    const char* own = e->Attribute("name");
    if (own && bytes == own) return true;
  }
  return false;
}

// Hands out the counter's id and moves the counter on, in memory only. With ids 1, 3 and 7 in use,
// a counter of 4 yields 4 and becomes 5; a counter of 3 is taken, so the result is 8 and the
// counter becomes 9. A missing or unreadable counter reads as 0 and also continues after the
// highest id.
QString MapDocument::takeNextMapId() {
  auto* next = nextMap();
  auto* m = maps();
  if (!next || !m) return QString();
  long long id = leadingNumber(next->Attribute(kId), kMaxMapId + 1LL);
  QSet<long long> taken;
  collectMapIds(m, taken, 0);
  if (id < 1 || taken.contains(id)) {
    long long highest = 0;
    for (long long t : taken) highest = std::max(highest, t);
    id = std::max(id, highest + 1);
  }
  // Once kMaxMapId has been given out the counter stands one above it. From then on the result is
  // a null string and the counter stays put.
  if (id > kMaxMapId) return QString();
  next->SetAttribute(kId, QByteArray::number(id + 1).constData());
  return QString::number(id);
}

// The element is owned by m_doc but is not part of the tree until the caller inserts it.
// SetAttribute copies its text, so the temporary byte arrays may go.
tinyxml2::XMLElement* MapDocument::newMap(const QString& id, const QPoint& pos, const QString& name,
                                          const QString& image) {
  auto* e = m_doc.NewElement(kMap);
  e->SetAttribute(kId, id.toUtf8().constData());
  writePos(e, pos);
  e->SetAttribute("name", name.toUtf8().constData());
  e->SetAttribute("image", image.toUtf8().constData());
  return e;
}

// doc must be the document the element will be linked into, as tinyxml2 refuses to insert a node
// from another one. No position is set here; CMapScene::addNodeItem writes it at the drop.
tinyxml2::XMLElement* MapDocument::newCamera(tinyxml2::XMLDocument& doc, const QString& pointId) {
  auto* e = doc.NewElement("Camera");
  e->SetAttribute(kId, pointId.toUtf8().constData());
  e->SetAttribute("type", "1");
  e->SetAttribute("direction", "0");
  return e;
}

// "12:8" gives (12, 8). Without a colon the number serves for both axes, so "12" gives (12, 12).
// Each half is judged separately: "12:abc" gives (12, 0).
QPoint MapDocument::parsePos(const char* text) {
  if (!text) return {};
  const QString value = QString::fromUtf8(text);
  const qsizetype colon = value.indexOf(QLatin1Char(':'));
  if (colon < 0) {
    const int both = int(coordinate(value));
    return {both, both};
  }
  return {int(coordinate(value.left(colon))), int(coordinate(value.mid(colon + 1)))};
}

QPoint MapDocument::readPos(const tinyxml2::XMLElement* e) {
  return e ? parsePos(e->Attribute("pos")) : QPoint();
}

QByteArray MapDocument::formatPos(const QPoint& pos) {
  return QByteArray::number(pos.x()) + ':' + QByteArray::number(pos.y());
}

void MapDocument::writePos(tinyxml2::XMLElement* e, const QPoint& pos) {
  e->SetAttribute("pos", formatPos(pos).constData());
}

QString MapDocument::text(const tinyxml2::XMLElement* e, const char* name) {
  const char* value = e ? e->Attribute(name) : nullptr;
  return value ? QString::fromUtf8(value) : QString();
}

// A missing attribute gives a null string, which CMapScene tests with isNull() before it accepts
// an element.
QString MapDocument::id(const tinyxml2::XMLElement* e) {
  const char* value = e ? e->Attribute(kId) : nullptr;
  return value ? QString::fromUtf8(value) : QString();
}

// "5_1" gives device 5, channel 1. "5", "5_1_2" and "-5_1" are refused, and device and channel
// then keep the values the caller put in them.
bool MapDocument::splitPointId(const QString& id, int& device, int& channel) {
  const QStringList parts = id.split(QLatin1Char('_'));
  if (parts.size() != 2) return false;
  bool okDevice = false;
  bool okChannel = false;
  const int d = parts[0].toInt(&okDevice, 10);
  const int c = parts[1].toInt(&okChannel, 10);
  if (!okDevice || !okChannel || d < 0 || c < 0) return false;
  device = d;
  channel = c;
  return true;
}

QString MapDocument::pointId(int device, int channel) {
  return QStringLiteral("%1_%2").arg(device).arg(channel);
}

// Appends the map itself and then everything nested in it, in document order, without clearing the
// lists. A map lacking an id still contributes its picture, so the two lists need not match entry
// by entry.
void MapDocument::collectMaps(const tinyxml2::XMLElement* map, QStringList& ids, QStringList& pictures) {
  if (!map) return;
  const QString own = id(map);
  if (!own.isNull()) ids << own;
  const QString image = text(map, "image");
  if (!image.isEmpty()) pictures << image;
  // The parser nests elements at most TINYXML2_MAX_ELEMENT_DEPTH deep.
  for (auto* child = map->FirstChildElement(kMap); child; child = child->NextSiblingElement(kMap))
    collectMaps(child, ids, pictures);
}
