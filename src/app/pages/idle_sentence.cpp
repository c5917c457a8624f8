// The start-idle-timer sentence of the input-parameter layout: four lines
// that say in words when the module starts its idle timer.
//
// The conditions that are on are written in the order threshold, input A,
// input B, warm-up; the first takes its opening phrase ("Start Idle Timer =
// ..."), the others a continuation ("AND ...", " OR ..."), the lines after
// the last one are blank. Nothing on: "Start Idle Timer = Idle Control is
// Turned OFF". Input phrases by family, first match:
//   fork-lift shut-down   operator in/out of seat, park brake set/released
//   school-bus shut-down  lift stowed/open, (NOT) in neutral
//   otherwise (gen 1.5)   "Input A is GND/12V"; the OR flags group the
//                         conditions in brackets
// INV turns a phrase into its opposite (the other level on gen 1.5).
#include "app/pages/idle_page.h"

#include "settings/feature_flags.h"
#include "settings/idle_page_kind.h"

namespace {

constexpr size_t kLineChars = 46;

std::string Pad(std::string s) {
  s.resize(kLineChars, ' ');
  return s;
}

// The two phrases of an input: normal first, inverted second.
struct InputPhrases {
  std::string opening, continuation;
};

}  // namespace

std::array<std::string, 4> IdleCtrl_StartSentence(const IdleCtrlSettings& s) {
  const bool gen15 = IdleCtrl_IsGen15();
  const bool thOn = s.AppsThresholdOn != 0, aOn = s.ExtraSeatSwitchOn != 0, bOn = s.ParkBrakeOn != 0;
  const bool warmOn = s.EnableEngineWarmUp != 0;
  const bool thOr = gen15 && s.APPSProportionalInputORedNextParameterSe != 0;
  const bool aOr = gen15 && s.SeatSwitchInputAORedNextParameterParkBra != 0;
  const bool aInv = s.SeatSwitchINVertParamter != 0, bInv = s.ParkBrakeINVertParamter != 0;
  const std::string opening = "Start Idle Timer = ";

  // Threshold.
  const std::string side = s.TriggerAppsParameterBelowThreshold != 0 ? "Below" : "Above";
  std::string threshold;
  if (!gen15)
    threshold = opening + "Apps " + side + " Threshold";
  else if (thOr && thOn && !(aOr && aOn))
    threshold = opening + "(A/D " + side + " Threshold";
  else
    threshold = opening + "A/D " + side + " Threshold";

  // Inputs.
  InputPhrases a, b;
  if (gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0) {
    const char* aw = aInv ? "Operator is In Seat" : "Operator is Out of Seat";
    const char* bw = bInv ? "Park Brake is Released" : "Park Brake is Set";
    a = {opening + aw, std::string("AND ") + aw};
    b = {opening + bw, std::string("AND ") + bw};
  } else if (gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0) {
    const char* aw = aInv ? "Lift is Open" : "Lift is Stowed";
    const char* bw = bInv ? "NOT In Neutral" : "In Neutral";
    a = {opening + aw, std::string("AND ") + aw};
    b = {opening + bw, std::string("AND ") + bw};
  } else {
    // The normal form names the active level, the inverted form the other.
    auto level = [](bool high, bool inv) { return (high != inv) ? "12V" : "GND"; };
    const std::string aw = std::string("Input A is ") + level(s.SeatSwitchIsActiveHighPlus12V != 0, aInv);
    const std::string bw = std::string("Input B is ") + level(s.ParkBrakeIsActiveHighPlus12V != 0, bInv);
    a.opening = opening + aw;
    if (thOr && !aOr)
      a.continuation = " OR " + aw + ")";
    else if (thOr)
      a.continuation = " OR " + aw;
    else if (aOr)
      a.continuation = "AND (" + aw;
    else
      a.continuation = "AND " + aw;
    b.opening = opening + bw;
    const bool closing = (aOr && aOn) ? (thOn && !thOr) : (!aOn && thOr);
    if (aOr && aOn)
      b.continuation = closing ? " OR " + bw + ")" : " OR " + bw;
    else
      b.continuation = closing ? " OR " + bw + ")" : "AND " + bw;
  }

  std::array<std::string, 4> lines;
  size_t n = 0;
  auto add = [&](const std::string& first, const std::string& later) { lines[n] = Pad(n == 0 ? first : later), ++n; };
  if (thOn) add(threshold, threshold);
  if (aOn) add(a.opening, a.continuation);
  if (bOn) add(b.opening, b.continuation);
  if (warmOn) add(opening + "Warm Up is Done", "AND Warm Up is Done");
  if (n == 0) add(opening + "Idle Control is Turned OFF", "");
  for (; n < lines.size(); ++n) lines[n] = Pad("");
  return lines;
}
