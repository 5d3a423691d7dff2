// What a real-play session works with besides its decode channel: the
// directory of device records and states, and the device connection of a
// vendor word. The monitor module hands the same services to every session;
// both outlive the sessions.
#pragma once

#include <functional>

class ISocketInterFace;
class LiveDirectory;

struct SessionServices {
  // The connection of a vendor word, or null (vendor without a connection).
  using ConnectionLookup = std::function<ISocketInterFace*(int vendor)>;

  LiveDirectory* directory = nullptr;
  ConnectionLookup connection;
};
