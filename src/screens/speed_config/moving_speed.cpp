// "Ardo1- Moving Speed" (moving_speed.h), 480 x 183, two columns.
//
//   New control        taken
//   switch             the flag; the two New boxes follow it (greyed off, values kept)
//   the two speeds     0 .. 8000 Hz, not compared with each other; the module
//                      holds a speed as a period of 16 us ticks (4 us with the
//                      wide-band sensor on), so a typed speed is taken as the
//                      speed of its nearest period (8000 gives 7812.5, 8 ticks)
//   "Capture Spd"      below
//   "Exit", Esc        end the dialog
//
// Capture: the module is identified again (its ID, its identification block
// at its own address, the decoding); a module that is no Gen 2 product or
// has no APPS capture ends it silently. Then one live sample to the
// identified address:
//   Cmd 0x41 / 1, L 1; reply frame bytes 9-10 (high first): the speed-sensor
//   period in 16 us counts, so f = 62500 / period Hz, x 4 with the wide-band
//   sensor on
// New moving speed := f, New not-moving speed := 0.8 f, stored as captured
// (no limit, whatever the switch). The period is taken only from an accepted
// reply that carries bytes 5 to 10; a period of 0 (no speed signal) has no
// frequency. Nothing is stored on any failure.
#include "screens/speed_config/moving_speed.h"

#include <string>

#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

namespace {

constexpr int kIdSwitchCur = 0x8C1, kIdSwitchNew = 0x8C2;
constexpr int kIdCapture = 0x8CB, kMovingSpeedIdExit = 0x8CC;
constexpr int kSampleBytes = 6;  // frame bytes 5 to 10

enum MovingSpeedRow : size_t { kSwitch, kMovingHz, kStandingHz };

// clang-format off
const PageControl kMovingSpeedControls[] = {
    // The New column, then the buttons: the tab order.
    Tf_NewCheck(kIdSwitchNew, "Moving Speed Turned On", 305, 38, 120),
    Tf_Label(0x8C8, "Vehicle Moving Speed  [Hz]", 295, 57), Tf_NewBox(0x8C4, 420, 55),
    Tf_Label(0x8CA, "Not Moving Speed  [Hz]", 295, 77),     Tf_NewBox(0x8C6, 420, 75),
    Tf_Button(kIdCapture, "Capture Spd", 205, 115),
    Tf_Button(kMovingSpeedIdExit, "Exit", 205, 150),
    // The Current column.
    Tf_CurCheck(kIdSwitchCur, "Moving Speed Turned On", 25, 38, 120),
    Tf_Label(0x8C7, "Vehicle Moving Speed  [Hz]", 15, 57), Tf_CurBox(0x8C3, 140, 55),
    Tf_Label(0x8C9, "Not Moving Speed  [Hz]", 15, 77),     Tf_CurBox(0x8C5, 140, 75),
    Tf_Note(0x8D5, "NOTE:  Vehicle Moving Speed is the chosen lowest speed in Hz for which the vehicle is "
                   "considered to be moving. Not moving Speed is typically chosen to be 80% of the moving speed "
                   "(Hysteresis).", 10, 108, 180, 60),
    Tf_Heading(0x8CF, "Current Settings", 10), Tf_Heading(0x8D0, "New Settings", 290),
    Tf_Frame(0x8D1, 10, 20, 180, 80),  Tf_Header(0x8D2, "Moving Speed", 10, 20, 180, 10, PageColors_SectionRose),
    Tf_Frame(0x8D3, 290, 20, 180, 80), Tf_Header(0x8D4, "Moving Speed", 290, 20, 180, 10, PageColors_SectionRose),
    Tf_Band(0x8CE, 200, 0, 80, 183),
    Tf_Title(0x8CD, "Ardo1 Moving Speed", 205, 5, 70, 45),  // three lines
    Tf_Band(0x8D6, 0, 0, 480, 3), Tf_Band(0x8D7, 0, 180, 480, 3),
    Tf_Band(0x8D8, 0, 0, 3, 183), Tf_Band(0x8D9, 477, 0, 3, 183),
};

void TakeMovingSpeed(UiHandle dlg, const PageField& f, Real typed);

#define ARDO(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
const PageField kMovingSpeedFields[] = {
    {PageF_Flag,   kIdSwitchCur, kIdSwitchNew, ARDO(Xds1MovingSpeedTurnedON)},
    {PageF_Number, 0x8C3, 0x8C4, ARDO(Xds1MovingSpeedOnThresholdHz),  "####0.000", 0.0, 8000.0, nullptr, TakeMovingSpeed},
    {PageF_Number, 0x8C5, 0x8C6, ARDO(Xds1MovingSpeedOffThresholdHz), "####0.000", 0.0, 8000.0, nullptr, TakeMovingSpeed},
};
#undef ARDO
// clang-format on

const PageDecl kMovingSpeedPage = Page_Decl(kMovingSpeedControls, kMovingSpeedFields);

void TakeMovingSpeed(UiHandle dlg, const PageField& f, Real typed) {
  const Real k = gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L;
  Page_StoreNew(dlg, kMovingSpeedPage, f, k * Count_Held(scale::kPeriod16us, Page_Clip(f, typed) / k));
}

void FillColumn(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kMovingSpeedPage, side};
  const bool on = c.Field(kSwitch).Get() != 0;
  for (size_t r : {kSwitch, kMovingHz, kStandingHz}) c.Show(r);
  c.Enable(kMovingHz, on);
  c.Enable(kStandingHz, on);
}
void FillCur(UiHandle dlg) { FillColumn(dlg, PageSide_Cur); }
void FillNew(UiHandle dlg) { FillColumn(dlg, PageSide_New); }

