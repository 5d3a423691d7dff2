#include "DriveSource.h"

#include "MountedVolumes.h"
#include "core/settings/CMainIni.h"

namespace {
std::shared_ptr<DriveSource>& installed() {
  static std::shared_ptr<DriveSource> source;
  return source;
}
}  // namespace

std::shared_ptr<DriveSource> DriveSource::current() {
  if (!installed()) return std::make_shared<MountedVolumes>(CMainIni::appDir());
  return installed();
}

void DriveSource::install(std::shared_ptr<DriveSource> source) { installed() = std::move(source); }
