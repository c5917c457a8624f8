// READ: the module's settings into the Current settings.
//
//   1-6  identification (Ecm_ReadIdentity: reported ID, address, the
//        identification block, Settings_ResetForRead, structure generation,
//        classification and the settings the identification block carries),
//        then, for structure generation 1 or more, the module's own block
//   7    bit 0 of gProducts set: no group is read
//   8    the row of the module's own family (below): the block in hand first,
//        then the other groups the module carries, each read from its own
//        address and decoded by generation, its page refreshed
//   9    a tab whose product is present is selected
//   10   the description line
//
// Rows, the first whose condition holds (the address is that of the reply
// in hand):
//   A  bit 1, address 0x6F   shift lock, then speed control, shut-down
//   B  bit 2, address 0x65   speed control and its extension blocks, then
//                            shut-down, idle control, shift lock
//   C  bit 3, address 0x84,  shut-down, then speed control, idle control
//      or gProducts = 0x08
//   D  bit 4, address 0x82,  idle control
//      or gProducts = 0x10
//   E  bit 5                 speedometer
//   F  bit 6                 IR/RF receiver
//   G  bit 7, address 0xAB   access control, then speed control
//   H  bit 8                 telematics, then speed control, shut-down,
//                            idle control, access control
//
// A group whose read fails keeps its cleared settings and its page; READ
// goes on (the transaction has shown why), and ends as GroupsNotRead: the
// settings in hand are whole only for the groups read to their end
// (settings_provenance.h), and PROGRAM writes no other.
#include "commands/module_roads.h"
#include "commands/road_scope.h"
#include "commands/rfid_transfer.h"
#include "link/corvan_commands.h"
#include "link/link_transact.h"
#include "link/module_identity.h"
#include "link/settings_decode.h"
#include "link/speed_control_decode.h"
#include "platform/sys/message_box.h"
#include "settings/feature_flags.h"
#include "settings/files/file_reopen.h"
#include "settings/idle_page_kind.h"
#include "settings/limit_table.h"
#include "settings/new_hold.h"
#include "settings/settings_provenance.h"

const char* const kRetiredIdleCtrlText =
    "This Version of Idle Control ECM is no longer supported. Please use Corvan version 5.06 ";

bool IdleCtrl_IsRetired() {
  return gPfIdle_IdleCtrlIsForForkLift != 0 || gPfIdle_IdleCtrlIsForBus != 0 ||
         gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0;
}

