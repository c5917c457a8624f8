// Parsing of --simulate[=PROFILE] and --help (command_line.h).
#include "app/command_line.h"

#include <cstring>

// Turns argv into a CommandLine in one pass and supplies the usage text. Scanning goes on after a
// refused argument, so a later --help or --simulate is still recorded, while Error keeps the first
// complaint.
CommandLine CommandLine_Parse(int argc, char** argv) {
  CommandLine cl;
  for (int i = 0; i < argc; ++i) {
    // A null entry is read as empty text; past the program name, that is refused like an unknown
    // argument.
    const std::string a = argv[i] ? argv[i] : "";
    if (i == 0) {
      cl.Rest.push_back(a);
    } else if (a == "--help" || a == "-h") {
      cl.Help = true;
    } else if (a == "--simulate") {
      cl.Simulate = true;
    } else if (a.rfind("--simulate=", 0) == 0) {
      cl.Simulate = true;
      // "--simulate=abc" gives "abc". The last named profile wins, and a bare --simulate leaves an
      // earlier name standing.
      cl.Profile = a.substr(std::strlen("--simulate="));
      if (cl.Profile.empty() && cl.Error.empty()) cl.Error = "--simulate= needs a profile name";
    } else if (cl.Error.empty()) {
      cl.Error = "unknown argument \"" + a + "\"";
    }
  }
  return cl;
}

std::string CommandLine_Usage() {
  return "usage: corvan-programmer [--simulate[=PROFILE]] [--help]\n"
         "  --simulate          run against the built-in device simulator instead of a\n"
         "                      Corvan USB programmer (its default module), with a demo\n"
         "                      installation of its own (docs/simulator.md)\n"
         "  --simulate=PROFILE  the same with a named simulator profile,\n"
         "                      MODULE or MODULE:PROGRAMMER\n"
         "  -h, --help          this text and the simulator's profiles\n";
}
