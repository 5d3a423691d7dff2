#include "media/CDecodeChannel.h"

#include "plivex/IVideoSurface.h"

namespace media {

namespace {
constexpr const char* kFishTypeSignal = "sig_setVRFishType(int,int,int)";
}

CDecodeChannel::CDecodeChannel(int index) : m_port(index) {}

CDecodeChannel::~CDecodeChannel() = default;

QObject* CDecodeChannel::widgetOf(void* window) {
  if (!window) return nullptr;
  auto* surface = static_cast<plivex::IVideoSurface*>(window);
  QObject* object = dynamic_cast<QObject*>(surface);
  if (!object || object->metaObject()->indexOfSignal(kFishTypeSignal) < 0) return nullptr;
  return object;
}

void CDecodeChannel::SetPlayWnd(void* window) {
  if (!window) return;
  // The window's widget relays the fisheye type to the window's controls;
  // string-based because the widget's class lives in the program.
  QObject::disconnect(m_widgetConnection);
  m_widgetConnection = {};
  m_playWnd = window;
  withWidget(window, [&](QObject* widget) {
    m_widgetConnection = connect(this, SIGNAL(sig_setVRFishType(int, int, int)), widget,
                                 SIGNAL(sig_setVRFishType(int, int, int)));
  });
}

void CDecodeChannel::SetDrawRegion(void*, int, int, int, int) {}

void CDecodeChannel::SetDisplayRegion(void*, int x1, int y1, int x2, int y2, int, int, int enable, int) {
  const PLIVEX_Rect rect{x1, y1, x2, y2};
  PLIVEX_SetDisplayRegion(m_port, 0, &rect, nullptr, enable);
}

std::string CDecodeChannel::recordFileName() const { return kindZeroName(); }

}  // namespace media
