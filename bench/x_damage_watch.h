// What the X server draws, seen from outside the programs that draw it: a
// client of the benchmark's own X server that asks its DAMAGE extension for
// every rectangle drawn on the screen (a damage object on the root window,
// raw rectangles) and notes when each report arrives on the monotonic
// clock. The start-up benchmark takes a program's frame at the moment the
// server drew it, not at the moment the program said so.
//
// The extension's two requests are written by hand (the X protocol's DAMAGE
// encoding, version 1.1) through libxcb's raw requests, so that no library
// beyond libxcb is needed.
#pragma once

#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

struct XDamageRect {
  double atMs = 0;  // arrival, monotonic clock
  int x = 0, y = 0, w = 0, h = 0;
};

class XDamageWatch {
 public:
  XDamageWatch() = default;
  XDamageWatch(const XDamageWatch&) = delete;
  XDamageWatch& operator=(const XDamageWatch&) = delete;
  ~XDamageWatch() {
    if (c_ != nullptr) xcb_disconnect(c_);
  }

  // Connects to display and starts watching; false (nothing watched) when
  // the server has no DAMAGE extension or would not take the requests.
  bool Open(const std::string& display) {
    c_ = xcb_connect(display.c_str(), nullptr);
    if (c_ == nullptr || xcb_connection_has_error(c_)) return Fail();
    const char name[] = "DAMAGE";
    xcb_query_extension_reply_t* ext =
        xcb_query_extension_reply(c_, xcb_query_extension(c_, sizeof name - 1, name), nullptr);
    if (ext == nullptr || !ext->present) {
      std::free(ext);
      return Fail();
    }
    major_ = ext->major_opcode;
    firstEvent_ = ext->first_event;
    std::free(ext);
    // QueryVersion (minor 0): the client's version 1.1; a reply.
    uint32_t version[3] = {Header(0, 3), 1, 1};
    void* reply = nullptr;
    if (!Send(version, sizeof version, false, &reply)) return Fail();
    std::free(reply);
    // Create (minor 1): a damage object on the root window, level raw
    // rectangles (0): a report for every drawing, nothing to subtract.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    uint32_t create[4] = {Header(1, 4), xcb_generate_id(c_), screen->root, 0};
    if (!Send(create, sizeof create, true, nullptr)) return Fail();
    return true;
  }
  bool Ok() const { return c_ != nullptr; }
  int Fd() const { return c_ != nullptr ? xcb_get_file_descriptor(c_) : -1; }

  // Takes every report that has arrived.
  void Take() {
    if (c_ == nullptr) return;
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      if ((e->response_type & 0x7f) == firstEvent_) {
        // DamageNotify: type, level, sequence, drawable, damage, timestamp,
        // then the area (x, y: INT16; width, height: CARD16).
        const auto* b = reinterpret_cast<const uint8_t*>(e);
        int16_t x, y;
        uint16_t w, h;
        std::memcpy(&x, b + 16, 2);
        std::memcpy(&y, b + 18, 2);
        std::memcpy(&w, b + 20, 2);
        std::memcpy(&h, b + 22, 2);
        rects_.push_back({NowMs(), x, y, w, h});
      }
      std::free(e);
    }
  }
  // Every report that has arrived so far, after a round trip to the server:
  // whatever it drew before now is among them.
  const std::vector<XDamageRect>& Rects() {
    if (c_ != nullptr) std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    Take();
    return rects_;
  }
  void Clear() { rects_.clear(); }

  // The largest window on the screen that is mapped (a top-level window:
  // the server has no window manager); false when there is none.
  bool LargestWindow(XDamageRect& window) {
    if (c_ == nullptr) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, screen->root), nullptr);
    if (tree == nullptr) return false;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    const int n = xcb_query_tree_children_length(tree);
    long best = 0;
    for (int i = 0; i < n; ++i) {
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kids[i]), nullptr);
      const bool viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(a);
      if (!viewable) continue;
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, kids[i]), nullptr);
      if (g == nullptr) continue;
      const long area = static_cast<long>(g->width) * g->height;
      if (area > best) {
        best = area;
        window = {0, g->x, g->y, g->width, g->height};
      }
      std::free(g);
    }
    std::free(tree);
    return best > 0;
  }

  static double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  }

 private:
  bool Fail() {
    if (c_ != nullptr) xcb_disconnect(c_);
    c_ = nullptr;
    return false;
  }
  // A request's first word: the extension's opcode, the request's, its
  // length in words (the byte order is the machine's, as the connection's).
  uint32_t Header(uint8_t minor, uint16_t words) const {
    uint8_t b[4] = {major_, minor, 0, 0};
    std::memcpy(b + 2, &words, 2);
    uint32_t v;
    std::memcpy(&v, b, 4);
    return v;
  }
  bool Send(void* request, size_t bytes, bool isVoid, void** reply) {
    iovec parts[3];  // the first two are libxcb's own
    parts[2].iov_base = request;
    parts[2].iov_len = bytes;
    xcb_protocol_request_t proto{};
    proto.count = 1;
    proto.isvoid = isVoid ? 1 : 0;
    const unsigned seq = xcb_send_request(c_, XCB_REQUEST_RAW | XCB_REQUEST_CHECKED, parts + 2, &proto);
    if (seq == 0) return false;
    xcb_generic_error_t* error = nullptr;
    if (isVoid) {
      error = xcb_request_check(c_, xcb_void_cookie_t{seq});
    } else {
      *reply = xcb_wait_for_reply(c_, seq, &error);
      if (*reply == nullptr && error == nullptr) return false;
    }
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
  }

  xcb_connection_t* c_ = nullptr;
  uint8_t major_ = 0, firstEvent_ = 0;
  std::vector<XDamageRect> rects_;
};
