#include "store/xml/CXmlDrivesInfo.h"

#include <algorithm>

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {
constexpr const char* kRoot = "DrivesInfo";
constexpr const char* kDrive = "Drive";
}  // namespace

int CXmlDrivesInfo::load(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) return XmlResult::kFileFailed;
  return readDocument(doc);
}

int CXmlDrivesInfo::readDocument(const XMLDocument& doc) {
  m_drives.clear();
  m_cursor = 0;
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return XmlResult::kNoRoot;
  for (const XMLElement* d = root->FirstChildElement(kDrive); d; d = d->NextSiblingElement(kDrive)) {
    std::string path;
    if (!xmlfields::readText(d, "FilePath", path, kPathBytes)) return XmlResult::kMissingAttribute;
    addDrive(path);
  }
  return XmlResult::kDone;
}

int CXmlDrivesInfo::save(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  buildDocument(doc);
  return m_file.write(path, doc) ? XmlResult::kDone : XmlResult::kFileFailed;
}

void CXmlDrivesInfo::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  for (const std::string& drive : m_drives)
    root->InsertNewChildElement(kDrive)->SetAttribute("FilePath", drive.c_str());
}

bool CXmlDrivesInfo::hasDrive(const std::string& path) const {
  return std::find(m_drives.begin(), m_drives.end(), path) != m_drives.end();
}

bool CXmlDrivesInfo::addDrive(const std::string& path) {
  const std::string cut = xmlfields::cutUtf8(path, kPathBytes);
  if (hasDrive(cut)) return false;
  m_drives.push_back(cut);
  return true;
}

void CXmlDrivesInfo::removeDrive(const std::string& path) {
  const auto it = std::find(m_drives.begin(), m_drives.end(), path);
  if (it == m_drives.end()) return;
  if (m_cursor > size_t(it - m_drives.begin())) --m_cursor;
  m_drives.erase(it);
}

int CXmlDrivesInfo::firstDrive(std::string& out) {
  m_cursor = 0;
  return nextDrive(out);
}

int CXmlDrivesInfo::nextDrive(std::string& out) {
  if (m_cursor >= m_drives.size()) return -1;
  out = m_drives[m_cursor++];
  return 0;
}
