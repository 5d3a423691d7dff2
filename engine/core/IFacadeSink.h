// A service facade as the delivery thread sees it: it receives the replies to
// the requests it sent and the notifications it owns. Called on the delivery
// thread only; the events are valid during the call only.
#pragma once

struct ClientEvent;

class IFacadeSink {
 public:
  virtual ~IFacadeSink() = default;
  virtual void onReply(const ClientEvent& request, const ClientEvent& reply) = 0;
  virtual void onNotify(const ClientEvent& event) = 0;
};
