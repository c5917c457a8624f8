// The simulated event memory of a BigQuill or QuillMini module, and the
// access-control part of the same module that holds its inspection check
// list.
//
// Profiles "bigquill-events" and "quillmini-events" are the BigQuill
// identification profile (reporting 4,000 stored entries at frame bytes
// 25-26) with an event memory of 4,000 16-byte entries, generated the same
// way at every start: events of every main code (logins and logouts with
// their hour meter, signed impacts, maintenance, critical parameters above
// 32767, alarms, check lists, faults, schedules, unknown codes 4 and 17, the
// ECM data codes 19-25), tag entries after many of them (the first tag of a
// maintenance, critical, alarm, check-list or fault event carrying the hour
// meter in bytes 12-15), runs of equal events within one minute, an
// A-B-A sequence within one minute and an event with 20 tag entries.
//
// Event-memory read (address 0xBF, Cmd 0x0F, CmdSub 0x7F, Len 3):
//   OFFSET  SIZE  MEANING
//   5       2     offset in the memory, low byte first
//   7       1     bytes asked for
// The reply carries the bytes from that offset; past the end of the memory
// it carries fewer (none at all beyond it).
//
// Access control at 0xAB: the settings block (Cmd 0x0F, CmdSub 0, Len 1;
// low byte first: engine-off count 3 at 55, engine-on count 2 at 57, five
// items at 99) and the items, two per read (CmdSub 0x7D, Len 4, bytes 5-6 =
// 64 x pair, byte 7 = 60): 60 bytes each (class, engine state, text). The
// complete access-control and BigQuill profiles hold the same checklist:
// its reads and PROGRAM's writes (CmdSub 0x7D, bytes 5-6 = 128 x pair,
// byte 7 = 120, the two items from byte 8) go to Sim_ChecklistReply.
#include <algorithm>

#include "sim/sim_internal.h"

