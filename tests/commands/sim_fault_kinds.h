// The simulator's fault kinds as the tables of failed exchanges inject
// them: each with the exchanges that make one exchange's attempts.
#pragma once

#include <cstdint>

#include "sim/sim.h"

struct SweepFault {
  const char* name;
  SimFaultKind kind;
  uint8_t code;
  int aloneCount;  // the exchanges that make one exchange's attempts
};

// A complete reply (a reply code, a wrong echo) ends the attempts at once;
// silence, a reply cut short and an overlong one are tried three times; an
// unplugged programmer stays out.
inline const SweepFault kSweepFaults[] = {
    {"silence", SimFault_Silence, 0, 3},          {"short reply", SimFault_ShortReply, 0, 3},
    {"wrong echo", SimFault_WrongEcho, 0, 1},     {"code 0x14", SimFault_ReplyCode, 0x14, 1},
    {"code 0x80", SimFault_ReplyCode, 0x80, 1},   {"overlong reply", SimFault_OverlongReply, 0, 3},
    {"unplugged", SimFault_Unplugged, 0, 1},
};
