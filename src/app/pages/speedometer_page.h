// The speedometer page, variant 1 of tab 5: where the speed sensor sits,
// the drive-wheel diameter, the tooth counts of the axle, transmission and
// sensor gears and the recorded maximum speed, Current beside New.
//
//   Page_Speedo_Build        the page's controls, its two own fonts, its handler
//   Page_Speedo_Callback     takes each New edit into gSpeedoNew
//   CurSet_Show_Speedometer  the Current filler (READ, Open)
//   NewSet_Show_Speedometer  the New filler (COPY)
#pragma once

#include <cstdint>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void Page_Speedo_Build(UiHandle page);
intptr_t Page_Speedo_Callback(UiHandle page, const UiEvent& ev);
void CurSet_Show_Speedometer(UiHandle page);
void NewSet_Show_Speedometer(UiHandle page);

extern const PageDecl kSpeedoPage;