namespace {

constexpr uint16_t kStoredEntries = 4000;
std::vector<uint8_t> gMemory;

// A small deterministic generator (the same memory at every start).
struct Lcg {
  uint32_t s = 0x2545F491u;
  uint32_t Next(uint32_t n) {
    s = s * 1103515245u + 12345u;
    return (s >> 8) % n;
  }
};

struct Clock {
  int year = 24, month = 1, day = 1, hour = 6, minute = 0;
  void Advance(int minutes) {
    minute += minutes;
    while (minute >= 60) {
      minute -= 60;
      if (++hour == 24) {
        hour = 0;
        if (++day > 28) {
          day = 1;
          if (++month > 12) {
            month = 1;
            ++year;
          }
        }
      }
    }
  }
  uint16_t Packed() const { return static_cast<uint16_t>(year * 512 + month * 32 + day); }
};

struct Writer {
  std::vector<uint8_t>& m;
  void Event(uint8_t auth, uint8_t main, uint32_t oper, uint32_t facility, const Clock& c, uint8_t tags, uint8_t sub,
             uint16_t data) {
    const auto e = Sim_EventEntry(auth, main, sub, data, tags, oper, facility, c.year, c.month, c.day, c.hour, c.minute);
    m.insert(m.end(), e.begin(), e.end());
  }
  void Tag(uint8_t main, const uint16_t (&words)[7]) {
    const auto t = Sim_TagEntry(main, words);
    m.insert(m.end(), t.begin(), t.end());
  }
};

struct Kind {
  uint8_t main;
  uint8_t subs;   // sub codes 1 .. subs
  uint8_t tags;   // tag entries (0 to 3 drawn up to this)
};
const Kind kKinds[] = {
    {3, 2, 0}, {3, 2, 0}, {3, 4, 0}, {2, 4, 1}, {2, 2, 1}, {7, 14, 2}, {9, 7, 1}, {10, 3, 1}, {11, 7, 1},
    {12, 1, 3}, {13, 4, 0}, {14, 1, 0}, {15, 12, 1}, {1, 1, 0}, {6, 1, 1}, {8, 1, 1}, {16, 1, 1}, {4, 1, 0},
    {17, 1, 0}, {19, 3, 2}, {20, 9, 2}, {21, 2, 1}, {22, 2, 1}, {23, 1, 1}, {24, 1, 1}, {25, 1, 1},
};

void Generate() {
  gMemory.clear();
  Writer w{gMemory};
  Lcg rnd;
  Clock clock;
  const uint32_t facility = 0x012345;
  const uint32_t operators[] = {101, 202, 303, 70000, 0x00ABCDEF, 5, 99999, 1234567};
  uint32_t hourMeter = 1200000;  // thousandths of an hour
  const auto entries = [] { return static_cast<int>(gMemory.size() / 16); };
  int n = 0;
  while (entries() < kStoredEntries) {
    ++n;
    const uint32_t oper = operators[rnd.Next(8)];
    // Fixed sequences among the generated events.
    if (n % 250 == 40) {  // three equal events in one minute
      for (int k = 0; k < 3 && entries() < kStoredEntries; ++k) w.Event(3, 9, oper, facility, clock, 0, 4, 900);
      clock.Advance(1);
      continue;
    }
    if (n % 250 == 90) {  // login, logout, login within one minute
      w.Event(3, 3, oper, facility, clock, 0, 1, static_cast<uint16_t>(hourMeter / 1000));
      if (entries() < kStoredEntries) w.Event(3, 3, oper, facility, clock, 0, 2, static_cast<uint16_t>(hourMeter / 1000));
      if (entries() < kStoredEntries) w.Event(3, 3, oper, facility, clock, 0, 1, static_cast<uint16_t>(hourMeter / 1000));
      clock.Advance(2);
      continue;
    }
    if (n == 500 && entries() + 21 <= kStoredEntries) {  // an event with 20 tag entries
      w.Event(3, 19, oper, facility, clock, 20, 1, 20);
      for (uint16_t t = 1; t <= 20; ++t) {
        const uint16_t words[7] = {t, static_cast<uint16_t>(t * 2), static_cast<uint16_t>(t * 3), 0xFFFF, 0x8000,
                                   static_cast<uint16_t>(1000 + t), 0};
        w.Tag(19, words);
      }
      clock.Advance(3);
      continue;
    }
    const Kind& k = kKinds[rnd.Next(sizeof kKinds / sizeof kKinds[0])];
    const auto sub = static_cast<uint8_t>(1 + rnd.Next(k.subs));
    uint16_t data = static_cast<uint16_t>(rnd.Next(2000));
    if (k.main == 2) data = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int>(rnd.Next(4000)) - 2000));
    if (k.main == 9 && sub == 6) data = static_cast<uint16_t>(65000 + rnd.Next(535));
    if (k.main == 3 || k.main == 1 || k.main == 13) data = static_cast<uint16_t>(hourMeter / 1000);
    int tags = k.tags == 0 ? 0 : static_cast<int>(rnd.Next(k.tags + 1));
    if (k.main == 7 || k.main == 9 || k.main == 11 || k.main == 12 || k.main == 15) tags = std::max(tags, 1);
    tags = std::min(tags, kStoredEntries - entries() - 1);
    const auto auth = static_cast<uint8_t>(1 + rnd.Next(4));
    w.Event(auth, k.main, oper, facility, clock, static_cast<uint8_t>(tags), sub, data);
    for (int t = 0; t < tags; ++t) {
      uint16_t words[7];
      for (uint16_t& x : words) x = static_cast<uint16_t>(rnd.Next(65536));
      if (t == 0) {  // the hour meter in the first tag's bytes 12-15
        words[5] = static_cast<uint16_t>(hourMeter);
        words[6] = static_cast<uint16_t>(hourMeter >> 16);
      }
      w.Tag(t == 0 ? k.main : static_cast<uint8_t>(rnd.Next(26)), words);
    }
    hourMeter += rnd.Next(300);
    clock.Advance(static_cast<int>(rnd.Next(8)));
  }
}

