// A list of drive paths (no two equal), read from and written to an XML
// file whose path the caller gives.
//
// A load of a file that cannot be read leaves the store as it was and the
// file as it is (XmlFile).
//
// Threads: none of its own; the owner guards every use.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "store/xml/XmlFile.h"

class CXmlDrivesInfo {
 public:
  // A path longer than any the system can open is cut to this.
  static constexpr size_t kPathBytes = 4095;

  // 0, -101 no path, -102 missing or refused (nothing changes), -201 no
  // DrivesInfo root, -202 a Drive without FilePath (what was read before
  // stays).
  int load(const QString& path);
  // 0, -101 no path, -102 not written.
  int save(const QString& path);
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString lastError() const { return m_file.lastError(); }

  bool hasDrive(const std::string& path) const;
  // True when appended, false when already listed.
  bool addDrive(const std::string& path);
  // Removes the equal entry, if any.
  void removeDrive(const std::string& path);
  // The walk with a copy of each path: 0, or -1 when empty or at the end.
  int firstDrive(std::string& out);
  int nextDrive(std::string& out);
  const std::vector<std::string>& drives() const { return m_drives; }

 private:
  std::vector<std::string> m_drives;
  size_t m_cursor = 0;
  XmlFile m_file;
};
