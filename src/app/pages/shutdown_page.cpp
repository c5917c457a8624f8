// The shut-down page: its two control tables over one field column, and the
// handler of both (shutdown_page.h).
#include "app/pages/shutdown_page.h"

#include "app/pages/shutdown_fillers.h"
#include "foundation/format_mask.h"
#include "screens/shutdown/shutdown_screens.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/shared_inputs.h"
#include "settings/shutdown_encode.h"
#include "settings/shutdown_settings.h"

namespace {

// Builds the shut-down page in one of two layouts and takes the user's edits into the New record.
// ShutDown_Screen and ShutDown_Screen2 lay out their control table through Build and install
// ShutDown_ScreenCB, which passes commands to Command. Command deals first with the boxes and
// captions that have no field row, then lets Page_TakeCommand apply the rest through
// kShutdownFields, whose rows may name an edit function that limits the typed value. Both layouts
// share that field table and the records gSdCur and gSdNew. After an edit that changes how the
// whole column looks, ShutDown_FormatValues2 refills the New side from gSdNew.
constexpr PageColors kShutdownGrey = PageColors_Page;
// Used by SD_GROUP alone, so group titles stand out from the grey captions and check boxes.
constexpr PageColors kShutdownBlue = PageColors_Section;
constexpr uint32_t kShutdownLabel = UiS_Right;
// No style bits at all. The Current oil-pressure caption uses this, while its New twin carries
// UiS_Notify instead, because only the New caption has a click to report.
constexpr uint32_t kLeft = 0;
constexpr uint32_t kShutdownHead = UiS_Center;
// The column styles are aliases of the shared page styles, so a change to those reaches this
// page's boxes too; the Cur and New variants must stay on their own column's controls.
constexpr uint32_t kShutdownCurBox = kPageS_CurBox;
constexpr uint32_t kShutdownNewBox = kPageS_NewBox;
constexpr uint32_t kShutdownCurCheck = kPageS_CurCheck;
constexpr uint32_t kShutdownNewCheck = kPageS_NewCheck;

// clang-format off
// A group: its title over the top of its etched frame.
#define SD_GROUP(titleId, frameId, title, x, y, w, h) \
  {titleId, UiKind_Label, kShutdownHead, title, x, y, w, 10, 5, kShutdownBlue}, \
  {frameId, UiKind_Frame, 0, "", x, y, w, h}
// The headings, the white band and the title.
#define SD_CHROME(bandX, bandW, titleX) \
  {0x4F3, UiKind_Label, kShutdownHead, "Current Settings",  25, 0, 210, 10, 4, kShutdownGrey}, \
  {0x4F2, UiKind_Label, kShutdownHead, "New Settings",     320, 0, 210, 10, 4, kShutdownGrey}, \
  {0x4F1, UiKind_Label, kShutdownHead, "Shut Down",     titleX, 4,  80, 14, 6, PageColors_RedOnWhite}, \
  {0x509, UiKind_Rect,  0,     "",                 237, 0,  80, 10, 0, PageColors_White}, \
  {0x508, UiKind_Rect,  0,     "",               bandX, 0, bandW, 316, 0, PageColors_White}

// The standard layout. Table order is tab order, so the New column comes first and a moved row
// changes how the keyboard walks the page. Edit and check boxes of the New column sit 295 units
// right of their Current twins, for example 418 against 123 and 500 against 205; move both
// together. Captions such as "[V]" and "Enable CAN" are only starting texts, which the fillers
// replace on a CAN module.
const PageControl kShutdownControls[] = {
  // The New column: the page's tab order.
  {0x4B1, UiKind_CheckBox, kShutdownNewCheck, "Enable Shut Down",        315,  30,  90, 10, 1, kShutdownGrey},
  {0x4B2, UiKind_CheckBox, kShutdownNewCheck, "",                        470,  30,  10, 10, 0, kShutdownGrey},
  {0x4B6, UiKind_Edit,     kShutdownNewBox,   "",                        418,  65,  42, 13, 1},
  {0x4B9, UiKind_CheckBox, kShutdownNewCheck, "Trip Below",              465,  67,  60, 10, 1, kShutdownGrey},
  {0x4B7, UiKind_Edit,     kShutdownNewBox,   "",                        418,  80,  42, 13, 1},
  {0x4BA, UiKind_CheckBox, kShutdownNewCheck, "Trip Below",              465,  82,  60, 10, 1, kShutdownGrey},
  {0x4B8, UiKind_Edit,     kShutdownNewBox,   "",                        418,  95,  42, 13, 1},
  {0x4BB, UiKind_CheckBox, kShutdownNewCheck, "Trip Below",              465,  97,  60, 10, 1, kShutdownGrey},
  // The oil-pressure row starts 8 units left of the box column (315 and 20)
  // so that "GNDTrips Eng. Oil Press", 90 units wide, ends inside its
  // group's frame (at 325 it wraps even as wide as the frame lets it be);
  // the Aux rows keep the column. The APPS captions sit a unit right of 417
  // and 122, clear of their frame's line.
  {0x4BD, UiKind_CheckBox, kShutdownNewCheck, "",                        307, 143,  10, 10, 0, kShutdownGrey},
  {0x4EB, UiKind_Label,    UiS_TabStop | UiS_Notify, "GNDTrips Eng. Oil Press", 317, 144, 90, 11, 1, kShutdownGrey},
  {0x4BE, UiKind_CheckBox, kShutdownNewCheck, "GND Trips Aux 2",         315, 158,  92, 10, 1, kShutdownGrey},
  {0x4BF, UiKind_CheckBox, kShutdownNewCheck, "GND Trips Aux 3",         315, 173,  92, 10, 1, kShutdownGrey},
  {0x4C4, UiKind_Edit,     kShutdownNewBox,   "",                        500, 144,  37, 14, 1},
  {0x4C5, UiKind_Edit,     kShutdownNewBox,   "",                        500, 159,  37, 13, 1},
  {0x4C6, UiKind_Edit,     kShutdownNewBox,   "",                        500, 174,  37, 13, 1},
  {0x4C7, UiKind_Edit,     kShutdownNewBox,   "",                        500, 189,  37, 13, 1},
  {0x4C8, UiKind_CheckBox, kShutdownNewCheck, "Eng Coolant Temp Fault",  310, 241, 110, 10, 1, kShutdownGrey},
  {0x4C9, UiKind_CheckBox, kShutdownNewCheck, "Transm.Temp Fault",       310, 256, 100, 10, 1, kShutdownGrey},
  {0x4CA, UiKind_CheckBox, kShutdownNewCheck, "Fuel Level Fault",        310, 271, 100, 10, 1, kShutdownGrey},
  {0x4CB, UiKind_CheckBox, kShutdownNewCheck, "Eng Oil Pressure Fault",  440, 241, 100, 10, 1, kShutdownGrey},
  {0x4CC, UiKind_CheckBox, kShutdownNewCheck, "Aux 2 Fault",             440, 256,  95, 10, 1, kShutdownGrey},
  {0x4CD, UiKind_CheckBox, kShutdownNewCheck, "Aux 3 Fault",             440, 271,  95, 10, 1, kShutdownGrey},
  {0x4BC, UiKind_CheckBox, kShutdownNewCheck, "ShutDown Options ",       310, 295, 100, 10, 1, kShutdownGrey},
  {0x4F0, UiKind_CheckBox, kShutdownNewCheck, "ShutDown Counters",       440, 295, 100, 10, 1, kShutdownGrey},
  {0x4EC, UiKind_Label,    kLeft,  "Enable CAN",                 481,  31,  55, 11, 1, kShutdownGrey},
  {0x4B3, UiKind_Label,    kShutdownLabel, "Engine Coolant Temp  [V]",   322,  67,  94, 10, 1, kShutdownGrey},
  {0x4B4, UiKind_Label,    kShutdownLabel, "Transmission Temp  [V]",     322,  82,  93, 10, 1, kShutdownGrey},
  {0x4B5, UiKind_Label,    kShutdownLabel, "Fuel Level  [V]",            322,  96,  94, 11, 1, kShutdownGrey},
  {0x4C0, UiKind_Label,    kShutdownLabel, "Warning Time  [Secs]",       421, 147,  76, 10, 1, kShutdownGrey},
  {0x4C1, UiKind_Label,    kShutdownLabel, "Limp Mode Time  [S]",        420, 161,  76, 10, 1, kShutdownGrey},
  // The limp-mode APPS labels reach 8 units further left than the rows
  // above (right-aligned, their text stays): at screen size 1 they wrap in 81.
  {0x4C2, UiKind_Label,    kShutdownLabel, "Limp Mode APPS1  [V]",       410, 176,  89, 10, 1, kShutdownGrey},
  {0x4C3, UiKind_Label,    kShutdownLabel, "Limp Mode APPS2  [V]",       410, 191,  89, 10, 1, kShutdownGrey},

  // The Current column.
  {0x4CE, UiKind_CheckBox, kShutdownCurCheck, "Enable Shut Down",         20,  30,  90, 10, 1, kShutdownGrey},
  {0x4CF, UiKind_CheckBox, kShutdownCurCheck, "",                        175,  30,  10, 10, 0, kShutdownGrey},
  {0x4ED, UiKind_Label,    kLeft,  "Enable CAN",                 185,  31,  55, 11, 1, kShutdownGrey},
  {0x4D0, UiKind_Label,    kShutdownLabel, "Engine Coolant Temp  [V]",    25,  67,  94, 10, 1, kShutdownGrey},
  {0x4D3, UiKind_Edit,     kShutdownCurBox,   "",                        123,  65,  42, 13, 1},
  {0x4D6, UiKind_CheckBox, kShutdownCurCheck, "Trip Below",              170,  67,  60, 10, 1, kShutdownGrey},
  {0x4D1, UiKind_Label,    kShutdownLabel, "Transmission Temp  [V]",      25,  82,  93, 10, 1, kShutdownGrey},
  {0x4D4, UiKind_Edit,     kShutdownCurBox,   "",                        123,  80,  42, 13, 1},
  {0x4D7, UiKind_CheckBox, kShutdownCurCheck, "Trip Below",              170,  82,  60, 10, 1, kShutdownGrey},
  {0x4D2, UiKind_Label,    kShutdownLabel, "Fuel Level  [V]",             25,  96,  94, 11, 1, kShutdownGrey},
  {0x4D5, UiKind_Edit,     kShutdownCurBox,   "",                        123,  95,  42, 13, 1},
  {0x4D8, UiKind_CheckBox, kShutdownCurCheck, "Trip Below",              170,  97,  60, 10, 1, kShutdownGrey},
  {0x4DA, UiKind_CheckBox, kShutdownCurCheck, "",                         12, 143,  10, 10, 0, kShutdownGrey},
  {0x4EE, UiKind_Label,    kLeft,  "GNDTrips Eng. Oil Press",     22, 144,  90, 11, 1, kShutdownGrey},
  {0x4DB, UiKind_CheckBox, kShutdownCurCheck, "GND Trips Aux 2",          20, 158,  92, 10, 1, kShutdownGrey},
  {0x4DC, UiKind_CheckBox, kShutdownCurCheck, "GND Trips Aux 3",          20, 173,  92, 10, 1, kShutdownGrey},
  {0x4DD, UiKind_Label,    kShutdownLabel, "Warning Time  [Secs]",       126, 147,  76, 10, 1, kShutdownGrey},
  {0x4E1, UiKind_Edit,     kShutdownCurBox,   "",                        205, 144,  37, 14, 1},
  {0x4DE, UiKind_Label,    kShutdownLabel, "Limp Mode Time  [S]",        125, 161,  76, 10, 1, kShutdownGrey},
  {0x4E2, UiKind_Edit,     kShutdownCurBox,   "",                        205, 159,  37, 13, 1},
  {0x4DF, UiKind_Label,    kShutdownLabel, "Limp Mode APPS1  [V]",       115, 176,  89, 10, 1, kShutdownGrey},
  {0x4E3, UiKind_Edit,     kShutdownCurBox,   "",                        205, 174,  37, 13, 1},
  {0x4E0, UiKind_Label,    kShutdownLabel, "Limp Mode APPS2  [V]",       115, 191,  89, 10, 1, kShutdownGrey},
  {0x4E4, UiKind_Edit,     kShutdownCurBox,   "",                        205, 189,  37, 13, 1},
  {0x4E5, UiKind_CheckBox, kShutdownCurCheck, "Eng Coolant Temp Fault",   15, 241, 110, 10, 1, kShutdownGrey},
  {0x4E6, UiKind_CheckBox, kShutdownCurCheck, "Transm.Temp Fault",        15, 256, 100, 10, 1, kShutdownGrey},
  {0x4E7, UiKind_CheckBox, kShutdownCurCheck, "Fuel Level Fault",         15, 271, 100, 10, 1, kShutdownGrey},
  {0x4E8, UiKind_CheckBox, kShutdownCurCheck, "Eng Oil Pressure Fault",  145, 241, 100, 10, 1, kShutdownGrey},
  {0x4E9, UiKind_CheckBox, kShutdownCurCheck, "Aux 2 Fault",             145, 256,  95, 10, 1, kShutdownGrey},
  {0x4EA, UiKind_CheckBox, kShutdownCurCheck, "Aux 3 Fault",             145, 271,  95, 10, 1, kShutdownGrey},
  {0x4D9, UiKind_CheckBox, kShutdownCurCheck, "ShutDown Options ",        15, 295, 100, 10, 1, kShutdownGrey},
  {0x4EF, UiKind_CheckBox, kShutdownCurCheck, "ShutDown Counters",       145, 295, 100, 10, 1, kShutdownGrey},

  SD_CHROME(260, 35, 237),
  SD_GROUP(0x4F4, 0x4F5, "Progressive Sensors",           5,  45, 250, 70),
  SD_GROUP(0x4F6, 0x4F7, "Progressive Sensors",         300,  45, 250, 70),
  SD_GROUP(0x4F8, 0x4F9, "ON/OFF Sensors",                5, 128, 110, 60),
  SD_GROUP(0x4FA, 0x4FB, "ON/OFF Sensors",              300, 128, 110, 60),
  SD_GROUP(0x4FC, 0x4FD, "Time & Apps and Parameters",  121, 128, 134, 85),
  SD_GROUP(0x4FE, 0x4FF, "Time & Apps and Parameters",  416, 128, 134, 85),
  SD_GROUP(0x500, 0x501, "Progressive Sensors Faults",    5, 226, 125, 60),
  SD_GROUP(0x502, 0x503, "Progressive Sensors Faults",  300, 226, 125, 60),
  SD_GROUP(0x504, 0x505, "ON/OFF Sensors Faults",       135, 226, 120, 60),
  SD_GROUP(0x506, 0x507, "ON/OFF Sensors Faults",       430, 226, 120, 60),
};

// The T6 layout, with New controls 320 units right of Current, for example 480 against 160. An id
// used in both tables must stand for the same field row, since kShutdownFields serves both: 0x4CC
// is "Aux 2 Fault" there and "Eng Oil Temp Fault" here, which is why Command treats that row
// specially on a T6 truck. This table has no "Trip Below", "GND Trips" or limp-mode APPS controls,
// and adds the unit switch, oil temperature and oil pressure. The units in the captions follow
// "Metric Units" once the filler has run.
const PageControl kControls2[] = {
  // The New column: the page's tab order.
  {0x4B1, UiKind_CheckBox, kShutdownNewCheck, "Enable Shut Down",        325,  30,  95, 10, 1, kShutdownGrey},
  {0x513, UiKind_CheckBox, kShutdownNewCheck, "Metric Units",            480,  18,  70, 10, 1, kShutdownGrey},
  {0x4B2, UiKind_CheckBox, kShutdownNewCheck, "Enable CAN",              480,  30,  70, 10, 1, kShutdownGrey},
  {0x4B6, UiKind_Edit,     kShutdownNewBox,   "",                        480,  65,  45, 13, 1},
  {0x510, UiKind_Edit,     kShutdownNewBox,   "",                        480,  80,  45, 13, 1},
  {0x4B7, UiKind_Edit,     kShutdownNewBox,   "",                        480,  95,  45, 13, 1},
  {0x511, UiKind_Edit,     kShutdownNewBox,   "",                        480, 110,  45, 13, 1},
  {0x4B8, UiKind_Edit,     kShutdownNewBox,   "",                        480, 125,  45, 13, 1},
  {0x4C4, UiKind_Edit,     kShutdownNewBox,   "",                        480, 180,  45, 14, 1},
  {0x4C5, UiKind_Edit,     kShutdownNewBox,   "",                        480, 195,  45, 13, 1},
  {0x4C8, UiKind_CheckBox, kShutdownNewCheck, "Eng Coolant Temp Fault",  335, 245, 115, 10, 1, kShutdownGrey},
  {0x4CC, UiKind_CheckBox, kShutdownNewCheck, "Eng Oil Temp Fault",      335, 260, 100, 10, 1, kShutdownGrey},
  {0x4C9, UiKind_CheckBox, kShutdownNewCheck, "Transm.Temp Fault",       335, 275, 100, 10, 1, kShutdownGrey},
  {0x4CB, UiKind_CheckBox, kShutdownNewCheck, "Eng Oil Press Fault",     450, 245,  95, 10, 1, kShutdownGrey},
  {0x4CA, UiKind_CheckBox, kShutdownNewCheck, "Fuel Level Fault",        450, 260,  95, 10, 1, kShutdownGrey},
  {0x4BC, UiKind_CheckBox, kShutdownNewCheck, "ShutDown Options ",       335, 300, 100, 10, 1, kShutdownGrey},
  {0x4F0, UiKind_CheckBox, kShutdownNewCheck, "ShutDown Counters",       450, 300, 100, 10, 1, kShutdownGrey},
  {0x4B3, UiKind_Label,    kShutdownLabel, "Engine Coolant Temp  [F]",   367,  67, 109, 10, 1, kShutdownGrey},
  {0x50C, UiKind_Label,    kShutdownLabel, "Engine Oil Temp  [F]",       367,  82, 109, 10, 1, kShutdownGrey},
  {0x4B4, UiKind_Label,    kShutdownLabel, "Transmission Temp  [F]",     367,  97, 109, 10, 1, kShutdownGrey},
  {0x50D, UiKind_Label,    kLeft,  "Engine Oil Pressure  [psi]", 367, 112, 109, 10, 1, kShutdownGrey},
  {0x4B5, UiKind_Label,    kShutdownLabel, "Fuel Level  [%]",            367, 126, 109, 11, 1, kShutdownGrey},
  {0x4C0, UiKind_Label,    kShutdownLabel, "Warning Time  [S]",          367, 183, 109, 10, 1, kShutdownGrey},
  {0x4C1, UiKind_Label,    kShutdownLabel, "Limp Mode Time  [S]",        367, 197, 109, 10, 1, kShutdownGrey},

  // The Current column.
  {0x4CE, UiKind_CheckBox, kShutdownCurCheck, "Enable Shut Down",          5,  30,  95, 10, 1, kShutdownGrey},
  {0x512, UiKind_CheckBox, kShutdownCurCheck, "Metric Units",            160,  18,  70, 10, 1, kShutdownGrey},
  {0x4CF, UiKind_CheckBox, kShutdownCurCheck, "Enable CAN",              160,  30,  70, 10, 1, kShutdownGrey},
  {0x4D0, UiKind_Label,    kShutdownLabel, "Engine Coolant Temp  [F]",    47,  67, 109, 10, 1, kShutdownGrey},
  {0x4D3, UiKind_Edit,     kShutdownCurBox,   "",                        160,  65,  45, 13, 1},
  {0x50A, UiKind_Label,    kShutdownLabel, "Engine Oil Temp  [F]",        47,  82, 109, 10, 1, kShutdownGrey},
  {0x50E, UiKind_Edit,     kShutdownCurBox,   "",                        160,  80,  45, 13, 1},
  {0x4D1, UiKind_Label,    kShutdownLabel, "Transmission Temp  [F]",      47,  97, 109, 10, 1, kShutdownGrey},
  {0x4D4, UiKind_Edit,     kShutdownCurBox,   "",                        160,  95,  45, 13, 1},
  {0x50B, UiKind_Label,    kLeft,  "Engine Oil Pressure  [psi]",  47, 112, 109, 10, 1, kShutdownGrey},
  {0x50F, UiKind_Edit,     kShutdownCurBox,   "",                        160, 110,  45, 13, 1},
  {0x4D2, UiKind_Label,    kShutdownLabel, "Fuel Level  [%]",             47, 126, 109, 11, 1, kShutdownGrey},
  {0x4D5, UiKind_Edit,     kShutdownCurBox,   "",                        160, 125,  45, 13, 1},
  {0x4DD, UiKind_Label,    kShutdownLabel, "Warning Time  [S]",           47, 183, 109, 10, 1, kShutdownGrey},
  {0x4E1, UiKind_Edit,     kShutdownCurBox,   "",                        160, 180,  45, 14, 1},
  {0x4DE, UiKind_Label,    kShutdownLabel, "Limp Mode Time  [S]",         47, 197, 109, 10, 1, kShutdownGrey},
  {0x4E2, UiKind_Edit,     kShutdownCurBox,   "",                        160, 195,  45, 13, 1},
  {0x4E5, UiKind_CheckBox, kShutdownCurCheck, "Eng Coolant Temp Fault",   15, 245, 115, 10, 1, kShutdownGrey},
  {0x4E9, UiKind_CheckBox, kShutdownCurCheck, "Eng Oil Temp Fault",       15, 260, 100, 10, 1, kShutdownGrey},
  {0x4E6, UiKind_CheckBox, kShutdownCurCheck, "Transm.Temp Fault",        15, 275, 100, 10, 1, kShutdownGrey},
  {0x4E8, UiKind_CheckBox, kShutdownCurCheck, "Eng Oil Press Fault",     130, 245,  95, 10, 1, kShutdownGrey},
  {0x4E7, UiKind_CheckBox, kShutdownCurCheck, "Fuel Level Fault",        130, 260,  95, 10, 1, kShutdownGrey},
  {0x4D9, UiKind_CheckBox, kShutdownCurCheck, "ShutDown Options ",        15, 300, 100, 10, 1, kShutdownGrey},
  {0x4EF, UiKind_CheckBox, kShutdownCurCheck, "ShutDown Counters",       130, 300, 100, 10, 1, kShutdownGrey},

  SD_CHROME(238, 80, 238),
  SD_GROUP(0x4F4, 0x4F5, "ShutDown Parameters",           5,  45, 226, 106),
  SD_GROUP(0x4F6, 0x4F7, "ShutDown Parameters",         325,  45, 226, 106),
  SD_GROUP(0x4FC, 0x4FD, "Warning && Limp Mode Times",    5, 163, 226, 53),
  SD_GROUP(0x4FE, 0x4FF, "Warning && Limp Mode Times",  325, 163, 226, 53),
  SD_GROUP(0x500, 0x501, "ShutDown Faults",               5, 226, 226, 65),
  SD_GROUP(0x502, 0x503, "ShutDown Faults",             325, 226, 226, 65),
};
#undef SD_GROUP
#undef SD_CHROME

// Declared ahead because the table and its edit functions need each other: the rows hold pointers
// to these functions, and the functions look up rows in kShutdownFields.
void ShutdownEditThreshold(UiHandle page, const PageField& f, Real typed);
// Besides its own row this one writes the APPS2 row, so an APPS1 edit can change two boxes.
void ShutdownEditApps1(UiHandle page, const PageField& f, Real typed);
void ShutdownEditApps2(UiHandle page, const PageField& f, Real typed);

// Names the member once for both records, so a row cannot pair a Current value with a different
// New value. It is undefined again right after the table.
#define SD(m) PAGE_TWIN(gSdCur, gSdNew, m)
// The rows in the order of ShutDownRow; the thresholds' limits depend on
// the module (EditThreshold).
const PageField kShutdownFields[] = {
  // kind        Current New    field                                mask          New range
  {PageF_Flag,   0x4CE, 0x4B1, SD(EnableShutDown)},
  {PageF_Flag,   0x512, 0x513, SD(MetricUnits)},
  {PageF_Number, 0x4D3, 0x4B6, SD(CoolantTempVoltDegC),            "####0.000", {}, {}, nullptr, ShutdownEditThreshold},
  {PageF_Number, 0x4D4, 0x4B7, SD(XmissionTempVoltDegC),           "####0.000", {}, {}, nullptr, ShutdownEditThreshold},
  {PageF_Number, 0x4D5, 0x4B8, SD(FuelLevelPct),                   "####0.000", {}, {}, nullptr, ShutdownEditThreshold},
  {PageF_Number, 0x50E, 0x510, SD(EngineOilTempDegC),              "####0.000", {}, {}, nullptr, ShutdownEditThreshold},
  {PageF_Number, 0x50F, 0x511, SD(EngineOilPressureKPa),           "####0.000", {}, {}, nullptr, ShutdownEditThreshold},
  {PageF_Flag,   0x4D6, 0x4B9, SD(PropTripCoolantTempBelow)},
  {PageF_Flag,   0x4D7, 0x4BA, SD(PropTripXmissionTempBelow)},
  {PageF_Flag,   0x4D8, 0x4BB, SD(PropTripFuelLevelBelow)},
  {PageF_Flag,   0x4DA, 0x4BD, SD(OnOffGNDTripsEngineOilPressure)},
  {PageF_Flag,   0x4DB, 0x4BE, SD(OnOffGNDTripsAux2)},
  {PageF_Flag,   0x4DC, 0x4BF, SD(OnOffGNDTripsAux3)},
  {PageF_Number, 0x4E1, 0x4C4, SD(BuzzerWarningTimeS),             "##,##0.000", 1, 655},
  {PageF_Number, 0x4E2, 0x4C5, SD(LimpModeDurationS),              "##,##0.000", 1, 655},
  {PageF_Number, 0x4E3, 0x4C6, SD(APPS1LimpModeV),                 "###.000", {}, {}, nullptr, ShutdownEditApps1},
  {PageF_Number, 0x4E4, 0x4C7, SD(APPS2LimpModeV),                 "###.000", {}, {}, nullptr, ShutdownEditApps2},
  {PageF_Flag,   0x4E5, 0x4C8, SD(FaultCoolantTempFault)},
  {PageF_Flag,   0x4E6, 0x4C9, SD(FaultXmissionTempFault)},
  {PageF_Flag,   0x4E7, 0x4CA, SD(FaultFuelLevelFault)},
  {PageF_Flag,   0x4E8, 0x4CB, SD(FaultEngOilPressureFault)},
  {PageF_Flag,   0x4E9, 0x4CC, SD(FaultAux2Fault)},
  {PageF_Flag,   0x4EA, 0x4CD, SD(FaultAux3Fault)},
};
#undef SD
// clang-format on
static_assert(sizeof(kShutdownFields) / sizeof(kShutdownFields[0]) == kSdRows, "one row per ShutDownRow");

// Reads the flag on each call and keeps no copy. The fillers choose their layout by the same flag,
// so the page on screen has to be the one that matches it.
bool ShutdownT6() { return gPfArdo_T6Truck != 0; }

// The limits of a threshold box: by layout, then by the module's CAN
// capability; the T6 temperatures have the same limits in either unit.
struct Limits {
  // Both ends are allowed values: a number equal to Lo or Hi passes unchanged. The initialisers
  // below are positional, low end first.
  Real Lo, Hi;
};
// The result depends on feature flags as well as on the row, so it is worked out at each edit
// instead of being stored in the field table, whose threshold rows leave their range empty.
Limits ThresholdLimits(size_t row) {
  // Matters only to the coolant and transmission rows of the standard layout, where CAN means
  // degrees and no CAN means sender volts.
  const bool can = gPfSd_CANCapabilityFlag != 0;
  switch (row) {
    // T6 is tested first, so the CAN flag has no say there. A typed 500 becomes 400 on a T6 truck,
    // 205 on a standard CAN module and 16.4 without CAN. The L suffix keeps the fractional limits
    // in long double; a plain 0.1 would be a slightly different number in the comparisons.
    case kSdRow_Coolant: return ShutdownT6() ? Limits{-40, 400} : can ? Limits{-50, 205} : Limits{0.1L, 16.4L};
    // Differs from the coolant row only in the lowest voltage, 0.4 instead of 0.1, so the two
    // cases cannot simply be merged.
    case kSdRow_Xmission: return ShutdownT6() ? Limits{-40, 400} : can ? Limits{-50, 205} : Limits{0.4L, 16.4L};
    // The fuel level does not depend on CAN: it is a percentage on a T6 truck and volts otherwise.
    // A typed 120 becomes 100 on the first, and a typed 7 becomes 5.0 on the second.
    case kSdRow_Fuel: return ShutdownT6() ? Limits{0, 100} : Limits{0.1L, 5.0L};
    // No layout test is needed, because only the T6 table has this box.
    case kSdRow_OilTemp: return Limits{-40, 400};
    // Only the five threshold rows use ShutdownEditThreshold, which leaves oil pressure for this
    // case. Another row given that edit function without a case of its own would silently get 0 to
    // 400.
    default: return Limits{0, 400};  // oil pressure
  }
}

// A threshold: clipped to its limits and written back with the edit mask,
// which has two decimals where the column shows three. A sender voltage
// the layout carries in counts is held as the value of its nearest count
// within the limits: what PROGRAM sends and READ gives back, and what the
// next PROGRAM's check still takes (0.4 V lies between two counts).
void ShutdownEditThreshold(UiHandle page, const PageField& f, Real typed) {
  // The row number comes from the address of f, so f must be an element of kShutdownFields itself;
  // a copy of a row would give a meaningless index.
  const size_t row = static_cast<size_t>(&f - kShutdownFields);
  // Fetched once and used twice: for the plain clip and again for the choice of count, so both
  // steps work to the same range.
  const Limits l = ThresholdLimits(row);
  Real v = typed;
  // Out-of-range input is pulled to the nearer end without a message; the user sees it in the
  // rewritten box. Without CAN, 20 typed for the coolant becomes 16.4 and 0 becomes 0.1.
  if (v > l.Hi) v = l.Hi;
  if (v < l.Lo) v = l.Lo;
  // Has meaning only when Shutdown_SenderScale returns true, and is read only then.
  CountScale s;
  // Keeps the oil rows away from the scale lookup. The choice of sender below ends in Fuel for
  // whatever is neither coolant nor transmission, so without this test an oil temperature would be
  // rounded on the fuel scale.
  const bool sender = row == kSdRow_Coolant || row == kSdRow_Xmission || row == kSdRow_Fuel;
  // When the lookup returns false, the clipped value is kept as typed. When it returns true, the
  // limits go along to the rounding, because the count nearest to a clipped value can itself lie
  // just outside them.
  if (sender && Shutdown_SenderScale(row == kSdRow_Coolant    ? ShutdownSender::Coolant
                                     : row == kSdRow_Xmission ? ShutdownSender::Xmission
                                                              : ShutdownSender::Fuel,
                                     s))
    v = Count_Value(s, static_cast<uint32_t>(Count_NearestWithin(s, v, l.Lo, l.Hi)));
  // The record gets the value in full, before the mask shortens it to two decimals for the box.
  // Reading the value back from the text instead would lose the exact count value worked out
  // above.
  f.New.Set(v);
  const bool oil = row == kSdRow_OilTemp || row == kSdRow_OilPressure;
  // Writes the box even if the typed number was accepted unchanged, so that clipping, rounding to
  // a count and the mask all show at once. The next fill of the column shows the same stored value
  // with three decimals.
  Ui_SetText(page, f.NewId, Format_Mask(v, oil ? "####0.00" : "#####.00"));
}

// The limp-mode pedal volts: limited on the rising scale of their track, so
// that the limits mirror on a pedal whose wide-open voltage lies below its
// idle voltage; APPS1 brings its APPS2 partner along. Without a pedal
// calibration (a flat APPS1 track: READ of a shut-down module whose blocks
// carry none) there is no position to carry over, and APPS2 stays as it is.
void ShutdownEditApps1(UiHandle page, const PageField& f, Real typed) {
  // The partner below is derived from this limited value and not from the typed one, so the pair
  // agrees even when the input was out of range.
  const Real v = Input_ForwardClip(typed, 0.2L, 5.0L, false);
  // Names the standard layout outright, which is enough because the T6 table has no APPS boxes.
  Page_StoreNew(page, kShutDownPage, f, v);
  // The link runs one way. An APPS1 edit replaces an APPS2 voltage entered earlier, while an APPS2
  // edit leaves APPS1 alone, so a separate APPS2 value has to be entered last. The derived value
  // goes straight to Page_StoreNew and does not pass through ShutdownEditApps2.
  if (gWOTApps1V != gIdleApps1V)
    Page_StoreNew(page, kShutDownPage, kShutdownFields[kSdRow_Apps2], Input_Range_Check(v));
}
void ShutdownEditApps2(UiHandle page, const PageField& f, Real typed) {
  // The lower limit is 0.1 here against 0.2 for APPS1, and the last argument is true where APPS1
  // passes false; both belong to this pedal signal and must not be copied from one function to the
  // other.
  Page_StoreNew(page, kShutDownPage, f, Input_ForwardClip(typed, 0.1L, 5.0L, true));
}

// The two indicator boxes open their screens; the New column then shows
// what they left. Their Current twins only show.
void OpenScreen(UiHandle page, int id) {
  // Callers pass one of the two New indicator ids; whatever is not the options box opens the
  // counters screen.
  if (id == IDC_SD_OptionsNew) {
    // The options differ by layout and so need two screens, while the counters screen is the same
    // for both.
    if (ShutdownT6())
      ShutDown_Options_Screen2(page);
    else
      ShutDown_Options_Screen(page);
  } else {
    ShutDown_Counters_Screen(page);
  }
  // Runs as soon as the screen call returns. It also puts the clicked box right: the filler
  // recounts the options and checks the box if at least one is on, so the click itself leaves no
  // mark.
  ShutDown_FormatValues2(page);
}

// The order matters: controls without a field row are settled in the switch and return, and only
// what is left reaches the field table.
void Command(UiHandle page, const UiEvent& ev) {
  switch (ev.id) {
    case IDC_SD_OptionsNew:
    // The notification code is not looked at, so any command from these two boxes opens its
    // screen.
    case IDC_SD_CountersNew: OpenScreen(page, ev.id); return;
    case IDC_SD_OptionsCur:
    case IDC_SD_CountersCur:
    case IDC_SD_CanCur:
    // Inverting the box restores it because the toolkit has already flipped it when the command
    // arrives; on a box that had not been flipped this would cause the change it is meant to undo.
    // No record is touched.
    case IDC_SD_CanNew: Ui_SetCheck(page, ev.id, !Ui_GetCheck(page, ev.id)); return;  // indicators: undo the click
    case IDC_SD_OilCaptionNew:
      // A label with UiS_Notify may report more than clicks, so the code is checked. The enable
      // test is needed because switching shut-down off greys the check box but leaves this caption
      // enabled; without it a click would change a value the page shows as off.
      if ((ev.code == UiCode_Clicked || ev.code == UiCode_Accel) && gSdNew.EnableShutDown != 0) {
        // Any non-zero value turns to 0 and 0 turns to 1, so the flag stays 0 or 1 whatever was
        // stored.
        gSdNew.OnOffGNDTripsEngineOilPressure = gSdNew.OnOffGNDTripsEngineOilPressure == 0 ? 1 : 0;
        // The check box is a separate control without text of its own, and a click on the caption
        // does not move it, so it has to be set from the record.
        Ui_SetCheck(page, kShutdownFields[kSdRow_GndOilPressure].NewId, gSdNew.OnOffGNDTripsEngineOilPressure != 0);
      }
      return;
    default: break;
  }
  // The standard page's declaration is passed for the T6 layout as well, which works because both
  // declarations carry the same field table. A command it does not take ends here, and the
  // follow-ups below see only edits already applied.
  if (!Page_TakeCommand(page, kShutDownPage, ev)) return;
  // These two switches affect the whole column. The filler works from gSdNew, so the flag must be
  // stored before it runs. Turning shut-down off shows "N/A" over values that stay in the record;
  // turning metric on makes 212 F into 5 * (212 - 32) / 9 = 100 C. An enable edit converts
  // nothing, because the filler converts only when the unit differs from the one last shown.
  if (ev.id == kShutdownFields[kSdRow_Enable].NewId || ev.id == kShutdownFields[kSdRow_Metric].NewId) {
    ShutDown_FormatValues2(page);
  } else if (ev.id == kShutdownFields[kSdRow_FaultAux2].NewId && ShutdownT6()) {
    // The shared row stores into FaultAux2Fault, but on a T6 truck the filler checks this box from
    // FaultEngOilTempFault. Without the copy, the next fill would bring back the old state.
    gSdNew.FaultEngOilTempFault = gSdNew.FaultAux2Fault;  // "Eng Oil Temp Fault" on this page
  }
}

// The controls are added before the handler is set, and the page is shown last, when both are in
// place. No values are filled in here: until a filler runs, the page shows its starting texts and
// empty boxes.
void Build(UiHandle page, const PageDecl& decl) {
  Page_AddControls(page, decl);
  Ui_SetHandler(page, ShutDown_ScreenCB);
  // The handler reacts to commands only, so this message changes nothing; work added for
  // UiMsg_Init would run here, with the controls present and the page not yet shown by Build.
  ShutDown_ScreenCB(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}

}  // namespace

// Defined outside the unnamed namespace because the fillers use both declarations. A const object
// at this level is local to its source file unless an extern declaration comes first, so the
// header has to be included above.
const PageDecl kShutDownPage = Page_Decl(kShutdownControls, kShutdownFields);
// Same fields, other controls. The fillers may therefore step through all rows on either layout,
// including rows whose controls the layout lacks.
const PageDecl kShutDownPage2 = Page_Decl(kControls2, kShutdownFields);

intptr_t ShutDown_ScreenCB(UiHandle page, const UiEvent& ev) {
  // The columns are filled when settings arrive; the toolkit keeps the focus.
  if (ev.msg == UiMsg_Command) Command(page, ev);
  // Zero is returned for commands that were handled as well as for messages that were ignored, so
  // the result does not tell the two apart.
  return 0;
}

// The caller must pick the function that fits gPfArdo_T6Truck. Limits, fillers and the options
// screen follow that flag and do not ask which layout was built, so a mismatch would apply T6
// rules to standard controls or the reverse.
void ShutDown_Screen(UiHandle page) { Build(page, kShutDownPage); }
void ShutDown_Screen2(UiHandle page) { Build(page, kShutDownPage2); }