void SetItem(size_t i, uint8_t cls, uint8_t engine, const char* text) {
  std::vector<uint8_t> item(60, 0);
  item[0] = cls;
  item[1] = engine;
  for (size_t k = 0; text[k] && k < 57; ++k) item[2 + k] = static_cast<uint8_t>(text[k]);
  gSim.checklist[i] = item;
}

}  // namespace

void Sim_SeedChecklist() {
  gSim.checklist.assign(129, std::vector<uint8_t>(60, 0));
  SetItem(1, 1, 1, "Horn");
  SetItem(2, 1, 1, "Brakes");
  SetItem(3, 2, 1, "Forks, chains");
  SetItem(4, 1, 2, "Lights");
  SetItem(5, 2, 2, "Seat belt");
  SetItem(6, 2, 2, "(spare slot)");
}

namespace {

void SeedEvents() {
  const SimModuleProfile* base = Sim_FindModule("bigquill");
  if (base && base->seed) base->seed();
  std::vector<uint8_t> id = Sim_Block(0xBF, 0x80, 0);
  id.resize(std::max<size_t>(id.size(), 0x7B), 0);
  id[25 - 5] = static_cast<uint8_t>(kStoredEntries);
  id[26 - 5] = static_cast<uint8_t>(kStoredEntries >> 8);
  Sim_SetBlock(0xBF, 0x80, 0, id);
  Generate();
  Sim_SeedChecklist();
  Sim_SetImpactAxes(0xBF, 34, -17, 348);  // the impact sensor: X 0.1 g, Y -0.05 g, Z 1.02 g
}

const std::vector<SimModuleProfile> kEventProfiles = {
    {"bigquill-events", "BigQuill telematics with 4,000 stored event entries and a check list (sub-byte 0x41)", 0xBE,
     0xBF, 0x41, 0xBF, SeedEvents},
    {"quillmini-events", "QuillMini telematics, structure generation 2, with 4,000 stored event entries (sub-byte 0x42)",
     0xBE, 0xBF, 0x42, 0xBF, SeedEvents},
};

bool Mine() {
  for (const auto& p : kEventProfiles)
    if (gSim.module == &p) return true;
  return false;
}

std::vector<uint8_t> Reply(uint8_t id, uint8_t cmd, uint8_t cmdSub, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> r(5 + data.size());
  r[0] = id;
  r[1] = gSim.module->idSub;
  r[2] = cmd;
  r[3] = cmdSub;
  r[4] = static_cast<uint8_t>(data.size());
  std::copy(data.begin(), data.end(), r.begin() + 5);
  return r;
}

std::vector<uint8_t> AccessBlock() {
  std::vector<uint8_t> d(0x7B, 0);
  const auto put16 = [&](int at, uint16_t v) {
    d[static_cast<size_t>(at - 5)] = static_cast<uint8_t>(v);
    d[static_cast<size_t>(at - 4)] = static_cast<uint8_t>(v >> 8);
  };
  put16(5, 0x0080);
  put16(55, gSim.checklistCounts[0]);
  put16(57, gSim.checklistCounts[1]);
  d[95 - 5] = 6;
  d[96 - 5] = 1;
  put16(97, 2024);
  put16(99, gSim.checklistCounts[2]);
  return d;
}

}  // namespace

const std::vector<SimModuleProfile>& Sim_EventProfiles() { return kEventProfiles; }

bool Sim_EventsReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!Mine() || f.size() < 5 || f[2] != 0x0F) return false;
  const uint8_t address = f[0], cmdSub = f[3], len = f[4];
  const uint16_t b56 = f.size() >= 7 ? static_cast<uint16_t>(f[5] | f[6] << 8) : 0;
  if (address == 0xBF && cmdSub == 0x7F && len == 3 && f.size() >= 8) {
    const size_t from = std::min<size_t>(b56, gMemory.size());
    const size_t to = std::min<size_t>(from + f[7], gMemory.size());
    reply = Reply(0xBF, 0x0F, 0x7F, std::vector<uint8_t>(gMemory.begin() + static_cast<long>(from),
                                                         gMemory.begin() + static_cast<long>(to)));
    return true;
  }
  if (address != 0xAB) return false;
  if (cmdSub == 0x00) {
    reply = Reply(0xAB, 0x0F, 0x00, AccessBlock());
    return true;
  }
  return false;
}

