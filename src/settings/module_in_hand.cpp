// The settings' own module description, taken and put back (module_in_hand.h).
#include "settings/module_in_hand.h"

#include "settings/ardo_settings.h"
#include "settings/idle_settings.h"
#include "settings/scaling_state.h"
#include "settings/tess_settings.h"

namespace {

// Every field of the copy beside the global it holds, for both directions.
template <typename F>
void EachField(ModuleInHand& m, F f) {
  // The same pairs serve both directions, so a field is kept only if it is a member of
  // ModuleInHand and has a line here. The target address, the read error, the id table and the New
  // twins have no line, so taking and putting back leave them alone.
  f(m.flags, gProductFeatureFlags);
  f(m.group1Caps, gGroup1Caps);
  f(m.products, gProducts);
  f(m.gen2Product, gGen2Product);
  f(m.extDataStructNo, gExtDataStructNo);
  f(m.idByte5, gEcmIdByte5);
  f(m.optionBits, gEcmOptionBits);
  f(m.optionByteCur, gEcmOptionByte_Cur);
  f(m.optionBits2, gEcmOptionBits2);
  f(m.settingBits2Cur, gEcmSettingBits2_Cur);
  f(m.optionBits3, gEcmOptionBits3);
  f(m.idKeptWord, gEcmIdKeptWord);
  // The order of these addresses fixes what each index of framePos means. Both directions run
  // through this one array, so a new order stays consistent as long as nothing else reads framePos
  // by index.
  int32_t* const pos[6] = {&gArdoScaleBytesPos,        &gArdoLiftTruckIdPos,      &gArdoTractionDiffPos,
                           &gArdoTractionIdleNoisePos, &gArdoTractionWotSpeedPos, &gArdoTractionDiff2Pos};
  for (int i = 0; i < 6; ++i) f(m.framePos[i], *pos[i]);
  uint32_t* const caps[7] = {&gTess_CapabilityWord, &gArdo_CapabilityWord, &gSd_CapabilityWord,   &gIdle_CapabilityWord,
                             &gAcc_CapabilityBits,  &gIrRf_CapabilityWord, &gTelem_CapabilityBits};
  for (int i = 0; i < 7; ++i) f(m.capabilities[i], *caps[i]);
  f(m.ardoCalibOffset, gArdo_CalibOffset);
  f(m.ardoFeatureWord, gArdo_FeatureWord);
  f(m.tessFeatureWord, gTess_FeatureWord);
  f(m.tessDeClutchShown, gTess_BrakePedalDeClutchShown);
  f(m.tessDeClutchAuxShown, gTess_BrakePedalDeClutchAuxShown);
  f(m.idleFeatureWord, gIdle_FeatureWord);
  f(m.idleGen15OptionWord, gIdle_Gen15OptionWord);
  f(m.idleGen15FeatureWord, gIdle_Gen15FeatureWord);
  f(m.irRfZoneCount, gIrRfZoneCount);
  f(m.inputFullScale, gInputFullScale);
  // Runs from 0 to kMainTabs inclusive, so with 7 tabs it copies 8 entries, the unused index 0
  // among them.
  for (int t = 0; t <= kMainTabs; ++t) f(m.pageVariant[t], MainPageVariant[t]);
}

}  // namespace

ModuleInHand ModuleInHand_Take() {
  ModuleInHand m;
  // The global arrives as a const reference, so taking the copy cannot change the module state.
  EachField(m, [](auto& copy, const auto& global) { copy = global; });
  return m;
}

void ModuleInHand_PutBack(const ModuleInHand& m) {
  // EachField wants a modifiable ModuleInHand, so the const argument is copied first; m stays
  // intact and can be put back again.
  ModuleInHand from = m;
  EachField(from, [](const auto& copy, auto& global) { global = copy; });
}
