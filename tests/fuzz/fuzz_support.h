// What the fuzz targets share: a reader over the input bytes, the checks
// that end a run, a fresh start of the program's state for every input and
// a scripted programmer on the port's sim backend that answers each request
// with the next reply the input holds.
//
// Every target is one `LLVMFuzzerTestOneInput`; the same input gives the
// same run, because every global the target touches is put back first
// (Fuzz_ResetLink and the resets of the target itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/usb/ft_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Ends the run with a message on standard error and abort(), which both
// engines report as a crash and keep the input of.
[[noreturn]] void Fuzz_Fail(const char* file, int line, const char* what);
#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) Fuzz_Fail(__FILE__, __LINE__, #cond); \
  } while (0)

// Takes the input apart from the front. Past the end every read gives zeros
// (or an empty run), so a short input is still a whole case.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : p_(data), n_(size) {}
  uint8_t Byte() { return n_ ? (--n_, *p_++) : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  // Up to n bytes.
  std::vector<uint8_t> Take(size_t n);
  // What is left, as bytes or as a text.
  std::vector<uint8_t> Rest();
  std::string RestText();
  size_t Left() const { return n_; }

 private:
  const uint8_t* p_;
  size_t n_;
};

// ---- The input as a file ----

// Writes the input to a file of the process's own ("in.txt" in a folder in
// memory where the system has one, removed at exit) and returns its path;
// "" when it cannot be written.
std::string Fuzz_WriteInputFile(const uint8_t* data, size_t size);

// ---- A fresh program state ----

// The test clock on at a fixed time (so waits and time-outs cost nothing),
// the message-box recorder emptied, and every global of the link, the module
// identity, the feature flags and the settings records back to start-up.
void Fuzz_ResetLink();

// ---- The scripted programmer ----
//
// One USB unit on the port's sim backend: a G3 or a Gen 2 programmer that
// raises CTS for every request. The script is a run of replies, each a
// length byte n and n bytes (cut short at the end of the script). A request
// written by the host makes the next reply ready, and so does a raise of RTS
// when none is ready (a reply the host waits for unasked); a ready reply
// flows while RTS is raised. A purge drops what is ready. When the script is
// used up, the programmer stays silent.
enum FuzzProgrammer { FuzzProg_G3, FuzzProg_Gen2 };
void FuzzPort_Attach(const std::vector<uint8_t>& script, FuzzProgrammer kind);
void FuzzPort_Detach();
// Requests the host wrote since the attach.
int FuzzPort_RequestCount();

// ---- Recording (the seed maker) ----
//
// Wraps the port's backend in use: every write the host makes starts a new
// exchange, and what it writes and what it reads are kept exchange by
// exchange, so a run against the simulator gives a script for the scripted
// programmer and the host's writes for the simulator's parser.
void FuzzRecord_Start();
// Puts the wrapped backend back.
void FuzzRecord_Stop();
// The replies read, one length byte and the bytes of each exchange.
std::vector<uint8_t> FuzzRecord_Replies();
// The writes, in the same form.
std::vector<uint8_t> FuzzRecord_Writes();
