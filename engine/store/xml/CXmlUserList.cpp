#include "store/xml/CXmlUserList.h"

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace xmlfields;

namespace {
constexpr const char* kRoot = "Userinfo";
constexpr const char* kGlobal = "GlobalID";
constexpr const char* kUser = "User";

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromUtf8(a.data(), qsizetype(a.size()))
             .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}
}  // namespace

int CXmlUserList::load(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) return XmlResult::kFileFailed;
  return readDocument(doc);
}

int CXmlUserList::readDocument(const XMLDocument& doc) {
  clearUsers();
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return XmlResult::kNoRoot;
  if (const XMLElement* global = root->FirstChildElement(kGlobal)) {
    if (!readNumber(global, "ID", m_globalId)) return XmlResult::kMissingNumber;
  }
  for (const XMLElement* u = root->FirstChildElement(kUser); u; u = u->NextSiblingElement(kUser)) {
    UserListItem item;
    if (!readNumber(u, "UserID", item.UserID)) return XmlResult::kMissingNumber;
    if (!readText(u, "UserName", item.UserName, UserListItem::kNameBytes)) return XmlResult::kMissingText;
    m_users.insert_or_assign(item.UserID, item);
  }
  return XmlResult::kDone;
}

int CXmlUserList::save(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  buildDocument(doc);
  return m_file.write(path, doc) ? XmlResult::kDone : XmlResult::kFileFailed;
}

void CXmlUserList::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  writeUnsigned(root->InsertNewChildElement(kGlobal), "ID", uint32_t(m_globalId));
  for (const auto& [id, item] : m_users) {
    XMLElement* u = root->InsertNewChildElement(kUser);
    writeUnsigned(u, "UserID", uint32_t(id));
    u->SetAttribute("UserName", item.UserName.c_str());
  }
}

bool CXmlUserList::hasUserName(const std::string& name) const {
  for (const auto& [id, item] : m_users)
    if (sameIgnoringCase(item.UserName, name)) return true;
  return false;
}

int32_t CXmlUserList::addUser(const UserListItem& item) {
  if (hasUserName(item.UserName)) return -1;
  const int32_t id = m_globalId;
  m_users.insert_or_assign(id, UserListItem{cutUtf8(item.UserName, UserListItem::kNameBytes), id});
  m_globalId = int32_t(uint32_t(m_globalId) + 1u);  // wraps like the 32-bit counter it is
  return id;
}

int CXmlUserList::removeUserByName(const std::string& name) {
  for (auto it = m_users.begin(); it != m_users.end(); ++it) {
    if (it->second.UserName != name) continue;
    m_users.erase(it);
    return 0;
  }
  return -1;
}

int CXmlUserList::clearUsers() {
  m_users.clear();
  m_cursor.reset();
  return 0;
}

int CXmlUserList::firstUser(UserListItem& out) {
  if (m_users.empty()) {
    m_cursor.reset();
    return -1;
  }
  m_cursor = m_users.begin()->first;
  out = m_users.begin()->second;
  return 0;
}

int CXmlUserList::nextUser(UserListItem& out, bool remove) {
  if (!m_cursor) return -1;
  const int32_t current = *m_cursor;
  if (remove) m_users.erase(current);
  const auto it = m_users.upper_bound(current);
  if (it == m_users.end()) {
    m_cursor.reset();
    return -1;
  }
  m_cursor = it->first;
  out = it->second;
  return 0;
}

int CXmlUserList::copyFrom(const CXmlUserList* other) {
  if (!other || other == this) return 0;
  m_users = other->m_users;
  m_globalId = other->m_globalId;
  m_cursor.reset();
  return 0;
}
