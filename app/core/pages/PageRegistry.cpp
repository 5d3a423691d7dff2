#include "core/pages/PageRegistry.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPages, "norv.pages")
}  // namespace

PageRegistry& PageRegistry::instance() {
  static PageRegistry registry;
  return registry;
}

bool PageRegistry::registerPage(int id, const QString& title, int right, Factory factory) {
  if (id < 0 || !factory) {
    qCWarning(lcPages) << "PageRegistry::registerPage: refused page" << id;
    return false;
  }
  if (contains(id)) {
    qCWarning(lcPages) << "PageRegistry::registerPage: page" << id << "is registered already";
    return false;
  }
  m_pages.emplace(id, Entry{PageInfo{id, title, right}, std::move(factory)});
  return true;
}

void PageRegistry::unregisterPage(int id) { m_pages.erase(id); }

void PageRegistry::clear() {
  m_pages.clear();
  m_tools.clear();
}

bool PageRegistry::registerDeviceTool(int tool, DeviceToolOpener opener) {
  if (tool < 0 || !opener || hasDeviceTool(tool)) {
    qCWarning(lcPages) << "PageRegistry::registerDeviceTool: refused tool" << tool;
    return false;
  }
  m_tools.emplace(tool, std::move(opener));
  return true;
}

void PageRegistry::unregisterDeviceTool(int tool) { m_tools.erase(tool); }

bool PageRegistry::openDeviceTool(int tool, QWidget* parent, int deviceId) const {
  const auto found = m_tools.find(tool);
  if (found == m_tools.end() || deviceId < 1) return false;
  found->second(parent, deviceId);
  return true;
}

std::optional<PageRegistry::PageInfo> PageRegistry::info(int id) const {
  const auto found = m_pages.find(id);
  if (found == m_pages.end()) return std::nullopt;
  return found->second.info;
}

QList<int> PageRegistry::ids() const {
  QList<int> result;
  for (const auto& [id, entry] : m_pages) result.append(id);
  return result;
}

QWidget* PageRegistry::create(int id) const {
  const auto found = m_pages.find(id);
  if (found == m_pages.end()) return nullptr;
  return found->second.factory();
}
