#include "modules/devctrl/TalkLink.h"

#include "device/ISocketInterFace.h"
#include "media/CDecodeChannelPool.h"
#include "modules/devctrl/TalkLinks.h"

void TalkLink::onCapturedBlock(const uint8_t* data, int32_t length, void* token) {
  if (!data || length <= 0) return;
  const std::shared_ptr<TalkLink> link = TalkLinks::find(token);
  if (link) link->sendBlock(data, size_t(length));
}

void TalkLink::onDeviceAudio(int32_t voice, const uint8_t* data, uint32_t length, uint8_t, void* token) {
  if (!data || length == 0) return;
  const std::shared_ptr<TalkLink> link = TalkLinks::find(token);
  // Audio of an earlier or another voice session is not this talk's.
  if (!link || voice == 0 || voice != link->voice.load()) return;
  media::CDecodeChannelPool::Instance()->inputDeviceAudio(kTalkPort, link->vendor.load(), data, length);
}

void TalkLink::sendBlock(const uint8_t* data, size_t length) {
  // Nothing goes out before the voice session exists or after it closed.
  const int32_t handle = voice.load();
  if (handle == 0) return;
  ISocketInterFace* link = connection.load();
  const int talkFormat = format.load();
  if (!link || !media::talkFormatSends(talkFormat)) return;
  if (sendBuffer.empty()) sendBuffer.resize(media::kTalkSendBufferSize);
  // A block longer than one frame holds goes as several frames; a failed
  // send loses only its own frame.
  size_t used = 0;
  while (used < length) {
    size_t consumed = 0;
    const size_t frame = media::buildTalkFrame(talkFormat, data + used, length - used, sendBuffer.data(),
                                               sendBuffer.size(), &consumed);
    if (frame == 0 || consumed == 0) return;
    link->SendTalkData(handle, sendBuffer.data(), uint32_t(frame));
    used += consumed;
  }
}
