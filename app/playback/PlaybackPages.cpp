// The playback library's pages: remote playback over the first block of
// playback windows and local playback over the second.
#include <QCoreApplication>

#include "CPlaybackWidget.h"
#include "core/facade/FacadeTypes.h"
#include "core/pages/PageRegistry.h"

namespace {

constexpr int kRemoteFirstWindow = KELM_WND_PLAYBACK_FIRST;
constexpr int kLocalFirstWindow = KELM_WND_PLAYBACK_FIRST + CPlaybackWidget::kPageWindows;
constexpr int kRemoteSource = 0;
constexpr int kLocalSource = 1;

QString tr(const char* text) { return QCoreApplication::translate("CPlaybackWidget", text); }

}  // namespace

void registerPages_playback(PageRegistry& registry) {
  registry.registerPage(FunctionPageId::RemotePlayback, tr("Remote Playback"),
                        [] { return new CPlaybackWidget(nullptr, kRemoteFirstWindow, kRemoteSource); });
  registry.registerPage(FunctionPageId::LocalPlayback, tr("Local Playback"),
                        [] { return new CPlaybackWidget(nullptr, kLocalFirstWindow, kLocalSource); });
}
