// "Start Interlock & Short Idle": the two input conditions of a generation
// 1.5 idle-control module, Current beside New. The short idle condition
// starts the module's short idle timer (with the short idle and short alarm
// times in minutes); the start interlock condition enables its start
// interlock, or the fixed ISO/TS 3691-8 start interlock does.
//
// Each condition is built from up to three terms in the order A/D term (the
// pedal input against its threshold, below or above), input A (seat switch)
// and input B (park brake); inputs can be inverted, the A/D term can be
// ORed with the next used term and input A with input B, every other join
// is AND. Four sentence lines under each block say the condition in words
// (StartInterlock_Sentence).
//
// Every New click or edit goes into the New copy at once. Filling a column
// also normalises its copy, the Current one included (the Current copy can
// change when the screen opens): an OR flag without a following term is
// cleared; on a module with the CAN capability the start interlock terms
// and the ISO flag are cleared; without the ISO start interlock the ISO
// flag is cleared; with the ISO flag on its three terms are set.
#pragma once

#include <array>
#include <string>

#include "platform/ui/ui.h"
#include "settings/idle_settings.h"

void StartInterlock_Screen(UiHandle owner);
intptr_t StartInterlock_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Refreshes the New (LogicText) and the Current (LogicText2) column from
// its copy, normalising the copy first, and writes its sentences.
void StartInterlock_LogicText(UiHandle dlg);
void StartInterlock_LogicText2(UiHandle dlg);

// The terms of one block as its flags hold them.
struct InterlockTerms {
  bool adOn, adOr, adBelow;
  bool aOn, aOr, aInv;
  bool bOn, bInv;
  bool iso;          // the start interlock block's ISO/TS 3691-8 flag
  bool aHigh, bHigh; // the inputs' polarities: active at +12 V
};
enum InterlockBlock { Interlock_ShortIdle, Interlock_StartInterlock };
InterlockTerms StartInterlock_Terms(const IdleCtrlSettings& s, InterlockBlock block);
// The four sentence lines of a block: line 1 the block's prefix and first
// term (or the whole-sentence text), lines 2 and 3 the continuations, 46
// characters each (blank when empty); line 4 is always blank.
std::array<std::string, 4> StartInterlock_Sentence(const InterlockTerms& t, InterlockBlock block);

enum StartInterlockId : int {
  IDC_SI_Exit = 0x701,
  IDC_SI_ShortIdleTimeNew = 0x6D7, IDC_SI_ShortIdleTimeCur = 0x6D4,
  IDC_SI_ShortAlarmTimeNew = 0x6D6, IDC_SI_ShortAlarmTimeCur = 0x6D5,
  // The eight term boxes of a block, in the order A/D, A/D OR, trigger
  // below, input A, input A OR, input A INV, input B, input B INV.
  IDC_SI_ShortIdleBoxesCur = 0x6C0, IDC_SI_ShortIdleBoxesNew = 0x6C8,
  IDC_SI_InterlockBoxesCur = 0x6B0, IDC_SI_InterlockBoxesNew = 0x6B8,
  IDC_SI_IsoCur = 0x6E8, IDC_SI_IsoNew = 0x6E9,
};
