// The idle-control pages of tab 4, "Idle Ctrl": the idle timer, the alarm
// and horn times, the pedal (APPS) threshold for idling, the conditions
// that start the idle timer and up to three idle-up inputs, each with an
// APPS 1 and an APPS 2 voltage.
//
// Three layouts with the same control ids (IdleCtrl_PageKind chooses):
//   truck            variant 1  Page_IdleCtrl_Build_A (app/idle_ctrl_panel.h
//                               lays it and turns it into the input-parameter
//                               layout and back)
//   input parameter  variant 1  laid by IdleCtrl_Panel
//   T6               variant 3  Page_IdleCtrl_Build_B: two idle-up rows,
//                               horn times in ms, start conditions 0x56D..0x570
// Variant 2 is the particulate-filter page, which the same fillers write.
//
//   Page_IdleCtrl_Callback  takes New edits clipped to the module type's
//                           limits (written back into the box), check
//                           boxes, the feature screens and the captures
//   CurSet_Show_IdleCtrl    the Current filler (READ, Open)
//   NewSet_Show_IdleCtrl    the New filler (COPY, the handler, screens)
//
// The APPS boxes hold volts in every layout, as the settings and the
// module image do; a PWM pedal's duty cycle is turned into volts where it
// is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/ui.h"
#include "settings/idle_settings.h"

void Page_IdleCtrl_Build_A(UiHandle page);
void Page_IdleCtrl_Build_B(UiHandle page);
intptr_t Page_IdleCtrl_Callback(UiHandle page, const UiEvent& ev);
void CurSet_Show_IdleCtrl(UiHandle page);
void NewSet_Show_IdleCtrl(UiHandle page);

// The live sample of an APPS capture from the idle-control page or its
// idle-up screen: the module identified again, its capture feature checked
// ("APPS Capture is not available in this Module " otherwise), the live
// sample asked for. True when gRxBuf holds an accepted sample of at least
// dataBytes data bytes; a shorter one gets "APPS Capture Failed -
// Incomplete Data from Module ". A failed exchange has shown its own
// message. Nothing is stored either way.
bool IdleCtrl_CaptureSample(uint8_t dataBytes);
// A word of the live sample, high byte first, at a frame offset.
uint16_t IdleCtrl_SampleWord(size_t frameOffset);

// The clip of a typed APPS voltage on the pedal's forward scale of track 1
// (Input_Map, back through Input_Map2) or track 2 (Input_Map_Inv): above hi
// on that scale it becomes hi's voltage, then below lo lo's.
Real IdleCtrl_AppsClip(Real v, Real lo, Real hi, bool track2);

// The four lines of the start-idle-timer sentence of one column's record,
// each 46 characters (idle_sentence.cpp).
std::array<std::string, 4> IdleCtrl_StartSentence(const IdleCtrlSettings& s);

// Control ids the handler and the fillers name.
enum IdlePageId : int {
  // Every layout.
  IDC_IDLE_WarmUpCur = 0x538, IDC_IDLE_WarmUpNew = 0x539,  // "Start Interlock" on the input-parameter layout
  IDC_IDLE_TitleCur = 0x524, IDC_IDLE_TitleNew = 0x527,
  IDC_IDLE_ThrCaptionCur = 0x520, IDC_IDLE_ThrCaptionNew = 0x521,
  // Truck and T6 layouts.
  IDC_IDLE_Check1Cur = 0x53A, IDC_IDLE_Check1New = 0x53B,
  IDC_IDLE_Check2Cur = 0x53C, IDC_IDLE_Check2New = 0x53D,
  IDC_IDLE_T6ThrottleCur = 0x56E, IDC_IDLE_T6ThrottleNew = 0x570,
  IDC_IDLE_T6SpeedCur = 0x56D, IDC_IDLE_T6SpeedNew = 0x56F,
  IDC_IDLE_Capture1 = 0x556, IDC_IDLE_Capture2 = 0x557, IDC_IDLE_Capture3 = 0x558,
  IDC_IDLE_IdleUp1New = 0x549, IDC_IDLE_IdleUp2New = 0x54A,
  // Input-parameter layout.
  IDC_IDLE_IsoCur = 0x558, IDC_IDLE_IsoNew = 0x559,
  IDC_IDLE_InputACur = 0x53C, IDC_IDLE_InputANew = 0x53E,
  IDC_IDLE_InputBCur = 0x53D, IDC_IDLE_InputBNew = 0x53F,
  IDC_IDLE_TriggerCur = 0x546, IDC_IDLE_TriggerNew = 0x547,
  IDC_IDLE_ALevelCur = 0x540, IDC_IDLE_ALevelNew = 0x542,
  IDC_IDLE_BLevelCur = 0x541, IDC_IDLE_BLevelNew = 0x543,
  IDC_IDLE_Sentence1Cur = 0x548, IDC_IDLE_Sentence1New = 0x54C,
};
