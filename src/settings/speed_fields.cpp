// The per-speed field tables of speed_fields.h.
#include "settings/speed_fields.h"

// Token pasting builds the member names: P is empty for speeds 1 to 4 and Xds2 for 5 to 8, so P =
// Xds2 with N = 5 gives &s.Xds2SpeedLimit5OnHz. The two flags come in as whole names because
// theirs do not follow that pattern. The initializer is positional and must keep the member order
// of ArdoSpeedFields; two swapped Real pointers would still compile.
#define ARDO_SPEED(s, P, N, A, V)                                                               \
  ArdoSpeedFields {                                                                             \
    &s.P##SpeedLimit##N##Apps1V, &s.P##SpeedLimit##N##Apps2V, &s.P##SpeedLimit##N##Apps1Dig,    \
        &s.P##SpeedLimit##N##Apps2Dig, &s.P##SpeedLimit##N##OnHz, &s.P##SpeedLimit##N##OffHz,   \
        &s.P##SpeedLimit##N##OnDelayMs, &s.P##SpeedLimit##N##OffDelayMs, &s.A, &s.V             \
  }

// The result points into s itself, so a write through it changes that record, and it must not
// outlive s.
ArdoSpeedFields ArdoSpeed_Fields(ArdoSettings& s, int k) {
  switch (k) {
    case 1: return ARDO_SPEED(s, , 1, EnableArdo1Ext1AntiSaturationForSpeed1, Velomance1AlgorithmTurnedON);
    case 2: return ARDO_SPEED(s, , 2, EnableArdo1Ext1AntiSaturationForSpeed2, Velomance2AlgorithmTurnedON);
    case 3: return ARDO_SPEED(s, , 3, EnableArdo1Ext1AntiSaturationForSpeed3, Velomance3AlgorithmTurnedON);
    case 4: return ARDO_SPEED(s, , 4, EnableArdo1Ext1AntiSaturationForSpeed4, Velomance4AlgorithmTurnedON);
    case 5: return ARDO_SPEED(s, Xds2, 5, Xds2AntiSaturationForSpeed5, Xds2Velomance5AlgorithmTurnedON);
    case 6: return ARDO_SPEED(s, Xds2, 6, Xds2AntiSaturationForSpeed6, Xds2Velomance6AlgorithmTurnedON);
    case 7: return ARDO_SPEED(s, Xds2, 7, Xds2AntiSaturationForSpeed7, Xds2Velomance7AlgorithmTurnedON);
    // An out-of-range k raises no error but reaches speed 8, so loops must bound k themselves.
    default: return ARDO_SPEED(s, Xds2, 8, Xds2AntiSaturationForSpeed8, Xds2Velomance8AlgorithmTurnedON);
  }
}
#undef ARDO_SPEED

// These are globals rather than record members: gArdo_Velomance, 1 and Hz paste to
// gArdo_Velomance1Hz. The suffix order fixes the element order callers index by.
#define ARDO_STORE(P, N, A, B, C, D) \
  std::array<Real*, 4> { &P##N##A, &P##N##B, &P##N##C, &P##N##D }

std::array<Real*, 4> ArdoSpeed_VelomanceStore(int k) {
  switch (k) {
    case 1: return ARDO_STORE(gArdo_Velomance, 1, Hz, Kp, Ki, Kd);
    case 2: return ARDO_STORE(gArdo_Velomance, 2, Hz, Kp, Ki, Kd);
    case 3: return ARDO_STORE(gArdo_Velomance, 3, Hz, Kp, Ki, Kd);
    case 4: return ARDO_STORE(gArdo_Velomance, 4, Hz, Kp, Ki, Kd);
    case 5: return ARDO_STORE(gArdo_Xds2Velomance, 5, Hz, Kp, Ki, Kd);
    case 6: return ARDO_STORE(gArdo_Xds2Velomance, 6, Hz, Kp, Ki, Kd);
    case 7: return ARDO_STORE(gArdo_Xds2Velomance, 7, Hz, Kp, Ki, Kd);
    default: return ARDO_STORE(gArdo_Xds2Velomance, 8, Hz, Kp, Ki, Kd);
  }
}

// While a speed's algorithm is on, its Off frequency and delay fields carry gains, so the plain
// values need this separate place. Elements follow the order onHz, offHz, onDelayMs, offDelayMs of
// ArdoSpeedFields.
std::array<Real*, 4> ArdoSpeed_OldLimits(int k) {
  switch (k) {
    case 1: return ARDO_STORE(gArdo_OldSpeedLimit, 1, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    case 2: return ARDO_STORE(gArdo_OldSpeedLimit, 2, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    case 3: return ARDO_STORE(gArdo_OldSpeedLimit, 3, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    case 4: return ARDO_STORE(gArdo_OldSpeedLimit, 4, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    case 5: return ARDO_STORE(gArdo_Xds2OldSpeedLimit, 5, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    case 6: return ARDO_STORE(gArdo_Xds2OldSpeedLimit, 6, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    case 7: return ARDO_STORE(gArdo_Xds2OldSpeedLimit, 7, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
    default: return ARDO_STORE(gArdo_Xds2OldSpeedLimit, 8, ONHz, OFFHz, ONDelayMs, OFFDelayMs);
  }
}
#undef ARDO_STORE
