#include "modules/monitor/RecordFileNotice.h"

#include "core/EngineVocabulary.h"
#include "core/util/RecordPaths.h"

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
  // The folder the file was written in goes with its name: the device may
  // be renamed before the notice is read. The recorder refuses names that
  // do not fit, so nothing is cut here.
  const QString name = activity.channelFolder.isEmpty()
                           ? activity.fileName
                           : RecordPaths::noticePath(activity.channelFolder, activity.fileName);
  e.setText1(name.toUtf8().constData());
  e.setText2(activity.baseFolder.toUtf8().constData());
  return e;
}

}  // namespace RecordFileNotice
