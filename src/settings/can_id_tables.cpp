// CAN identifier lists of the speed-control module per chassis dialect and
// customer device, the customer device's name and its bus timing record.
#include <algorithm>
#include <iterator>

#include "settings/can_tables.h"
#include "settings/settings_records.h"

namespace {

// The caller dimensions the list to entries 0..10; a shorter list is grown
// so that no write lands outside it.
constexpr size_t kIdListSize = 11;

// A J1939 identifier with priority 0 and source address 0: the parameter
// group number shifted left by 8.
constexpr uint32_t Pgn(uint32_t pgn) { return pgn << 8; }

constexpr uint32_t kJ1939Ids[] = {Pgn(0xE000), Pgn(0xF003), Pgn(0xF004), Pgn(0xF005), Pgn(0xFED9),
                                  Pgn(0xFEEE), Pgn(0xFEEF), Pgn(0xFEF1), Pgn(0xFEF8), Pgn(0xFEFC)};
constexpr uint32_t kGmLanIds[] = {0x000, 0x0C9, 0x0F1, 0x1F5, 0x4C1, 0x4D1};
constexpr uint32_t kFordIds[] = {0x000, 0x0C8, 0x201, 0x205, 0x228, 0x420, 0x430};
constexpr uint32_t kCatIds[] = {0x000, 0x202, 0x204, 0x206, 0x212, 0x224, 0x225, 0x226};
constexpr uint32_t kGenericJ1939Ids[] = {Pgn(0xF005), Pgn(0xF00B), Pgn(0xFD16),
                                         Pgn(0xFEF7), Pgn(0xFEF1), Pgn(0xF001)};
constexpr uint32_t kDeviceIds[] = {0x70A, 0x70B, 0x20A, 0x20B};

void EnsureSize(std::vector<uint32_t>& ids) {
  if (ids.size() < kIdListSize) ids.resize(kIdListSize, 0);
}

template <size_t N>
int32_t Fill(std::vector<uint32_t>& ids, const uint32_t (&table)[N]) {
  EnsureSize(ids);
  std::copy(std::begin(table), std::end(table), ids.begin());
  return static_cast<int32_t>(N);
}

}  // namespace

int32_t CanIds_ByProtocol(int32_t code, std::vector<uint32_t>& ids) {
  int32_t count = 0;
  switch (code) {
    case 0x101:  // SAE J1939
    case 0x201:  // SAE J1939 at 500k
    case 0x301:  // GM/Isuzu gas engine J1939 at 500k
      count = Fill(ids, kJ1939Ids);
      break;
    case 0x401:  // GM LAN
      count = Fill(ids, kGmLanIds);
      break;
    case 0x501:  // Ford CAN
      count = Fill(ids, kFordIds);
      break;
    case 0x601:  // Dodge CAN: no identifiers counted; entry 0 is primed
      EnsureSize(ids);
      ids[0] = 0x201;
      count = 0;
      break;
    case 0x6501:  // CAT CAN
      count = Fill(ids, kCatIds);
      break;
    default:
      break;
  }
  if (gPfArdo_CANBasedApps != 0) {
    // A CAN accelerator: the module listens for the one identifier of the
    // chassis record, whatever the dialect.
    EnsureSize(ids);
    ids[0] = gArdoNew.ArdoChassisCanRec.CanId;
    count = 1;
  }
  return count;
}

int32_t CanIds_ByProtocol2(int32_t code, std::vector<uint32_t>& ids) {
  if (code != 0x6901 && code != 0x6A01) return 0;
  const int32_t count = Fill(ids, kGenericJ1939Ids);
  // Entry 6 is primed with the engine-controller group, beyond the count.
  ids[6] = Pgn(0xF004);
  return count;
}

int32_t CanIds_ByDevice(int32_t code, std::vector<uint32_t>& ids) {
  if (code < 1 || code > 6) return 0;
  Fill(ids, kDeviceIds);
  return 2;
}

std::string CanDevice_Name(int32_t code) {
  static const char* const kNames[] = {"Blx", "Mtx", "Ltm", "Elc", "Ies", "Sra"};
  if (code < 1 || code > 6) return " ";
  return kNames[code - 1];
}

int32_t CanDevice_BitRate(int32_t code, CanBitRateRecord& rec) {
  uint16_t kbps = 500;
  uint8_t timing = 87;
  if (code == 5) {
    kbps = 800;
    timing = 81;
  } else if (code == 6) {
    kbps = 250;
    timing = 75;
  }
  rec = {static_cast<uint8_t>(kbps & 0xFF), static_cast<uint8_t>(kbps >> 8), 0, timing, 0, 0, 2, 10};
  return 1;
}
