/*
 * Holds the schemes in a map ordered by id and converts them to and from XML. A load runs the
 * bytes through parseDocument, which adds schemes to the map and settles the next free id; when
 * loadFromFile gets an error code back, it has keepAside copy the damaged file. A save goes the
 * other way, from documentText through saveLocked to the remembered path. Look-ups, adding,
 * removing and saveToFile take the mutex, which is not recursive, so code holding it must call
 * saveLocked and not a method that locks again.
 */
#include "tvwall/CXmlDecoderPreProgramManager.h"

#include <tinyxml2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr const char* kRoot = "PPRPROGRAM";
constexpr const char* kProgram = "PROGRAM";
constexpr const char* kWindow = "WND";
constexpr const char* kGlobal = "GLOBAL";
constexpr const char* kCloseProgram = "</PROGRAM>";

// A whole decimal attribute within [low, high]; nullopt when missing, not a
// number, or out of range: a bad number counts as missing.
std::optional<int> decimal(const tinyxml2::XMLElement* e, const char* name, long long low, long long high) {
  const char* text = e->Attribute(name);
  if (!text || !*text) return std::nullopt;
  const char* digits = *text == '-' ? text + 1 : text;
  // strtoll would skip leading blanks and take a plus sign, so the first character is checked
  // here: "-5" passes, " 5" and "+5" do not.
  if (*digits < '0' || *digits > '9') return std::nullopt;
  // strtoll sets errno on overflow but does not reset it on success, so an old value would look
  // like a range error.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Parsing has to reach the end of the text: "12a" stops at the letter and counts as missing.
  if (*end != '\0' || errno == ERANGE || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

// A text attribute that is valid UTF-8; nullopt when missing or not.
std::optional<QString> text(const tinyxml2::XMLElement* e, const char* name) {
  const char* raw = e->Attribute(name);
  if (!raw) return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode returns a proxy that converts only when it is turned into a QString, so this assignment
  // must come before hasError is asked.
  QString value = decoder.decode(QByteArrayView(raw, qsizetype(std::strlen(raw))));
  if (decoder.hasError()) return std::nullopt;
  return value;
}

// The longest prefix of a cut-off file that closes a scheme, closed as a
// document; empty when there is none.
QByteArray closedPrefix(const QByteArray& xml) {
  qsizetype cut = -1;
  const qsizetype closing = xml.lastIndexOf(kCloseProgram);
  if (closing >= 0) cut = closing + qsizetype(std::strlen(kCloseProgram));
  // A scheme without decoders is written as one empty element.
  const qsizetype empty = xml.lastIndexOf("/>");
  if (empty > cut) {
    // The last "/>" may belong to a WND inside a scheme that is still open, and cutting there
    // would leave that scheme unclosed. Only an element starting with "<PROGRAM " may move the
    // cut.
    const qsizetype open = xml.lastIndexOf('<', empty);
    if (open >= 0 && xml.mid(open, 9) == "<PROGRAM ") cut = empty + 2;
  }
  if (cut < 0) return {};
  // For example, a text ending in <PROGRAM id="1" name="a" used="0"/><PROG loses the last five
  // characters and gains the closing root tag.
  return xml.left(cut) + "</" + kRoot + ">";
}

int coordinateAttributes(const tinyxml2::XMLElement* w, PreProgramWndInfo& window) {
  constexpr int kMax = CXmlDecoderPreProgramManager::kMaxCoordinate;
  const auto left = decimal(w, "left", -kMax, kMax);
  const auto top = decimal(w, "top", -kMax, kMax);
  const auto right = decimal(w, "right", -kMax, kMax);
  const auto bottom = decimal(w, "bottom", -kMax, kMax);
  // All four edges are checked before the first is stored, so a bad one leaves the rectangle
  // untouched.
  if (!left || !top || !right || !bottom) return CXmlDecoderPreProgramManager::kBadNumber;
  window.rect.setLeft(*left);
  window.rect.setTop(*top);
  // A QRect's right and bottom are the last positions inside it: left 0 and right 499 make a width
  // of 500. documentText writes the same edges back, so the values survive a round trip.
  window.rect.setRight(*right);
  window.rect.setBottom(*bottom);
  return CXmlDecoderPreProgramManager::kOk;
}

// Stops at the first bad attribute. One bad window fails the whole scheme, since the caller drops
// the half-filled object.
int readProgram(const tinyxml2::XMLElement* p, PreProgramInfo& scheme) {
  using M = CXmlDecoderPreProgramManager;
  // Ids stay below INT_MAX so the next id always fits.
  const auto id = decimal(p, "id", 0, INT_MAX - 1);
  if (!id) return M::kBadNumber;
  const auto name = text(p, "name");
  if (!name || name->isEmpty()) return M::kBadText;
  const auto used = decimal(p, "used", INT_MIN, INT_MAX);
  if (!used) return M::kBadNumber;
  scheme.id = *id;
  scheme.name = *name;
  scheme.used = *used != 0;
  for (const auto* w = p->FirstChildElement(kWindow); w; w = w->NextSiblingElement(kWindow)) {
    auto window = std::make_unique<PreProgramWndInfo>();
    const auto device = decimal(w, "devID", INT_MIN, INT_MAX);
    if (!device) return M::kBadText;
    const auto windowName = text(w, "name");
    // Unlike a scheme's name, a window's name may be empty; it only has to be present and valid.
    if (!windowName) return M::kBadText;
    window->devId = *device;
    window->name = *windowName;
    if (const int r = coordinateAttributes(w, *window); r != M::kOk) return r;
    scheme.windows.push_back(std::move(window));
  }
  return M::kOk;
}

}  // namespace

CXmlDecoderPreProgramManager::CXmlDecoderPreProgramManager()
    : m_now([] { return QDateTime::currentDateTime(); }) {}

CXmlDecoderPreProgramManager::~CXmlDecoderPreProgramManager() = default;

int CXmlDecoderPreProgramManager::loadFromFile(const QString& path) {
  clear();
  m_nextId = 1;
  m_keptAside.clear();
  if (path.isEmpty()) return kBadParam;
  m_path = path;
  QFile file(path);
  // The path is already remembered here, so after a missing file a later save creates it.
  if (!file.exists()) return kFileFailed;
  if (!file.open(QIODevice::ReadOnly)) {
    m_lastError = file.errorString();
    return kFileFailed;
  }
  // The size is checked before reading, so an oversized file is never pulled into memory. The
  // empty array tells keepAside to copy the file on disk instead.
  if (file.size() > kMaxFileBytes) {
    m_lastError = QStringLiteral("File Too Large");
    file.close();
    keepAside({});
    return kFileFailed;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  const int result = parseDocument(bytes);
  if (result != kOk) keepAside(bytes);
  return result;
}

void CXmlDecoderPreProgramManager::keepAside(const QByteArray& bytes) {
  const QString base = m_path + QStringLiteral(".bad-") + m_now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = base;
  // Takes the first free name: the base, then base-1, base-2 and so on, so two failures within one
  // second do not collide.
  for (int n = 1; QFileInfo::exists(target); ++n) target = base + QStringLiteral("-%1").arg(n);
  // Copying the file itself keeps it byte for byte even when it was too large to read.
  if (bytes.isEmpty() || QFileInfo(m_path).size() != bytes.size()) {
    if (QFile::copy(m_path, target)) m_keptAside = target;
    return;
  }
  QSaveFile copy(target);
  if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.commit())
    m_keptAside = target;
}

int CXmlDecoderPreProgramManager::saveToFile() {
  QMutexLocker lock(&m_mutex);
  return saveLocked();
}

// The caller must hold the mutex; removePreProgram relies on this to delete and save under one
// lock.
int CXmlDecoderPreProgramManager::saveLocked() {
  if (m_path.isEmpty()) return kBadParam;
  // The folder may not exist yet at the first save, and the temporary file is created next to the
  // target.
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  const QByteArray xml = documentText();
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
    m_lastError = file.errorString();
    return kFileFailed;
  }
  return kOk;
}

