// Control ids of the two-sensor APPS calculator, which its handler, page
// refresh, captures and idle-switch log share.
#pragma once

// Numbers the controls of the two-sensor calculator once, so the code that fills, hides and
// captures them addresses the same boxes. The two arrays at the end gather ids that are hidden
// together, so a loop can take a whole group. Numbers must stay unique within this dialog, but
// another dialog may reuse them: 0x642 is the second reverse box here and the mapping switch in
// the output map.
constexpr int IDC_AC_GraphArea = 0x5E2;
constexpr int IDC_AC_Band = 0x5FC;
constexpr int IDC_AC_InputAccErr = 0x62B;
constexpr int IDC_AC_AccErr = 0x617;
// The four pedal boxes show volts on analog sensors and duty cycle in percent on PWM sensors, and
// joystick mode hides them.
constexpr int IDC_AC_Wot1 = 0x5E9;
constexpr int IDC_AC_Wot2 = 0x5EA;
constexpr int IDC_AC_Idle1 = 0x5EB;
constexpr int IDC_AC_Idle2 = 0x5EC;
constexpr int IDC_AC_DualOn = 0x645;
constexpr int IDC_AC_JoyFwd = 0x634;
// The boxes ending in 2 are the joystick's second sensor column, filled from the output-map
// voltages, which joystick mode leaves free.
constexpr int IDC_AC_JoyFwd2 = 0x640;
constexpr int IDC_AC_JoyNeutral = 0x635;
constexpr int IDC_AC_JoyNeutral2 = 0x641;
constexpr int IDC_AC_JoyRev = 0x636;
constexpr int IDC_AC_JoyRev2 = 0x642;
constexpr int IDC_AC_Plugging = 0x61B;
constexpr int IDC_AC_AbsAccErr = 0x619;
constexpr int IDC_AC_NonLinear = 0x61A;
constexpr int IDC_AC_JoystickOn = 0x5F9;
constexpr int IDC_AC_AsymOn = 0x610;
constexpr int IDC_AC_MappingOn = 0x5F4;
constexpr int IDC_AC_StartUpByPass = 0x630;
constexpr int IDC_AC_FaultDelay = 0x5F6;
constexpr int IDC_AC_ZeroVolt = 0x5F5;
constexpr int IDC_AC_ShowOutputs = 0x60D;
constexpr int IDC_AC_PwmFreq = 0x5EE;
constexpr int IDC_AC_SetPwmFreq = 0x5ED;
constexpr int IDC_AC_FwdRevOn = 0x628;
constexpr int IDC_AC_FwdCompV = 0x61E;
constexpr int IDC_AC_FwdCompHz = 0x620;
constexpr int IDC_AC_RevCompV = 0x622;
constexpr int IDC_AC_RevCompHz = 0x624;
constexpr int IDC_AC_CompRatio = 0x626;
constexpr int IDC_AC_IdleSwOn = 0x5F7;
constexpr int IDC_AC_IdleSwOutputOnly = 0x5F8;
// Ground and float are one choice over gArdo_EtcIdleGND, so a refresh must set both ticks, one the
// opposite of the other.
constexpr int IDC_AC_IdleGnd = 0x603;
constexpr int IDC_AC_IdleFloat = 0x604;
constexpr int IDC_AC_IdleTransition = 0x605;
constexpr int IDC_AC_Pin3 = 0x62D;
constexpr int IDC_AC_Pin4 = 0x62E;
constexpr int IDC_AC_Pin5 = 0x62F;
constexpr int IDC_AC_CaptureWot = 0x5F2;
constexpr int IDC_AC_CaptureIdle = 0x5F3;
constexpr int IDC_AC_AppsMap = 0x602;
constexpr int IDC_AC_CaptJoyFwd = 0x637;
constexpr int IDC_AC_CaptJoyNeutral = 0x638;
constexpr int IDC_AC_CaptJoyRev = 0x639;
constexpr int IDC_AC_CaptFwdSpd = 0x63A;
constexpr int IDC_AC_CaptRevSpd = 0x63B;
constexpr int IDC_AC_CapturePwm = 0x5FF;
constexpr int IDC_AC_ApplyPwm = 0x5EF;
constexpr int IDC_AC_LogIdleSw = 0x607;
constexpr int IDC_AC_Exit = 0x60E;
constexpr int IDC_AC_Title = 0x5E4;
constexpr int IDC_AC_LabelWot1 = 0x5E5;
constexpr int IDC_AC_LabelIdle1 = 0x5E6;
constexpr int IDC_AC_LabelIdle2 = 0x5E7;
constexpr int IDC_AC_LabelWot2 = 0x5E8;
constexpr int IDC_AC_Logging = 0x60F;
// kAppsAsymGroup lists these three by bare number, so a changed value has to be changed there too.
constexpr int IDC_AC_AsymFwd = 0x611;
constexpr int IDC_AC_AsymRev = 0x613;
constexpr int IDC_AC_AsymRatio = 0x615;
constexpr int IDC_AC_LabelJoyFwd = 0x631;
constexpr int IDC_AC_LabelJoyNeutral = 0x632;
constexpr int IDC_AC_LabelJoyRev = 0x633;
constexpr int IDC_AC_HeadA1 = 0x643;
constexpr int IDC_AC_HeadA2 = 0x644;

// The forward/reverse compensation group (with its speed captures), which
// every page refresh hides.
constexpr int kAppsFwdRevGroup[] = {IDC_AC_CaptFwdSpd, IDC_AC_CaptRevSpd, 0x62A, 0x629, IDC_AC_FwdRevOn,
                                    IDC_AC_FwdCompV, IDC_AC_FwdCompHz, IDC_AC_RevCompV, IDC_AC_RevCompHz,
                                    IDC_AC_CompRatio, 0x61F, 0x621, 0x623, 0x625, 0x627};
// The asymmetric compensation group, which the opening and the joystick
// switch hide.
constexpr int kAppsAsymGroup[] = {IDC_AC_AsymOn, 0x611, 0x612, 0x613, 0x614, 0x615, 0x616, 0x61C, 0x61D};
