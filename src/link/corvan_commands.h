// The module command set: every request the system sends to the programmer
// or, through it, to a module, as (Cmd, CmdSub) pairs, and the procedures
// built directly on them: the programmer check with its version text, the
// Gen 2 update-start frame and the streamed capture.
//
// Module reads are Cmd 0x0F and writes Cmd 0xF0, the data structure chosen
// by the CmdSub; live functions are Cmd 0x41 ('A'). Requests go through
// Corvan_Transact (T), Corvan_TransactFixed (F) or Corvan_ReadReply (R);
// a request succeeds when Corvan_ReplyAccepted(command.cmd) holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/link_transact.h"

struct CorvanCommand {
  uint8_t cmd;
  uint8_t cmdSub;
};

// Target addresses.
constexpr uint8_t kAddrProgrammer = 0x6F;  // also first-generation modules but speed control
constexpr uint8_t kAddrArdo = 0x65;        // speed control
constexpr uint8_t kAddrShutDown = 0x84;    // Gen 2 shut-down
constexpr uint8_t kAddrIdleCtrl = 0x82;    // Gen 2 idle control
constexpr uint8_t kAddrZoneRx = 0xA1;      // QuillZone zone receiver
constexpr uint8_t kAddrAccessCtrl = 0xAB;  // access control
constexpr uint8_t kAddrTelematics = 0xBF;  // BigQuill telematics

constexpr uint8_t kCmdModuleRead = 0x0F;
constexpr uint8_t kCmdModuleWrite = 0xF0;
constexpr uint8_t kCmdLive = 0x41;

// Programmer commands (address 0x6F).
constexpr CorvanCommand Cmd_ReadModuleId{0x69, 0x00};      // T: reply byte 0 = reported module id
constexpr CorvanCommand Cmd_ProgVersion{0xE7, 0x00};       // T: firmware version
constexpr CorvanCommand Cmd_ProgReflashStart{0x33, 0x00};  // F (Gen 2, 25 bytes) / T (G3)
constexpr CorvanCommand Cmd_ProgSkipReflash{0xDD, 0x00};   // T

// Module reads (T).
constexpr CorvanCommand Cmd_ReadBlock{kCmdModuleRead, 0x00};
constexpr CorvanCommand Cmd_ReadChecklist{kCmdModuleRead, 0x7D};
constexpr CorvanCommand Cmd_ReadCertArea{kCmdModuleRead, 0x7E};
constexpr CorvanCommand Cmd_ReadEventLog{kCmdModuleRead, 0x7F};
constexpr CorvanCommand Cmd_ReadIdBlock{kCmdModuleRead, 0x80};
constexpr CorvanCommand Cmd_ReadFaultLog{kCmdModuleRead, 0x81};  // always an 8-byte frame
constexpr CorvanCommand Cmd_ReadRfIdList{kCmdModuleRead, 0x82};  // always an 8-byte frame

// Module writes (F; 6-byte reply).
constexpr CorvanCommand Cmd_WriteBlock{kCmdModuleWrite, 0x00};
constexpr CorvanCommand Cmd_WriteChecklist{kCmdModuleWrite, 0x7D};
constexpr CorvanCommand Cmd_WritePasswords{kCmdModuleWrite, 0x7E};    // access control
constexpr CorvanCommand Cmd_WriteAccessCards{kCmdModuleWrite, 0x7F};
constexpr CorvanCommand Cmd_WriteCertImage{kCmdModuleWrite, 0x7E};    // telematics
constexpr CorvanCommand Cmd_WriteIdBlock{kCmdModuleWrite, 0x80};
constexpr CorvanCommand Cmd_WriteRfIdList{kCmdModuleWrite, 0x82};

// Live functions.
constexpr CorvanCommand Cmd_LiveSample{kCmdLive, 0x01};     // T
constexpr CorvanCommand Cmd_LegacyCaptureF{0x46, 0x01};     // T, first-generation modules
constexpr CorvanCommand Cmd_LegacyCaptureK{0x4B, 0x01};     // T, first-generation modules
constexpr CorvanCommand Cmd_StartLog{kCmdLive, 0x02};       // F, then the capture stream
constexpr CorvanCommand Cmd_StartLogAllOn{kCmdLive, 0x08};  // F, every function switched on
constexpr CorvanCommand Cmd_TelemConsole{kCmdLive, 0x10};   // T (0x11: second form); R for its trace
constexpr CorvanCommand Cmd_TelemConsole2{kCmdLive, 0x11};
constexpr CorvanCommand Cmd_CanGetIds{kCmdLive, 0x14};      // IDsub 1
constexpr CorvanCommand Cmd_CanSetCan2Baud{kCmdLive, 0x16};
constexpr CorvanCommand Cmd_CanGetData{kCmdLive, 0x18};
constexpr CorvanCommand Cmd_CanStatusPoll{kCmdLive, 0x1A};
constexpr CorvanCommand Cmd_CanBitTiming{kCmdLive, 0x1C};
constexpr CorvanCommand Cmd_CanBusAnalysis{kCmdLive, 0x20};
constexpr CorvanCommand Cmd_TuneExchange{kCmdLive, 0x63};

