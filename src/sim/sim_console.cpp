// The telematics module's console (address 0xBF, Cmd 0x41): the commands of
// the trace window, the trace frames the module sends back on its own, and
// its status records.
//
// Console command, CmdSub 0x10: frame byte 5 the code (1 Init WiFi, 2 Scan
// WiFi, 3 Connect WiFi, 4 Send E-Mail, 5 Test MQTT, 6 a typed command whose
// text follows from byte 7). Answered at once (Len 1); the code's trace
// then waits in the console queue, one frame sent unasked at each raise of
// RTS that finds nothing else to send:
//   OFFSET  SIZE  MEANING
//   0       5     ID, IDsub, 0x41, 0x10 (a text frame) or 4 (the end), Len
//   5       Len   the text, one character a byte (the end frame: Len 1, 0)
// Status record, CmdSub 0x11, byte 5 the code: code 1 answers layout A,
// code 3 layout B (frame offsets):
//   A  5-8 module ID (high byte first), 9-14 MAC, 15-18 RF revision (high
//      byte first), 19 unused, 20-21 year (low byte first), 22-26 month,
//      day, hour, minute, second, 27-29 firmware version, 30-32 driver version
//   B  5-8 IP address, 9-10 unused, 11-12 signal strength in dBm (signed,
//      high byte first), 13 unused, 14-15 year (low byte first), 16-20 month
//      to second, 21 connected (1 or more)
#include <array>
#include <map>

#include "sim/sim_internal.h"

namespace {

struct Script {
  std::vector<std::string> texts;
  bool end = true;
};

struct Console {
  std::map<uint8_t, Script> scripts;
  std::map<uint8_t, std::vector<uint8_t>> status;
  std::deque<std::vector<uint8_t>> queue;
};
Console gConsole;

Console Defaults() {
  Console c;
  c.scripts[1] = {{"AT+WIFI=INIT\r\n", "+EVT+INIT=OK\r\n"}};
  c.scripts[2] = {{"AT+SCAN\r\n", "+EVT+SCAN=1,1,2,00:1A:2B:3C:4D:5E,CorvanYard\r\n",
                   "+EVT+SCAN=2,6,3,00:1A:2B:3C:4D:5F,Dock 4\r\n"}};
  c.scripts[3] = {{"AT+WIFI=CONNECT\r\n", "+EVT+CONNECT=OK\r\n"}};
  c.scripts[4] = {{"+EVT+SMTP=SENT\r\n"}};
  c.scripts[5] = {{"+EVT+MQTT=OK\r\n"}};
  c.scripts[6] = {{"OK\r\n"}};
  // Module 0x0001012C, MAC 00:1A:2B:3C:4D:5E, RF revision 0x31, 2026-12-16
  // 08:15:30, firmware 1.2.3, driver 4.5.6.
  c.status[1] = {0x00, 0x01, 0x01, 0x2C, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x00, 0x00, 0x00, 0x31,
                 0x00, 0xEA, 0x07, 12, 16, 8, 15, 30, 1, 2, 3, 4, 5, 6};
  // 192.168.1.20, -60 dBm, 2026-12-16 08:15:31, connected.
  c.status[3] = {192, 168, 1, 20, 0, 0, 0xFF, 0xC4, 0, 0xEA, 0x07, 12, 16, 8, 15, 31, 1};
  return c;
}

std::vector<uint8_t> Frame(uint8_t cmdSub, const std::vector<uint8_t>& data) {
  return Sim_ReplyFrame(0x41, cmdSub, data);
}

}  // namespace

bool Sim_ConsoleReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!gSim.module || gSim.module->address != 0xBF || f[0] != 0xBF || f[2] != 0x41 || f.size() < 6) return false;
  const uint8_t code = f[5];
  if (f[3] == 0x10) {
    auto it = gConsole.scripts.find(code);
    if (it != gConsole.scripts.end()) {
      for (const std::string& t : it->second.texts) gConsole.queue.push_back(Frame(0x10, {t.begin(), t.end()}));
      if (it->second.end) gConsole.queue.push_back(Frame(4, {0}));
    }
    reply = Frame(0x10, {0});
    return true;
  }
  if (f[3] == 0x11) {
    auto it = gConsole.status.find(code);
    reply = Frame(0x11, it != gConsole.status.end() ? it->second : std::vector<uint8_t>{0});
    return true;
  }
  return false;
}

bool Sim_ConsoleNextFrame(std::deque<uint8_t>& tx) {
  if (gConsole.queue.empty()) return false;
  const std::vector<uint8_t>& f = gConsole.queue.front();
  tx.insert(tx.end(), f.begin(), f.end());
  gConsole.queue.pop_front();
  return true;
}

void Sim_ConsoleClear() { gConsole = Defaults(); }

void Sim_SetConsoleReplies(uint8_t code, const std::vector<std::string>& texts, bool endFrame) {
  gConsole.scripts[code] = {texts, endFrame};
}
void Sim_SetConsoleStatus(uint8_t code, const std::vector<uint8_t>& data) { gConsole.status[code] = data; }
size_t Sim_ConsoleFramesLeft() { return gConsole.queue.size(); }