int CXmlDecoderPreProgramManager::loadFromString(const QByteArray& xml) {
  // Only a null array is a bad parameter; an empty one goes on to parseDocument and comes back as
  // kFileFailed.
  if (xml.isNull()) {
    m_lastError = QStringLiteral("Invalid Param");
    return kBadParam;
  }
  const int result = parseDocument(xml);
  if (result == kFileFailed)
    m_lastError = QStringLiteral("Document Parse Data Failed, Maybe Invalid XML Format");
  return result;
}

int CXmlDecoderPreProgramManager::saveToString(char* buffer, int size) {
  if (!buffer || size <= 0) {
    m_lastError = QStringLiteral("Invalid Param");
    return kBadParam;
  }
  const QByteArray xml = documentText();
  // Equal sizes are refused too, because the terminator needs a byte: a document of 100 bytes
  // needs a buffer of 101.
  if (xml.size() >= size) {
    m_lastError = QStringLiteral("Document to String Failed");
    return kFileFailed;
  }
  std::memcpy(buffer, xml.constData(), size_t(xml.size()));
  buffer[xml.size()] = '\0';
  return kOk;
}

// Returns the first error met but keeps reading, so an error code does not mean that nothing was
// loaded. The map is not cleared here: schemes already in it stay unless a parsed one has the same
// id.
int CXmlDecoderPreProgramManager::parseDocument(const QByteArray& xml) {
  int result = kOk;
  tinyxml2::XMLDocument doc;
  if (xml.isEmpty() || doc.Parse(xml.constData(), size_t(xml.size())) != tinyxml2::XML_SUCCESS) {
    // A file cut off in the middle still holds the schemes before the cut.
    result = kFileFailed;
    const QByteArray prefix = xml.size() <= kMaxFileBytes ? closedPrefix(xml) : QByteArray();
    doc.Clear();
    if (prefix.isEmpty() || doc.Parse(prefix.constData(), size_t(prefix.size())) != tinyxml2::XML_SUCCESS)
      return kFileFailed;
  }
  const tinyxml2::XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return result == kOk ? kNoRoot : result;
  bool sawProgram = false;
  for (const auto* p = root->FirstChildElement(kProgram); p; p = p->NextSiblingElement(kProgram)) {
    sawProgram = true;
    auto scheme = std::make_unique<PreProgramInfo>();
    const int read = readProgram(p, *scheme);
    if (read != kOk) {
      // The scheme is dropped; the ones around it are still read.
      if (result == kOk) result = read;
      continue;
    }
    const int id = scheme->id;
    // A repeated id keeps the later scheme; the earlier one is freed.
    if (m_schemes.count(id) && result == kOk) result = kBadNumber;
    m_schemes[id] = std::move(scheme);
  }
  // With schemes in the text, counting starts afresh at 1 and is raised below; without any, the
  // present counter is kept unless GLOBAL gives another.
  int next = sawProgram ? 1 : m_nextId;
  if (const auto* global = root->FirstChildElement(kGlobal)) {
    const auto index = decimal(global, "index", 0, INT_MAX);
    if (index) {
      next = *index;
    } else if (result == kOk) {
      result = kBadNumber;
    }
  }
  // No loaded scheme may be displaced by the next new one.
  if (!m_schemes.empty()) next = std::max(next, m_schemes.rbegin()->first + 1);
  // With ids 3 and 7 loaded and an index of 5, the next id is 8. An index of 0 with no schemes
  // gives 1.
  m_nextId = std::max(next, 1);
  return result;
}

