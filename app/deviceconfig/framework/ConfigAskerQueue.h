// The token every request of the configuration pages carries until its
// answer: who asked, per device, channel and kind (a record type, a stream),
// oldest first, since the engine answers one key in order. An answer that
// finds no token was asked by nobody here and changes nothing.
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <map>
#include <tuple>

class ConfigAskerQueue {
 public:
  using Key = std::tuple<long, int, int>;  // device, channel, kind
  struct Taken {
    bool found = false;
    Key key;
    QObject* asker = nullptr;  // null when the asker has gone, or asked as nobody
    int tag = 0;               // what the asker gave to have back with the answer
  };

  void push(const Key& key, QObject* asker, int tag = 0) { m_pending[key].push_back({asker, tag}); }
  // The request whose send failed at once: the newest of its key.
  void cancel(const Key& key);
  // The oldest request of key; failing that, when anyChannel, the oldest of
  // the same device and kind on another channel (answers that name another
  // channel than their request: remote channels, exports).
  Taken take(const Key& key, bool anyChannel = true);
  bool pending(const Key& key) const { return m_pending.count(key) != 0; }
  bool empty() const { return m_pending.empty(); }

 private:
  struct Token {
    QPointer<QObject> asker;
    int tag = 0;
  };
  std::map<Key, std::deque<Token>> m_pending;
};