// The module re-flash sync frame, written directly (10000 ms read time-out).
constexpr uint8_t Cmd_ModuleSync[6] = {0xA1, 0x00, 0x3C, 0x00, 0x01, 0x00};

// Fills gRequestHeader for a request and sends it through Corvan_Transact;
// returns Corvan_ReplyAccepted for it.
bool Corvan_Request(uint8_t address, CorvanCommand command, uint8_t len, uint8_t dat1 = 0,
                    uint8_t dat2 = 0, uint8_t idSub = 0);
// The same through Corvan_TransactFixed; the data are gTxBuf bytes 5 to
// 4+len as the caller left them.
bool Corvan_RequestFixed(uint8_t address, CorvanCommand command, uint8_t len, uint8_t idSub = 0);

// ---- The programmer check ----

// The first steps of the programmer check: opens the programmer (false,
// after Corvan_Open's own message, when there is none), asks for the
// firmware version with 100 ms time-outs and runs the speed switch: a Gen 2
// programmer that meets the query with silence at 115,200 baud (a query
// asked without a box for it) is switched to 2,000,000 baud and asked once
// more. The time-outs go back to 3000 ms. The version reply, if any, is in
// gRxBuf and gProgFwVersion, gProgFwVersionMinor; Corvan_ReplyAccepted
// (0xE7) tells whether it came.
bool Corvan_QueryVersion();

// A G3 version character: the digit's value, a result above 9 taken as a
// letter instead ('A' = 10 ... 'F' = 15).
uint8_t Corvan_G3VersionDigit(uint8_t c);

// Opens the programmer, runs the speed switch (a Gen 2 programmer that does
// not answer the version query at 115,200 baud is asked again at 2,000,000)
// and asks for the firmware version into gProgFwVersion and
// gProgFwVersionMinor (a G3 also gives the build, gProgFwVersionBuild).
// Returns the programmer label's text: "No Corvan" without a programmer,
// "Version " + major + "." + two-digit minor after an answer, else the
// label's text unchanged.
std::string Corvan_ProgrammerVersionText();

// ---- The Gen 2 update start ----

// Builds the 25-byte Gen 2 update-start frame in gTxBuf from the header
// the version reply left (ID, IDsub, CmdSub), the installation's
// ReflashStartPattern (bytes 5 to 23) and a check byte that makes the frame
// sum to 0, and sends it through Corvan_TransactFixed. True when the
// programmer accepted it (echo 0x33).
bool Corvan_StartGen2Reflash();

// ---- Streamed capture ----

constexpr int kCaptureChannels = 9;

// How a streamed capture ended, and how many samples came whole.
enum class CaptureEnd {
  Complete,         // every sample and a good confirmation
  NotStarted,       // no programmer to read from (Corvan_Open has said so)
  Stalled,          // a word did not arrive within the read time-out
  NoConfirmation,   // every sample, then fewer than 6 confirmation bytes
  BadConfirmation,  // every sample, then a confirmation other than 0x41 / 4
};
struct CaptureOutcome {
  CaptureEnd end = CaptureEnd::NotStarted;
  int completeSamples = 0;  // samples whose nine words all arrived
};
// Called while a capture runs, after every 100th sample and after the last.
using CaptureProgress = void (*)(int done, int total);

// Runs a streamed capture of samples samples from the module at address:
// the start request (Cmd_StartLog or Cmd_StartLogAllOn), then 9 channels x
// 2 bytes per sample read straight from the programmer while RTS is raised,
// then the 6-byte end confirmation. out receives the values channel by
// channel, out[channel * samples + sample] (the shape of LogSamples); the
// words that came before a stall stay in it. name and stallWord make the
// capture's failure texts ("Data Logging", "Transmission"). True when the
// capture is complete; outcome, when given, tells how it ended.
bool Corvan_StreamCapture(uint8_t address, CorvanCommand start, int samples, const std::string& name,
                          const std::string& stallWord, std::vector<uint16_t>& out,
                          CaptureOutcome* outcome = nullptr, CaptureProgress progress = nullptr);
