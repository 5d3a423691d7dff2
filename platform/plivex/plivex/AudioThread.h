// The one thread, with an event loop, on which the Qt Multimedia sinks and
// sources of every port live (they are QObjects that need one).
#pragma once

#include <QThread>

namespace plivex {

class AudioThread {
 public:
  // Started on first use; stopped and waited for at process exit.
  static QThread* instance();
};

}  // namespace plivex