namespace {

// The screens of the READ running now. Set for the call and given back when
// it returns: a READ that runs inside another (the window pumps its
// messages in the middle of one) leaves the outer READ its own screens,
// never a table of its caller's that has gone.
const RoadScreens* ReadRoadS = nullptr;

void ReadRoadCall(void (*f)()) {
  if (f != nullptr) f();
}

bool Has(int32_t bit) { return (gProducts & bit) != 0; }
bool Gen(int32_t n) { return gExtDataStructNo == n; }

// The address of the reply in hand. The lookup is by the reply's module ID;
// the generation stays what the identification found.
uint8_t ReplyAddress() {
  const int32_t gen2 = gGen2Product;
  const uint8_t address = Ecm_TargetId(gReqId);
  gGen2Product = gen2;
  return address;
}

// Block read of address: Cmd 0x0F, CmdSub 0x00, length 1.
bool ReadBlock(uint8_t address) { return Corvan_Request(address, Cmd_ReadBlock, 1); }

// The product bits of the groups a read of this READ failed for.
int32_t gReadFailedBits = 0;

// The block of the group of product bit, read from address; a failed read
// marks the group as not read whole.
bool ReadGroupBlock(int32_t bit, uint8_t address) {
  if (ReadBlock(address)) return true;
  gReadFailedBits |= bit;
  return false;
}

// The speed-control extension blocks: each decoded one shows on the page;
// one that was asked for and not decoded leaves the group not read whole.
int gXdsBlocksDecoded = 0;
void XdsBlockShown() {
  ++gXdsBlocksDecoded;
  ReadRoadCall(ReadRoadS->CurSet_Show_SpeedCtrl);
}
void ReadXdsBlocks() {
  gXdsBlocksDecoded = 0;
  if (Ardo_ReadXdsBlocks(XdsBlockShown) != gXdsBlocksDecoded) gReadFailedBits |= kProductBitArdo;
}

// Ecm_Identify on the reply just read: refreshes the family's bits and flags.
void ReadRoadIdentify() { Ecm_Identify(gReqId, gReqIdSub, gProducts); }

void SpeedControlShown() {
  Limits_Init(1);
  ReadRoadCall(ReadRoadS->CurSet_Show_SpeedCtrl);
}

void ShutDownShown() {
  ReadRoadCall(ReadRoadS->MainTab3_Select_Variant);
  ReadRoadCall(ReadRoadS->ShutDown_FormatValues);
}

// The idle-control check: the panel gets the layout of the module's
// generation, then false (after its message) for a retired idle
// application, which ends READ. The layout is laid for a retired one too:
// the fillers that run later (COPY) fill the layout its flags choose.
bool IdleCtrlCheck() {
  const bool forkLift = IdleCtrl_PageKind() == IdlePage_InputParam;
  if (ReadRoadS->IdleCtrl_Panel != nullptr) ReadRoadS->IdleCtrl_Panel(forkLift ? 1 : 0);
  if (IdleCtrl_IsRetired()) {
    Msg_Box(kRetiredIdleCtrlText, " ", MsgBox_IconExclamation);
    return false;
  }
  return true;
}

// Speed control read from 0x65 as a further group: generation 1 decodes,
// others leave it as read (rows C, G and H); with identify, the others
// identify and decode the first-generation way (row A).
void FurtherSpeedControl(bool identify) {
  if (!ReadGroupBlock(kProductBitArdo, 0x65)) return;
  if (Gen(1)) {
    Rx_Decode_Main2(gRxBuf, gExtDataStructNo);
  } else if (identify) {
    ReadRoadIdentify();
    Rx_Decode_Main(gRxBuf);
  }
  SpeedControlShown();
}

// Shut-down read from 0x84 as a further group.
void FurtherShutDown(bool gen2Layout, bool identify) {
  if (!ReadGroupBlock(kProductBitShutdown, 0x84)) return;
  if (gen2Layout && Gen(2)) {
    Rx_Decode_Shutdown3(gRxBuf);
  } else if (Gen(1)) {
    Rx_Decode_Shutdown2(gRxBuf);
  } else if (identify) {
    ReadRoadIdentify();
    Rx_Decode_Shutdown(gRxBuf);
  }
  ShutDownShown();
}

// After an idle-control block was decoded: its page's variant, the check of
// retired applications (false: READ ends) and the page.
bool IdleCtrlShown() {
  ReadRoadCall(ReadRoadS->MainTab4_Select_Variant);
  if (!IdleCtrlCheck()) return false;
  ReadRoadCall(ReadRoadS->CurSet_Show_IdleCtrl);
  return true;
}

// Idle control read from 0x82 as a further group; false when READ ends
// (retired idle application).
bool FurtherIdleCtrl(bool gen2Layout) {
  if (!ReadGroupBlock(kProductBitIdleCtrl, 0x82)) return true;
  if (gen2Layout && Gen(2)) {
    Rx_Decode_IdleCtrl3(gRxBuf);
  } else if (Gen(1)) {
    Rx_Decode_IdleCtrl2(gRxBuf);
  } else {
    ReadRoadIdentify();
    Rx_Decode_IdleCtrl(gRxBuf);
  }
  return IdleCtrlShown();
}

// ---- The rows ----

bool RowShiftLock() {
  if (Gen(1))
    Rx_Decode_Ramp2(gRxBuf);
  else
    Rx_Decode_Ramp(gRxBuf);
  ReadRoadCall(ReadRoadS->MainPage1_Show);
  if (Has(kProductBitArdo)) FurtherSpeedControl(true);
  if (Has(kProductBitShutdown)) FurtherShutDown(false, true);
  return true;
}

bool RowSpeedControl() {
  if (Gen(1))
    Rx_Decode_Main2(gRxBuf, gExtDataStructNo);
  else if (Gen(2))
    Rx_Decode_Main3(gRxBuf, gExtDataStructNo);
  else
    Rx_Decode_Main(gRxBuf);
  ReadRoadCall(ReadRoadS->TabPage_Switch);
  SpeedControlShown();
  ReadXdsBlocks();
  if (Has(kProductBitShutdown)) FurtherShutDown(true, true);
  if (Has(kProductBitIdleCtrl) && ReadGroupBlock(kProductBitIdleCtrl, 0x82)) {
    if (Gen(2)) {
      Rx_Decode_IdleCtrl3(gRxBuf);
    } else if (Gen(1)) {
      Rx_Decode_IdleCtrl2(gRxBuf);
    } else {
      ReadRoadIdentify();
      Rx_Decode_IdleCtrl(gRxBuf);
    }
    ReadRoadCall(ReadRoadS->MainTab4_Select_Variant);
    // A T6 truck's idle control is part of the truck: no retired
    // applications, no layout change.
    if (gPfArdo_T6Truck == 0 && !IdleCtrlCheck()) return false;
    ReadRoadCall(ReadRoadS->CurSet_Show_IdleCtrl);
    if (gPfArdo_T6Truck == 0 && gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0) ReadRoadCall(ReadRoadS->ShutDown_FormatValues);
  }
  if (Has(kProductBitTessarin) && ReadGroupBlock(kProductBitTessarin, 0x6F)) {
    if (Gen(1)) Rx_Decode_Ramp2(gRxBuf);
    ReadRoadCall(ReadRoadS->MainPage1_Show);
  }
  return true;
}

bool RowShutDown() {
  if (Gen(1))
    Rx_Decode_Shutdown2(gRxBuf);
  else
    Rx_Decode_Shutdown(gRxBuf);
  ShutDownShown();
  if (Has(kProductBitArdo)) FurtherSpeedControl(false);
  if (Has(kProductBitIdleCtrl)) return FurtherIdleCtrl(false);
  return true;
}

bool RowIdleCtrl() {
  if (Gen(1))
    Rx_Decode_IdleCtrl2(gRxBuf);
  else
    Rx_Decode_IdleCtrl(gRxBuf);
  return IdleCtrlShown();
}

bool RowSpeedometer() {
  if (Gen(1)) {
    // The generation-1 layout has no decoder of its own and no page.
    Rx_Decode_Speedo2(gRxBuf);
    return true;
  }
  Rx_Decode_Speedo(gRxBuf);
  ReadRoadCall(ReadRoadS->CurSet_Show_Speedometer);
  return true;
}

bool RowReceiver() {
  if (Gen(1)) Rx_Decode_Rfid(gRxBuf);
  // The list's count came with the identification block; a list not read
  // whole is told and left empty.
  if (!RfIdList_ReadCurrent()) gReadFailedBits |= kProductBitIrRf;
  ReadRoadCall(ReadRoadS->CurSet_Show_VersionRf);
  ReadRoadCall(ReadRoadS->PumpOnce);
  return true;
}

bool RowAccessCtrl() {
  if (Gen(1)) Rx_Decode_AccCtrl(gRxBuf);
  ReadRoadCall(ReadRoadS->CurSet_Show_OptionFlags);
  if (Has(kProductBitArdo)) FurtherSpeedControl(false);
  return true;
}

bool RowTelematics() {
  if (Gen(1))
    Rx_Decode_Telem(gRxBuf);
  else if (Gen(2))
    Rx_Decode_Telem2(gRxBuf);
  // The decoder reads the module's further areas itself and stops at the
  // first one that fails: the last reply tells.
  if (!Corvan_ReplyAccepted(Cmd_ReadBlock.cmd)) gReadFailedBits |= kProductBitTelematics;
  ReadRoadCall(ReadRoadS->EcmTitle_Firmware);
  if (Has(kProductBitArdo)) FurtherSpeedControl(false);
  if (Has(kProductBitShutdown)) FurtherShutDown(false, false);
  if (Has(kProductBitIdleCtrl) && !FurtherIdleCtrl(false)) return false;
  if (Has(kProductBitAccessCtrl) && ReadGroupBlock(kProductBitAccessCtrl, 0xAB)) {
    if (Gen(1))
      Rx_Decode_AccCtrl(gRxBuf);
    else if (Gen(2))
      Rx_Decode_AccCtrl2(gRxBuf);
    ReadRoadCall(ReadRoadS->CurSet_Show_OptionFlags);
  }
  return true;
}

// Step 8: the row of the module's own family; false when READ ends in it.
bool RunRow() {
  const uint8_t address = ReplyAddress();
  if (Has(kProductBitTessarin) && address == 0x6F) return RowShiftLock();
  if (Has(kProductBitArdo) && address == 0x65) return RowSpeedControl();
  // A first-generation shut-down module answers at 0x6F; like the idle
  // control's, its product set alone names its row.
  if (Has(kProductBitShutdown) && (address == 0x84 || gProducts == kProductBitShutdown)) return RowShutDown();
  if ((Has(kProductBitIdleCtrl) && address == 0x82) || gProducts == kProductBitIdleCtrl) return RowIdleCtrl();
  if (Has(kProductBitSpeedo)) return RowSpeedometer();
  if (Has(kProductBitIrRf)) return RowReceiver();
  if (Has(kProductBitAccessCtrl) && address == 0xAB) return RowAccessCtrl();
  if (Has(kProductBitTelematics)) return RowTelematics();
  return true;
}

// Step 6.2: the module's own block. A telematics module of the extended
// structure asks with length 3 and third data byte 3; a module with the
// 6-speed zone stop with length 3 (third byte as the buffer holds it).
bool ReadRoadReadOwnBlock() {
  uint8_t len = 1;
  if (gPfTelem_Gen2ExtendedDataStructureNo != 0) {
    len = 3;
    gTxBuf[7] = 3;
  } else if (gPfArdo_6SpeedSupportZoneStop != 0) {
    len = 3;
  }
  return Corvan_Request(ReplyAddress(), Cmd_ReadBlock, len);
}

}  // namespace

