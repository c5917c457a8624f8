// The program's command line: --simulate[=PROFILE] puts the device
// simulator in the place of a real programmer; --help (or -h) asks for the
// usage text and the simulator's profiles. Any other argument is refused
// with the usage text (and exit status 2).
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  bool Simulate = false;
  bool Help = false;               // --help or -h: print the usage, start nothing
  std::string Profile;             // empty: the simulator's default profile
  std::vector<std::string> Rest;   // the program name, for the toolkit
  std::string Error;               // non-empty: an argument we cannot use
};

CommandLine CommandLine_Parse(int argc, char** argv);

// The usage text (printed with a refused argument and for --help).
std::string CommandLine_Usage();
