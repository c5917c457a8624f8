// STAND-INS for the page fillers and page-variant selectors of the main
// window that READ, COPY and PROGRAM call, until their pages are built. Each
// is one small function under the name the pages will give it: the
// variant selectors and fillers do nothing (a page keeps what it shows), and
// MainTabs_ShowPresent only selects the first tab whose product is present
// and shows that tab's page. Delete each stand-in when its real one lands.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// ---- Page variants ----
void TabPage_Switch(UiHandle mainDlg, int32_t& products, int32_t& tabIndex);
void MainTab3_Select_Variant(UiHandle mainDlg, int32_t& products, int32_t& tabIndex);
void MainTab4_Select_Variant(UiHandle mainDlg, int32_t& products, int32_t& tabIndex);
void MainTabs_ShowPresent(UiHandle mainDlg, int32_t& products, int32_t& tabIndex);

// ---- Fillers, each with its page ----
void MainPage1_Show(UiHandle page);             // tab 1, Current
void MainPage_Layout_MastLimit(UiHandle page);  // tab 1, New
void CurSet_Show_SpeedCtrl(UiHandle page);      // tab 2
void NewSet_Show_SpeedCtrl(UiHandle page);
void ShutDown_FormatValues(UiHandle page);      // tab 3, Current
void ShutDown_FormatValues2(UiHandle page);     // tab 3, New
void CurSet_Show_IdleCtrl(UiHandle page);       // tab 4
void NewSet_Show_IdleCtrl(UiHandle page);
void CurSet_Show_Speedometer(UiHandle page);    // tab 5
void NewSet_Show_Speedometer(UiHandle page);
void EcmTitle_Firmware(UiHandle page);          // tab 5, telematics
void EcmTitle_Ids(UiHandle page);
void CurSet_Show_VersionRf(UiHandle page);      // tab 6
void NewSet_Show_VersionGroup(UiHandle page);
void CurSet_Show_OptionFlags(UiHandle page);    // tab 7
void NewSet_Show_OptionFlags(UiHandle page);
