#include "modules/monitor/RecordFileNotice.h"

#include "core/EngineVocabulary.h"

namespace RecordFileNotice {

ClientEvent build(const Origin& origin, const RecordActivity& activity, State state, RecordType type) {
  ClientEvent e;
  e.code() = BusCode::RecordFileNotice;
  e.kind() = MessageKind::Notification;
  e.word(kChannelWord) = origin.channel;
  e.word(kStateWord) = state;
  e.word(kWindowWord) = origin.window;
  e.word(kTypeWord) = type;
  e.word(kDeviceWord) = origin.device;
  e.word(kStartWord) = activity.start;
  e.word(kEndWord) = activity.end;
  // The recorder refuses names that do not fit, so nothing is cut here.
  e.setText1(activity.fileName.toUtf8().constData());
  e.setText2(activity.baseFolder.toUtf8().constData());
  return e;
}

}  // namespace RecordFileNotice