bool Sim_ChecklistReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (gSim.checklist.empty() || f.size() < 7 || f[0] != 0xAB || f[3] != 0x7D) return false;
  const uint16_t offset = static_cast<uint16_t>(f[5] | f[6] << 8);
  const uint8_t id = Mine() ? 0xAB : gSim.module->replyId;
  if (f[2] == 0x0F && f[4] == 4) {
    std::vector<uint8_t> data;
    for (size_t k = 1; k <= 2; ++k) {
      const size_t i = 2 * (offset / 64u) + k;
      const auto& item = i < gSim.checklist.size() ? gSim.checklist[i] : std::vector<uint8_t>(60, 0);
      data.insert(data.end(), item.begin(), item.end());
    }
    reply = Reply(id, 0x0F, 0x7D, data);
    return true;
  }
  if (f[2] == 0xF0) {
    for (size_t k = 0; k < 2; ++k) {
      const size_t i = 2 * (offset / 128u) + k + 1, from = 8 + 60 * k;
      if (i < gSim.checklist.size() && f.size() >= from + 60)
        gSim.checklist[i].assign(f.begin() + static_cast<long>(from), f.begin() + static_cast<long>(from + 60));
    }
    reply = Reply(id, 0xF0, 0x7D, {0});
    return true;
  }
  return false;
}

std::vector<uint8_t> Sim_EventEntry(uint8_t auth, uint8_t main, uint8_t sub, uint16_t data, uint8_t tags,
                                    uint32_t oper, uint32_t facility, int year, int month, int day, int hour,
                                    int minute) {
  const auto d = static_cast<uint16_t>(year * 512 + month * 32 + day);
  const auto b = [](uint32_t v, int shift) { return static_cast<uint8_t>(v >> shift); };
  return {auth,         main,          b(oper, 0), b(oper, 8), b(oper, 16), b(facility, 0),
          b(facility, 8), b(facility, 16), b(d, 0),   b(d, 8),   tags,        static_cast<uint8_t>(hour),
          static_cast<uint8_t>(minute), sub, b(data, 0), b(data, 8)};
}

std::vector<uint8_t> Sim_TagEntry(uint8_t main, const uint16_t (&words)[7]) {
  std::vector<uint8_t> t = {0, main};
  for (uint16_t w : words) {
    t.push_back(static_cast<uint8_t>(w));
    t.push_back(static_cast<uint8_t>(w >> 8));
  }
  return t;
}

std::vector<uint8_t> Sim_EventMemory() { return gMemory; }

void Sim_SetEventMemory(const std::vector<uint8_t>& bytes) { gMemory = bytes; }

void Sim_SetChecklistCounts(uint16_t engineOff, uint16_t engineOn, uint16_t items) {
  gSim.checklistCounts[0] = engineOff;
  gSim.checklistCounts[1] = engineOn;
  gSim.checklistCounts[2] = items;
  std::vector<uint8_t> d = Sim_Block(0xAB, 0x00, 0);
  if (d.size() < 96) d.resize(96, 0);
  for (auto [at, v] : {std::pair{55, engineOff}, {57, engineOn}, {99, items}}) {
    d[static_cast<size_t>(at - 5)] = static_cast<uint8_t>(v);
    d[static_cast<size_t>(at - 4)] = static_cast<uint8_t>(v >> 8);
  }
  Sim_SetBlock(0xAB, 0x00, 0, d);
}

void Sim_SetChecklistItem(int index, uint8_t itemClass, uint8_t engineState, const std::string& text) {
  if (index < 1 || index > 128) return;
  if (gSim.checklist.size() < 129) gSim.checklist.assign(129, std::vector<uint8_t>(60, 0));
  SetItem(static_cast<size_t>(index), itemClass, engineState, text.c_str());
}
