// The module description line: one line of family words, model codes and
// option words for the module in hand, composed from the product bit set,
// the Gen 2 flag and the feature flags. It becomes the banner (label 0xE4
// of the main window, and the banner of the printed sheets).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// The description of the product set products with the flags in memory.
// Bit 0 set: the line that names every family.
std::string Module_DescriptionText(int32_t products);

// Stores the description in banner and shows it in the banner label of dlg.
void Module_Description(UiHandle dlg, std::string& banner, int32_t products);
