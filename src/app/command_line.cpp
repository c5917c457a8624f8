// Parsing of --simulate[=PROFILE].
#include "app/command_line.h"

#include <cstring>

CommandLine CommandLine_Parse(int argc, char** argv) {
  CommandLine cl;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i] ? argv[i] : "";
    if (i > 0 && (a == "--simulate" || a == "-simulate")) {
      cl.Simulate = true;
    } else if (i > 0 && a.rfind("--simulate=", 0) == 0) {
      cl.Simulate = true;
      cl.Profile = a.substr(std::strlen("--simulate="));
      if (cl.Profile.empty()) cl.Error = "--simulate= needs a profile name";
    } else {
      cl.Rest.push_back(a);
    }
  }
  return cl;
}
