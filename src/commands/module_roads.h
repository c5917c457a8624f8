// READ and PROGRAM: the two roads that move a module's settings between the
// module and the settings records.
//
//   Read_Module      identifies the module, clears the Current settings,
//                    reads and decodes the block of every product group the
//                    module carries and has the pages show them
//   Program_Module   after a settings file opened before any module was
//                    read, reads the module and opens the file again over
//                    it (settings/files/file_reopen.h); then
//                    identifies the module again, writes the identification
//                    block, then validates, encodes and writes every group of
//                    the module's path in turn, and the operator lists: only
//                    groups whose New settings are whole and were made under
//                    the module's own features (settings/settings_provenance.h)
//
// The roads run the link transactions, decoders, validators and images;
// what the main window shows as they go (page fillers, page variants, the
// description line, the progress bar, the success box) the shell hands in
// as a RoadScreens table. An empty entry does nothing, so the roads also run
// without any window.
#pragma once

#include <cstdint>
#include <string>

struct RoadScreens {
  // Fillers of the Current column, each on the page of its tab's current
  // variant.
  void (*MainPage1_Show)() = nullptr;           // tab 1, shift lock
  void (*CurSet_Show_SpeedCtrl)() = nullptr;    // tab 2
  void (*ShutDown_FormatValues)() = nullptr;    // tab 3
  void (*CurSet_Show_IdleCtrl)() = nullptr;     // tab 4
  void (*CurSet_Show_Speedometer)() = nullptr;  // tab 5
  void (*EcmTitle_Firmware)() = nullptr;        // tab 5, telematics
  void (*CurSet_Show_VersionRf)() = nullptr;    // tab 6
  void (*CurSet_Show_OptionFlags)() = nullptr;  // tab 7
  // Page variants and the idle-control layout (selector 0 truck, 1 fork lift).
  void (*TabPage_Switch)() = nullptr;
  void (*MainTab3_Select_Variant)() = nullptr;
  void (*MainTab4_Select_Variant)() = nullptr;
  void (*IdleCtrl_Panel)(int32_t selector) = nullptr;
  // When the selected tab's product is absent: select a tab whose product
  // is present; else the selected tab shows its page in the variant of the
  // module in hand.
  void (*ShowPresentTab)() = nullptr;
  // The description line of the module in hand (from gProducts).
  void (*Module_Description)() = nullptr;
  // One pass of the window's message pump.
  void (*PumpOnce)() = nullptr;

  // PROGRAM: the receiver page after its block was written (Default Zone
  // check box from its flag, its field "N/A" and disabled).
  void (*ReceiverPageRefresh)() = nullptr;
  // The end of a PROGRAM that wrote everything: two beeps, the redraw and
  // the self-closing "Programming Successful" box.
  void (*ProgrammingSuccessful)() = nullptr;
  // The progress bar of long list transfers: shown with the range 1 ..
  // high, step 1 and position 1; stepped; set to its end position, after
  // which the 2-second timer that hides it starts.
  void (*ProgressBegin)(int32_t high) = nullptr;
  void (*ProgressStep)() = nullptr;
  void (*ProgressEnd)(int32_t position) = nullptr;
};

// ---- READ ----

// How far READ got.
enum class ReadResult {
  NoModule,         // the programmer reported no module (its message shown)
  NoIdBlock,        // the identification block was not read; gProducts 0x1FF
  NoOwnBlock,       // the module's own block was not read: settings cleared
  RetiredIdleCtrl,  // an idle-control module no longer supported: READ stopped
  GroupsNotRead,    // a group's read failed: that group keeps its cleared
                    // settings, and the settings in hand are not whole for it
  Done,             // every group the module carries was read whole
};
ReadResult Read_Module(const RoadScreens& screens);

// The message of an idle-control module built for a retired application.
extern const char* const kRetiredIdleCtrlText;
// True when the idle-control module is one of the four retired
// applications (the message is shown by the caller).
bool IdleCtrl_IsRetired();

// ---- PROGRAM ----

// True when every block of the module's path was written and accepted (the
// success box was shown); false when anything was not written, after a
// message naming what.
bool Program_Module(const RoadScreens& screens);

// The message PROGRAM ends with when something was not written.
std::string Program_NotWrittenText();

// ---- The operator lists (sent at the end of PROGRAM) ----

// The access-card list in the first-generation form: 99-byte blocks of 16
// cards of 6 bytes or 12 cards of 8 bytes (sub-command 0x7F).
void AccessCards_SendGen1();
// The access-card, password and checklist lists in the telematics form,
// each while its pending flag is set: 123-byte blocks (sub-commands 0x7F,
// 0x7E, 0x7D), with the progress bar for long transfers on a BigQuill.
void OperatorLists_SendTelematics(const RoadScreens& screens);
// The least number of blocks for which the progress bar shows (28).
extern int32_t gListProgressMinBlocks;
// The block estimate of the last telematics transfer of a BigQuill.
extern int32_t gListProgressBlocks;
