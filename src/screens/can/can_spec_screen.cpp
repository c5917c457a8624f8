// "View Vehicle/Chassis CAN Parameters": the dialog, its fields as a table,
// the opening, the refresh and the group rule. The buttons' commands are in
// can_spec_commands.cpp, the live view in can_spec_live.cpp.
#include "screens/can/can_spec_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/program_folders.h"
#include "foundation/real.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"

// ---- Screen state ----

CanSignalSpecBytes gCanAppsSpecWork{};
// The speed signal's record. It also holds the secondary bus flags and, when there is no secondary
// bus, what the primary bus fields show; RecBytes makes that choice.
CanSignalSpecBytes gCanSpecBlock{};
// The FNR record, copied from GearCanRec at an editable opening. Its On flag is not taken from
// there but set again by ShowFnrOn.
CanFnrSpecBytes gCanFnrBlock{};
// Indexed by the kCanParam constants in the order of kParamMembers. The live screen reads these
// copies too.
std::array<CanParamSpecBytes, kCanParamEntries> gCanParamWork{};
// The frequency at top speed in Hz. 0 is allowed and makes the live view show 0 mph.
uint16_t gSpeedConvDivWork = 0;
// Top speed in mph x 256, so 10 mph is stored as 2560.
uint16_t gSpeedConvMulWork = 0;
// 1 selects the primary bus and 0 the secondary. It falls back to 1 when a refresh finds no
// secondary bus.
int32_t gCanScreenBus = 1;
std::string gCanVehBrand, gCanVehModel, gCanVehDescr;
// The entry last picked in the brand list; closing the list without a selection leaves it as it
// was.
std::string gChassisCanMakerName;
// 1 while the live screen polls. Setting it to 0 is how the dialog's end reaches the polling loop.
int32_t gCanLiveRun = 0;

namespace {

// The position in this list is the entry number, so the order must match the kCanParam constants.
// Member pointers let one number pick the same record in both the current and the new settings.
CanParamRec ArdoSettings::*const kParamMembers[kCanParamEntries] = {
    &ArdoSettings::CanSteerAngleParams, &ArdoSettings::CanSpareParams,         &ArdoSettings::CanAuxIgnParams,
    &ArdoSettings::CanParkFootBrakeParams, &ArdoSettings::CanAltFootBrakeParams, &ArdoSettings::CanTachParams,
};

}  // namespace

// This and the next function return references into the settings themselves, so writing through
// them changes the settings and not a copy.
CanParamRec& CanParamSlot_Cur(int e) { return gArdoCur.*kParamMembers[e]; }
CanParamRec& CanParamSlot_New(int e) { return gArdoNew.*kParamMembers[e]; }

// Builds the value from the highest byte down, low byte first in memory: the bytes 34 12 with
// width 2 give 0x1234. Reading byte by byte needs no alignment, and the width may be at most 4.
uint32_t CanBytes_Get(const uint8_t* rec, int offset, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | rec[offset + i];
  return v;
}