const std::string kFailed = "Moving Speed Capture Failed - ";

void Refuse(const char* why) { Msg_Box(kFailed + why, " ", MsgBox_IconError); }

void Capture(UiHandle dlg) {
  const IdentResult ident = Ecm_IdentifyAgain(0);
  if (ident != IdentResult::Identified) return;  // the link has told it
  uint16_t period = 0;
  switch (SpeedCapture_TakePeriod(period)) {
    case SpeedSample::NotOffered:
      return;
    case SpeedSample::Unanswered:  // the link has told it
      return;
    case SpeedSample::Short:
      Refuse("Incomplete Data from Module ");
      return;
    case SpeedSample::Taken:
      break;
  }
  if (period == 0) {
    Refuse("No Speed Sensor Signal ");
    return;
  }
  Real hz = 62500.0L / period;
  if (gXds1WideBandSpeedSensorONEnabled != 0) hz *= 4;
  gArdoNew.Xds1MovingSpeedOnThresholdHz = hz;
  gArdoNew.Xds1MovingSpeedOffThresholdHz = 0.8L * hz;
  const PageColumn c{dlg, kMovingSpeedPage, PageSide_New};
  c.Show(kMovingHz);
  c.Show(kStandingHz);
}

UiHandle gSavedFocus = 0;

const TuningDialog kMovingSpeedDialog{"Ardo1- Moving Speed", 480, 183, kMovingSpeedPage, FillCur, FillNew, FillNew, kMovingSpeedIdExit, &gSavedFocus};

}  // namespace

intptr_t MovingSpeed_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id == kIdCapture) {
    if (TuningFrame_Clicked(ev)) Capture(dlg);
    return 0;
  }
  return TuningFrame_Handle(dlg, kMovingSpeedDialog, ev);
}

int MovingSpeed_Screen(UiHandle owner) { return TuningFrame_Show(owner, kMovingSpeedDialog, MovingSpeed_ScreenCB); }

SpeedSample SpeedCapture_TakePeriod(uint16_t& period) {
  if (gGen2Product == 0 ||
      (gPfArdo_APPSCapture == 0 && gPfTess_APPSCapture == 0 && gPfIdle_IdleCtrlHasAppsCapture == 0))
    return SpeedSample::NotOffered;
  const bool answered = Corvan_Request(gEcmTargetId, Cmd_LiveSample, 1);
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  if (!answered) return SpeedSample::Unanswered;
  return SpeedCapture_PeriodOfSample(period);
}

SpeedSample SpeedCapture_PeriodOfSample(uint16_t& period) {
  if (gRxBuf[4] < kSampleBytes) return SpeedSample::Short;
  period = static_cast<uint16_t>((gRxBuf[9] << 8) | gRxBuf[10]);
  return SpeedSample::Taken;
}
