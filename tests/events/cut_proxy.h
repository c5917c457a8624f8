// A loopback TCP relay between the database driver and the test server
// that drops the connection, like a server that stops, as soon as the
// client sends a given text (a statement's opening words): what was sent
// before it reached the server, that statement never does. Connections are
// relayed one after another (a login connects twice, never at once).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

class CutProxy {
 public:
  CutProxy(int targetPort, std::string cutAt) : target_(targetPort), cutAt_(std::move(cutAt)) {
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

 private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      Relay(client);
      close(client);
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
    std::string tail;  // the last bytes the client sent, for a text split across reads
    char buf[65536];
    while (!stop_) {
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(p, 2, 50) <= 0) continue;
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = read(client, buf, sizeof buf);
        if (n <= 0) break;
        tail += std::string(buf, static_cast<size_t>(n));
        if (tail.find(cutAt_) != std::string::npos) {
          cut_ = true;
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
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> cut_{false};
  std::thread thread_;
};
