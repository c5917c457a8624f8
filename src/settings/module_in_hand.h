// What the settings in hand know of their module, as READ or Open left it:
// the product bits, the feature flags, the generation and structure, the
// head of the identification block and the words sent back from it, the
// first generation's frame positions, the capability words, the receiver's
// zone count, the input full scale and the page variants of the tabs.
//
// A screen that identifies the connected module only to work with its
// features (Ecm_IdentifyAgain writes all of the above) takes this copy
// before and puts it back when it ends: the module connected need not be
// the one whose settings are in hand (a settings file opened, another
// module attached), and only READ and Open give the settings another module.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

struct ModuleInHand {
  ProductFeatureFlags flags;
  int32_t group1Caps = 0, products = 0, gen2Product = 0, extDataStructNo = 0;
  uint32_t idByte5 = 0, optionBits = 0, optionByteCur = 0, optionBits2 = 0, settingBits2Cur = 0, optionBits3 = 0;
  uint16_t idKeptWord = 0;
  int32_t framePos[6] = {};
  uint32_t capabilities[7] = {};
  int32_t ardoCalibOffset = 0, ardoFeatureWord = 0, tessFeatureWord = 0, tessDeClutchShown = 0,
          tessDeClutchAuxShown = 0, idleFeatureWord = 0, idleGen15OptionWord = 0;
  uint16_t idleGen15FeatureWord = 0;
  int32_t irRfZoneCount = 0;
  Real inputFullScale = 0;
  uint16_t pageVariant[kMainTabs + 1] = {};
};

ModuleInHand ModuleInHand_Take();
void ModuleInHand_PutBack(const ModuleInHand& m);
