// A list of user names with their ids and the id that the next added user
// gets, read from and written to an XML file whose path the caller gives.
// Names are unique without regard to letter case when added; removal by
// name compares bytes.
//
// A load of a file that cannot be read leaves the store as it was and the
// file as it is (XmlFile).
//
// Threads: none of its own; the owner guards every use.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "store/xml/UserListRecords.h"
#include "store/xml/XmlFile.h"

class CXmlUserList {
 public:
  static constexpr int32_t kFirstId = 1;

  // 0, -101 no path, -102 missing or refused (nothing changes), -201 no
  // Userinfo root, -401 a required number missing, -402 a required text
  // missing (what was read before stays).
  int load(const QString& path);
  // 0, -101 no path, -102 not written.
  int save(const QString& path);
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString lastError() const { return m_file.lastError(); }

  int32_t globalId() const { return m_globalId; }
  const std::map<int32_t, UserListItem>& users() const { return m_users; }

  // Whether a user has the name, without regard to letter case.
  bool hasUserName(const std::string& name) const;
  // The new user's id (the item's id is replaced by the next id), or -1
  // when the name is present without regard to case.
  int32_t addUser(const UserListItem& item);
  // Removes the first user, in id order, whose name is byte for byte equal:
  // 0, or -1.
  int removeUserByName(const std::string& name);
  int removeUserById(int32_t id) { return m_users.erase(id) ? 0 : -1; }
  int clearUsers();
  // The walk in id order: 0 and a copy, -1 when empty or at the end. With
  // remove, nextUser first removes the user the walk stands on.
  int firstUser(UserListItem& out);
  int nextUser(UserListItem& out, bool remove);

  // Takes the other's next id and copies of its users; 0.
  int copyFrom(const CXmlUserList* other);
  std::unique_ptr<CXmlUserList> clone() const { return std::make_unique<CXmlUserList>(*this); }

 private:
  std::map<int32_t, UserListItem> m_users;
  std::optional<int32_t> m_cursor;  // id of the user the walk stands on
  int32_t m_globalId = kFirstId;
  XmlFile m_file;
};
