// What the files of the speed limits 3 to 6 screens share (not for other
// screens):
//
//   speed_limit_layouts.cpp  the two screens' descriptions, their field
//                            tables and the layouts built from them
//   speed_limit_screens.cpp  the builders, the handlers and the edits
//   speed_limit_refresh.cpp  the four column refreshes
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"

// The rows of one speed in a screen's field table, in this order; the
// table holds the first speed's rows, then the second's.
enum SpeedLimitPart : size_t {
  kSlEnable, kSlAlgorithm, kSlRevOn, kSlCanRev,
  kSlApps1, kSlApps2, kSlOnHz, kSlOffHz, kSlOnDelay, kSlOffDelay, kSlActivation,
  kSlRevApps1, kSlRevApps2, kSlRevOnHz, kSlRevOffHz, kSlRevOnDelay, kSlRevOffDelay, kSlRevActivation,
  kSlParts
};
constexpr size_t kSlRevOffset = kSlRevApps1 - kSlApps1;

// One column's controls of one speed that have no row, and the capture
// buttons (New column only; 0: none).
struct SpeedLimitIds {
  int appsCaption, offCaption, onDelayCaption, offDelayCaption;
  int capture, revCapture, title;
};

// One speed of a screen: its number, its fields (members of ArdoSettings),
// its single-instance stores and its TuningLimits entries.
struct SpeedLimitSpeed {
  int speed;  // 3 to 6
  int32_t ArdoSettings::*enable;
  int32_t ArdoSettings::*algorithm;
  int32_t ArdoSettings::*canReverse;  // nullptr on the speeds 5 and 6 screen
  Real ArdoSettings::*apps1V;
  Real ArdoSettings::*apps2V;
  Real ArdoSettings::*onHz;
  Real ArdoSettings::*offHz;
  Real ArdoSettings::*onDelay;
  Real ArdoSettings::*offDelay;
  Real ArdoSettings::*activation;
  uint16_t ArdoSettings::*apps1Dig;
  uint16_t ArdoSettings::*apps2Dig;
  int32_t* side;
  std::array<Real*, 4> algorithmStore;  // Hz, Kp, Ki, Kd
  std::array<Real*, 4> keptStore;       // On Hz, Off Hz, On delay, Off delay
  size_t appsLimit;  // TuningLimits entry of the APPS1 upper limit (APPS2: the next)
  size_t onLimit;    // entry of the On upper limit; the next seven follow it
  const char* name;  // the speed caption: "Speed 3" .. "Speed 6 (Limp Speed)"
};

// One of the two screens.
struct SpeedLimitScreen {
  bool speeds34;
  std::array<SpeedLimitSpeed, 2> speeds;
  std::array<std::array<SpeedLimitIds, 2>, 2> ids;  // [PageSide][speed]
  std::vector<PageField> fields;                    // kSlParts rows per speed
  std::vector<PageControl> reverseControls, forwardControls;
  std::deque<std::string> texts;  // the generated captions the control tables point at
  TuningDialog reverseDialog, forwardDialog;
};

const SpeedLimitScreen& SpeedLimits_Screen34();
const SpeedLimitScreen& SpeedLimits_Screen56();
// The screen whose field table holds f, and the row of f in it.
const SpeedLimitScreen& SpeedLimits_ScreenOf(const PageField& f);
inline size_t SpeedLimits_Row(const SpeedLimitScreen& s, const PageField& f) {
  return static_cast<size_t>(&f - s.fields.data());
}
inline const PageDecl& SpeedLimits_Decl(const SpeedLimitScreen& s) { return s.reverseDialog.Page; }

// The reverse record of a speed in one copy, its counts and side, its
// stores.
SeparateSpeedLimitRec& SpeedLimits_Rev(ArdoSettings& copy, int speed);
SpeedSetEntry& SpeedLimits_RevCounts(ArdoSettings& copy, int speed);
int32_t& SpeedLimits_RevSide(int speed);
RevPreserveRec& SpeedLimits_RevAlgorithmStore(int speed);
RevPreserveRec& SpeedLimits_RevKeptStore(int speed);

// Edit procedures of the field tables (speed_limit_screens.cpp).
void SpeedLimits_EditApps(UiHandle dlg, const PageField& f, Real typed);
void SpeedLimits_EditLimit(UiHandle dlg, const PageField& f, Real typed);

// One column of a screen (speed_limit_refresh.cpp).
void SpeedLimits_Refresh(UiHandle dlg, const SpeedLimitScreen& s, PageSide side);
