// The six signal-selection dialogs: a column of check boxes, one per signal,
// under a title and above "Exit". A click stores the box's state in its
// LogChannelSel flag at once; there is nothing to cancel. Which boxes are
// offered, withdrawn (flag cleared, box unchecked and disabled) or renamed
// follows the module in hand (gProducts, the feature flags) when a dialog
// opens.
#include "screens/datalog/log_channels.h"

#include <string>
#include <vector>

#include "app/app_state.h"
#include "screens/datalog/log_store.h"
#include "settings/feature_flags.h"

// Builds and runs six modal dialogs from constant tables. A LogLayout value indexes kDialogs,
// whose row gives the frame geometry, the control ids and the table of boxes with the flag behind
// each one. RunSelection creates the controls from that row; on UiMsg_Init the shared handler
// applies the layout's rules through Boxes, and on a command it looks the id up in the same table
// and writes the flag. LogChannelSel is the state all of this works on, and both layouts of a
// product share flags in it, so a choice made in one layout carries over to the other. The init
// rules may clear flags, so merely opening a dialog can change the selection.
LogChannelSelFlags LogChannelSel;

namespace {

const UiColor kLogChannelsGrey = Ui_Rgb(219, 219, 219);
const UiColor kTitleBlue = Ui_Rgb(165, 187, 255);

// One check box. The flag is a pointer to member rather than an address, so the tables stay
// constant and one row can also read from a saved copy of the flags. Rows that leave out the width
// get 150.
struct LogBox {
  int id;
  int y;
  int32_t LogChannelSelFlags::*flag;
  const char* caption;
  int width = 150;
};

// Shortens the pointer-to-member expression in the tables below; it is undefined again after the
// last table so that the one-letter name does not leak.
#define F(name) &LogChannelSelFlags::name

// Row order is creation order, and the ids do not follow it: 0x646 stands above 0x645. The gap
// between y 119 and y 149 leaves room for the tilt box at 133, which is kept outside this table
// and therefore needs its own case wherever the table is searched or summed.
const LogBox kTessStd[] = {
    {0x642, 35, F(gLogSelTess_Apps1In), "Apps1 Input Signal Voltage"},
    {0x643, 49, F(gLogSelTess_Apps2In), "Apps2 Input Signal Voltage"},
    {0x644, 63, F(gLogSelTess_SpeedAmpVolts), "Speed Sensor Amp Output Voltage", 155},
    {0x646, 77, F(gLogSelTess_AdcVolts), "A/D Converter Voltage"},
    {0x645, 91, F(gLogSelTess_SpeedHz), "Speed Sensor Amp Output Hz"},
    {0x64d, 105, F(gLogSelTess_Apps1Out), "Apps1 Output Signal Voltage"},
    {0x64e, 119, F(gLogSelTess_Apps2Out), "Apps2 Output Signal Voltage"},
    {0x647, 149, F(gLogSelTess_FwdGearOut), "Forward Gear Output Signal"},
    {0x648, 163, F(gLogSelTess_Speed3In), "Speed 3 Input Signal"},
    {0x649, 177, F(gLogSelTess_RevGearOut), "Reverse Gear Output Signal"},
    {0x64a, 191, F(gLogSelTess_RevGearIn), "Reverse Gear Input Signal"},
    {0x64b, 205, F(gLogSelTess_FwdGearIn), "Forward Gear Input Signal"},
    {0x64c, 219, F(gLogSelTess_AuxIn), "Aux / 2nd Forw Gear Input Signal"},
    {0x64f, 232, F(gLogSelTess_Fwd2GearOut), "2nd Forw Gear Output"},
    {0x650, 246, F(gLogSelTess_NeutralOut), "Neutral Output Signal"},
    {0x651, 260, F(gLogSelTess_Fault), "Tessarin Fault"},
    {0x653, 274, F(gLogSelTess_AppsFault), "Apps Fault"},
};
// Created last of all controls, and only on mast-limit and soft-stop modules.
const LogBox kTessTilt = {0x65b, 133, F(gLogSelTess_TiltVolts), ""};

// An id has a meaning only together with its layout: 0x643 is Apps2 in kTessStd but Apps1 here,
// and 0x652 is a box here but the Exit button there. The captions of the four gear boxes are set
// again by InitTessGen2 in both of its branches, so the texts given here for them are only initial
// ones.
const LogBox kTessGen2[] = {
    {0x643, 35, F(gLogSelTess_Apps1In), "Apps1 Input Signal Voltage"},
    {0x644, 49, F(gLogSelTess_Apps2In), "Apps2 Input Signal Voltage"},
    {0x645, 64, F(gLogSelTess_SpeedHz), "Speed Sensor Amp Output Hz"},
    {0x646, 79, F(gLogSelTess_DcDcVolts), "DC/DC Converter Output Voltage"},
    {0x647, 94, F(gLogSelTess_MotorCurrent), "Motor Current"},
    {0x648, 109, F(gLogSelTess_Encoder), "Encoder Output"},
    {0x649, 124, F(gLogSelTess_StepCounter), "Step Counter Output"},
    {0x64b, 149, F(gLogSelTess_OkToShift), "OK to Shift Light Signal"},
    {0x64c, 163, F(gLogSelTess_Ign), "IGN Signal"},
    {0x64d, 177, F(gLogSelTess_Aux), "Aux Signal"},
    {0x64f, 191, F(gLogSelTess_FwdGearIn), "Forward Gear Input Signal"},
    {0x64a, 205, F(gLogSelTess_RevGearIn), "Reverse Gear Input Signal"},
    {0x642, 219, F(gLogSelTess_FwdGearOut), "Forward Gear Output Signal"},
    {0x64e, 232, F(gLogSelTess_RevGearOut), "Reverse Gear Output Signal"},
    {0x654, 246, F(gLogSelTess_NeutralOut), "Neutral Output Signal"},
    {0x650, 260, F(gLogSelTess_Fault), "Tessarin Fault", 65},
    {0x651, 274, F(gLogSelTess_AppsFault), "Apps Fault", 65},
    {0x652, 288, F(gLogSelTess_MotorFaults), "Motor Faults", 60},
};

// Several rows are reused for quite different signals on special modules. InitArdoStd then changes
// only the caption; the id and the flag stay those given here, so a flag's name does not tell what
// its box currently offers.
const LogBox kArdoStd[] = {
    {0x642, 33, F(gLogSelArdo_Apps1In), "Apps1 Input Signal Voltage"},
    {0x643, 47, F(gLogSelArdo_Apps2In), "Apps2 Input Signal Voltage"},
    {0x644, 61, F(gLogSelArdo_SpeedAmpVolts), "Speed Sensor Amp Output Voltage"},
    {0x646, 75, F(gLogSelArdo_AdcVolts), "A/D Converter Voltage"},
    {0x645, 89, F(gLogSelArdo_SpeedHz), "Speed Sensor Amp Output Hz"},
    {0x64d, 103, F(gLogSelArdo_Apps1Out), "Apps1 Output Signal Voltage"},
    {0x64e, 117, F(gLogSelArdo_Apps2Out), "Apps2 Output Signal Voltage"},
    {0x654, 131, F(gLogSelArdo_Speed2Hz), "Speed Sensor 2  Output Hz"},
    {0x647, 157, F(gLogSelArdo_Speed2In), "Speed 2 Input Signal"},
    {0x648, 171, F(gLogSelArdo_Speed3In), "Speed 3 Input Signal"},
    {0x649, 185, F(gLogSelArdo_IdleUp1In), "Idle Up 1 Input Signal"},
    {0x64a, 199, F(gLogSelArdo_IdleUp2In), "Idle Up 2 Input Signal"},
    {0x64b, 213, F(gLogSelArdo_IdleUp3In), "Idle Up 3 Input Signal"},
    {0x64c, 227, F(gLogSelArdo_ParkIn), "In Park / Park Brake Input Signal"},
    {0x64f, 240, F(gLogSelArdo_IgnFeedOut), "IGN Feed Output"},
    {0x650, 254, F(gLogSelArdo_IdleWarnOut), "Idle Control Warning Output"},
    {0x651, 268, F(gLogSelArdo_SdWarnOut), "Shut Down Warning Output"},
    {0x653, 282, F(gLogSelArdo_AppsFault), "Apps Fault"},
};

// The last two fault boxes are 95 and 120 wide, not 85 and 105: those do not
// hold their captions in the boxes' font; the frame has room to their right.
const LogBox kArdoGen2[] = {
    {0x644, 35, F(gLogSelArdo_Apps1In), "Apps1 Input Signal Voltage"},
    {0x645, 49, F(gLogSelArdo_Apps2In), "Apps2 Input Signal Voltage"},
    {0x646, 64, F(gLogSelArdo_SpeedHz), "Speed Sensor Amp Output Hz"},
    {0x647, 79, F(gLogSelArdo_DcDcVolts), "DC/DC Converter Output Voltage"},
    {0x648, 94, F(gLogSelArdo_MotorCurrent), "Motor Current"},
    {0x649, 109, F(gLogSelArdo_Encoder), "Encoder Output"},
    {0x64a, 124, F(gLogSelArdo_StepCounter), "Step Counter Output"},
    {0x64b, 149, F(gLogSelArdo_Speed3In), "Speed Limit 3 Signal"},
    {0x64c, 163, F(gLogSelArdo_Ign), "IGN Signal"},
    {0x642, 177, F(gLogSelArdo_DcDcOn), "DC/DC ON Signal"},
    {0x64d, 191, F(gLogSelArdo_MotorInit), "Motor Initialized Signal"},
    {0x64e, 205, F(gLogSelArdo_AppsFault), "Apps Faults"},
    {0x650, 219, F(gLogSelArdo_BatteryFault), "Battery Voltage Fault"},
    {0x651, 232, F(gLogSelArdo_DcDcFault), "DC/DC Converter Output Fault"},
    {0x64f, 246, F(gLogSelArdo_MotorIndexFault), "Motor Index fault"},
    {0x652, 260, F(gLogSelArdo_MotorCurrentFault), "Motor Current Fault", 140},
    {0x653, 274, F(gLogSelArdo_EncPulseFault), "Encoder Pulse Fault", 90},
    {0x654, 288, F(gLogSelArdo_EncCounterFault), "Encoder Counter Fault", 95},
    {0x655, 302, F(gLogSelArdo_EncIndexFault), "Encoder Index Position Fault", 120},
};

// Signals that kSdOther has too keep the same id in both tables; those found only here use 0x69a
// to 0x6a0. The lower block is spaced 12 apart, so the last row ends at 291 + 10 = 301, inside the
// frame that ends at 15 + 295 = 310.
const LogBox kSdCan[] = {
    {0x643, 35, F(gLogSelSd_Apps1In), "Apps1 Input Signal Voltage"},
    {0x644, 49, F(gLogSelSd_Apps2In), "Apps2 Input Signal Voltage"},
    {0x645, 63, F(gLogSelSd_TransTempVolts), "Transmission Temp Output Voltage"},
    {0x646, 77, F(gLogSelSd_CoolantTempVolts), "Coolant Temp Output Voltage"},
    {0x647, 91, F(gLogSelSd_FuelLevelVolts), "Fuel Level Output Voltage"},
    {0x648, 105, F(gLogSelSd_Apps1Out), "Apps1 Output Signal Voltage"},
    {0x649, 119, F(gLogSelSd_Apps2Out), "Apps2 Output Signal Voltage"},
    {0x64a, 133, F(gLogSelSd_SpeedHz), "Speed Sensor Hz"},
    {0x69a, 159, F(gLogSelSd_Speed2In), "Speed 2 Input Signal"},
    {0x69b, 171, F(gLogSelSd_Speed3In), "Speed 3 Input Signal"},
    {0x69c, 183, F(gLogSelSd_SeatSwitchIn), "Seat Switch Input Signal"},
    {0x69d, 195, F(gLogSelSd_SeatBeltIn), "Seat Belt Input Signal"},
    {0x64d, 207, F(gLogSelSd_ParkBrakeIn), "Park Brake Input Signal"},
    {0x64f, 219, F(gLogSelSd_OilPressIn), "Oil Pressure Input Signal"},
    {0x69e, 231, F(gLogSelSd_Apps2IdleSwOut), "Apps2 Idle Switch (12V) Output"},
    {0x69f, 243, F(gLogSelSd_FuelWarnOut), "Fuel Warning (Yellow Light) Output"},
    {0x651, 255, F(gLogSelSd_IgnFeedOut), "IGN Feed Output"},
    {0x653, 267, F(gLogSelSd_SdWarnOut), "Shut Down Warning Output"},
    {0x6a0, 279, F(gLogSelSd_CanFault), "CAN Fault"},
    {0x654, 291, F(gLogSelSd_AppsFault), "Apps Fault"},
};

// The boxes at 0x64a and 0x64b are created like the others, but InitSdOther withdraws both at
// every opening, so they appear here only as disabled rows.
const LogBox kSdOther[] = {
    {0x643, 35, F(gLogSelSd_Apps1In), "Apps1 Input Signal Voltage"},
    {0x644, 49, F(gLogSelSd_Apps2In), "Apps2 Input Signal Voltage"},
    {0x645, 63, F(gLogSelSd_TransTempVolts), "Transmission Temp Output Voltage"},
    {0x646, 77, F(gLogSelSd_CoolantTempVolts), "Coolant Temp Output Voltage"},
    {0x647, 91, F(gLogSelSd_FuelLevelVolts), "Fuel Level Output Voltage"},
    {0x648, 105, F(gLogSelSd_Apps1Out), "Apps1 Output Signal Voltage"},
    {0x649, 119, F(gLogSelSd_Apps2Out), "Apps2 Output Signal Voltage"},
    {0x64a, 133, F(gLogSelSd_SpeedHz), "Speed Sensor Hz"},
    {0x64b, 159, F(gLogSelSd_NC), "N/C"},
    {0x64c, 173, F(gLogSelSd_ExtraIn), "Extra Input Signal"},
    {0x64d, 187, F(gLogSelSd_ParkBrakeIn), "Park Brake Input Signal"},
    {0x64e, 201, F(gLogSelSd_Aux2In), "Aux2 Input Signal"},
    {0x64f, 215, F(gLogSelSd_OilPressIn), "Oil Pressure Input Signal"},
    {0x650, 229, F(gLogSelSd_Aux3In), "Aux3 Input Signal"},
    {0x651, 242, F(gLogSelSd_IgnFeedOut), "IGN Feed Output"},
    {0x652, 256, F(gLogSelSd_IdleWarnOut), "Idle Control Warning Output"},
    {0x653, 270, F(gLogSelSd_SdWarnOut), "Shut Down Warning Output"},
    {0x654, 284, F(gLogSelSd_AppsFault), "Apps Fault"},
};
#undef F

// The frame of one dialog: size, the bottom band, Exit, the etched frame,
// the title and the three white strips.
struct LogSelDialog {
  // Caption of the window itself; the title field further down is the heading drawn inside the
  // frame.
  const char* caption;
  int w, h;
  // The bottom band is as wide as the dialog and 30 high; in each row of kDialogs the Exit button
  // starts 5 below its top.
  int bandId, bandY;
  // Must differ from the ids of the layout's boxes, because the handler tests for Exit before it
  // searches the table and would close the dialog on a click on such a box.
  int exitId, exitX, exitY;
  // The title label takes its x, y and width from the frame, so moving the frame moves the title
  // with it.
  int frameId, frameX, frameY, frameW, frameH;
  int titleId;
  // Strips along the top, left and right edges, each 3 thick; sideH is the height of the two side
  // strips.
  int topId, leftId, rightId, sideH;
  const char* title;
  // Points at one of the constant tables above, with boxCount as its length. The tilt box is not
  // counted.
  const LogBox* boxes;
  size_t boxCount;
};

// Takes the length from the array type, so adding a row to a table updates its dialog without a
// count to maintain by hand. It does not compile for a plain pointer, where the length would be
// lost.
template <size_t N>
constexpr size_t Count(const LogBox (&)[N]) { return N; }

// Indexed directly by LogLayout, so the rows must stay in the order of that enum. Exit's id varies
// because it has to avoid the box ids: 0x652 serves in the first row, but is a box in the second,
// which uses 0x653, and the fourth uses 0x643, which its table leaves free.
const LogSelDialog kDialogs[] = {
    {"Tessarin Data Logging Parameters", 215, 335, 0x658, 306, 0x652, 135, 311, 0x655, 20, 15, 175, 280, 0x656,
     0x657, 0x659, 0x65a, 330, "Select Tessarin Signals to Log", kTessStd, Count(kTessStd)},
    {"Tessarin Data Logging Parameters", 215, 350, 0x658, 320, 0x653, 135, 325, 0x655, 20, 15, 175, 295, 0x656,
     0x657, 0x659, 0x65a, 350, "Select Tessarin Signals to Log", kTessGen2, Count(kTessGen2)},
    {"Ardo1 Data Logging Parameters", 216, 340, 0x658, 310, 0x652, 136, 315, 0x655, 20, 13, 176, 287, 0x656, 0x657,
     0x659, 0x65a, 335, "Select Ardo1 Signals to Log", kArdoStd, Count(kArdoStd)},
    {"Ardo1 Data Logging Parameters", 215, 360, 0x659, 330, 0x643, 135, 335, 0x656, 20, 15, 175, 305, 0x657, 0x658,
     0x65a, 0x65b, 355, "Select Ardo1 Signals to Log", kArdoGen2, Count(kArdoGen2)},
    {"ShutDown Data Logging Parameters", 215, 350, 0x658, 320, 0x642, 135, 325, 0x655, 20, 15, 175, 295, 0x656,
     0x657, 0x659, 0x65a, 345, "Select ShutDown Signals to Log", kSdCan, Count(kSdCan)},
    {"ShutDown Data Logging Parameters", 215, 345, 0x658, 315, 0x642, 135, 320, 0x655, 20, 15, 175, 290, 0x656,
     0x657, 0x659, 0x65a, 340, "Select ShutDown Signals to Log", kSdOther, Count(kSdOther)},
};

// The focus each dialog keeps across deactivation.
int gLogChannelsRememberedFocus[6] = {};

// A caption followed by blanks up to n characters in all.
std::string Pad(const std::string& text, size_t n) {
  // Text already n long or longer is returned unchanged; without that test the unsigned
  // subtraction would wrap to a huge count.
  return text.size() >= n ? text : text + std::string(n - text.size(), ' ');
}

// With gLogFromFile set, an option counts as present whatever gProducts says, so signals that the
// module in hand does not have can still be selected for a log from a file.
bool Present(int32_t bit) { return (gProducts & bit) != 0 || gLogFromFile != 0; }

// What the initialisation rules do to one box, by id.
class Boxes {
 public:
  // Holds only the handle and the layout. The flags themselves are global, so two Boxes objects of
  // one layout act on the same state.
  Boxes(UiHandle dlg, LogLayout layout) : dlg_(dlg), layout_(layout) {}
  // Returns the live flag, so assigning to the result changes the selection at once. The layout
  // matters as much as the id, since ids are reused: 0x644 leads to SpeedAmpVolts in kTessStd and
  // to Apps2In in kTessGen2.
  int32_t& Flag(int id) const {
    const LogSelDialog& d = kDialogs[layout_];
    for (size_t i = 0; i < d.boxCount; ++i)
      if (d.boxes[i].id == id) return LogChannelSel.*(d.boxes[i].flag);
    // The tilt box has no row in kTessStd, so the loop above cannot find it.
    if (layout_ == kLogLayoutTessStd && id == kTessTilt.id) return LogChannelSel.*(kTessTilt.flag);
    static int32_t none = 0;
    none = 0;
    return none;
  }
  // Sets the box's check from its flag.
  void Show(std::initializer_list<int> ids) const {
    // Touches neither the flag nor the enabled state. A box that an earlier step disabled
    // therefore also needs Enable before it can be clicked again.
    for (int id : ids) Ui_SetCheck(dlg_, id, Flag(id) != 0);
  }
  // Clears the flag, unchecks and disables the box.
  void Withdraw(std::initializer_list<int> ids) const {
    // Clearing the flag, and not just the check mark, also takes the signal out of
    // DataLog_SelectionSum. The earlier choice is lost unless the caller saved it, as InitArdoStd
    // does.
    for (int id : ids) {
      Flag(id) = 0;
      Ui_SetCheck(dlg_, id, false);
      Ui_Enable(dlg_, id, false);
    }
  }
  // Changes only whether the box can be clicked; with on = false the flag and the check mark stay
  // as they are.
  void Enable(std::initializer_list<int> ids, bool on = true) const {
    for (int id : ids) Ui_Enable(dlg_, id, on);
  }
  // Removes the check mark but leaves the flag alone, for callers that decide separately whether
  // the selection is to survive.
  void Uncheck(std::initializer_list<int> ids) const {
    for (int id : ids) Ui_SetCheck(dlg_, id, false);
  }
  // Replaces the table's caption in the open dialog only; the table is constant, so the next
  // opening starts from its text again.
  void Caption(int id, const std::string& text) const { Ui_SetText(dlg_, id, text); }

