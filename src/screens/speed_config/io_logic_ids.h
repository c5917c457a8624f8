// Control ids of the I/O logic screen "Rd1 Config - I/O Logic" (both
// variants; io_logic.h) that its handler and refreshers name. The binary
// group's ids are in io_logic_codes.h.
#pragma once

enum : int {
  // Buttons.
  IDC_IOL_Load = 0x1581,
  IDC_IOL_Exit = 0x1582,
  IDC_IOL_Threshold = 0x15EC,  // "ECM CAN" (first variant), "Spd Threshold" (second)
  IDC_IOL_AuxIgn = 0x15F4,     // second variant only
  IDC_IOL_SpeedChange = 0x15F5,
  // Input device combo boxes A-F.
  IDC_IOL_DevA = 0x159B,
  IDC_IOL_DevB = 0x159E,
  IDC_IOL_DevC = 0x15A0,
  IDC_IOL_DevD = 0x15A2,
  IDC_IOL_DevE = 0x15D4,
  IDC_IOL_DevF = 0x15D5,
  // Zone stop.
  IDC_IOL_ZoneStopOn = 0x158A,
  IDC_IOL_ZoneStopOr = 0x158B,
  IDC_IOL_ZoneStopA = 0x158D,
  IDC_IOL_ZoneStopB = 0x158F,
  IDC_IOL_ZoneStopC = 0x1593,
  IDC_IOL_ZoneStopD = 0x1596,
  IDC_IOL_ZoneStopInvA = 0x1591,
  IDC_IOL_ZoneStopInvB = 0x1592,
  IDC_IOL_ZoneStopInvC = 0x1595,
  IDC_IOL_ZoneStopInvD = 0x1598,
  IDC_IOL_ZoneStopText = 0x1589,
  // Binary selection.
  IDC_IOL_BinaryOn = 0x15A5,
  // Mast height.
  IDC_IOL_MastHtOn = 0x15BF,
  IDC_IOL_MastHtSeq = 0x15EB,
  IDC_IOL_MastHtCaption = 0x15C8,
  IDC_IOL_MastHtTop = 0x15F2,
  IDC_IOL_MastHtBottom = 0x15F3,
  IDC_IOL_MastHtZone = 0x15C6,
  IDC_IOL_MastRevOn = 0x15CA,
  IDC_IOL_MastRevCan = 0x15CC,
  IDC_IOL_MastRevInv = 0x15D0,
  IDC_IOL_MastRevCaption = 0x15C9,
  IDC_IOL_MastRevZone = 0x15C4,
  // Low forks (second variant's own group) and reverse.
  IDC_IOL_LowForksOn = 0x15CE,
  IDC_IOL_LowForksCaption = 0x15EF,
  IDC_IOL_LowForksZone = 0x15F0,
  IDC_IOL_ReverseTitle = 0x15B2,
  IDC_IOL_ReverseOn = 0x15B4,
  IDC_IOL_ReverseCan = 0x15CD,
  IDC_IOL_ReverseInv = 0x15D1,
  IDC_IOL_ReverseCaption = 0x15B5,
  IDC_IOL_ReverseZoneLabel = 0x15B6,
  IDC_IOL_ReverseZone = 0x15B7,
  // Travel direction, forward input, outputs.
  IDC_IOL_TravelDir = 0x15E8,
  IDC_IOL_TravelSwitch = 0x15E0,
  IDC_IOL_ForwardSource = 0x15E7,
  IDC_IOL_ForwardCaption = 0x15DD,
  IDC_IOL_DirSwitch = 0x15E1,
  IDC_IOL_OutputsOn = 0x15DB,
  IDC_IOL_ForwardOutput = 0x15E9,
  IDC_IOL_ReverseOutput = 0x15EA,
  IDC_IOL_OutputsInvert = 0x15DE,
  IDC_IOL_OutputsSwap = 0x15DC,
  // The speed-threshold dialog's output list.
  IDC_IOL_ThresholdList = 0x172D,
};
