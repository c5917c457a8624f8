// A loopback TCP relay between the database driver and the test server
// that fails the connection as soon as the client sends a given text (a
// statement's opening words), one of three ways:
//   Cut         the connection is dropped, like a server that is gone: what
//               was sent before reached the server, that statement never does;
//   Silent      the statement never reaches the server and nothing more is
//               answered, the connection staying open: a server that stopped;
//   LoseAnswer  the statement reaches the server, which runs it, but its
//               answer and everything after it are lost, the connection
//               staying open;
//   Vanish      as Silent, and when the client gives up, its connection to
//               the server stays open: a link gone that the server never
//               hears of (until it closes the connection itself);
//   Pause       the statement waits in the relay until Release(), then goes
//               on with everything after it: a store paused at that point
//               while another one runs.
// Drop() closes the connection under way at once, as a server that
// restarts does; the next connection is relayed again.
// A relay without a server (target port 0) accepts connections and never
// sends a byte: a port that answers no login. Connections are relayed one
// after another (a login connects twice, never at once); a silent one is
// held until the client gives up and closes it, or at most kHoldMs, when
// the relay closes it (so a client that would wait for ever sees a lost
// connection, and a test of it still ends).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class CutProxy {
 public:
  enum Mode { Cut, Silent, LoseAnswer, Pause, Vanish };
  static constexpr int kHoldMs = 20000;
  CutProxy(int targetPort, std::string cutAt, Mode mode = Cut)
      : target_(targetPort), cutAt_(std::move(cutAt)), mode_(mode) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 4);
    socklen_t n = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~CutProxy() {
    stop_ = true;
    thread_.join();
    close(listen_);
  }
  int port() const { return port_; }
  bool cut() const { return cut_; }
  // Pause: whether the statement waits now; Release() lets it (and any
  // later one) go on.
  bool held() const { return cut_ && !released_; }
  void Release() { released_ = true; }
  void Drop() { drop_ = true; }
  // Whether a connection is relayed now.
  bool relaying() const { return relaying_; }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      NoDelay(client);
      if (target_ == 0) Hold(client);
      else Relay(client);
      close(client);
    }
  }

  // Reads and drops what the client sends until it closes the connection
  // (or the relay stops); server, when open, is drained the same way.
  void Hold(int client, int server = -1) {
    char buf[65536];
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldMs);
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(p, server >= 0 ? 2 : 1, 50) <= 0) continue;
      if (client >= 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) && read(client, buf, sizeof buf) <= 0) {
        if (mode_ != Vanish || server < 0) return;
        client = -1;
      }
      if (server >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR)) && read(server, buf, sizeof buf) <= 0) {
        if (client < 0) return;
        server = -1;
      }
    }
  }

  void Relay(int client) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(target_));
    if (connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(server);
      return;
    }
    NoDelay(server);
    relaying_ = true;
    std::string tail;  // the last bytes the client sent, for a text split across reads
    std::string kept;  // Pause: what the client sent from the statement on
    bool watching = true;
    char buf[65536];
    drop_ = false;
    while (!stop_ && !drop_) {
      if (!kept.empty() && released_) {
        if (!SendAll(server, kept.data(), kept.size())) break;
        kept.clear();
      }
      // While a statement is held nothing more of the client's is read.
      pollfd p[2] = {{kept.empty() ? client : -1, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(p, 2, 50) <= 0) continue;
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = read(client, buf, sizeof buf);
        if (n <= 0) break;
        tail += std::string(buf, static_cast<size_t>(n));
        if (watching && tail.find(cutAt_) != std::string::npos) {
          cut_ = true;
          watching = false;
          if (mode_ == Pause) {
            kept.assign(buf, static_cast<size_t>(n));
            continue;
          }
          if (mode_ == LoseAnswer && !SendAll(server, buf, static_cast<size_t>(n))) break;
          if (mode_ != Cut) Hold(client, server);
          break;
        }
        if (tail.size() > cutAt_.size()) tail.erase(0, tail.size() - cutAt_.size());
        if (!SendAll(server, buf, static_cast<size_t>(n))) break;
      }
      if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = read(server, buf, sizeof buf);
        if (n <= 0 || !SendAll(client, buf, static_cast<size_t>(n))) break;
      }
    }
    close(server);
    relaying_ = false;
  }

  // Each piece goes on at once, as it came: without it a reply waits for
  // the other side's delayed acknowledgement, some 40 ms a round trip.
  static void NoDelay(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }

  static bool SendAll(int fd, const char* p, size_t n) {
    while (n > 0) {
      const ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
      if (w <= 0) return false;
      p += w;
      n -= static_cast<size_t>(w);
    }
    return true;
  }

  int target_;
  std::string cutAt_;
  Mode mode_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> cut_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> drop_{false};
  std::atomic<bool> relaying_{false};
  std::thread thread_;
};