 private:
  UiHandle dlg_;
  LogLayout layout_;
};

// Handles three kinds of module: mast-limit, soft-stop and plain. Mast-limit is tested first and
// returns, so it wins if both controller flags are set; RunSelection chooses the caption of the
// tilt box with the same priority.
void InitTessStd(const Boxes& b) {
  if (gPfTess_MastLimitController != 0) {
    b.Caption(0x642, "Raw Apps1 Input Voltage");
    b.Caption(0x643, "Raw Apps2 Input Voltage");
    b.Caption(0x644, "Filtered Mast Pressure Signal Voltage");
    b.Caption(0x646, "Raw Mast Pressure Signal Voltage");
    b.Caption(0x64d, "Filtered Apps1 Input Voltage");
    b.Caption(0x647, "Mast Overloaded (Red) (Low)");
    b.Caption(0x649, "Dump Valve Drive (High)");
    b.Caption(0x64b, "Mast Override (High)");
    b.Caption(0x64f, "Horn Drive (Low)");
    b.Caption(0x648, "Dump Valve Input (High)");
    b.Caption(0x64c, "Upper Mast Stages (Low)");
    // Includes 0x65b, which exists here because RunSelection creates the tilt box when the
    // mast-limit flag is set.
    b.Show({0x642, 0x643, 0x644, 0x646, 0x645, 0x64d, 0x64e, 0x65b, 0x647, 0x649, 0x64b, 0x64f, 0x648, 0x64c});
    // Disabled and shown unchecked; their flags keep their values.
    b.Enable({0x64a, 0x650, 0x651, 0x653}, false);
    return;
  }
  b.Show({0x642, 0x643, 0x644});
  // Soft-stop modules reuse the A/D converter box for the tilt sensor. On the others it is
  // withdrawn, even when the log comes from a file.
  if (gPfTess_SoftStopController != 0) {
    b.Caption(0x646, "Tilt Sensor Signal Voltage");
    b.Show({0x646});
    b.Caption(0x644, "PWM Solenoid Duty Cycle (5V -> 100%) ");
    b.Show({0x644});
    b.Caption(0x64f, "PWM Modulation Window");
    b.Show({0x65b});
  } else {
    b.Withdraw({0x646});
  }
  b.Show({0x645, 0x64d, 0x64e, 0x647, 0x649, 0x64a, 0x64b, 0x64f, 0x650, 0x651, 0x653});
  // This box has three outcomes: on a soft-stop module it is the mast override, with the
  // kProductBitArdo product or a log from a file it keeps the table's caption, and otherwise it is
  // withdrawn.
  if (gPfTess_SoftStopController != 0) {
    b.Show({0x648});
    b.Caption(0x648, "Mast Override (High)   ");
  } else if (Present(kProductBitArdo)) {
    b.Show({0x648});
  } else {
    b.Withdraw({0x648});
  }
  // The auxiliary input is offered if the feature is enabled or the log comes from a file;
  // otherwise a choice left from another module is cleared here.
  if (gPfTess_AuxInput != 0 || gLogFromFile != 0)
    b.Show({0x64c});
  else
    b.Withdraw({0x64c});
}

// Offers all the boxes first and then adjusts: the neutral output depends on gPfTess_GNDSwitched,
// and gPfSd_ShutDownForTruck decides which set of captions is used. No flag is changed in this
// layout.
void InitTessGen2(const Boxes& b) {
  b.Show({0x643, 0x644, 0x645, 0x646, 0x647, 0x648, 0x649, 0x64b, 0x64c, 0x64d, 0x64f, 0x64a, 0x642, 0x64e, 0x654,
          0x650, 0x651, 0x652});
  if (gPfTess_GNDSwitched == 0) {  // unchecked and disabled; the flag keeps its value
    b.Uncheck({0x654});
    b.Enable({0x654}, false);
  }
  if (gPfSd_ShutDownForTruck != 0) {
    // Padding brings each new caption to the length of the one it replaces: "Fuel Level" has 10
    // characters and gets 15 blanks, which makes the 25 of "Forward Gear Input Signal". The two
    // output captions are filled to 26 in the same way.
    b.Caption(0x64f, Pad("Fuel Level", 10 + 15));
    b.Caption(0x64a, Pad("Engine Coolant Temp", 19 + 6));
    b.Caption(0x642, Pad("ShutDown Warning Signal", 23 + 3));
    b.Caption(0x64e, Pad("IGN Feed Output Signal", 22 + 4));
    b.Caption(0x64d, "Engine Oil Pressure");
  } else {
    b.Caption(0x64f, "Reverse Gear Input Signal");
    b.Caption(0x64a, "Forward Gear Input Signal");
    b.Caption(0x642, "Reverse Gear Output Signal");
    b.Caption(0x64e, "Forward Gear Output Signal");
  }
}

// Runs as a fixed sequence in which later steps override earlier ones. The general steps 2 to 10
// offer or withdraw boxes by product, then steps 11 to 15 give some of the same boxes to special
// modules. If several special cases apply, the last caption wins: with both the impact sensor and
// J1939 enabled, 0x654 ends as the tachometer and not as the Z axis.
void InitArdoStd(const Boxes& b) {
  LogChannelSelFlags& f = LogChannelSel;
  // Read early because the general steps must spare the flags of boxes that step 11 will reuse for
  // this truck.
  const bool jungheinrich = gPfArdo_JungheinrichElectricCATDirectionalFootFe != 0;
  // 1. The twelve flags later steps may bring back.
  int32_t LogChannelSelFlags::* const kept[12] = {
      &LogChannelSelFlags::gLogSelArdo_SpeedAmpVolts, &LogChannelSelFlags::gLogSelArdo_AdcVolts,
      &LogChannelSelFlags::gLogSelArdo_Speed2Hz,      &LogChannelSelFlags::gLogSelArdo_Speed2In,
      &LogChannelSelFlags::gLogSelArdo_Speed3In,      &LogChannelSelFlags::gLogSelArdo_IdleUp1In,
      &LogChannelSelFlags::gLogSelArdo_IdleUp2In,     &LogChannelSelFlags::gLogSelArdo_IdleUp3In,
      &LogChannelSelFlags::gLogSelArdo_ParkIn,        &LogChannelSelFlags::gLogSelArdo_IgnFeedOut,
      &LogChannelSelFlags::gLogSelArdo_IdleWarnOut,   &LogChannelSelFlags::gLogSelArdo_SdWarnOut};
  // Has to be taken before the first Withdraw. The general steps clear flags of boxes that a
  // special step may offer again under another caption; without this copy, the choice for such a
  // box would be lost each time the dialog opens.
  const LogChannelSelFlags before = f;
  // Copies back only the listed members; a flag cleared earlier and not listed stays cleared. It
  // does not update the boxes, so Show has to follow.
  auto restore = [&](std::initializer_list<int32_t LogChannelSelFlags::*> which) {
    for (auto m : which) f.*m = before.*m;
  };
  // 2-4.
  b.Show({0x642, 0x643, 0x644});
  // Enable comes first because Withdraw below may disable the boxes, while Show never enables
  // them.
  b.Enable({0x646, 0x651});
  // A shut-down product offers both boxes. Without one, an electric fork lift still keeps 0x646,
  // which the next step turns into the steering angle, and 0x651 is withdrawn.
  if (Present(kProductBitShutdown)) {
    b.Show({0x646, 0x651});
  } else {
    if (gPfArdo_ElectricForkLift != 0)
      b.Show({0x646});
    else
      b.Withdraw({0x646});
    b.Withdraw({0x651});
  }
  b.Enable({0x644});
  // The fork lift has no use for the speed amplifier box, which was checked from its flag a few
  // steps earlier and is now cleared and disabled.
  if (gPfArdo_ElectricForkLift != 0) {
    b.Withdraw({0x644});
    b.Caption(0x646, "Steering Angle Voltage");
  } else {
    b.Show({0x644});
    b.Caption(0x646, "A/D Converter Voltage ");
  }
  // 5-6.
  b.Show({0x645, 0x64d, 0x64e, 0x647, 0x648, 0x653});
  b.Enable({0x649, 0x64a, 0x64b, 0x64c});
  // Shows the boxes from their updated flags and then disables them. On the foot-feed truck the
  // idle-up 1 and 3 flags are spared, because step 11 offers 0x649 and 0x64b again as reverse
  // signals. The park flag is cleared in every case; steps 13 and 15 bring it back from the saved
  // copy. Box 0x64a is left to the caller.
  auto idleUpRestriction = [&] {
    if (!jungheinrich) {
      f.gLogSelArdo_IdleUp1In = 0;
      f.gLogSelArdo_IdleUp3In = 0;
    }
    f.gLogSelArdo_ParkIn = 0;
    b.Show({0x649, 0x64b, 0x64c});
    b.Enable({0x649, 0x64b, 0x64c}, false);
  };
  // With a truck or a log from a file all four boxes are offered, unless the fault delay is
  // enabled: then 0x64a becomes the Apps2 idle switch and the other three are locked. In the other
  // branch those three are locked in any case, and 0x64a is offered only with the fault delay.
  if (gPfArdo_Truck != 0 || gLogFromFile != 0) {
    b.Show({0x649, 0x64a, 0x64b, 0x64c});
    if (gPfArdo_UpTo15SecFaultDelayEnabled != 0) {
      b.Caption(0x64a, "Apps2 Idle Switch (12V) Output");
      idleUpRestriction();
    }
  } else {
    if (gPfArdo_UpTo15SecFaultDelayEnabled != 0) {
      b.Show({0x64a});
      b.Caption(0x64a, "Apps2 Idle Switch (12V) Output");
    } else {
      b.Withdraw({0x64a});
    }
    idleUpRestriction();
  }
  // 7-8.
  b.Enable({0x650});
  if (Present(kProductBitIdleCtrl)) {
    b.Show({0x650});
  } else {
    // Written out instead of calling Withdraw, because the flag must survive on the foot-feed
    // truck, where step 11 uses this box for the reverse light.
    b.Uncheck({0x650});
    if (!jungheinrich) f.gLogSelArdo_IdleWarnOut = 0;
    b.Enable({0x650}, false);
  }
  b.Enable({0x64f});
  // Either product is enough for the ignition feed box. If neither is present, its flag is spared
  // on the foot-feed truck as above, here for the forward light.
  if (Present(kProductBitIdleCtrl) || Present(kProductBitShutdown)) {
    b.Show({0x64f});
  } else {
    b.Uncheck({0x64f});
    if (!jungheinrich) f.gLogSelArdo_IgnFeedOut = 0;
    b.Enable({0x64f}, false);
  }
  // 9-10.
  b.Show({0x647});
  b.Enable({0x647});
  // Tests gProducts directly instead of calling Present, since a log from a file must keep the box
  // rather than count as having that product.
  if ((gProducts & kProductBitTessarin) != 0 && gLogFromFile == 0) b.Withdraw({0x647});
  b.Enable({0x654});
  // The second speed sensor is offered on the fork lift under its own name, or as engine RPM if
  // idle control supports it. The fork lift is tested first, so it keeps the table's caption if
  // both apply.
  if (gPfArdo_ElectricForkLift != 0) {
    b.Show({0x654});
  } else if (gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0) {
    b.Show({0x654});
    b.Caption(0x654, "Engine RPM  [Hz]");
  } else {
    b.Withdraw({0x654});
  }
  // 11. The foot-feed truck.
  if (jungheinrich) {
    b.Enable({0x647, 0x649, 0x64a, 0x64b, 0x64f, 0x650});
    b.Caption(0x647, Pad("Forward Input (Foot Feed)", 32));
    b.Caption(0x649, Pad("Reverse Input (Foot Feed)", 32));
    b.Caption(0x64a, "Forward Idle Switch (12V) Output");
    b.Caption(0x64b, "Reverse Idle Switch (12V) Output");
    b.Caption(0x64f, Pad("Forward Light Output", 32));
    b.Caption(0x650, Pad("Reverse Light Output", 32));
    b.Show({0x647, 0x649, 0x64a, 0x64b, 0x64f, 0x650});
  }
  // 12. The impact sensor.
  if (gPfAcc_ImpactSensorEnabled != 0) {
    // Brings back the choices that the general steps may have cleared for these boxes. It must
    // come before Show, which reads the flags.
    restore({&LogChannelSelFlags::gLogSelArdo_SpeedAmpVolts, &LogChannelSelFlags::gLogSelArdo_AdcVolts,
             &LogChannelSelFlags::gLogSelArdo_Speed2Hz, &LogChannelSelFlags::gLogSelArdo_IdleUp1In,
             &LogChannelSelFlags::gLogSelArdo_IdleWarnOut, &LogChannelSelFlags::gLogSelArdo_SdWarnOut});
    b.Enable({0x646, 0x654, 0x649, 0x650, 0x651});
    b.Caption(0x644, Pad("X Axis Impact Sensor", 32));
    b.Caption(0x646, Pad("Y Axis Impact Sensor", 32));
    b.Caption(0x654, Pad("Z Axis Impact Sensor", 32));
    b.Caption(0x649, Pad("Seat Switch (Active Low)", 32));
    b.Caption(0x650, Pad("Horn (Active Low)", 32));
    b.Caption(0x651, Pad("Impact Fault", 32));
    b.Show({0x644, 0x646, 0x654, 0x649, 0x650, 0x651});
  }
  // 13. The soft-stop controller.
  if (gPfTess_SoftStopController != 0) {
    restore({&LogChannelSelFlags::gLogSelArdo_SpeedAmpVolts, &LogChannelSelFlags::gLogSelArdo_AdcVolts,
             &LogChannelSelFlags::gLogSelArdo_Speed2In, &LogChannelSelFlags::gLogSelArdo_IdleUp3In,
             &LogChannelSelFlags::gLogSelArdo_ParkIn});
    b.Enable({0x646, 0x647, 0x64b, 0x64c});
    b.Caption(0x644, "PWM Solenoid Duty Cycle (5V=100%)");
    b.Caption(0x646, Pad("Tilt Sensor Signal Voltage", 32));
    b.Caption(0x64b, Pad("Mast Override (Active High)", 32));
    b.Caption(0x64c, Pad("PWM Modulation Window", 32));
    b.Show({0x644, 0x646, 0x647, 0x64b, 0x64c});
  }
  // 14. Engine data from SAE J1939.
  if (gPfArdo_DuneValeSAEJ1939CAN != 0 || gPfArdo_MCFADPFSAEJ1939CAN != 0) {
    restore({&LogChannelSelFlags::gLogSelArdo_SpeedAmpVolts, &LogChannelSelFlags::gLogSelArdo_AdcVolts,
             &LogChannelSelFlags::gLogSelArdo_Speed2Hz});
    b.Enable({0x646, 0x654});
    b.Caption(0x644, "% Engine Load\t\t" + std::string(12, ' '));
    b.Caption(0x646, "Instant Fuel Milage\t\t" + std::string(8, ' '));
    b.Caption(0x654, "Tach [RPM]\t\t" + std::string(16, ' '));
    b.Show({0x644, 0x646, 0x654});
  }
  // 15. The extended data structure of the Quill line.
  if (gPfArdo_ExtendedDataStructureFlag == 2) {
    // This step alone restores the whole list of twelve, discarding what the steps before it did
    // to those flags.
    for (auto m : kept) f.*m = before.*m;
    b.Enable({0x646, 0x654, 0x649, 0x64b, 0x64c, 0x64f, 0x650, 0x651});
    b.Caption(0x644, Pad("X Axis Impact Sensor", 32));
    b.Caption(0x646, Pad("Y Axis Impact Sensor", 32));
    b.Caption(0x654, Pad("Z Axis Impact Sensor", 32));
    b.Caption(0x64b, "Speed A (Active High)\t\t\t");
    b.Caption(0x649, Pad("Speed B /Park Brake", 32));
    b.Caption(0x648, Pad("Speed C /Seat Belt", 32));
    b.Caption(0x647, Pad("Speed D /Seat Switch", 32));
    b.Caption(0x64a, "Apps2 Idle Switch (12V) Output");
    b.Caption(0x64c, Pad("Limp Mode", 32));
    b.Caption(0x64f, "Impact Fault\t\t\t\t\t");
    b.Caption(0x650, "BigQuill CAN Fault\t\t\t\t");
    b.Caption(0x651, "QuillZone CAN Fault\t\t\t\t");
    // Refines the captions just set: without an impact sensor, the three axis boxes and the impact
    // fault box stand for other signals. This is a different flag from the gPfAcc one tested in
    // step 12.
    if (gPfArdo_ImpactSensorEnabled == 0) {
      b.Caption(0x644, Pad("Vehicle Direction", 32));
      b.Caption(0x646, Pad("Selected Direction", 32));
      b.Caption(0x654, Pad("Speed Sensor 2 Output [Hz]", 32));
      b.Caption(0x64f, "Plugging Active\t\t\t\t\t");
    }
    b.Show({0x644, 0x646, 0x654, 0x647, 0x648, 0x649, 0x64b, 0x64c, 0x64f, 0x650, 0x651});
    // Both features are needed before the pedal boxes are named as digital CAN values; with one of
    // them alone the table's voltage captions stay.
    if (gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0) {
      b.Caption(0x642, "Apps1 Input Digital (CAN)");
      b.Caption(0x643, "Apps2 Input Digital (CAN)");
      b.Caption(0x64d, "Apps1 Output Digital (CAN)");
      b.Caption(0x64e, "Apps2 Output Digital (CAN)");
    }
  }
}

// Speed Hz and N/C are withdrawn at every opening. As the speed flag is shared with the CAN
// layout, opening this dialog also clears a choice made for it there.
void InitSdOther(const Boxes& b) {
  b.Show({0x643, 0x644, 0x646, 0x645, 0x647, 0x648, 0x649});
  b.Withdraw({0x64a, 0x64b});
  if (Present(kProductBitIdleCtrl))
    b.Show({0x64c, 0x64d, 0x652});
  else
    b.Withdraw({0x64c, 0x64d, 0x652});
  b.Show({0x64e, 0x64f, 0x650, 0x653, 0x651, 0x654});
}

// Sends each layout to its rules. The second Ardo layout and the CAN shut-down layout have none:
// each of their boxes is simply shown from its flag, with the table's caption.
void InitAll(UiHandle dlg, LogLayout layout) {
  const Boxes b(dlg, layout);
  const LogSelDialog& d = kDialogs[layout];
  switch (layout) {
    case kLogLayoutTessStd: InitTessStd(b); break;
    case kLogLayoutTessGen2: InitTessGen2(b); break;
    case kLogLayoutArdoStd: InitArdoStd(b); break;
    case kLogLayoutSdOther: InitSdOther(b); break;
    case kLogLayoutArdoGen2:
    case kLogLayoutSdCan:
      for (size_t i = 0; i < d.boxCount; ++i) b.Show({d.boxes[i].id});
      break;
  }
}

// The handler all six dialogs share.
intptr_t DataLogSel_Handle(LogLayout layout, UiHandle dlg, const UiEvent& ev) {
  const LogSelDialog& d = kDialogs[layout];
  switch (ev.msg) {
    case UiMsg_Init:
      InitAll(dlg, layout);
      break;
    case UiMsg_Activate:
      // On deactivation (code 0) the focused control's id is remembered per layout. On the next
      // activation it is restored and forgotten; 0 stands for nothing remembered.
      if (ev.code == 0) {
        gLogChannelsRememberedFocus[layout] = Ui_FocusId(dlg);
      } else if (gLogChannelsRememberedFocus[layout] != 0) {
        Ui_SetFocus(dlg, gLogChannelsRememberedFocus[layout]);
        gLogChannelsRememberedFocus[layout] = 0;
      }
      break;
    case UiMsg_Command: {
      // Id 2 is the usual cancel id, by which a dialog reports Esc or the close box. Exit closes
      // only for codes 0 and 1; its other notifications are dropped two steps below, before the
      // search for a box.
      if (ev.id == 2 || (ev.id == d.exitId && (ev.code == 0 || ev.code == 1))) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      if (ev.id == d.exitId) break;
      const Boxes b(dlg, layout);
      // The new state is read back from the control and stored as exactly 0 or 1, which
      // DataLog_SelectionSum relies on for its count. An id without a row, such as that of the
      // frame, changes nothing.
      for (size_t i = 0; i < d.boxCount; ++i)
        if (d.boxes[i].id == ev.id) LogChannelSel.*(d.boxes[i].flag) = Ui_GetCheck(dlg, ev.id) ? 1 : 0;
      // The tilt box exists only on some modules, so its presence is checked before its state is
      // read; otherwise a command with that id could overwrite the flag.
      if (layout == kLogLayoutTessStd && ev.id == kTessTilt.id && Ui_HasControl(dlg, kTessTilt.id))
        gLogSelTess_TiltVolts = Ui_GetCheck(dlg, ev.id) ? 1 : 0;
      break;
    }
  }
  return 0;
}

// Gives each layout its own entry point, since a handler receives no layout argument and must know
// it by itself. The default case covers kLogLayoutSdOther.
UiHandler HandlerOf(LogLayout layout) {
  switch (layout) {
    case kLogLayoutTessStd: return DataLogSel_Tessarin_ScreenCB;
    case kLogLayoutTessGen2: return DataLogSel_TessarinGen2_ScreenCB;
    case kLogLayoutArdoStd: return DataLogSel_Ardo_ScreenCB;
    case kLogLayoutArdoGen2: return DataLogSel_ArdoGen2_ScreenCB;
    case kLogLayoutSdCan: return DataLogSel_Shutdown_ScreenCB;
    default: return DataLogSel_Shutdown2_ScreenCB;
  }
}

// Creates the dialog, adds the controls from the layout's row, then blocks until it is closed.
// Nothing is read back afterwards, because the handler has already stored every click.
int32_t RunSelection(LogLayout layout, UiHandle owner) {
  const LogSelDialog& d = kDialogs[layout];
  const UiDialogDef def = {d.caption, 0, 0, d.w, d.h, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                           nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(owner, def, HandlerOf(layout));
  Ui_SetDialogColors(dlg, kLogChannelsGrey, UiColor_Default);
  const UiFont f1{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont f2{"Arial", gFont2Points, gFont2Bold != 0};
  const UiFont f5{"Arial", gFont5Points, gFont5Bold != 0};
  Ui_AddControl(dlg, {d.bandId, UiKind_Rect, 0, "", 0, d.bandY, d.w, 30});
  for (size_t i = 0; i < d.boxCount; ++i) {
    const LogBox& x = d.boxes[i];
    Ui_AddControl(dlg, {x.id, UiKind_CheckBox, UiS_TabStop, x.caption, 40, x.y, x.width, 10});
    Ui_SetFont(dlg, x.id, f1);
  }
  Ui_AddControl(dlg, {d.exitId, UiKind_Button, UiS_TabStop, "Exit", d.exitX, d.exitY, 70, 20});
  Ui_SetFont(dlg, d.exitId, f2);
  Ui_AddControl(dlg, {d.frameId, UiKind_Frame, 0, "", d.frameX, d.frameY, d.frameW, d.frameH});
  Ui_AddControl(dlg, {d.titleId, UiKind_Label, UiS_Center, d.title, d.frameX, d.frameY, d.frameW, 10});
  Ui_SetFont(dlg, d.titleId, f5);
  Ui_SetColors(dlg, d.titleId, kTitleBlue, UiColor_Default);
  Ui_AddControl(dlg, {d.topId, UiKind_Rect, 0, "", 0, 0, d.w, 3});
  Ui_AddControl(dlg, {d.leftId, UiKind_Rect, 0, "", 0, 0, 3, d.sideH});
  // The right strip starts 3 left of the dialog's edge, at 212 for a width of 215.
  Ui_AddControl(dlg, {d.rightId, UiKind_Rect, 0, "", d.w - 3, 0, 3, d.sideH});
  // The same two feature flags that make InitTessStd show 0x65b, so the box is there when the
  // rules address it. Change both places together.
  if (layout == kLogLayoutTessStd &&
      (gPfTess_MastLimitController != 0 || gPfTess_SoftStopController != 0)) {
    // The shorter caption, 28 characters, is filled with blanks to 37, the length of the
    // mast-limit one.
    const std::string tilt = gPfTess_MastLimitController != 0 ? "Filtered Tilt Pressure Signal Voltage"
                                                             : Pad("Filtered Tilt Signal Voltage", 37);
    Ui_AddControl(dlg, {kTessTilt.id, UiKind_CheckBox, UiS_TabStop, tilt.c_str(), 40, kTessTilt.y, 150, 10});
    Ui_SetFont(dlg, kTessTilt.id, f1);
  }
  const int r = Ui_DialogModal(dlg);
  // A negative result is passed on to the caller; anything else becomes 0, so callers cannot tell
  // how the dialog was closed.
  return r < 0 ? r : 0;
}

}  // namespace

// This and the five handlers below only bind a layout to the shared handler.
intptr_t DataLogSel_Tessarin_ScreenCB(UiHandle d, const UiEvent& e) { return DataLogSel_Handle(kLogLayoutTessStd, d, e); }
intptr_t DataLogSel_TessarinGen2_ScreenCB(UiHandle d, const UiEvent& e) {
  return DataLogSel_Handle(kLogLayoutTessGen2, d, e);
}
intptr_t DataLogSel_Ardo_ScreenCB(UiHandle d, const UiEvent& e) { return DataLogSel_Handle(kLogLayoutArdoStd, d, e); }
intptr_t DataLogSel_ArdoGen2_ScreenCB(UiHandle d, const UiEvent& e) { return DataLogSel_Handle(kLogLayoutArdoGen2, d, e); }
intptr_t DataLogSel_Shutdown_ScreenCB(UiHandle d, const UiEvent& e) { return DataLogSel_Handle(kLogLayoutSdCan, d, e); }
intptr_t DataLogSel_Shutdown2_ScreenCB(UiHandle d, const UiEvent& e) { return DataLogSel_Handle(kLogLayoutSdOther, d, e); }

// Both generations of the first two products are told apart by the same flag, gPfArdo_Gen2ETC. Any
// product value other than those two is treated as shut-down.
LogLayout DataLog_LayoutOf(int product) {
  switch (product) {
    case kLogTessarin: return gPfArdo_Gen2ETC != 0 ? kLogLayoutTessGen2 : kLogLayoutTessStd;
    case kLogArdo: return gPfArdo_Gen2ETC != 0 ? kLogLayoutArdoGen2 : kLogLayoutArdoStd;
    default: return gPfSd_CANCapabilityFlag != 0 ? kLogLayoutSdCan : kLogLayoutSdOther;
  }
}

// Since each flag is 0 or 1, the sum is the number of selected signals: two boxes and the tilt box
// checked give 3. It reads the flags and not the dialog, so it also works when none is open.
int32_t DataLog_SelectionSum(LogLayout layout) {
  const LogSelDialog& d = kDialogs[layout];
  int32_t sum = 0;
  for (size_t i = 0; i < d.boxCount; ++i) sum += LogChannelSel.*(d.boxes[i].flag);
  // Added separately because the tilt flag has no row in kTessStd.
  if (layout == kLogLayoutTessStd) sum += gLogSelTess_TiltVolts;
  return sum;
}

int32_t DataLogSel_Tessarin_Screen(UiHandle owner) { return RunSelection(kLogLayoutTessStd, owner); }
int32_t DataLogSel_TessarinGen2_Screen(UiHandle owner) { return RunSelection(kLogLayoutTessGen2, owner); }
int32_t DataLogSel_Ardo_Screen(UiHandle owner) { return RunSelection(kLogLayoutArdoStd, owner); }
int32_t DataLogSel_ArdoGen2_Screen(UiHandle owner) { return RunSelection(kLogLayoutArdoGen2, owner); }
int32_t DataLogSel_Shutdown_Screen(UiHandle owner) { return RunSelection(kLogLayoutSdCan, owner); }
int32_t DataLogSel_Shutdown2_Screen(UiHandle owner) { return RunSelection(kLogLayoutSdOther, owner); }

// Looks the layout up at each call, so a change of the feature flags takes effect at the next
// opening.
int32_t DataLog_OpenSelection(int product, UiHandle owner) {
  return RunSelection(DataLog_LayoutOf(product), owner);
}
