// The command line: --simulate[=PROFILE] and --help (-h) are the program's
// options; any other argument is an error that brings the usage text.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

// Feeds argument lists to the parser and compares the simulate switch, profile, error and help
// results with a table, then checks that the usage text names both options. The results are
// independent: an empty profile after the equals sign still turns simulation on while reporting an
// error, and help can be combined with a profile. A refused argument is not passed on either, so
// the program name is the only entry left in Rest.
TEST(CommandLine, SimulateWithAndWithoutProfileAndEverythingElseRefused) {
  struct Case {
    std::vector<const char*> args;
    bool simulate;
    const char* profile;
    bool error;
    bool help = false;
  };
  const Case cases[] = {
      {{"corvan-programmer"}, false, "", false},
      {{"corvan-programmer", "--simulate"}, true, "", false},
      {{"corvan-programmer", "--simulate=g3-ardo"}, true, "g3-ardo", false},
      {{"corvan-programmer", "--simulate="}, true, "", true},
      {{"corvan-programmer", "--help"}, false, "", false, true},
      {{"corvan-programmer", "-h"}, false, "", false, true},
      {{"corvan-programmer", "--simulate=g3", "-h"}, true, "g3", false, true},
      {{"corvan-programmer", "-help"}, false, "", true},
      {{"corvan-programmer", "-simulate"}, false, "", true},
      {{"corvan-programmer", "--simulate", "-platform", "offscreen"}, true, "", true},
  };
  for (const Case& c : cases) {
    // The parser takes writable char pointers as main does, hence the const_cast on the string
    // literals.
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    CommandLine cl = CommandLine_Parse(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(cl.Simulate, c.simulate);
    EXPECT_EQ(cl.Profile, c.profile);
    EXPECT_EQ(!cl.Error.empty(), c.error);
    EXPECT_EQ(cl.Help, c.help);
    ASSERT_EQ(cl.Rest.size(), 1u);
    EXPECT_EQ(cl.Rest[0], "corvan-programmer");
  }
  EXPECT_NE(CommandLine_Usage().find("--simulate[=PROFILE]"), std::string::npos);
  EXPECT_NE(CommandLine_Usage().find("--help"), std::string::npos);
}

// What --help prints after the usage: every module profile and every
// programmer kind of the simulator, each under its heading.
TEST(CommandLine, HelpListsEveryModuleProfileAndProgrammerKind) {
  const std::string list = Port_SimulatorProfileList();
  const size_t programmers = list.find("\nProgrammers (");
  // The heading's position splits the list for both loops below, so the test stops here if it is
  // not found.
  ASSERT_NE(programmers, std::string::npos);
  EXPECT_EQ(list.rfind("Modules", 0), 0u);
  for (const SimProfileInfo& p : Sim_ModuleProfiles()) {
    // The spaces on both sides keep a name from matching inside a longer one.
    const size_t at = list.find("  " + p.name + " ");
    // A name that is not found gives npos, the largest size_t, so this one comparison also fails
    // for a missing profile.
    EXPECT_LT(at, programmers) << p.name;
  }
  for (const SimProfileInfo& p : Sim_ProgrammerKinds()) {
    const size_t at = list.find("  " + p.name + " ", programmers);
    EXPECT_NE(at, std::string::npos) << p.name;
  }
}