ReadResult Read_Module(const RoadScreens& screens) {
  const RoadScope<const RoadScreens> scope(ReadRoadS, screens);
  gReadFailedBits = 0;
  const IdentResult ident = Ecm_ReadIdentity(true);
  if (ident == IdentResult::NoModuleId) return ReadResult::NoModule;
  if (ident == IdentResult::NoIdBlock) {
    SettingsFile_NoteModuleRead(false);
    ReadRoadCall(ReadRoadS->Module_Description);
    return ReadResult::NoIdBlock;
  }
  if (gExtDataStructNo >= 1 && !Has(kProductNoBlocks) && !ReadRoadReadOwnBlock()) {
    NewHold_AfterRead();
    SettingsFile_NoteModuleRead(false);
    Provenance_ModuleRead(gProducts, 0);
    return ReadResult::NoOwnBlock;
  }
  const bool unclassified = Has(kProductNoBlocks);
  const bool ran = unclassified || RunRow();
  const bool whole = ran && gReadFailedBits == 0;
  NewHold_AfterRead();
  SettingsFile_NoteModuleRead(whole);
  // An unclassified module carries no group; a READ that ended early holds
  // none whole.
  Provenance_ModuleRead(unclassified ? 0 : gProducts, ran ? ~gReadFailedBits : 0);
  if (!ran) return ReadResult::RetiredIdleCtrl;
  ReadRoadCall(ReadRoadS->ShowPresentTab);
  ReadRoadCall(ReadRoadS->Module_Description);
  return whole ? ReadResult::Done : ReadResult::GroupsNotRead;
}
