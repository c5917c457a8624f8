// The discover list screen's controls (discover_list.cpp), for its tests
// and benchmark, and its pass.
#pragma once

#include <cstdint>

// The pass over the accepted two-ID reply in gRxBuf (frame bytes 5 to 15:
// the table at the top of discover_list.cpp): a new IR zone joins
// RfIrDiscoverList, new transmitters RfRfDiscoverList (each within its
// capacity), and the digits come back as shown (0: blank) with whether a
// list grew.
struct DiscoverListPass {
  int32_t IrZone = 0, RfZone = 0, RfPed = 0;
  bool IrAdded = false, RfAdded = false;
};
DiscoverListPass DiscoverList_TakeTwoIds();

constexpr int IDC_DLIST_IrView = 0x680;
constexpr int IDC_DLIST_RfView = 0x681;
constexpr int IDC_DLIST_IrDigit = 0x682;
constexpr int IDC_DLIST_RfZoneDigit = 0x683;
constexpr int IDC_DLIST_RfPedDigit = 0x684;
constexpr int IDC_DLIST_Edit = 0x685;
constexpr int IDC_DLIST_Id = 0x686;
constexpr int IDC_DLIST_Zone = 0x687;
constexpr int IDC_DLIST_ZonePed = 0x688;
constexpr int IDC_DLIST_Transition = 0x689;
constexpr int IDC_DLIST_SiteCode = 0x68A;
constexpr int IDC_DLIST_Location = 0x68B;
constexpr int IDC_DLIST_Update = 0x68C;
constexpr int IDC_DLIST_Merge = 0x68D;
constexpr int IDC_DLIST_Delete = 0x68E;
