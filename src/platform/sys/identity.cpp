// User name, computer name and MAC address on Linux (see identity.h).
#include "platform/sys/identity.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {
// Sys_Identity_SetTest fills this by position, so the order of the fields must match its brace
// list.
struct TestIdentity {
  bool on = false;
  std::string user;
  std::string computer;
  SysMacAddress mac{};
  bool hasMac = false;
};
TestIdentity gTestIdentity;
}  // namespace

std::string Sys_UserName() {
  if (gTestIdentity.on) return gTestIdentity.user;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r reports a missing entry as success with found null, hence both checks. pw_name
  // points into buf, so the name must be copied into the returned string before buf goes.
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  for (const char* var : {"USER", "LOGNAME"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "";
}

std::string Sys_ComputerName() {
  if (gTestIdentity.on) return gTestIdentity.computer;
  char buf[256] = {};
  // The last byte is held back and stays zero, so a name that fills the buffer is still
  // terminated.
  if (gethostname(buf, sizeof buf - 1) != 0) return "";
  std::string name(buf);
  // Only the first label of a full host name is kept: "bench.lan" gives "bench".
  size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

bool Sys_MacAddress(SysMacAddress& mac) {
  mac.fill(0);
  if (gTestIdentity.on) {
    if (gTestIdentity.hasMac) mac = gTestIdentity.mac;
    return gTestIdentity.hasMac;
  }
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  // The loop ends through found rather than a return, so that freeifaddrs below is reached.
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // An interface can be listed without an address; the AF_PACKET entries are the ones that carry
    // the hardware address.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
    if (a->ifa_flags & IFF_LOOPBACK) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (ll->sll_halen != 6) continue;
    bool allZero = true;
    for (int i = 0; i < 6; ++i) allZero = allZero && ll->sll_addr[i] == 0;
    if (allZero) continue;
    for (int i = 0; i < 6; ++i) mac[static_cast<size_t>(i)] = ll->sll_addr[i];
    found = true;
  }
  freeifaddrs(list);
  return found;
}

void Sys_Identity_SetTest(const std::string& user, const std::string& computer, const SysMacAddress& mac,
                          bool hasMac) {
  gTestIdentity = TestIdentity{true, user, computer, mac, hasMac};
}

void Sys_Identity_ClearTest() { gTestIdentity = TestIdentity{}; }
