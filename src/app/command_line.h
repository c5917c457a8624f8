// The program's command line: --simulate[=PROFILE] puts the device
// simulator in the place of a real programmer. Everything else is left to
// the toolkit (Qt's own options such as -platform).
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  bool Simulate = false;
  std::string Profile;             // empty: the simulator's default profile
  std::vector<std::string> Rest;   // the other arguments, program name first
  std::string Error;               // non-empty: an option we cannot use
};

CommandLine CommandLine_Parse(int argc, char** argv);