QByteArray CXmlDecoderPreProgramManager::documentText() const {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  tinyxml2::XMLElement* root = doc.NewElement(kRoot);
  // The map's order writes the schemes by rising id. Elements made with NewElement belong to the
  // document, so nothing needs freeing here.
  for (const auto& [id, scheme] : m_schemes) {
    if (!scheme) continue;
    tinyxml2::XMLElement* p = doc.NewElement(kProgram);
    p->SetAttribute("id", id);
    p->SetAttribute("name", scheme->name.toUtf8().constData());
    p->SetAttribute("used", scheme->used ? 1 : 0);
    for (const auto& window : scheme->windows) {
      // A window with a null rectangle or a negative device id is left out of the document, so it
      // is gone after the next load.
      if (!window || window->rect.isNull() || window->devId < 0) continue;
      tinyxml2::XMLElement* w = doc.NewElement(kWindow);
      w->SetAttribute("devID", QString::number(window->devId).toUtf8().constData());
      w->SetAttribute("name", window->name.toUtf8().constData());
      w->SetAttribute("left", window->rect.left());
      w->SetAttribute("top", window->rect.top());
      w->SetAttribute("right", window->rect.right());
      w->SetAttribute("bottom", window->rect.bottom());
      p->InsertEndChild(w);
    }
    root->InsertEndChild(p);
  }
  tinyxml2::XMLElement* global = doc.NewElement(kGlobal);
  global->SetAttribute("index", m_nextId);
  root->InsertEndChild(global);
  doc.InsertEndChild(root);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminator, which must not become part of the returned bytes.
  return QByteArray(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

void CXmlDecoderPreProgramManager::clear() { m_schemes.clear(); }

// The map keeps ownership. The lock ends with the call, so the pointer is good only until the
// scheme is removed, replaced by a load or cleared.
PreProgramInfo* CXmlDecoderPreProgramManager::findByName(const QString& name) {
  QMutexLocker lock(&m_mutex);
  for (const auto& [id, scheme] : m_schemes)
    if (scheme && scheme->name == name) return scheme.get();
  return nullptr;
}

PreProgramInfo* CXmlDecoderPreProgramManager::findById(int id) {
  QMutexLocker lock(&m_mutex);
  const auto found = m_schemes.find(id);
  return found == m_schemes.end() ? nullptr : found->second.get();
}

bool CXmlDecoderPreProgramManager::hasName(const QString& name) { return findByName(name) != nullptr; }

PreProgramInfo* CXmlDecoderPreProgramManager::addPreProgram(const QString& name) {
  QString candidate = name;
  // hasName takes the mutex itself, so this search must finish before the lock below. With "Wall"
  // and "Wall 1" taken, the new name is "Wall 2".
  for (int n = 1; hasName(candidate); ++n) candidate = QStringLiteral("%1 %2").arg(name).arg(n);
  QMutexLocker lock(&m_mutex);
  // The last id handed out is INT_MAX - 1, the highest that readProgram accepts, and the increment
  // below cannot overflow. The new scheme is in memory only until a save.
  if (m_nextId >= INT_MAX) return nullptr;
  auto scheme = std::make_unique<PreProgramInfo>();
  scheme->id = m_nextId++;
  scheme->name = candidate;
  PreProgramInfo* added = scheme.get();
  m_schemes[added->id] = std::move(scheme);
  return added;
}

bool CXmlDecoderPreProgramManager::removePreProgram(int id) {
  QMutexLocker lock(&m_mutex);
  const auto found = m_schemes.find(id);
  if (found == m_schemes.end()) return false;
  m_schemes.erase(found);
  // The return value tells only whether the id was known; the outcome of this save is not part of
  // it.
  saveLocked();
  return true;
}