// The counterpart of CanBytes_Get. Bits beyond the width are dropped: 0x12345 with width 2 stores
// 45 23 and leaves the neighbouring bytes alone.
void CanBytes_Set(uint8_t* rec, int offset, int width, uint32_t v) {
  for (int i = 0; i < width; ++i) rec[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The On bit alone is not enough: a record whose CAN identifier is 0 counts as off.
bool CanParam_On(const CanParamSpecBytes& p) {
  return (CanBytes_Get(p.data(), kPar_Flags, 2) & 1) != 0 && CanBytes_Get(p.data(), kPar_CanId, 4) != 0;
}

namespace {

// ---- Controls ----

constexpr uint32_t kCanSpecScreenBox = kPageS_NewBox;
constexpr uint32_t kShowBox = kPageS_CurBox;  // the APPS group: shown only
constexpr uint32_t kCanSpecScreenCheck = kPageS_NewCheck;
constexpr int kH = 13;

// The title is laid over the frame's top edge and one unit inside its sides: a frame at 15, 45
// with width 316 has its title at 16, 40 with width 314.
#define CS_FRAME(frame, title, caption, x, y, w, h) \
  {frame, UiKind_Frame, 0, "", x, y, w, h},          \
  {title, UiKind_Label, UiS_Center, caption, (x) + 1, (y) - 5, (w) - 2, 10, 5, PageColors_Section}
// A label right-aligned to the left of its field at fx.
#define CS_LABEL(id, caption, fx, y, w) {id, UiKind_Label, UiS_Right, caption, (fx) - 3 - (w), (y) + 2, w, 10, 1, PageColors_Page}
#define CS_FIELD(id, x, y) {id, UiKind_Edit, kCanSpecScreenBox, "", x, y, 40, kH, 1}
#define CS_IDFIELD(id, x, y) {id, UiKind_Edit, kCanSpecScreenBox, "", x, y, 70, kH, 1}
#define CS_SHOWFIELD(id, x, y, w) {id, UiKind_Edit, kShowBox, "", x, y, w, kH, 1}
#define CS_CHECK(id, caption, x, y, w) {id, UiKind_CheckBox, kCanSpecScreenCheck, caption, x, y, w, 10, 1, PageColors_Page}

// The controls that carry data have an IDC_CANSPEC name, by which kFields, kBoxes and the group
// lists refer to them. An edit box added here stays empty until it also gets a row in kFields.
const PageControl kCanSpecScreenControls[] = {
    // Name row.
    {0xC91, UiKind_Label, UiS_Right, "Forklift Brand, Model", 5, 24, 127, 10, 1, PageColors_Page},
    {IDC_CANSPEC_Brand, UiKind_Combo, UiS_TabStop, "", 135, 22, 160, 160, 1},
    {IDC_CANSPEC_Model, UiKind_Combo, UiS_TabStop, "", 300, 22, 160, 160, 1},
    {0xC8F, UiKind_Label, UiS_Right, "Description", 463, 24, 59, 10, 1, PageColors_Page},
    {IDC_CANSPEC_Descr, UiKind_Edit, kCanSpecScreenBox & ~UiS_Right, "", 525, 22, 140, kH, 1},
    // Bus group.
    CS_CHECK(IDC_CANSPEC_SecondaryOn, "Secondary Vehicle CAN Bus On", 25, 63, 150),
    CS_CHECK(IDC_CANSPEC_HasSecondary, "Vehicle has Secondary CAN Bus", 180, 62, 146),
    CS_CHECK(IDC_CANSPEC_SecExtId, "2ndary Ext ID", 25, 75, 70),
    CS_CHECK(IDC_CANSPEC_SecBigEndian, "Big Endian", 100, 75, 60),
    CS_CHECK(IDC_CANSPEC_PriExtId, "Primary Ext ID", 180, 75, 75),
    CS_CHECK(IDC_CANSPEC_PriBigEndian, "Big Endian", 258, 75, 60),
    CS_LABEL(0xC95, "2ndary Baud Rate  [kBd]", 120, 90, 95), CS_FIELD(IDC_CANSPEC_SecBaud, 120, 90),
    CS_LABEL(0xC97, "2ndary Sample Pt  [%]", 120, 105, 95), CS_FIELD(IDC_CANSPEC_SecSamplePt, 120, 105),
    CS_LABEL(0xD10, "Primary Baud Rate  [kBd]", 280, 90, 110), CS_FIELD(IDC_CANSPEC_PriBaud, 280, 90),
    CS_LABEL(0xD12, "Primary Sample Pt  [%]", 280, 105, 110), CS_FIELD(IDC_CANSPEC_PriSamplePt, 280, 105),
    CS_LABEL(0xD09, "Vehicle Max Spd  [Hz]", 120, 130, 95), CS_FIELD(IDC_CANSPEC_MaxSpdHz, 120, 130),
    CS_LABEL(0xD0B, "Vehicle Max Speed  [mph]", 280, 130, 110), CS_FIELD(IDC_CANSPEC_MaxSpdMph, 280, 130),
    {0xD0C, UiKind_Rect, 0, "", 25, 125, 296, 1},
    // Speed group.
    CS_CHECK(IDC_CANSPEC_SpdOn, "Spd On", 25, 182, 45),
    CS_LABEL(0xC94, "CAN ID", 120, 180, 40), CS_IDFIELD(IDC_CANSPEC_SpdCanId, 120, 180),
    CS_LABEL(0xC9B, "Spd 1 Start Byte", 120, 195, 90), CS_FIELD(IDC_CANSPEC_SpdStart1, 120, 195),
    CS_LABEL(0xC9D, "Spd 2 Start Byte", 120, 210, 90), CS_FIELD(IDC_CANSPEC_SpdStart2, 120, 210),
    CS_LABEL(0xCA6, "Spd 1,2 Byte Len", 120, 225, 90), CS_FIELD(IDC_CANSPEC_SpdByteLen, 120, 225),
    CS_LABEL(0xCA4, "Scale Factor", 281, 180, 80), CS_FIELD(IDC_CANSPEC_SpdScale, 281, 180),
    CS_LABEL(0xCA2, "Max Speed  [digital]", 281, 195, 85), CS_FIELD(IDC_CANSPEC_SpdMaxRaw, 281, 195),
    CS_LABEL(0xCBC, "Min Speed  [digital]", 281, 210, 85), CS_FIELD(IDC_CANSPEC_SpdMinRaw, 281, 210),
    CS_LABEL(0xCA0, "Max Speed  [mph]", 281, 225, 85), CS_FIELD(IDC_CANSPEC_SpdMaxMph, 281, 225),
    // Steering group.
    CS_CHECK(IDC_CANSPEC_SteerOn, "Steer On", 25, 277, 45),
    CS_LABEL(0xCC3, "CAN ID", 120, 275, 40), CS_IDFIELD(IDC_CANSPEC_SteerCanId, 120, 275),
    CS_LABEL(0xCC5, "Steer Angle Start Byte", 120, 290, 95), CS_FIELD(IDC_CANSPEC_SteerStart, 120, 290),
    CS_LABEL(0xCC9, "Steer Angle Byte Len", 120, 305, 95), CS_FIELD(IDC_CANSPEC_SteerByteLen, 120, 305),
    CS_LABEL(IDC_CANSPEC_SteerScaleLabel, "Scale Factor", 280, 275, 82), CS_FIELD(IDC_CANSPEC_SteerScale, 280, 275),
    CS_LABEL(0xCCD, "Offset", 280, 290, 82), CS_FIELD(IDC_CANSPEC_SteerOffset, 280, 290),
    CS_LABEL(0xCCF, "Max Value", 280, 305, 82), CS_FIELD(IDC_CANSPEC_SteerMax, 280, 305),
    CS_LABEL(0xCD1, "Min Value", 280, 320, 82), CS_FIELD(IDC_CANSPEC_SteerMin, 280, 320),
    // APPS group (shown only).
    CS_CHECK(IDC_CANSPEC_AppsSigned, "Signed", 360, 72, 45),
    CS_LABEL(0xCE0, "CAN ID", 455, 70, 40), CS_SHOWFIELD(IDC_CANSPEC_AppsCanId, 455, 70, 70),
    CS_LABEL(0xCE2, "Apps 1 Start Byte", 455, 85, 85), CS_SHOWFIELD(IDC_CANSPEC_AppsStart1, 455, 85, 40),
    CS_LABEL(0xCE4, "Apps 2 Start Byte", 455, 100, 85), CS_SHOWFIELD(IDC_CANSPEC_AppsStart2, 455, 100, 40),
    CS_LABEL(0xCE6, "Apps 1,2 Byte Len", 455, 115, 85), CS_SHOWFIELD(IDC_CANSPEC_AppsByteLen, 455, 115, 40),
    CS_LABEL(0xCE8, "Scale Factor", 615, 70, 70), CS_SHOWFIELD(IDC_CANSPEC_AppsScale, 615, 70, 40),
    CS_LABEL(0xCEA, "Offset", 615, 85, 70), CS_SHOWFIELD(IDC_CANSPEC_AppsOffset, 615, 85, 40),
    CS_LABEL(0xCEC, "Max Apps  [digital]", 615, 100, 80), CS_SHOWFIELD(IDC_CANSPEC_AppsMaxRaw, 615, 100, 40),
    CS_LABEL(0xCEE, "Min Apps  [digital]", 615, 115, 80), CS_SHOWFIELD(IDC_CANSPEC_AppsMinRaw, 615, 115, 40),
    CS_CHECK(IDC_CANSPEC_AppsDual, "Dual Controls  (Apps)", 365, 130, 100),
    CS_CHECK(IDC_CANSPEC_AppsIdleSw, "Idle Switch  (Apps)", 530, 130, 95),
    // FNR group.
    CS_CHECK(IDC_CANSPEC_FnrOn, "FNR On", 360, 182, 45),
    CS_LABEL(0xCAC, "CAN ID", 455, 180, 40), CS_IDFIELD(IDC_CANSPEC_FnrCanId, 455, 180),
    CS_LABEL(0xCAE, "FNR Byte No", 455, 195, 70), CS_FIELD(IDC_CANSPEC_FnrByte, 455, 195),
    CS_CHECK(IDC_CANSPEC_FnrBits, "FNR are bits", 370, 212, 70),
    CS_CHECK(IDC_CANSPEC_FnrOverlap, "Apps Overlap", 455, 212, 75),
    CS_CHECK(IDC_CANSPEC_FnrNeutralOn, "Neutral bit No:", 370, 227, 80),
    CS_FIELD(IDC_CANSPEC_FnrNeutral, 455, 225),
    CS_LABEL(IDC_CANSPEC_Fwd1Label, "Forward 1 bit No", 616, 180, 80), CS_FIELD(IDC_CANSPEC_Fwd1, 616, 180),
    CS_LABEL(IDC_CANSPEC_Rev1Label, "Reverse 1 bit No", 616, 195, 80), CS_FIELD(IDC_CANSPEC_Rev1, 616, 195),
    CS_LABEL(IDC_CANSPEC_Fwd2Label, "Forward 2 bit No", 616, 210, 80), CS_FIELD(IDC_CANSPEC_Fwd2, 616, 210),
    CS_LABEL(IDC_CANSPEC_Rev2Label, "Reverse 2 bit No", 616, 225, 80), CS_FIELD(IDC_CANSPEC_Rev2, 616, 225),
    // Operator group.
    CS_CHECK(IDC_CANSPEC_OperOn, "Oper On", 360, 277, 45),
    CS_LABEL(0xCD5, "CAN ID", 480, 275, 40), CS_IDFIELD(IDC_CANSPEC_OperCanId, 480, 275),
    CS_CHECK(IDC_CANSPEC_StandUp, "Stand-up Vehicle", 555, 277, 85),
    CS_CHECK(IDC_CANSPEC_Use1, "Use:", 365, 292, 32),
    CS_LABEL(IDC_CANSPEC_Byte1Label, "Seat Belt Byte", 480, 290, 72), CS_FIELD(IDC_CANSPEC_Byte1, 480, 290),
    CS_CHECK(IDC_CANSPEC_IsBit1, "is bit", 530, 292, 35),
    CS_LABEL(IDC_CANSPEC_BitVal1Label, "bit No", 615, 290, 40), CS_FIELD(IDC_CANSPEC_BitVal1, 615, 290),
    CS_CHECK(IDC_CANSPEC_Use2, "Use:", 365, 307, 32),
    CS_LABEL(IDC_CANSPEC_Byte2Label, "Seat Switch Byte", 480, 305, 72), CS_FIELD(IDC_CANSPEC_Byte2, 480, 305),
    CS_CHECK(IDC_CANSPEC_IsBit2, "is bit", 530, 307, 35),
    CS_LABEL(IDC_CANSPEC_BitVal2Label, "bit No", 615, 305, 40), CS_FIELD(IDC_CANSPEC_BitVal2, 615, 305),
    CS_CHECK(IDC_CANSPEC_Use3, "Use:", 365, 322, 32),
    CS_LABEL(IDC_CANSPEC_Byte3Label, "Operator Byte", 480, 320, 72), CS_FIELD(IDC_CANSPEC_Byte3, 480, 320),
    CS_CHECK(IDC_CANSPEC_IsBit3, "is bit", 530, 322, 35),
    CS_LABEL(IDC_CANSPEC_BitVal3Label, "bit No", 615, 320, 40), CS_FIELD(IDC_CANSPEC_BitVal3, 615, 320),
    // Bottom row.
    {IDC_CANSPEC_LiveParams, UiKind_Button, kPageS_Button, "Live Params", 10, 355, 70, 20, 2},
    {IDC_CANSPEC_Primary, UiKind_Radio, UiS_TabStop | UiS_Group, "Primary Veh CAN Bus", 115, 360, 110, 10, 1, PageColors_White},
    {IDC_CANSPEC_Secondary, UiKind_Radio, UiS_TabStop, "Secondary Veh CAN Bus", 230, 360, 120, 10, 1, PageColors_White},
    {IDC_CANSPEC_CaptureHz, UiKind_Button, kPageS_Button, "Capture Hz", 400, 355, 70, 20, 2},
    {IDC_CANSPEC_LoadChanges, UiKind_Button, kPageS_Button, "Load Changes", 500, 355, 70, 20, 2},
    {IDC_CANSPEC_Exit, UiKind_Button, kPageS_Button, "Exit", 600, 355, 70, 20, 2},
    // Frames, titles and decoration.
    CS_FRAME(0xCBE, 0xCBF, "CAN Bus Spec", 15, 45, 316, 106),
    CS_FRAME(0xC89, 0xC88, "CAN Based Speed Parameters", 15, 160, 316, 86),
    CS_FRAME(0xCC0, 0xCC1, "CAN Based Steering Angle Parameters", 15, 255, 316, 86),
    CS_FRAME(0xCDD, 0xCDC, "CAN Based Apps Parameters", 349, 45, 316, 106),
    CS_FRAME(0xCA9, 0xCA8, "CAN Based Forward, Reverse && Neutral (FNR)", 350, 160, 316, 86),
    CS_FRAME(0xCD2, 0xCD3, "CAN Based Operator Present Parameters", 350, 255, 316, 86),
    {0xC81, UiKind_Label, UiS_Center, "View Vehicle/Chassis CAN Parameters", 0, 0, 680, 14, 6, PageColors_RedOnWhite},
    {0xC82, UiKind_Rect, 0, "", 0, 0, 3, 380},
    {0xC83, UiKind_Rect, 0, "", 677, 0, 3, 380},
    {0xC84, UiKind_Rect, 0, "", 0, 350, 680, 30},
};

const UiDialogDef kCanSpecScreenDialog = {"View Vehicle/Chassis CAN Parameters", 0, 0, 680, 380,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// ---- Fields ----

enum Rec : uint8_t { R_Apps, R_Spec, R_Primary, R_Fnr, R_Steer, R_Oper, R_Div, R_Mul };
// The kind decides how FieldText writes a value, how TakeField reads it back, and whether
// ClampRecords limits it at a refresh. A new kind has to be considered in all three.
enum Kind : uint8_t {
  K_Hex,       // CAN identifier: "0x" + eight hexadecimal digits
  K_Int,       // whole number through "##,###,##0", clipped to lo..hi
  K_Rate,      // bus bit rate through Can_Rate_Round
  K_SamplePt,  // sample point through Can_SamplePt_Round
  K_ByteLen,   // byte length, shown with its bit length at a refresh
  K_Real2,     // the 80-bit real at the offset, two decimals (shown only)
  K_FnrState,  // a FNR bit number, or in value mode the value at valueOffset
  K_Mph,       // top speed [mph]: stored x 256
};

// One row ties an edit box to the bytes behind it. Showing, reading and limiting all work from the
// row, so the screen needs no code per field.
struct Field {
  int id;
  Rec rec;
  int offset;
  int width;        // bytes
  bool isSigned;
  Kind kind;
  // Both limits are inclusive. Rows with 0, 0 are those whose kind does not use the limits or that
  // belong to the APPS record, where such values are neither typed in nor clamped. Clamping one of
  // them would turn its value into 0.
  int32_t lo, hi;
  bool commas;      // thousands separators are removed before reading
  // In value mode a FNR state has its own byte, apart from its bit number, so changing the mode
  // loses neither.
  int valueOffset;  // K_FnrState: the value of value mode (-1: one blank)
};

// The signed fields use the symmetric range from -32767 to 32767, so a stored -32768 becomes
// -32767 at a refresh.
constexpr int32_t kS16 = 32767;
// Several fields can share one record, and the operator's three bit numbers or values lie in words
// named for other uses: kPar_Scale, kPar_Offset and kPar_Min. The R_Div and R_Mul rows use offset
// 0 because their record is a single 16-bit variable.
const Field kFields[] = {
    {IDC_CANSPEC_SecBaud, R_Spec, kSig_BaudKbd, 2, false, K_Rate, 50, 1000, true, 0},
    {IDC_CANSPEC_SecSamplePt, R_Spec, kSig_SamplePt, 2, false, K_SamplePt, 0, 0, true, 0},
    {IDC_CANSPEC_PriBaud, R_Primary, kSig_BaudKbd, 2, false, K_Rate, 50, 1000, true, 0},
    {IDC_CANSPEC_PriSamplePt, R_Primary, kSig_SamplePt, 2, false, K_SamplePt, 0, 0, true, 0},
    {IDC_CANSPEC_MaxSpdHz, R_Div, 0, 2, false, K_Int, 0, 65535, true, 0},
    {IDC_CANSPEC_MaxSpdMph, R_Mul, 0, 2, false, K_Mph, 0, 0, true, 0},
    {IDC_CANSPEC_SpdCanId, R_Spec, kSig_CanId, 4, false, K_Hex, 0, 0, false, 0},
    {IDC_CANSPEC_SpdStart1, R_Spec, kSig_StartByte1, 4, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_SpdStart2, R_Spec, kSig_StartByte2, 4, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_SpdByteLen, R_Spec, kSig_ByteLen, 4, false, K_ByteLen, 1, 2, false, 0},
    {IDC_CANSPEC_SpdScale, R_Spec, kSig_Scale, 4, false, K_Int, 1, 32767, true, 0},
    {IDC_CANSPEC_SpdMaxRaw, R_Spec, kSig_MaxRaw, 4, false, K_Int, 0, 65535, true, 0},
    {IDC_CANSPEC_SpdMinRaw, R_Spec, kSig_MinRaw, 4, false, K_Int, 0, 65535, true, 0},
    {IDC_CANSPEC_SpdMaxMph, R_Fnr, kFnr_MaxSpeedMph, 2, false, K_Int, 0, 255, true, 0},
    {IDC_CANSPEC_AppsCanId, R_Apps, kSig_CanId, 4, false, K_Hex, 0, 0, false, 0},
    {IDC_CANSPEC_AppsStart1, R_Apps, kSig_StartByte1, 4, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_AppsStart2, R_Apps, kSig_StartByte2, 4, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_AppsByteLen, R_Apps, kSig_ByteLen, 4, false, K_ByteLen, 1, 2, false, 0},
    {IDC_CANSPEC_AppsScale, R_Apps, kSig_ScaleReal, 10, false, K_Real2, 0, 0, false, 0},
    {IDC_CANSPEC_AppsOffset, R_Apps, kSig_Offset, 4, true, K_Int, 0, 0, false, 0},
    {IDC_CANSPEC_AppsMaxRaw, R_Apps, kSig_MaxRaw, 4, false, K_Int, 0, 0, false, 0},
    {IDC_CANSPEC_AppsMinRaw, R_Apps, kSig_MinRaw, 4, false, K_Int, 0, 0, false, 0},
    {IDC_CANSPEC_FnrCanId, R_Fnr, kFnr_CanId, 4, false, K_Hex, 0, 0, false, 0},
    {IDC_CANSPEC_FnrByte, R_Fnr, kFnr_Byte, 2, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_FnrNeutral, R_Fnr, kFnr_NeutralBit, 1, false, K_FnrState, 0, 7, false, -1},
    {IDC_CANSPEC_Fwd1, R_Fnr, kFnr_Fwd1Bit, 1, false, K_FnrState, 0, 7, false, kFnr_Fwd1Value},
    {IDC_CANSPEC_Rev1, R_Fnr, kFnr_Rev1Bit, 1, false, K_FnrState, 0, 7, false, kFnr_Rev1Value},
    {IDC_CANSPEC_Fwd2, R_Fnr, kFnr_Fwd2Bit, 1, false, K_FnrState, 0, 7, false, -1},
    {IDC_CANSPEC_Rev2, R_Fnr, kFnr_Rev2Bit, 1, false, K_FnrState, 0, 7, false, -1},
    {IDC_CANSPEC_SteerCanId, R_Steer, kPar_CanId, 4, false, K_Hex, 0, 0, false, 0},
    {IDC_CANSPEC_SteerStart, R_Steer, kPar_Start1, 1, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_SteerByteLen, R_Steer, kPar_ByteLen, 1, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_SteerScale, R_Steer, kPar_Scale, 2, false, K_Int, 1, 32767, true, 0},
    {IDC_CANSPEC_SteerOffset, R_Steer, kPar_Offset, 2, true, K_Int, -kS16, kS16, true, 0},
    {IDC_CANSPEC_SteerMax, R_Steer, kPar_Max, 2, false, K_Int, 0, 65535, true, 0},
    {IDC_CANSPEC_SteerMin, R_Steer, kPar_Min, 2, true, K_Int, -kS16, kS16, true, 0},
    {IDC_CANSPEC_OperCanId, R_Oper, kPar_CanId, 4, false, K_Hex, 0, 0, false, 0},
    {IDC_CANSPEC_Byte1, R_Oper, kPar_Start1, 1, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_Byte2, R_Oper, kPar_Start2, 1, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_Byte3, R_Oper, kPar_Start3, 1, false, K_Int, 0, 7, false, 0},
    {IDC_CANSPEC_BitVal1, R_Oper, kPar_Scale, 2, false, K_Int, 0, kS16, true, 0},
    {IDC_CANSPEC_BitVal2, R_Oper, kPar_Offset, 2, true, K_Int, -kS16, kS16, true, 0},
    {IDC_CANSPEC_BitVal3, R_Oper, kPar_Min, 2, true, K_Int, -kS16, kS16, true, 0},
};

// Check boxes that store a flag: the record, the offset, the bit (-1: the
// whole 32-bit word as 0/1) and whether a refresh follows.
struct Box {
  int id;
  Rec rec;
  int offset;
  int bit;
  // Set for boxes that change the meaning or the caption of other controls, such as "is bit",
  // which turns "Value" into "bit No".
  bool refresh;
};
// The On boxes for FNR and speed are absent on purpose: they mirror state kept elsewhere and are
// handled by the dialog's own switch.
const Box kBoxes[] = {
    {IDC_CANSPEC_HasSecondary, R_Spec, kSig_HasSecondaryBus, -1, false},
    {IDC_CANSPEC_SecondaryOn, R_Spec, kSig_SecondaryBusOn, -1, false},
    {IDC_CANSPEC_SecExtId, R_Spec, kSig_ExtId, -1, false},
    {IDC_CANSPEC_SecBigEndian, R_Spec, kSig_BigEndian, -1, false},
    {IDC_CANSPEC_PriExtId, R_Primary, kSig_ExtId, -1, false},
    {IDC_CANSPEC_PriBigEndian, R_Primary, kSig_BigEndian, -1, false},
    {IDC_CANSPEC_FnrBits, R_Fnr, kFnr_Flags, 1, true},
    {IDC_CANSPEC_FnrNeutralOn, R_Fnr, kFnr_Flags, 2, true},
    {IDC_CANSPEC_FnrOverlap, R_Fnr, kFnr_Flags, 3, true},
    {IDC_CANSPEC_SteerOn, R_Steer, kPar_Flags, 0, false},
    {IDC_CANSPEC_OperOn, R_Oper, kPar_Flags, 0, false},
    {IDC_CANSPEC_StandUp, R_Oper, kPar_Flags, 8, true},
    {IDC_CANSPEC_Use1, R_Oper, kPar_Flags, 9, false},
    {IDC_CANSPEC_Use2, R_Oper, kPar_Flags, 10, false},
    {IDC_CANSPEC_Use3, R_Oper, kPar_Flags, 11, false},
    {IDC_CANSPEC_IsBit1, R_Oper, kPar_Flags, 12, true},
    {IDC_CANSPEC_IsBit2, R_Oper, kPar_Flags, 13, true},
    {IDC_CANSPEC_IsBit3, R_Oper, kPar_Flags, 14, true},
    // Shown only: a click is undone.
    {IDC_CANSPEC_AppsSigned, R_Apps, kSig_Signed, -1, false},
    {IDC_CANSPEC_AppsDual, R_Apps, kSig_DualControls, -1, false},
    {IDC_CANSPEC_AppsIdleSw, R_Apps, kSig_IdleSwitch, -1, false},
};
// These belong to the APPS group, which this screen displays but does not edit. TakeBox asks here
// before it stores anything.
bool ShownOnly(int id) {
  return id == IDC_CANSPEC_AppsSigned || id == IDC_CANSPEC_AppsDual || id == IDC_CANSPEC_AppsIdleSw;
}

// ---- Control groups ----

const int kPrimaryGroup[] = {
    IDC_CANSPEC_PriExtId, IDC_CANSPEC_PriBigEndian, IDC_CANSPEC_PriBaud, IDC_CANSPEC_PriSamplePt,
    IDC_CANSPEC_AppsCanId, IDC_CANSPEC_AppsStart1, IDC_CANSPEC_AppsStart2, IDC_CANSPEC_AppsByteLen,
    IDC_CANSPEC_AppsScale, IDC_CANSPEC_AppsOffset, IDC_CANSPEC_AppsMaxRaw, IDC_CANSPEC_AppsMinRaw,
    IDC_CANSPEC_AppsSigned, IDC_CANSPEC_AppsIdleSw, IDC_CANSPEC_AppsDual,
    IDC_CANSPEC_FnrBits, IDC_CANSPEC_FnrCanId, IDC_CANSPEC_FnrByte, IDC_CANSPEC_Fwd1, IDC_CANSPEC_Rev1,
    IDC_CANSPEC_Fwd2, IDC_CANSPEC_Rev2, IDC_CANSPEC_FnrNeutralOn, IDC_CANSPEC_FnrNeutral, IDC_CANSPEC_FnrOverlap,
};
// Speed, steering and operator signals are tied to the secondary bus. No control is in both this
// list and the primary one, so enabling one group cannot undo the disabling of the other.
const int kSecondaryGroup[] = {
    IDC_CANSPEC_SpdCanId, IDC_CANSPEC_SecExtId, IDC_CANSPEC_SecBigEndian, IDC_CANSPEC_SecBaud,
    IDC_CANSPEC_SecSamplePt, IDC_CANSPEC_SpdStart1, IDC_CANSPEC_SpdStart2, IDC_CANSPEC_SpdMaxMph,
    IDC_CANSPEC_SpdMaxRaw, IDC_CANSPEC_SpdMinRaw, IDC_CANSPEC_SpdScale, IDC_CANSPEC_SpdByteLen,
    IDC_CANSPEC_SteerCanId, IDC_CANSPEC_SteerStart, IDC_CANSPEC_SteerByteLen, IDC_CANSPEC_SteerScale,
    IDC_CANSPEC_SteerOffset, IDC_CANSPEC_SteerMax, IDC_CANSPEC_SteerMin,
    IDC_CANSPEC_StandUp, IDC_CANSPEC_Use1, IDC_CANSPEC_IsBit1, IDC_CANSPEC_Use2, IDC_CANSPEC_IsBit2,
    IDC_CANSPEC_Use3, IDC_CANSPEC_IsBit3, IDC_CANSPEC_OperCanId, IDC_CANSPEC_Byte1, IDC_CANSPEC_Byte2,
    IDC_CANSPEC_Byte3, IDC_CANSPEC_BitVal1, IDC_CANSPEC_BitVal2, IDC_CANSPEC_BitVal3,
};
// A subset of the primary group, kept apart so that it can be disabled alone when the pedal does
// not come over CAN.
const int kAppsGroup[] = {
    IDC_CANSPEC_AppsCanId, IDC_CANSPEC_AppsStart1, IDC_CANSPEC_AppsStart2, IDC_CANSPEC_AppsByteLen,
    IDC_CANSPEC_AppsScale, IDC_CANSPEC_AppsOffset, IDC_CANSPEC_AppsMaxRaw, IDC_CANSPEC_AppsMinRaw,
    IDC_CANSPEC_AppsSigned, IDC_CANSPEC_AppsIdleSw, IDC_CANSPEC_AppsDual,
};
// What the read-only opening disables besides the groups.
const int kUngrouped[] = {
    IDC_CANSPEC_SpdOn, IDC_CANSPEC_FnrOn, IDC_CANSPEC_SteerOn, IDC_CANSPEC_OperOn, IDC_CANSPEC_Brand,
    IDC_CANSPEC_Model, IDC_CANSPEC_Descr, IDC_CANSPEC_MaxSpdHz, IDC_CANSPEC_MaxSpdMph,
    IDC_CANSPEC_HasSecondary, IDC_CANSPEC_SecondaryOn, IDC_CANSPEC_Primary, IDC_CANSPEC_Secondary,
};

template <size_t N>
void EnableIds(UiHandle dlg, const int (&ids)[N], bool on) {
  // The array size is deduced, so a list can grow without a count to maintain.
  for (int id : ids) Ui_Enable(dlg, id, on);
}

// True while the screen took the settings into its work copies at opening.
bool sEditable = false;

// ---- Values ----

uint8_t* RecBytes(Rec r) {
  // The flag must be exactly 1, the value TakeBox writes when the box is ticked.
  const bool secondary = CanBytes_Get(gCanSpecBlock.data(), kSig_HasSecondaryBus, 4) == 1;
  switch (r) {
    case R_Apps: return gCanAppsSpecWork.data();
    case R_Spec: return gCanSpecBlock.data();
    // With a secondary bus, the primary bus is described by the APPS record; without one, the
    // speed record describes the one bus. The same edit box can therefore point to other bytes as
    // soon as the flag changes, so ask again rather than keep the pointer.
    case R_Primary: return secondary ? gCanAppsSpecWork.data() : gCanSpecBlock.data();
    case R_Fnr: return gCanFnrBlock.data();
    case R_Steer: return gCanParamWork[kCanParamSteer].data();
    case R_Oper: return gCanParamWork[kCanParamOperator].data();
    // Lets the 16-bit variable be handled like a record. CanBytes_Get reads the low byte first, so
    // this relies on a little-endian machine.
    case R_Div: return reinterpret_cast<uint8_t*>(&gSpeedConvDivWork);
    case R_Mul: return reinterpret_cast<uint8_t*>(&gSpeedConvMulWork);
  }
  return gCanSpecBlock.data();
}

// Reads the field's width at a given offset, which need not be the row's own. The bytes F6 FF give
// -10 for a signed two-byte field and 65526 for an unsigned one.
int64_t GetValue(const Field& f, int offset) {
  const uint32_t raw = CanBytes_Get(RecBytes(f.rec), offset, f.width);
  if (!f.isSigned) return raw;
  if (f.width == 2) return static_cast<int16_t>(raw);
  if (f.width == 1) return static_cast<int8_t>(raw);
  return static_cast<int32_t>(raw);
}
void SetValue(const Field& f, int offset, int64_t v) {
  // The cast keeps the low bits, so -10 is stored in two bytes as F6 FF and GetValue returns -10
  // again.
  CanBytes_Set(RecBytes(f.rec), offset, f.width, static_cast<uint32_t>(v));
}

// The flag says "FNR are bits", so value mode is the flag being clear.
bool FnrValueMode() { return (CanBytes_Get(gCanFnrBlock.data(), kFnr_Flags, 2) & kFnrFlag_Bits) == 0; }

std::string Whole(int64_t v) { return Format_Mask(static_cast<Real>(v), "##,###,##0"); }
// Padded to eight digits: 0x123 is shown as "0x00000123".
std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

std::string FieldText(const Field& f, bool refresh) {
  switch (f.kind) {
    case K_Hex: return Hex(static_cast<uint32_t>(GetValue(f, f.offset)));
    case K_Real2: {
      Real v = 0;
      // The record gives no alignment for a real, hence the byte copy. Starting from 0 leaves no
      // byte of v undefined where the type is wider than the ten bytes copied.
      std::memcpy(&v, RecBytes(f.rec) + f.offset, 10);
      if (!Real_IsFinite(v)) v = 0;
      return Format_Mask(v, "##,###,##0.00");
    }
    case K_ByteLen: {
      const int64_t len = GetValue(f, f.offset);
      const int64_t bits = GetValue(f, kSig_BitLen);
      std::string s = Format_Mask(static_cast<Real>(len), "0");
      // The bit length is shown only if it is not a whole number of bytes: length 2 with 12 bits
      // gives "2, [12]", and with 16 bits just "2". After typing, refresh is false and the plain
      // length is shown.
      if (refresh && bits >= 9 && bits <= 15) s += ", [" + Format_Mask(static_cast<Real>(bits), "0") + "]";
      return s;
    }
    // In bit mode the bit number is shown. In value mode the row's value byte is shown, or a blank
    // where the row has none.
    case K_FnrState:
      if (FnrValueMode()) {
        if (f.valueOffset < 0) return " ";
        return Whole(RecBytes(f.rec)[f.valueOffset]);
      }
      return Whole(GetValue(f, f.offset));
    // Reads the variable directly because the division needs its fraction: 2624 is shown as 10.25.
    case K_Mph: return Format_Mask(static_cast<Real>(gSpeedConvMulWork) / 256, "##,###,##0.00");
    default: return Whole(GetValue(f, f.offset));
  }
}

void ShowField(UiHandle dlg, const Field& f, bool refresh) { Ui_SetText(dlg, f.id, FieldText(f, refresh)); }

// Returns a null pointer for an id without a row; the dialog handler relies on that to pass over
// other controls.
const Field* FindField(int id) {
  for (const Field& f : kFields)
    if (f.id == id) return &f;
  return nullptr;
}
const Box* FindBox(int id) {
  for (const Box& b : kBoxes)
    if (b.id == id) return &b;
  return nullptr;
}

// The typed CAN identifier: every "0x" removed, hexadecimal digits from the
// first character on.
uint32_t ReadHex(std::string text) {
  // The search starts again after each removal, so a prefix formed by joining the remaining text
  // goes too: "00xx12" becomes "0x12" and then "12". Each round shortens the text by two, so the
  // loop ends.
  for (size_t p; (p = text.find("0x")) != std::string::npos || (p = text.find("0X")) != std::string::npos;)
    text.erase(p, 2);
  uint32_t v = 0;
  // Stops at the first character that is no hexadecimal digit, so "1A G" gives 0x1A and an empty
  // text 0. Of more than eight digits the last eight remain, as the earlier ones are shifted out.
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return v;
}

Real ReadDecimal(std::string text, bool commas) {
  // Needed because the field's own display has separators: "1,000" must read back as 1000.
  if (commas) text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return Number_Read(text);
}

// Limiting comes before rounding, so a huge entry cannot overflow the integer. Halves go to the
// even number: 2.5 gives 2 and 3.5 gives 4.
int64_t ClipRound(Real v, Real lo, Real hi) { return Real_RoundEven(std::clamp(v, lo, hi)); }

// Stores what was typed and then writes the stored value back to the box, so the user sees the
// effect of limits and rounding. The caller has already ruled out the APPS record and a read-only
// opening.
void TakeField(UiHandle dlg, const Field& f) {
  const std::string text = Ui_GetText(dlg, f.id);
  switch (f.kind) {
    case K_Hex: SetValue(f, f.offset, ReadHex(text)); break;
    case K_Rate:
    case K_SamplePt: {
      // Limited to 32 bits before the cast, since the rounding functions are given an int32_t.
      int32_t v = static_cast<int32_t>(ClipRound(ReadDecimal(text, f.commas), INT32_MIN, INT32_MAX));
      SetValue(f, f.offset, f.kind == K_Rate ? Can_Rate_Round(v) : Can_SamplePt_Round(v));
      // Without a secondary bus the primary fields describe the one bus, the
      // speed record: its secondary field shows the value too.
      if (f.rec == R_Primary && RecBytes(R_Primary) == gCanSpecBlock.data())
        ShowField(dlg, *FindField(f.kind == K_Rate ? IDC_CANSPEC_SecBaud : IDC_CANSPEC_SecSamplePt), false);
      break;
    }
    case K_Mph:
      // 12.34 mph becomes 3159.04 and is stored as 3159, which shows as 12.34 again. The upper
      // limit keeps the product inside 16 bits: an entry of 300 is stored as 65533 and shows
      // 255.99.
      gSpeedConvMulWork = static_cast<uint16_t>(ClipRound(ReadDecimal(text, f.commas) * 256, 0, 255.99L * 256));
      break;
    // This kind writes its text itself and returns, instead of going through ShowField at the end.
    case K_FnrState: {
      // In value mode the second states and the neutral field show one
      // blank: leaving such a field as it stands keeps its bit number.
      if (FnrValueMode() && f.valueOffset < 0 && text.find_first_not_of(' ') == std::string::npos) {
        // Without this return the blank would be read as a number and could replace the stored bit
        // number.
        Ui_SetText(dlg, f.id, " ");
        return;
      }
      const Real v = ReadDecimal(text, f.commas);
      if (FnrValueMode() && f.valueOffset >= 0)
        RecBytes(f.rec)[f.valueOffset] = static_cast<uint8_t>(ClipRound(v, 0, 255));
      else
        SetValue(f, f.offset, ClipRound(v, f.lo, f.hi));
      // FieldText would give a blank here for a row without a value byte. Showing the stored
      // number lets the user see what was just entered; the next refresh blanks it again.
      Ui_SetText(dlg, f.id, Whole(FnrValueMode() && f.valueOffset >= 0 ? RecBytes(f.rec)[f.valueOffset]
                                                                        : GetValue(f, f.offset)));
      return;
    }
    case K_Real2: return;
    default: SetValue(f, f.offset, ClipRound(ReadDecimal(text, f.commas), f.lo, f.hi)); break;
  }
  // An entry of 9 in a start byte field is stored as 7, and this line makes the box show 7.
  ShowField(dlg, f, false);
}

// Whether direction comes over CAN is decided by the I/O logic settings, not by the FNR record.
bool FnrOverCan() { return (IoLogicBlock.LogicFlags & (1u << 5)) != 0; }

// Brings every value into its range before it is shown (refresh step 5).
void ClampRecords() {
  // This changes the work copies and not just the display, so limited values are also what later
  // reads see. A start byte of 9 becomes 7.
  for (const Field& f : kFields) {
    // Identifiers, sample points, the top speed and the 80-bit real have no usable limits in their
    // rows and are left alone.
    if (f.kind != K_Int && f.kind != K_ByteLen && f.kind != K_FnrState && f.kind != K_Rate) continue;
    if (f.rec == R_Apps && f.kind != K_ByteLen && f.offset != kSig_StartByte1 && f.offset != kSig_StartByte2)
      continue;  // the pedal record: only its start bytes and byte length
    // The top frequency may use its full 16 bits. The primary rows are covered by the loop over
    // both bus records below. A neutral bit number limited to 7 would turn "none" into bit 7.
    if (f.rec == R_Div || f.rec == R_Primary || f.id == IDC_CANSPEC_FnrNeutral) continue;  // 8 and up: no neutral bit
    SetValue(f, f.offset, std::clamp<int64_t>(GetValue(f, f.offset), f.lo, f.hi));
  }
  // Both records are limited because either can be the primary bus. A rate of 0 becomes 50.
  for (uint8_t* rec : {gCanAppsSpecWork.data(), gCanSpecBlock.data()})
    CanBytes_Set(rec, kSig_BaudKbd, 2, std::clamp<uint32_t>(CanBytes_Get(rec, kSig_BaudKbd, 2), 50, 1000));
  // Beyond the fields: the operator record's byte length and maximum.
  uint8_t* oper = gCanParamWork[kCanParamOperator].data();
  // This byte has no row in kFields, so the loop above cannot reach it.
  oper[kPar_ByteLen] = std::min<uint8_t>(oper[kPar_ByteLen], 7);
}

void SetBox(UiHandle dlg, const Box& b) {
  // A box with bit -1 has a 32-bit word of its own, and any value but 0 ticks it. The others share
  // a 16-bit flags word, of which one bit is tested.
  const uint32_t word = CanBytes_Get(RecBytes(b.rec), b.offset, b.bit < 0 ? 4 : 2);
  Ui_SetCheck(dlg, b.id, b.bit < 0 ? word != 0 : ((word >> b.bit) & 1) != 0);
}

void TakeBox(UiHandle dlg, const Box& b) {
  if (ShownOnly(b.id)) {
    // The click has already changed the tick, so it is set again from the record.
    SetBox(dlg, b);
    return;
  }
  const bool on = Ui_GetCheck(dlg, b.id);
  uint8_t* rec = RecBytes(b.rec);
  if (b.bit < 0) {
    CanBytes_Set(rec, b.offset, 4, on ? 1 : 0);
  } else {
    // The other flags share this word and must survive: clearing bit 8 of 0x0101 leaves 0x0001.
    uint32_t w = CanBytes_Get(rec, b.offset, 2);
    w = on ? (w | (1u << b.bit)) : (w & ~(1u << b.bit));
    CanBytes_Set(rec, b.offset, 2, w);
  }
  if (b.id == IDC_CANSPEC_HasSecondary) {
    // The second box is usable only if the module supports two chassis buses and the vehicle has
    // the second one.
    const bool en = gPfArdo_DualChassisCANBusses != 0 && on;
    Ui_Enable(dlg, IDC_CANSPEC_SecondaryOn, en);
    // Unticking the parent box shows this one as off but leaves its stored word alone, so ticking
    // the parent again brings the old choice back.
    Ui_SetCheck(dlg, IDC_CANSPEC_SecondaryOn,
                en && CanBytes_Get(gCanSpecBlock.data(), kSig_SecondaryBusOn, 4) != 0);
  }
  // With no secondary bus, the primary and secondary boxes show the same word, so the other box is
  // redrawn to agree.
  if ((b.id == IDC_CANSPEC_PriExtId || b.id == IDC_CANSPEC_PriBigEndian) && rec == gCanSpecBlock.data())
    SetBox(dlg, *FindBox(b.id == IDC_CANSPEC_PriExtId ? IDC_CANSPEC_SecExtId : IDC_CANSPEC_SecBigEndian));
  // Comes last, because the refresh reads the flag stored above.
  if (b.refresh) CanSpec_EditFields(dlg);
}

// Sets the flag from the I/O logic and then shows it, so a click on the box has no lasting effect.
// A refresh calls this as well, which brings in a change of the I/O logic.
void ShowFnrOn(UiHandle dlg) {
  uint32_t flags = CanBytes_Get(gCanFnrBlock.data(), kFnr_Flags, 2);
  flags = FnrOverCan() ? (flags | kFnrFlag_On) : (flags & ~kFnrFlag_On);
  CanBytes_Set(gCanFnrBlock.data(), kFnr_Flags, 2, flags);
  Ui_SetCheck(dlg, IDC_CANSPEC_FnrOn, (flags & kFnrFlag_On) != 0);
}

void ShowLabels(UiHandle dlg) {
  const bool values = FnrValueMode();
  Ui_SetText(dlg, IDC_CANSPEC_Fwd1Label, values ? "Forward 1 Value" : "Forward 1 bit No");
  Ui_SetText(dlg, IDC_CANSPEC_Rev1Label, values ? "Reverse 1 Value" : "Reverse 1 bit No");
  Ui_SetText(dlg, IDC_CANSPEC_Fwd2Label, values ? "Forward 2 Value" : "Forward 2 bit No");
  Ui_SetText(dlg, IDC_CANSPEC_Rev2Label, values ? "Reverse 2 Value" : "Reverse 2 bit No");
  Ui_SetText(dlg, IDC_CANSPEC_FnrNeutralOn, values ? "Neutral Value: " : "Neutral bit No:");
  // In value mode these two boxes are shown off, but their bits stay in the record and return with
  // bit mode.
  if (values) {
    Ui_SetCheck(dlg, IDC_CANSPEC_FnrOverlap, false);
    Ui_SetCheck(dlg, IDC_CANSPEC_FnrNeutralOn, false);
  }
  // Bit 8 is the stand-up flag: the same two bytes then stand for the pedals instead of the seat
  // belt and seat switch.
  const uint32_t oper = CanBytes_Get(gCanParamWork[kCanParamOperator].data(), kPar_Flags, 2);
  const bool standUp = (oper & (1u << 8)) != 0;
  Ui_SetText(dlg, IDC_CANSPEC_Byte1Label, standUp ? "Left Pedal Byte" : "Seat Belt Byte");
  Ui_SetText(dlg, IDC_CANSPEC_Byte2Label, standUp ? "Right Pedal Byte" : "Seat Switch Byte");
  Ui_SetText(dlg, IDC_CANSPEC_Byte3Label, "Operator Byte");
  const int bitLabels[] = {IDC_CANSPEC_BitVal1Label, IDC_CANSPEC_BitVal2Label, IDC_CANSPEC_BitVal3Label};
  // Bits 12 to 14 belong to the rows 1 to 3. With flags 0x2000 only the second row is captioned
  // "bit No".
  for (int r = 0; r < 3; ++r) Ui_SetText(dlg, bitLabels[r], (oper >> (12 + r)) & 1 ? "bit No" : "Value");
}

// Opening: the work copies from the settings, when the module is one whose
// CAN parameters this screen edits.
void CanSpecScreenOpen(UiHandle dlg) {
  // Held at 1 while the dialog exists; the Destroy event sets it back to 0.
  gHotKeyScreenOpen1 = 1;
  Ui_SetCheck(dlg, IDC_CANSPEC_Primary, true);
  gCanScreenBus = 1;
  if (gPfArdo_MoreFlgsAuxIGNEN != 0)
    for (int e = kCanParamAuxIgn; e <= kCanParamTach; ++e)
      std::memcpy(gCanParamWork[e].data(), &CanParamSlot_New(e), kCanParamSpecBytes);
  // The speed, steering, operator and FNR copies are filled only if this holds. TakeField and the
  // Load Changes button depend on it for the same reason.
  sEditable = gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0;
  if (sEditable) {
    const std::string apps = CanBusRec_ToBytes(gArdoNew.ArdoCanAppsRec);
    const std::string speed = CanBusRec_ToBytes(gArdoNew.ArdoChassisCanRec);
    // The shorter of the two sizes is copied, so neither the text nor the work copy is overrun.
    std::memcpy(gCanAppsSpecWork.data(), apps.data(), std::min(apps.size(), kCanSignalSpecBytes));
    std::memcpy(gCanSpecBlock.data(), speed.data(), std::min(speed.size(), kCanSignalSpecBytes));
    gSpeedConvDivWork = gSpeedConvDiv;
    gSpeedConvMulWork = gSpeedConvMul;
    std::memcpy(gCanFnrBlock.data(), &gArdoNew.GearCanRec, kCanFnrSpecBytes);
    // The entries from aux ignition to tachometer were copied above on a condition of their own,
    // because the live view needs them even if this screen is read-only.
    for (int e : {kCanParamSteer, kCanParamOperator})
      std::memcpy(gCanParamWork[e].data(), &CanParamSlot_New(e), kCanParamSpecBytes);
    if (gPfArdo_CANBasedApps != 0) {
      // With a CAN based pedal the APPS record takes identifier type, rate, sample point and byte
      // order from the speed record. This must follow the copying of both and precede the refresh
      // that shows them.
      std::memcpy(&gCanAppsSpecWork[kSig_ExtId], &gCanSpecBlock[kSig_ExtId], 4);
      std::memcpy(&gCanAppsSpecWork[kSig_BaudKbd], &gCanSpecBlock[kSig_BaudKbd], 4);  // rate and sample point
      std::memcpy(&gCanAppsSpecWork[kSig_BigEndian], &gCanSpecBlock[kSig_BigEndian], 4);
    }
    // Comes after all copies, because the refresh limits and displays the work copies.
    CanSpec_EditFields(dlg);
  } else {
    // No refresh takes place on this path, so the fields keep the empty text of the control table.
    CanSpec_DisableAllGroups(dlg);
    EnableIds(dlg, kUngrouped, false);
    // Load Changes would copy work copies that do not hold the settings.
    Ui_Enable(dlg, IDC_CANSPEC_LoadChanges, false);
  }
  // Bit 4 of the steering flags changes the caption only. It is tested after the record has been
  // copied.
  if ((CanBytes_Get(gCanParamWork[kCanParamSteer].data(), kPar_Flags, 2) & (1u << 4)) != 0)
    Ui_SetText(dlg, IDC_CANSPEC_SteerScaleLabel, "Scale Factor (Xtra)");
}

void SelectBus(UiHandle dlg, int32_t bus) {
  // The choice is kept so that a later refresh restores the same group.
  gCanScreenBus = bus;
  CanSpec_SetControlStates(dlg, bus);
}

}  // namespace

// ---- Refresh and the group rule ----

void CanSpec_EditFields(UiHandle dlg) {
  // 1. The names.
  for (int id : {IDC_CANSPEC_Brand, IDC_CANSPEC_Model}) Ui_ListClear(dlg, id);
  // Each list is emptied and given its one name again, so repeated refreshes do not add
  // duplicates.
  Ui_ListAdd(dlg, IDC_CANSPEC_Brand, gCanVehBrand);
  Ui_ListSelect(dlg, IDC_CANSPEC_Brand, 0);
  Ui_ListAdd(dlg, IDC_CANSPEC_Model, gCanVehModel);
  Ui_ListSelect(dlg, IDC_CANSPEC_Model, 0);
  Ui_SetText(dlg, IDC_CANSPEC_Descr, gCanVehDescr);
  // 2. The secondary bus boxes.
  const bool dual = gPfArdo_DualChassisCANBusses != 0;
  const bool secondary = CanBytes_Get(gCanSpecBlock.data(), kSig_HasSecondaryBus, 4) == 1;
  Ui_Enable(dlg, IDC_CANSPEC_HasSecondary, dual);
  Ui_SetCheck(dlg, IDC_CANSPEC_HasSecondary, dual && secondary);
  // Both conditions are needed: a vehicle flag left from another configuration must not open the
  // box on a module without the second bus.
  Ui_Enable(dlg, IDC_CANSPEC_SecondaryOn, dual && secondary);
  Ui_SetCheck(dlg, IDC_CANSPEC_SecondaryOn,
              dual && secondary && CanBytes_Get(gCanSpecBlock.data(), kSig_SecondaryBusOn, 4) != 0);
  // 3. The "On" boxes.
  Ui_SetCheck(dlg, IDC_CANSPEC_SpdOn, gCanSpdOn != 0);
  // Comes before the loop over the boxes, since it writes to the same flags word that the FNR
  // boxes are read from.
  ShowFnrOn(dlg);
  // Shown through CanParam_On, so a steering record with identifier 0 appears off even if its flag
  // is set.
  Ui_SetCheck(dlg, IDC_CANSPEC_SteerOn, CanParam_On(gCanParamWork[kCanParamSteer]));
  Ui_SetCheck(dlg, IDC_CANSPEC_OperOn, CanParam_On(gCanParamWork[kCanParamOperator]));
  // 5-6. Values into range, then every field and box.
  ClampRecords();
  // The true argument adds the bit length to the byte length fields.
  for (const Field& f : kFields) ShowField(dlg, f, true);
  // The four boxes left out were set above by stricter rules; SetBox would tick them from the
  // stored flag alone.
  for (const Box& b : kBoxes)
    if (b.id != IDC_CANSPEC_HasSecondary && b.id != IDC_CANSPEC_SecondaryOn && b.id != IDC_CANSPEC_SteerOn &&
        b.id != IDC_CANSPEC_OperOn)
      SetBox(dlg, *FindBox(b.id));
  // Must follow the loop: in value mode it unticks the overlap and neutral boxes, which SetBox may
  // just have ticked from the record.
  ShowLabels(dlg);
  // 7. Name row and bus choice.
  for (int id : {IDC_CANSPEC_Brand, IDC_CANSPEC_Model, IDC_CANSPEC_Descr}) Ui_Enable(dlg, id, true);
  Ui_Enable(dlg, IDC_CANSPEC_Primary, true);
  Ui_Enable(dlg, IDC_CANSPEC_Secondary, secondary);
  // If the second bus has gone while it was selected, the choice returns to the primary bus before
  // the groups are set below.
  if (!secondary) {
    Ui_SetCheck(dlg, IDC_CANSPEC_Primary, true);
    Ui_SetCheck(dlg, IDC_CANSPEC_Secondary, false);
    gCanScreenBus = 1;
  }
  // 8.
  CanSpec_EnableAllGroups(dlg);
  // All groups are enabled first and then narrowed here, so controls disabled for an earlier bus
  // choice become usable again.
  CanSpec_SetControlStates(dlg, gCanScreenBus);
  Ui_Enable(dlg, IDC_CANSPEC_LiveParams, true);
}

// With a secondary bus exactly one of the two groups is usable, the one of the chosen bus. Without
// it the choice is ignored: both groups are usable, except the APPS controls when the pedal is not
// CAN based.
void CanSpec_SetControlStates(UiHandle dlg, int32_t bus) {
  if (CanBytes_Get(gCanSpecBlock.data(), kSig_HasSecondaryBus, 4) == 1) {
    if (bus == 1) {
      CanSpec_EnablePrimaryGroup(dlg);
      CanSpec_DisableSecondaryGroup(dlg);
    } else {
      CanSpec_DisablePrimaryGroup(dlg);
      CanSpec_EnableSecondaryGroup(dlg);
    }
    return;
  }
  CanSpec_EnableAllGroups(dlg);
  // Must follow the enabling, because the APPS controls are part of the primary group.
  if (gPfArdo_CANBasedApps == 0) CanSpec_DisableAppsGroup(dlg);
}

void CanSpec_EnablePrimaryGroup(UiHandle dlg) { EnableIds(dlg, kPrimaryGroup, true); }
void CanSpec_EnableSecondaryGroup(UiHandle dlg) { EnableIds(dlg, kSecondaryGroup, true); }
void CanSpec_DisablePrimaryGroup(UiHandle dlg) { EnableIds(dlg, kPrimaryGroup, false); }
void CanSpec_DisableSecondaryGroup(UiHandle dlg) { EnableIds(dlg, kSecondaryGroup, false); }
void CanSpec_DisableAppsGroup(UiHandle dlg) { EnableIds(dlg, kAppsGroup, false); }
void CanSpec_EnableAllGroups(UiHandle dlg) {
  CanSpec_EnablePrimaryGroup(dlg);
  CanSpec_EnableSecondaryGroup(dlg);
}
void CanSpec_DisableAllGroups(UiHandle dlg) {
  CanSpec_DisablePrimaryGroup(dlg);
  CanSpec_DisableSecondaryGroup(dlg);
}

// ---- The handler and the builder ----

intptr_t CanSpec_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: CanSpecScreenOpen(dlg); break;
    // Undoes what CanSpecScreenOpen set, however the dialog was closed.
    case UiMsg_Destroy: gHotKeyScreenOpen1 = 0; break;
    case UiMsg_Command: {
      if (ev.id == 2) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      // Typed text is taken when its box is left, and this stands before the focus test below
      // because that test ends the handling of such events.
      if (Page_LeftTyped(dlg, ev)) {
        // The 80-bit real and the APPS fields are shown only, and in a read-only opening the work
        // copies do not hold the settings, so in these cases nothing is stored.
        if (const Field* f = FindField(ev.id); f && sEditable && f->kind != K_Real2 && f->rec != R_Apps)
          TakeField(dlg, *f);
      }
      if (ev.code == UiCode_KillFocus) break;
      if (ev.id == IDC_CANSPEC_Brand) {
        // The name is taken when the list closes, not at each step through the entries.
        if (ev.code == UiCode_CloseUp) {
          const int sel = Ui_ListSelected(dlg, IDC_CANSPEC_Brand);
          if (sel >= 0) gChassisCanMakerName = Ui_ListText(dlg, IDC_CANSPEC_Brand, sel);
        }
        break;
      }
      if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) break;
      // Boxes with a row in kBoxes are dealt with here; the switch below is for the buttons, the
      // bus choice and the two mirrored boxes.
      if (const Box* b = FindBox(ev.id)) {
        TakeBox(dlg, *b);
        break;
      }
      switch (ev.id) {
        case IDC_CANSPEC_FnrOn: ShowFnrOn(dlg); break;
        // Set again from gCanSpdOn, so a click cannot change it.
        case IDC_CANSPEC_SpdOn: Ui_SetCheck(dlg, IDC_CANSPEC_SpdOn, gCanSpdOn != 0); break;
        case IDC_CANSPEC_Primary: SelectBus(dlg, 1); break;
        case IDC_CANSPEC_Secondary: SelectBus(dlg, 0); break;
        // Runs as a dialog of its own until closed and reads the work copies as they are now,
        // edits included.
        case IDC_CANSPEC_LiveParams: CanSpec_Live_Screen(dlg); break;
        case IDC_CANSPEC_CaptureHz: CanSpec_CaptureHz(dlg); break;
        case IDC_CANSPEC_LoadChanges: CanSpec_LoadChanges(dlg); break;
        case IDC_CANSPEC_AddVehicle: CanSpec_AddVehicle(dlg); break;
        case IDC_CANSPEC_Exit: Ui_EndDialog(dlg, 0); break;
        default: break;
      }
      break;
    }
    default: break;
  }
  return 0;
}

int CanSpec_View_Screen(UiHandle parent) {
  const UiHandle dlg = Ui_DialogCreate(parent, kCanSpecScreenDialog, CanSpec_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  // The controls are added before the modal loop starts, as CanSpecScreenOpen fills them by id.
  Page_AddControls(dlg, kCanSpecScreenControls);
  return Ui_DialogModal(dlg);
}

// The macros stay in this file (the libraries compile as unity files).
#undef CS_FRAME
#undef CS_LABEL
#undef CS_FIELD
#undef CS_IDFIELD
#undef CS_SHOWFIELD
#undef CS_CHECK
