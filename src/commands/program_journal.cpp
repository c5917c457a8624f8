// The journal of what PROGRAM did not write, and the judged block write
// (program_writers.h).
#include <algorithm>

#include "commands/program_writers.h"
#include "link/corvan_commands.h"

namespace {
std::vector<std::string> gNotWritten;
}  // namespace

void ProgramJournal_Begin() { gNotWritten.clear(); }

void ProgramJournal_NotWritten(const std::string& what) {
  if (std::find(gNotWritten.begin(), gNotWritten.end(), what) == gNotWritten.end()) gNotWritten.push_back(what);
}

const std::vector<std::string>& ProgramJournal_NotWrittenList() { return gNotWritten; }

bool Program_WriteBlock(uint8_t address, uint8_t cmdSub, uint8_t len, const std::string& what) {
  if (Corvan_RequestFixed(address, CorvanCommand{kCmdModuleWrite, cmdSub}, len)) return true;
  ProgramJournal_NotWritten(what);
  return false;
}
