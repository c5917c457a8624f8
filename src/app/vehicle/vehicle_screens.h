// What the vehicle screens share: the section-heading colour, the dialog
// builder, and the flags by which the import/export and version screens
// tell the vehicle management screen what changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

// RGB(255, 187, 165): the background of the frames' headings.
inline constexpr UiColor kVehHeading = Ui_Rgb(255, 187, 165);

// 1 after Import All reloaded the lists, until the vehicle management
// screen has refilled its lists.
extern int32_t gVehListsReloaded;
// 1 after a new settings version was applied, until the vehicle management
// screen has rebuilt the settings-file names.
extern int32_t gSetngsVersionChanged;

// A modal dialog of the page grey with its controls, fonts and colours;
// headings lists the ids that get the heading colour.
UiHandle VehScreen_Build(UiHandle owner, const UiDialogDef& def, UiHandler handler, const PageControl* controls,
                         size_t count, std::initializer_list<int> headings);

// The screens.
int32_t ImpExp_Screen(UiHandle owner);
void SetngsVers_Screen(UiHandle owner);
void VehMgmt_Screen(UiHandle owner);
void VehIds_Program_Screen(UiHandle owner);
