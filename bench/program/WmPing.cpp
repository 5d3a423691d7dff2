/*
 * Measures how long a program's window takes to answer window manager pings. connect() finds the
 * window, start() runs a thread that sends numbered pings and matches the answers to their send
 * times, and stop() joins it and hands over the latencies. The thread fills the results without a
 * lock, so they are complete only after stop().
 */
#include "WmPing.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>

namespace programbench {

namespace {
double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Costs a round trip to the server; creates the atom if it does not exist yet, and gives 0 when
// the request fails.
uint32_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const uint32_t a = reply ? reply->atom : 0;
  std::free(reply);
  return a;
}
}  // namespace

// The thread uses the connection, so it has to end before the disconnect.
WmPing::~WmPing() {
  stop();
  if (m_connection) xcb_disconnect(m_connection);
}

bool WmPing::connect(const QString& display, pid_t pid, int boundMs) {
  m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
  if (xcb_connection_has_error(m_connection)) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
  m_root = screen->root;
  m_protocols = atom(m_connection, "WM_PROTOCOLS");
  m_ping = atom(m_connection, "_NET_WM_PING");
  m_pid = atom(m_connection, "_NET_WM_PID");
  // The answers go to the root window, as to a window manager (Qt sends
  // them for the root's structure or substructure events).
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(m_connection);
  const double until = nowMs() + boundMs;
  // The program may still be starting, so the search repeats every 100 ms until a window shows or
  // the time is up.
  while (!m_window && nowMs() < until) {
    m_window = findWindow(pid);
    if (!m_window) poll(nullptr, 0, 100);
  }
  return m_window != 0;
}

// Looks only at direct children of the root. Windows that are not viewable or have no area are
// never chosen, and 0 means none was found.
uint32_t WmPing::findWindow(pid_t pid) {
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
  if (!tree) return 0;
  uint32_t best = 0;
  int bestArea = 0;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    const xcb_window_t w = children[i];
    xcb_get_property_reply_t* owner = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, w, m_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    // The length is in bytes: 4 is one 32-bit value, while a window without the property gives 0.
    const bool ours = owner && xcb_get_property_value_length(owner) == 4 &&
                      *static_cast<const uint32_t*>(xcb_get_property_value(owner)) == uint32_t(pid);
    std::free(owner);
    if (!ours) continue;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, w), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, w), nullptr);
    const int area = geometry ? geometry->width * geometry->height : 0;
    std::free(geometry);
    if (shown && area > bestArea) {
      best = w;
      bestArea = area;
    }
  }
  std::free(tree);
  return best;
}

// Stopping first joins an earlier thread: assigning to a joinable std::thread would end the
// process, and the old run could still write the results cleared here.
void WmPing::start(int intervalMs) {
  stop();
  m_stop = false;
  m_latencies.clear();
  m_unanswered = 0;
  m_thread = std::thread([this, intervalMs] { run(intervalMs); });
}

std::vector<double> WmPing::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  return m_latencies;
}

void WmPing::run(int intervalMs) {
  std::map<uint32_t, double> sent;
  uint32_t next = 1;
  double due = nowMs();
  pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
  while (!m_stop) {
    const double now = nowMs();
    if (now >= due) {
      xcb_client_message_event_t ping{};
      ping.response_type = XCB_CLIENT_MESSAGE;
      ping.format = 32;
      ping.window = m_window;
      ping.type = m_protocols;
      ping.data.data32[0] = m_ping;
      ping.data.data32[1] = next;  // the time stamp: our own serial
      ping.data.data32[2] = m_window;
      // With an empty event mask the server delivers the message to the client that created the
      // window.
      xcb_send_event(m_connection, 0, m_window, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&ping));
      xcb_flush(m_connection);
      sent[next++] = now;
      // Counted from now, not from the old due time, so a delay causes no burst: at an interval of
      // 5, a ping due at 100 but sent at 112 is followed at 117.
      due = now + intervalMs;
    }
    // A negative timeout would wait without end and 0 would spin, hence at least 1 ms.
    poll(&fd, 1, std::max(1, int(due - nowMs())));
    // Empties the whole queue, since events xcb has already read no longer make the descriptor
    // readable.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      // The top bit only marks events sent by another client, as these answers are, so it is
      // masked off.
      if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (answer->type == m_protocols && answer->data.data32[0] == m_ping) {
          const auto it = sent.find(answer->data.data32[1]);
          // Erasing the serial makes a repeated answer count once; unknown serials are ignored.
          if (it != sent.end()) {
            m_latencies.push_back(nowMs() - it->second);
            sent.erase(it);
          }
        }
      }
      std::free(event);
    }
  }
  // A ping still waiting counts as late as it is by now.
  m_unanswered = int(sent.size());
  const double end = nowMs();
  // A ping sent 80 ms before the end adds 80, so a hung program still shows in the latencies.
  for (const auto& [serial, at] : sent) m_latencies.push_back(end - at);
}

}  // namespace programbench
